// The WinpkFilter back-end's frame rewriting, frame by frame on an adapter in memory: a game's
// TCP connection through the local proxy from SYN to the last ACK, the reset of a connection
// opened before the proxy, UDP datagrams turned towards the local proxy and back, and datagrams
// in IPv4 fragments handed up whole with a checksum over the whole datagram; DNS answers
// rewritten by the apps' redirections, queries over UDP and TCP sent to the override server and
// back, and connections to addresses a redirector learnt sent to its target whoever owns them.
#include "support/CatalogueFixture.h"
#include "support/FakeCaptureContext.h"
#include "support/TestSupport.h"
#include "support/capture/FakeOwnerTables.h"

#include "capture/WinpkFilterThread.h"
#include "capture/winpkf/FrameBatch.h"
#include "capture/winpkf/WinpkFilter.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "ndisapi/FrameBuilder.h"
#include "proxy/dns/GameRedirector.h"
#include "routes/network/NetworkMap.h"

#include <ndisapi/driver.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

namespace {

using boost::asio::ip::make_address;
using capturetest::FakeCaptureContext;
using capturetest::FakeOwnerTables;
using cataloguetest::CatalogueTest;
using testsupport::LogKeeper;

constexpr const char* game = "10.1.0.2";
constexpr const char* server = "198.41.0.4";
constexpr std::uint16_t gamePort = 40000;
constexpr std::uint16_t serverPort = 27015;
constexpr std::uint16_t proxyTcp = 5000;
constexpr std::uint16_t proxyUdp = 5002;
constexpr std::uint32_t gamePid = 4242;

std::shared_ptr<const FinalServer> finalServer(int id, bool ipv6)
{
    auto s = std::make_shared<FinalServer>();
    s->id = id;
    s->supports_ipv6 = ipv6;
    return s;
}

ConnectionTuple flow(
    std::uint8_t protocol, const char* local, std::uint16_t localPort, const char* remote, std::uint16_t remotePort)
{
    return ConnectionTuple::fromAddresses(protocol, localPort, remotePort, make_address(local), make_address(remote));
}

// What a handler did with one frame: whether it took it, and what reached the stack.
struct Outcome {
    bool handled = false;
    std::vector<frames::Bytes> stack;
    std::vector<frames::Bytes> wire;
    frames::Bytes frame; // the driver buffer afterwards
};

std::uint16_t load16(const frames::Bytes& frame, std::size_t at)
{
    return std::uint16_t((frame.at(at) << 8) | frame.at(at + 1));
}

bool ipv4HeaderValid(const frames::Bytes& frame)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 14; i < 34; i += 2)
        sum += load16(frame, i);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return sum == 0xFFFF;
}

class FrameRewritingTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        context.map = capture.map = std::make_shared<NetworkMap>(std::vector { finalServer(101, false) });
        registry = new AppsRegistry(nullptr);
        AppsRegistry::setCurrent(registry);
        capture.registry = registry;
        capture.owners = &owners;
        addApp(10,
            "proxify { file: game.exe; remote_ip: 198.41.0.4; }\n"
            "proxify { file: game.exe; remote_ip: 2001:4860::8; }\n"
            "drop { file: game.exe; remote_ip: 198.41.0.6; }\n");
        CaptureContext::install(capture);
        driver = ndisapi::Driver::load(WinpkFilter::instanceName);
        adapter = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &port);
        api = std::make_unique<ndisapi::CNdisApi>(WinpkFilter::instanceName);
        engine = std::make_shared<WinpkFilterThread>(DivertDriver::WinpkFilter, table);
        engine->set_local_tcp_ports(proxyTcp, proxyTcp + 1);
        engine->set_local_udp_port(proxyUdp);
        owners.add(flow(17, "0.0.0.0", gamePort, server, 0), gamePid, L"Game.exe");
        owners.add(flow(17, "::", gamePort, "::1", 0), gamePid, L"Game.exe");
    }
    void TearDown() override
    {
        engine.reset();
        api.reset();
        ndisapi::Driver::unload(WinpkFilter::instanceName);
        CaptureContext::uninstall(capture);
        CatalogueTest::TearDown();
    }

    App* addApp(int id, const char* rules)
    {
        AppDescriptor descriptor;
        descriptor.record = std::make_shared<libbrevano::AppRecord>();
        descriptor.id = id;
        descriptor.name = QStringLiteral("App %1").arg(id);
        descriptor.finalServerIds = { 101 };
        auto* app = new App(
            descriptor, datacenters, parseAppRules(id, QString::fromUtf8(rules), datacenters, ipGroups), registry);
        EXPECT_TRUE(app->switch_to_static_fs(101));
        EXPECT_TRUE(app->enable());
        registry->apps.insert(id, app);
        return app;
    }

    // One frame through the outbound (or inbound) handler, as the packet thread hands it.
    Outcome handle(const frames::Bytes& frame, bool outbound = true)
    {
        auto buffer = std::make_unique<ndisapi::INTERMEDIATE_BUFFER>();
        std::memset(buffer.get(), 0, sizeof *buffer);
        buffer->deviceFlags = outbound ? ndisapi::PACKET_FLAG_ON_SEND : ndisapi::PACKET_FLAG_ON_RECEIVE;
        buffer->length = std::uint32_t(frame.size());
        std::memcpy(buffer->buffer, frame.data(), frame.size());
        const ndisapi::ETH_REQUEST request { adapter, { buffer.get() } };
        port.clear();
        FrameSendBatch stackBatch(FrameSendBatch::ToStack);
        Outcome outcome;
        outcome.handled = outbound ? engine->process_outbound_frame(*api, request, stackBatch, std::nullopt)
                                   : engine->process_inbound_frame(*api, request);
        stackBatch.flush(*api, adapter);
        outcome.stack = port.stack();
        outcome.wire = port.wire();
        outcome.frame.assign(buffer->buffer, buffer->buffer + buffer->length);
        return outcome;
    }

    frames::Bytes tcpFrame(const char* from, std::uint16_t fromPort, const char* to, std::uint16_t toPort,
        std::uint8_t flags, std::uint32_t sequence, std::uint32_t acknowledgement, std::string payload = {})
    {
        frames::FrameSpec spec;
        spec.source = from;
        spec.destination = to;
        spec.protocol = 6;
        spec.sourcePort = fromPort;
        spec.destinationPort = toPort;
        spec.tcpFlags = flags;
        spec.sequence = sequence;
        spec.acknowledgement = acknowledgement;
        spec.payload.assign(payload.begin(), payload.end());
        return frames::build(spec);
    }

    frames::FrameSpec udpSpec(const char* from, std::uint16_t fromPort, const char* to, std::uint16_t toPort,
        std::size_t size, std::uint16_t identification = 7)
    {
        frames::FrameSpec spec;
        spec.source = from;
        spec.destination = to;
        spec.protocol = 17;
        spec.sourcePort = fromPort;
        spec.destinationPort = toPort;
        spec.identification = identification;
        for (std::size_t i = 0; i < size; ++i)
            spec.payload.push_back(std::uint8_t(i * 7));
        return spec;
    }

    int tcpState(std::uint16_t port, bool ipv4 = true)
    {
        std::unique_lock lock(table->tcp_lock);
        const auto it = table->tcp_table.find({ std::uint8_t(ipv4 ? 1 : 0), port });
        return it == table->tcp_table.end() ? -1 : it->second.handshake_state;
    }

    FakeCaptureContext capture;
    FakeOwnerTables owners;
    AppsRegistry* registry = nullptr;
    std::shared_ptr<DatacenterTable> datacenters = std::make_shared<DatacenterTable>();
    std::shared_ptr<IpGroupTable> ipGroups = std::make_shared<IpGroupTable>();
    std::shared_ptr<ndisapi::Driver> driver;
    ndisapi::MemoryPort port;
    ndisapi::ADAPTER_HANDLE adapter = nullptr;
    std::unique_ptr<ndisapi::CNdisApi> api;
    std::shared_ptr<ProtocolControlBlocks> table = std::make_shared<ProtocolControlBlocks>();
    std::shared_ptr<WinpkFilterThread> engine;
};

enum Flag : std::uint8_t { FIN = 0x01, SYN = 0x02, RST = 0x04, PSH = 0x08, ACK = 0x10 };

} // namespace

