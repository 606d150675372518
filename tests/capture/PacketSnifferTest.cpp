// The packet sniffer: what it reads of a copied IP packet, and the packet notifications of a
// NetFilter run, where the driver stand-in copies a game's UDP datagrams to it.
#include "support/FakeCaptureContext.h"
#include "support/capture/FakeOwnerTables.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/UdpPeer.h"

#include "capture/PacketSniffer.h"
#include "capture/WinpkFilterThread.h"
#include "ndisapi/FrameBuilder.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <nfapi/inprocess.h>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include <unistd.h>

namespace {

using capturetest::FakeCaptureContext;
using capturetest::FakeOwnerTables;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

// The IP packet of a built frame.
frames::Bytes ipPacket(const frames::FrameSpec& spec)
{
    const auto frame = frames::build(spec);
    return frames::Bytes(frame.begin() + 14, frame.end());
}

frames::FrameSpec spec(const char* source, const char* destination, std::uint8_t protocol, std::size_t payload)
{
    frames::FrameSpec s;
    s.source = source;
    s.destination = destination;
    s.protocol = protocol;
    s.payload.assign(payload, 0x5a);
    return s;
}

} // namespace

TEST(PacketSniffer, ParsesTcpAndUdpPacketsAndCountsOnlyTheCapturedPayload)
{
    const auto udp4 = ipPacket(spec("10.1.0.2", "198.41.0.4", 17, 100));
    const auto tcp6 = ipPacket(spec("2001:db9::2", "2001:4860::8", 6, 30));
    const auto icmp = ipPacket(spec("10.1.0.2", "198.41.0.4", 1, 8));
    const auto tcp4 = ipPacket(spec("10.1.0.2", "198.41.0.4", 6, 12));
    struct Case {
        const char* what;
        int family;
        frames::Bytes packet;
        std::size_t length; // of the captured bytes
        std::optional<int> payload;
    };
    const Case cases[] = {
        { "UDP over IPv4", 2, udp4, udp4.size(), 100 },
        { "UDP cut short: its length field says more", 2, udp4, udp4.size() - 40, 60 },
        { "TCP over IPv6", 23, tcp6, tcp6.size(), 30 },
        { "TCP over IPv4", 2, tcp4, tcp4.size(), 12 },
        { "TCP cut inside its header", 2, tcp4, 20 + 19, std::nullopt },
        { "IPv4 shorter than its header", 2, udp4, 19, std::nullopt },
        { "IPv6 shorter than its header", 23, tcp6, 39, std::nullopt },
        { "ICMP", 2, icmp, icmp.size(), std::nullopt },
        { "unknown family", 7, udp4, udp4.size(), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = PacketSniffer::parsePacket(c.family, 1, c.packet.data(), c.length);
        ASSERT_EQ(parsed.has_value(), c.payload.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->payloadSize, *c.payload);
        }
    }
    const auto outbound = PacketSniffer::parsePacket(2, 1, udp4.data(), udp4.size());
    EXPECT_EQ(outbound->connection.localAddress.to_string(), "10.1.0.2");
    EXPECT_EQ(outbound->connection.remotePort, 27015);
    const auto inbound = PacketSniffer::parsePacket(2, 0, udp4.data(), udp4.size());
    EXPECT_EQ(inbound->connection.localAddress.to_string(), "198.41.0.4");
    EXPECT_EQ(inbound->connection.localPort, 27015);
}

// With notifications on, a game's datagrams are reported with their owner and payload size;
// those of this process are not, and switching notifications off stops the reports.
TEST(PacketSniffer, NotificationsOfANetFilterRunReportOtherProcessesDatagrams)
{
    LogKeeper::install();
    nfapitest::CaptureSocketOfTest captureSocket;
    FakeOwnerTables owners;
    FakeCaptureContext capture;
    capture.owners = &owners;
    CaptureContext::install(capture);
    auto engine
        = std::make_shared<WinpkFilterThread>(DivertDriver::NetFilter, std::make_shared<ProtocolControlBlocks>());
    engine->set_local_tcp_ports(5000, 5001);
    engine->set_packet_notifications(true);
    // Written on the driver's thread and read on this one: a spy's list would be shared unlocked.
    struct Report {
        ProxyConn connection;
        std::shared_ptr<ProxyConnOwner> owner;
        int size = 0;
    };
    std::mutex reportsLock;
    std::vector<Report> reports;
    const auto reportCount = [&] {
        std::lock_guard guard(reportsLock);
        return reports.size();
    };
    QObject::connect(
        engine.get(), &WinpkFilterThread::outbound_packet_intercepted, engine.get(),
        [&](ProxyConn connection, std::shared_ptr<ProxyConnOwner> owner, int size) {
            std::lock_guard guard(reportsLock);
            reports.push_back(Report { connection, std::move(owner), size });
        },
        Qt::DirectConnection);
    ASSERT_TRUE(engine->start());

    nfapi::inprocess::SimulatedProcess game(7001, "/games/game.exe");
    nfapitest::UdpPeer peer("127.0.0.2");
    auto socket = game.openUdp("127.0.0.1");
    const auto local = nfapi::inprocess::portOf(socket->local());
    owners.add(ConnectionTuple::fromAddresses(
                   17, local, 0, boost::asio::ip::make_address("0.0.0.0"), boost::asio::ip::make_address("127.0.0.2")),
        7001, L"game.exe");
    socket->sendTo(peer.address(), std::string(42, 'x'));
    // Emitted on the driver's thread, perhaps before any wait would begin.
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportCount() > 0; }));
    {
        std::lock_guard guard(reportsLock);
        const Report first = reports.front();
        reports.erase(reports.begin());
        EXPECT_EQ(first.connection.localPort, local);
        ASSERT_TRUE(first.owner);
        EXPECT_EQ(first.owner->processId, 7001u);
        EXPECT_EQ(first.size, 42);
    }

    // The test's own socket: its owner is this process.
    auto own = game.openUdp("127.0.0.1");
    owners.add(ConnectionTuple::fromAddresses(17, nfapi::inprocess::portOf(own->local()), 0,
                   boost::asio::ip::make_address("0.0.0.0"), boost::asio::ip::make_address("127.0.0.2")),
        std::uint32_t(::getpid()), L"tests");
    own->sendTo(peer.address(), "mine");
    ASSERT_TRUE(peer.receive(5s));
    engine->set_packet_notifications(false);
    socket->sendTo(peer.address(), "unseen");
    ASSERT_TRUE(peer.receive(5s));
    ASSERT_TRUE(peer.receive(5s));
    QCoreApplication::processEvents();
    EXPECT_EQ(reportCount(), 0u);

    engine->stop(true);
    engine.reset();
    CaptureContext::uninstall(capture);
}