// A whole connection, both sides: each frame goes up to the stack turned around, the game's
// towards the local proxy's port as from the server, the local proxy's towards the game as from
// the server's port; the record follows the handshake and goes with the last ACK.
TEST_F(FrameRewritingTest, ATcpConnectionRunsThroughTheLocalProxyFromSynToTheLastAck)
{
    owners.add(flow(6, game, gamePort, server, serverPort), gamePid, L"game.exe");
    struct Step {
        const char* what;
        bool fromGame;
        std::uint8_t flags;
        const char* payload;
        int stateAfter; // -1: no record
    };
    const Step steps[] = {
        { "game SYN", true, SYN, "", 1 },
        { "proxy SYN+ACK", false, SYN | ACK, "", 2 },
        { "game ACK", true, ACK, "", 3 },
        { "game data", true, PSH | ACK, "hello server", 3 },
        { "proxy data", false, PSH | ACK, "hello game", 3 },
        { "game FIN", true, FIN | ACK, "", 4 },
        { "proxy FIN", false, FIN | ACK, "", 5 },
        { "game last ACK", true, ACK, "", -1 },
    };
    std::uint32_t sequence = 100;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto frame = step.fromGame
            ? tcpFrame(game, gamePort, server, serverPort, step.flags, sequence, sequence + 7, step.payload)
            : tcpFrame(game, proxyTcp, server, gamePort, step.flags, sequence, sequence + 7, step.payload);
        const Outcome out = handle(frame);
        ASSERT_TRUE(out.handled);
        ASSERT_EQ(out.stack.size(), 1u);
        const auto& up = out.stack[0];
        EXPECT_EQ(frames::sourceAddress(up), server);
        EXPECT_EQ(frames::destinationAddress(up), game);
        EXPECT_EQ(frames::sourcePort(up), step.fromGame ? gamePort : serverPort);
        EXPECT_EQ(frames::destinationPort(up), step.fromGame ? proxyTcp : gamePort);
        EXPECT_EQ(frames::tcpFlags(up), step.flags);
        EXPECT_EQ(frames::tcpSequence(up), sequence);
        EXPECT_TRUE(frames::checksumsValid(up));
        // The hardware addresses are turned around too: the frame arrives as if received.
        EXPECT_TRUE(std::equal(up.begin(), up.begin() + 6, frame.begin() + 6));
        const std::string payload(up.end() - long(std::strlen(step.payload)), up.end());
        EXPECT_EQ(payload, step.payload);
        EXPECT_EQ(tcpState(gamePort), step.stateAfter);
        sequence += 1000;
    }
    EXPECT_TRUE(engine->local_server_replied());
}

// A connection the game opened before it was proxified: its next ACK comes back to it as the
// server's reset and never leaves; the game's new SYN goes to the local proxy. Without an IPv6
// final server an IPv6 connection goes on directly; the end of a connection the proxy never saw
// open goes on and leaves no record.
TEST_F(FrameRewritingTest, AConnectionOpenedBeforeTheProxyIsResetAndItsNextSynProxified)
{
    owners.add(flow(6, game, gamePort, server, serverPort), gamePid, L"game.exe");
    const auto ack = tcpFrame(game, gamePort, server, serverPort, PSH | ACK, 5000, 9000, "late data");
    const Outcome reset = handle(ack);
    ASSERT_TRUE(reset.handled);
    ASSERT_EQ(reset.stack.size(), 1u);
    const auto& rst = reset.stack[0];
    EXPECT_EQ(frames::tcpFlags(rst), RST | ACK);
    EXPECT_EQ(frames::tcpSequence(rst), 9000u);
    EXPECT_EQ(frames::tcpAcknowledgement(rst), 5000u);
    EXPECT_EQ(frames::sourceAddress(rst), server);
    EXPECT_EQ(frames::sourcePort(rst), serverPort);
    EXPECT_EQ(frames::destinationAddress(rst), game);
    EXPECT_EQ(frames::destinationPort(rst), gamePort);
    EXPECT_TRUE(frames::checksumsValid(rst));
    EXPECT_EQ(tcpState(gamePort), -1);

    const Outcome syn = handle(tcpFrame(game, gamePort, server, serverPort, SYN, 7000, 0));
    ASSERT_EQ(syn.stack.size(), 1u);
    EXPECT_EQ(frames::destinationPort(syn.stack[0]), proxyTcp);
    EXPECT_EQ(tcpState(gamePort), 1);

    struct Direct {
        const char* what;
        const char* local;
        const char* remote;
        std::uint16_t localPort;
        std::uint8_t flags;
    };
    for (const Direct& c : { Direct { "IPv6 without an IPv6 final server", "2001:db9::2", "2001:4860::8", 40010, ACK },
             Direct { "FIN of an unseen connection", game, server, 40011, FIN | ACK },
             Direct { "RST of an unseen connection", game, server, 40012, RST } }) {
        SCOPED_TRACE(c.what);
        owners.add(flow(6, c.local, c.localPort, c.remote, serverPort), gamePid, L"game.exe");
        const auto frame = tcpFrame(c.local, c.localPort, c.remote, serverPort, c.flags, 1, 2);
        const Outcome out = handle(frame);
        EXPECT_FALSE(out.handled);
        EXPECT_TRUE(out.stack.empty());
        EXPECT_EQ(out.frame, frame);
        EXPECT_EQ(tcpState(c.localPort, std::string(c.local).find(':') == std::string::npos), -1);
    }
}

// Frames that are not the proxified game's go on unchanged, and a drop rule keeps its frames
// from leaving at all.
TEST_F(FrameRewritingTest, OnlyTheProxifiedGamesFramesAreRewritten)
{
    owners.add(flow(6, game, 41000, server, 443), 5151, L"browser.exe");
    owners.add(flow(6, game, gamePort, "198.41.0.5", 443), gamePid, L"game.exe");
    owners.add(flow(6, game, gamePort, "198.41.0.6", 443), gamePid, L"game.exe");
    struct Case {
        const char* what;
        frames::Bytes frame;
        bool handled;
    };
    const Case cases[] = {
        { "another process", tcpFrame(game, 41000, server, 443, SYN, 1, 0), false },
        { "no owner", tcpFrame(game, 41001, server, 443, SYN, 1, 0), false },
        { "no matching rule", tcpFrame(game, gamePort, "198.41.0.5", 443, SYN, 1, 0), false },
        { "drop rule", tcpFrame(game, gamePort, "198.41.0.6", 443, SYN, 1, 0), true },
        { "ICMP",
            [this] {
                auto spec = udpSpec(game, 1, server, 1, 8);
                spec.protocol = 1;
                return frames::build(spec);
            }(),
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = handle(c.frame);
        EXPECT_EQ(out.handled, c.handled);
        EXPECT_TRUE(out.stack.empty());
        EXPECT_EQ(out.frame, c.frame);
    }
    EXPECT_TRUE(table->tcp_table.empty());
    EXPECT_TRUE(table->udp_table.empty());
    EXPECT_EQ(LogKeeper::count("[Proxy] Not redirecting non TCP/UDP packet: ICMP", 4), 1);
}

// A game's datagram reaches the local proxy's UDP socket as from (server, game port), with the
// flow recorded for it; the local proxy's answer reaches the game as from the server's port. An
// answer for a flow nobody recorded is dropped.
TEST_F(FrameRewritingTest, UdpDatagramsAreReflectedThroughTheLocalProxy)
{
    const Outcome out = handle(frames::build(udpSpec(game, gamePort, server, serverPort, 40)));
    ASSERT_TRUE(out.handled);
    ASSERT_EQ(out.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(out.stack[0]), server);
    EXPECT_EQ(frames::sourcePort(out.stack[0]), gamePort);
    EXPECT_EQ(frames::destinationAddress(out.stack[0]), game);
    EXPECT_EQ(frames::destinationPort(out.stack[0]), proxyUdp);
    EXPECT_TRUE(frames::checksumsValid(out.stack[0]));
    {
        std::lock_guard lock(table->udp_lock);
        const auto it = table->udp_table.find(UdpFlowKey { gamePort, make_address(server) });
        ASSERT_NE(it, table->udp_table.end());
        EXPECT_EQ(it->second.tuple, flow(17, game, gamePort, server, serverPort));
        ASSERT_NE(it->second.app, nullptr);
        EXPECT_EQ(it->second.app->m_id, 10);
        EXPECT_EQ(it->second.owner->processId, gamePid);
    }

    const auto answer = frames::build(udpSpec(game, proxyUdp, server, gamePort, 300));
    const Outcome back = handle(answer);
    ASSERT_TRUE(back.handled);
    ASSERT_EQ(back.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(back.stack[0]), server);
    EXPECT_EQ(frames::sourcePort(back.stack[0]), serverPort);
    EXPECT_EQ(frames::destinationAddress(back.stack[0]), game);
    EXPECT_EQ(frames::destinationPort(back.stack[0]), gamePort);
    EXPECT_TRUE(frames::checksumsValid(back.stack[0]));
    EXPECT_TRUE(std::equal(answer.end() - 300, answer.end(), back.stack[0].end() - 300));

    // An answer the stack refuses is logged and lost: no dialog, and the next one goes up.
    driver->setFailing(ndisapi::Call::SendToMstcp, true);
    const Outcome refused = handle(answer);
    EXPECT_TRUE(refused.handled);
    EXPECT_TRUE(refused.stack.empty());
    EXPECT_EQ(LogKeeper::count("Cannot send UDP-packet to MSTCP", 0), 1);
    EXPECT_TRUE(capture.errors.empty());
    driver->setFailing(ndisapi::Call::SendToMstcp, false);
    EXPECT_EQ(handle(answer).stack.size(), 1u);

    const Outcome stray = handle(frames::build(udpSpec(game, proxyUdp, "198.41.0.9", gamePort, 10)));
    EXPECT_TRUE(stray.handled);
    EXPECT_TRUE(stray.stack.empty());

    // The local proxy's ports reached from the wire: an outside peer's datagram or connect goes
    // no further.
    const Outcome inbound = handle(frames::build(udpSpec(server, serverPort, game, proxyUdp, 10)), false);
    EXPECT_TRUE(inbound.handled);
    EXPECT_TRUE(inbound.stack.empty());
    const Outcome connect = handle(tcpFrame(server, serverPort, game, proxyTcp, 0x02, 1, 0), false);
    EXPECT_TRUE(connect.handled);
    EXPECT_TRUE(connect.stack.empty());
    EXPECT_EQ(LogKeeper::count("Dropped inbound frame to the local proxy's port"), 2);
}

// While the local proxy builds a flow's connection (it holds the creation lock), the flow's next
// datagram still goes up to it, behind the first, and the block being built stays as it was.
TEST_F(FrameRewritingTest, ADatagramOfAFlowBeingBuiltGoesUpToTheLocalProxyToo)
{
    ASSERT_EQ(handle(frames::build(udpSpec(game, gamePort, server, serverPort, 40))).stack.size(), 1u);
    std::shared_ptr<std::mutex> creation;
    {
        std::lock_guard lock(table->udp_lock);
        auto& block = table->udp_table.at(UdpFlowKey { gamePort, make_address(server) });
        creation = block.creation_lock;
        block.rule.reset(); // what the local server copied is what it builds from
    }
    std::lock_guard building(*creation);
    const Outcome second = handle(frames::build(udpSpec(game, gamePort, server, serverPort, 60, 8)));
    EXPECT_TRUE(second.handled);
    ASSERT_EQ(second.stack.size(), 1u) << "not dropped";
    EXPECT_EQ(frames::destinationPort(second.stack[0]), proxyUdp);
    EXPECT_EQ(frames::sourcePort(second.stack[0]), gamePort);
    EXPECT_TRUE(frames::checksumsValid(second.stack[0]));
    std::lock_guard lock(table->udp_lock);
    EXPECT_FALSE(table->udp_table.at(UdpFlowKey { gamePort, make_address(server) }).rule) << "left alone";
}

// A datagram in three IPv4 fragments is held until it is whole, then goes up in its three
// frames, the first with the new port and a checksum over the whole datagram; the local proxy's
// fragmented answer reaches the game with the server's port. A later fragment whose first was
// never seen goes on unchanged; fragments of another flow with the same identification stay apart.
TEST_F(FrameRewritingTest, FragmentedDatagramsGoUpWholeWithAChecksumOverTheWholeDatagram)
{
    const auto fragments = frames::buildUdpFragments(udpSpec(game, gamePort, server, serverPort, 3000), 1500);
    ASSERT_EQ(fragments.size(), 3u);
    // Another flow's fragment with the same identification in between.
    owners.add(flow(17, "0.0.0.0", 40100, "198.41.0.4", 0), gamePid, L"game.exe");
    const auto other = frames::buildUdpFragments(udpSpec("10.1.0.3", 40100, server, serverPort, 2000), 1500);
    EXPECT_TRUE(handle(fragments[0]).handled);
    EXPECT_TRUE(handle(other[0]).handled);
    EXPECT_TRUE(handle(fragments[1]).handled);
    EXPECT_TRUE(port.stack().empty());
    const Outcome last = handle(fragments[2]);
    ASSERT_TRUE(last.handled);
    ASSERT_EQ(last.stack.size(), 3u);
    frames::Bytes datagram;
    for (const auto& up : last.stack) {
        EXPECT_EQ(frames::sourceAddress(up), server);
        EXPECT_EQ(frames::destinationAddress(up), game);
        EXPECT_TRUE(ipv4HeaderValid(up));
        datagram.insert(datagram.end(), up.begin() + 34, up.end());
    }
    EXPECT_EQ(load16(datagram, 0), gamePort);
    EXPECT_EQ(load16(datagram, 2), proxyUdp);
    EXPECT_EQ(datagram.size(), 3008u);
    EXPECT_TRUE(frames::udpDatagramChecksumValid(datagram, last.stack[0]));

    // The other flow completes on its own.
    const Outcome otherLast = handle(other[1]);
    ASSERT_EQ(otherLast.stack.size(), 2u);
    EXPECT_EQ(frames::destinationAddress(otherLast.stack[0]), "10.1.0.3");

    const auto answer = frames::buildUdpFragments(udpSpec(game, proxyUdp, server, gamePort, 2500, 9), 1500);
    EXPECT_TRUE(handle(answer[0]).handled);
    const Outcome back = handle(answer[1]);
    ASSERT_EQ(back.stack.size(), 2u);
    frames::Bytes answered;
    for (const auto& up : back.stack)
        answered.insert(answered.end(), up.begin() + 34, up.end());
    EXPECT_EQ(load16(answered, 0), serverPort);
    EXPECT_EQ(load16(answered, 2), gamePort);
    EXPECT_TRUE(frames::udpDatagramChecksumValid(answered, back.stack[0]));

    const auto orphan = frames::buildUdpFragments(udpSpec(game, gamePort, server, serverPort, 3000, 11), 1500);
    const Outcome middle = handle(orphan[1]);
    EXPECT_FALSE(middle.handled);
    EXPECT_EQ(middle.frame, orphan[1]);
    EXPECT_EQ(LogKeeper::count("Source port is undefined", 4), 1);
    EXPECT_EQ(engine->open_fragment_groups(), 0u);
}

namespace {

constexpr const char* resolver = "192.0.2.53";
constexpr const char* overrideServer = "9.9.9.9";

// A DNS message for `name` with one question of `type` (1: A, 28: AAAA); an answer carries
// `addresses` as A records pointing back at the question's name.
frames::Bytes dnsMessage(bool answer, std::uint16_t type, const std::vector<std::array<std::uint8_t, 4>>& addresses,
    const std::string& name = "up.example")
{
    frames::Bytes m { 0x12, 0x34, std::uint8_t(answer ? 0x81 : 0x01), std::uint8_t(answer ? 0x80 : 0x00), 0, 1, 0,
        std::uint8_t(addresses.size()), 0, 0, 0, 0 };
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        m.push_back(std::uint8_t(dot - start));
        m.insert(m.end(), name.begin() + std::ptrdiff_t(start), name.begin() + std::ptrdiff_t(dot));
        start = dot + 1;
    }
    m.insert(m.end(), { 0, 0, std::uint8_t(type), 0, 1 });
    for (const auto& address : addresses) {
        m.insert(m.end(), { 0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4 });
        m.insert(m.end(), address.begin(), address.end());
    }
    return m;
}

frames::Bytes dnsFrame(
    const char* from, std::uint16_t fromPort, const char* to, std::uint16_t toPort, const frames::Bytes& message)
{
    frames::FrameSpec spec;
    spec.source = from;
    spec.destination = to;
    spec.protocol = 17;
    spec.sourcePort = fromPort;
    spec.destinationPort = toPort;
    spec.payload = message;
    return frames::build(spec);
}

frames::Bytes dnsPayloadOf(const frames::Bytes& frame)
{
    const std::size_t at = frames::transportOffset(frame);
    const std::size_t length = load16(frame, at + 4) - 8;
    return { frame.begin() + std::ptrdiff_t(at + 8), frame.begin() + std::ptrdiff_t(at + 8 + length) };
}

} // namespace

// A `[dns] redirect` rule's answer reaches the game rewritten, with the IP and UDP lengths and
// checksums of the frame it now is; answers for other names go on untouched.
TEST_F(FrameRewritingTest, DnsAnswersAreRewrittenByTheAppsRedirectionsWithValidChecksums)
{
    addApp(11, "[dns] redirect up.example to 10.1.2.3;\n");
    engine = std::make_shared<WinpkFilterThread>(DivertDriver::WinpkFilter, table);
    engine->set_local_udp_port(proxyUdp);
    const std::array<std::uint8_t, 4> real { 93, 184, 216, 34 };
    const std::array<std::uint8_t, 4> redirected { 10, 1, 2, 3 };
    struct Case {
        const char* what;
        frames::Bytes answer;
        bool rewritten;
        std::uint8_t rcode;
        std::uint8_t answers;
    };
    const Case cases[] = {
        { "A answer", dnsMessage(true, 1, { real }), true, 0, 1 },
        { "A question without addresses", dnsMessage(true, 1, {}), true, 0, 1 },
        { "AAAA question", dnsMessage(true, 28, {}), true, 3, 0 },
        { "another name", dnsMessage(true, 1, { real }, "down.example"), false, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = handle(dnsFrame(resolver, 53, game, gamePort, c.answer), false);
        ASSERT_EQ(out.handled, c.rewritten);
        if (!c.rewritten) {
            EXPECT_TRUE(out.stack.empty());
            EXPECT_EQ(dnsPayloadOf(out.frame), c.answer);
            continue;
        }
        ASSERT_EQ(out.stack.size(), 1u);
        const frames::Bytes& frame = out.stack[0];
        EXPECT_TRUE(frames::checksumsValid(frame));
        EXPECT_EQ(load16(frame, 16), frame.size() - 14); // IP total length
        EXPECT_EQ(frames::sourceAddress(frame), resolver);
        EXPECT_EQ(frames::sourcePort(frame), 53);
        const frames::Bytes message = dnsPayloadOf(frame);
        ASSERT_GE(message.size(), 12u);
        EXPECT_EQ(message[0], 0x12);
        EXPECT_EQ(message[1], 0x34);
        EXPECT_EQ(message[3] & 0x0F, c.rcode);
        EXPECT_EQ(message[7], c.answers);
        if (c.answers) {
            EXPECT_TRUE(std::equal(redirected.begin(), redirected.end(), message.end() - 4));
        }
    }
}

// With the DNS override on, a game's query leaves for the override server and its answer comes
// back as from the resolver the game asked; without the override, queries go as they are.
TEST_F(FrameRewritingTest, TheDnsOverrideSendsQueriesToItsServerAndGivesAnswersTheResolversAddress)
{
    std::uint32_t overrideAddress = 0;
    ASSERT_EQ(::inet_pton(AF_INET, overrideServer, &overrideAddress), 1);
    capture.setDnsOverride(overrideAddress);
    engine->on_dns_override_changed();

    const frames::Bytes query = dnsMessage(false, 1, {});
    const Outcome sent = handle(dnsFrame(game, gamePort, resolver, 53, query));
    ASSERT_TRUE(sent.handled);
    ASSERT_EQ(sent.wire.size(), 1u);
    EXPECT_EQ(frames::destinationAddress(sent.wire[0]), overrideServer);
    EXPECT_EQ(frames::destinationPort(sent.wire[0]), 53);
    EXPECT_TRUE(frames::checksumsValid(sent.wire[0]));
    EXPECT_EQ(dnsPayloadOf(sent.wire[0]), query);

    const frames::Bytes answer = dnsMessage(true, 1, { { 93, 184, 216, 34 } });
    const Outcome back = handle(dnsFrame(overrideServer, 53, game, gamePort, answer), false);
    ASSERT_TRUE(back.handled);
    ASSERT_EQ(back.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(back.stack[0]), resolver);
    EXPECT_EQ(frames::destinationPort(back.stack[0]), gamePort);
    EXPECT_TRUE(frames::checksumsValid(back.stack[0]));
    EXPECT_EQ(dnsPayloadOf(back.stack[0]), answer);

    // An answer from the override server to a port that asked nothing is no answer of ours.
    const Outcome stray = handle(dnsFrame(overrideServer, 53, game, gamePort + 1, answer), false);
    EXPECT_FALSE(stray.handled);
    EXPECT_EQ(frames::sourceAddress(stray.frame), overrideServer);

    capture.setDnsOverride(0);
    engine->on_dns_override_changed();
    const Outcome direct = handle(dnsFrame(game, gamePort, resolver, 53, query));
    EXPECT_FALSE(direct.handled);
    EXPECT_TRUE(direct.wire.empty());
    EXPECT_EQ(frames::destinationAddress(direct.frame), resolver);
}

// A resolver that falls back to TCP meets the override too: the connection's frames leave for
// the override server, its answers come back as from the resolver asked; a connection already
// to the override server, or any once the override is off, goes as it is.
TEST_F(FrameRewritingTest, TheDnsOverrideTakesDnsOverTcpToItsServerAndBack)
{
    std::uint32_t overrideAddress = 0;
    ASSERT_EQ(::inet_pton(AF_INET, overrideServer, &overrideAddress), 1);
    capture.setDnsOverride(overrideAddress);
    engine->on_dns_override_changed();
    ASSERT_TRUE(engine->update_packet_filter_table(*api));
    owners.add(flow(6, game, 41000, resolver, 53), 5151, L"resolver.exe");

    for (const auto& [what, flags, payload] : { std::tuple { "SYN", std::uint8_t(SYN), "" },
             std::tuple { "query", std::uint8_t(PSH | ACK), "\x00\x1d query" } }) {
        SCOPED_TRACE(what);
        const Outcome out = handle(tcpFrame(game, 41000, resolver, 53, flags, 1000, 0, payload));
        ASSERT_TRUE(out.handled);
        ASSERT_EQ(out.wire.size(), 1u);
        EXPECT_EQ(frames::destinationAddress(out.wire[0]), overrideServer);
        EXPECT_EQ(frames::destinationPort(out.wire[0]), 53);
        EXPECT_TRUE(frames::checksumsValid(out.wire[0]));
    }
    const Outcome back = handle(tcpFrame(overrideServer, 53, game, 41000, SYN | ACK, 5000, 1001), false);
    ASSERT_TRUE(back.handled);
    ASSERT_EQ(back.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(back.stack[0]), resolver);
    EXPECT_EQ(frames::sourcePort(back.stack[0]), 53);
    EXPECT_TRUE(frames::checksumsValid(back.stack[0]));
    EXPECT_EQ(LogKeeper::count("[Proxy] DnsOverride: fixed TCP DNS response from"), 1);

    const Outcome asked = handle(tcpFrame(game, 41001, overrideServer, 53, SYN, 1000, 0));
    EXPECT_FALSE(asked.handled);
    EXPECT_TRUE(asked.wire.empty());
    const Outcome stray = handle(tcpFrame(overrideServer, 53, game, 41002, SYN | ACK, 5000, 1001), false);
    EXPECT_FALSE(stray.handled);

    capture.setDnsOverride(0);
    engine->on_dns_override_changed();
    ASSERT_TRUE(engine->update_packet_filter_table(*api));
    const Outcome direct = handle(tcpFrame(game, 41000, resolver, 53, PSH | ACK, 1100, 0, "query"));
    EXPECT_FALSE(direct.handled);
    EXPECT_TRUE(direct.wire.empty());
    EXPECT_EQ(frames::destinationAddress(direct.frame), resolver);
    const Outcome late = handle(tcpFrame(overrideServer, 53, game, 41000, ACK, 5001, 1101), false);
    EXPECT_FALSE(late.handled);
    EXPECT_EQ(frames::sourceAddress(late.frame), overrideServer);
}

// A `[cdn] redirect` rule: every frame of a game's connection to an address DNS gave for the
// template goes to the target instead, and the target's frames come back as from the address
// the game asked for; frames of other connections are left alone.
TEST_F(FrameRewritingTest, ConnectionsToLearntAddressesGoToTheRedirectorsTargetAndComeBackAsAsked)
{
    constexpr const char* cdn = "203.0.113.7";
    constexpr const char* mirror = "203.0.113.99";
    std::uint32_t mirrorAddress = 0;
    std::uint32_t cdnAddress = 0;
    ASSERT_EQ(::inet_pton(AF_INET, mirror, &mirrorAddress), 1);
    ASSERT_EQ(::inet_pton(AF_INET, cdn, &cdnAddress), 1);
    auto server = std::make_shared<DomainNameServer>([mirrorAddress](const std::string& host) {
        return host == "mirror.example" ? std::optional(mirrorAddress) : std::nullopt;
    });
    server->compile_domain_template("*.cdn.example")->addIpv4(cdnAddress);
    App* app = addApp(12,
        "[cdn] redirect *.cdn.example to mirror.example;\n"
        "proxify { file: game.exe; remote_ip: 203.0.113.7; }\n");
    app->collect_cdn_rules(server);
    ASSERT_TRUE(app->has_cdn_rules());
    const auto redirector = app->m_cdn_redirectors.front();
    redirector->set_redirections(server);
    const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
    while (!redirector->find_address(ntohl(cdnAddress)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(redirector->find_address(ntohl(cdnAddress))) << "the target never resolved";
    engine = std::make_shared<WinpkFilterThread>(DivertDriver::WinpkFilter, table);
    engine->set_local_tcp_ports(proxyTcp, proxyTcp + 1);

    // The redirectors are asked before the owner and the app's rules: a game whose rule would
    // proxify the address, and this program itself, go to the target directly too.
    owners.add(flow(6, game, 41000, cdn, 443), gamePid, L"game.exe");
    owners.add(flow(6, game, 41001, cdn, 443), std::uint32_t(::getpid()), L"brevano");
    struct Connection {
        const char* whose;
        std::uint16_t port;
    };
    for (const Connection& connection : { Connection { "nobody's", gamePort },
             Connection { "the proxified game's", 41000 }, Connection { "this program's", 41001 } }) {
        for (const auto& [what, flags, payload] :
            { std::tuple { "SYN", std::uint8_t(SYN), "" }, std::tuple { "data", std::uint8_t(PSH | ACK), "GET /" } }) {
            SCOPED_TRACE(std::string(connection.whose) + " " + what);
            const Outcome out = handle(tcpFrame(game, connection.port, cdn, 443, flags, 1000, 0, payload));
            ASSERT_TRUE(out.handled);
            ASSERT_EQ(out.wire.size(), 1u);
            EXPECT_TRUE(out.stack.empty());
            EXPECT_EQ(frames::destinationAddress(out.wire[0]), mirror);
            EXPECT_EQ(frames::destinationPort(out.wire[0]), 443);
            EXPECT_TRUE(frames::checksumsValid(out.wire[0]));
        }
    }
    EXPECT_TRUE(table->tcp_table.empty()) << "a redirected connection is not proxified";

    const Outcome back = handle(tcpFrame(mirror, 443, game, gamePort, SYN | ACK, 5000, 1001), false);
    ASSERT_TRUE(back.handled);
    ASSERT_EQ(back.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(back.stack[0]), cdn);
    EXPECT_TRUE(frames::checksumsValid(back.stack[0]));

    const Outcome other = handle(tcpFrame(mirror, 443, game, gamePort + 1, SYN | ACK, 5000, 1001), false);
    EXPECT_FALSE(other.handled);

    // A send that fails leaves the rewritten frame to the adapter batch: its answer is still
    // turned back.
    driver->setFailing(ndisapi::Call::SendToAdapter, true);
    const Outcome unsent = handle(tcpFrame(game, gamePort + 2, cdn, 443, SYN, 1000, 0));
    driver->setFailing(ndisapi::Call::SendToAdapter, false);
    EXPECT_FALSE(unsent.handled);
    EXPECT_EQ(frames::destinationAddress(unsent.frame), mirror);
    const Outcome unsentBack = handle(tcpFrame(mirror, 443, game, gamePort + 2, SYN | ACK, 5000, 1001), false);
    ASSERT_TRUE(unsentBack.handled);
    ASSERT_EQ(unsentBack.stack.size(), 1u);
    EXPECT_EQ(frames::sourceAddress(unsentBack.stack[0]), cdn);

    const Outcome elsewhere = handle(tcpFrame(game, gamePort, "203.0.113.8", 443, SYN, 1000, 0));
    EXPECT_FALSE(elsewhere.handled);
    EXPECT_TRUE(elsewhere.wire.empty());
    server->stop();
}
