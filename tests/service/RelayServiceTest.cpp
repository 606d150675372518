// The local service's bridges and game servers, spoken to directly over loopback.
#include "support/LocalService.h"
#include "support/StartJournal.h"
#include "support/TestSupport.h"

#include <libbrevano/relay.h>

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>

#include <set>

namespace asio = boost::asio;
namespace relay = libbrevano::relay;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;
using service::World;

namespace {

// One datagram from `socket`, or nothing within a second.
std::optional<std::vector<std::uint8_t>> receive(udp::socket& socket)
{
    pollfd fd { socket.native_handle(), POLLIN, 0 };
    if (::poll(&fd, 1, 1000) != 1)
        return std::nullopt;
    std::vector<std::uint8_t> data(65536);
    data.resize(socket.receive(asio::buffer(data)));
    return data;
}

std::string loadError(const std::string& text)
{
    try {
        World::fromJson(QByteArray::fromStdString(text), "w.json");
    } catch (const service::WorldError& e) {
        return e.what();
    }
    return "(loaded)";
}

class RelayServiceTest : public testing::Test {
protected:
    udp::endpoint relayOf(libbrevano::BridgeServerID id)
    {
        auto* bridge = service.service().relays().bridge(id);
        return udp::endpoint(asio::ip::address_v4(bridge->plan().ipv4), bridge->relayPort());
    }

    testsupport::LocalService service;
    asio::io_context io;
};

} // namespace

TEST(RelayWorld, ShippedWorldPlaysItsNetworkOnLoopback)
{
    const auto world = testsupport::LocalService::defaultWorld();
    const auto& plan = world->network();
    std::set<std::uint32_t> addresses;
    for (const auto& f : world->servers().finalServers) {
        EXPECT_EQ(f.address >> 24, 127u) << f.name;
        EXPECT_TRUE(addresses.insert(f.address).second) << f.name;
        EXPECT_TRUE(plan.relaysTo(f.address));
    }
    for (const auto& b : plan.bridges)
        EXPECT_TRUE(addresses.insert(b.ipv4).second) << b.name;
    // and the community servers
    EXPECT_EQ(plan.gameServers.size(), world->servers().finalServers.size() + world->servers().communityServers.size());
    EXPECT_EQ(plan.bridges.front().delay, std::chrono::milliseconds(2));
    EXPECT_FALSE(world->servers().bridgePings.empty());
}

TEST(RelayWorld, NetworkFaultsNameTheirPlace)
{
    const std::string head = R"({"cities": [{"id": 1, "name": "C", "continent": "EU"}],
      "bridges": [{"id": 1, "name": "b", "ipv4": "127.0.0.51", "firstPort": 1, "continent": "EU")";
    struct Case {
        std::string rest;
        const char* error;
    };
    const Case cases[] = {
        { R"(}], "finalServers": [{"id": 5, "name": "f", "continent": "EU", "address": "10.0.0.1"}]})",
            "w.json: finalServers[0].address: 10.0.0.1: only loopback addresses and 192.168.77.0/24 are served" },
        { R"(}], "finalServers": [{"id": 5, "name": "f", "continent": "EU", "address": "127.0.0.51"}]})",
            "w.json: finalServers[0].address: address 127.0.0.51 is already bridge #1's" },
        { R"(}], "bridgePings": [{"from": 1, "to": 4, "ping": 3}]})",
            "w.json: bridgePings[0].to: no bridge with id 4" },
        { R"(, "delayMs": 20000}]})", "w.json: bridges[0].delayMs: expected an integer from 0 to 10000" },
        { R"(}], "bridgePings": [{"from": 1, "to": 1, "ping": -3}]})",
            "w.json: bridgePings[0].ping: expected an integer from 0 to 60000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadError(head + c.rest).rfind(c.error, 0), 0u) << loadError(head + c.rest);
    EXPECT_EQ(loadError(head + "}]}"), "(loaded)");
}

TEST_F(RelayServiceTest, BridgesAnswerPingsOnBothPorts)
{
    // All at once: each bridge holds its pong for its delay.
    udp::socket socket(io, udp::endpoint(udp::v4(), 0));
    std::set<udp::endpoint> asked;
    std::uint8_t sequence = 0;
    for (const auto& bridge : service.service().relays().bridges()) {
        EXPECT_NE(bridge->relayPort(), bridge->pingPort());
        for (const auto port : { bridge->relayPort(), bridge->pingPort() }) {
            const udp::endpoint to(asio::ip::address_v4(bridge->plan().ipv4), port);
            socket.send_to(asio::buffer(relay::makePing(++sequence)), to);
            asked.insert(to);
        }
    }
    std::set<std::uint8_t> answered;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        pollfd fd { socket.native_handle(), POLLIN, 0 };
        ASSERT_EQ(::poll(&fd, 1, 2000), 1) << "pongs so far: " << answered.size();
        std::array<std::uint8_t, 64> pong {};
        udp::endpoint from;
        const auto size = socket.receive_from(asio::buffer(pong), from);
        EXPECT_TRUE(asked.count(from));
        const auto got = relay::pongSequence(pong.data(), size);
        ASSERT_TRUE(got);
        answered.insert(*got);
    }
    EXPECT_EQ(answered.size(), asked.size());
}

// A closed bridge answers as closed ports do, and no other program's free port takes its numbers
// meanwhile (an unbound UDP socket's first send binds every address on a free number, which once
// took a closed bridge's): it opens again on them.
TEST_F(RelayServiceTest, AClosedBridgeKeepsItsNumbersAndAnswersAsClosedPorts)
{
    auto& relays = service.service().relays();
    const auto* bridge = relays.bridges().front().get();
    const auto address = asio::ip::address_v4(bridge->plan().ipv4);
    relays.closeBridges(bridge->plan().id);
    for (const auto port : { bridge->relayPort(), bridge->pingPort() }) {
        SCOPED_TRACE(port);
        udp::socket taker(io);
        taker.open(udp::v4());
        boost::system::error_code ec;
        taker.bind(udp::endpoint(udp::v4(), port), ec);
        EXPECT_EQ(ec, boost::asio::error::address_in_use) << "a free port's bind on the number";

        udp::socket asker(io, udp::endpoint(udp::v4(), 0));
        asker.connect(udp::endpoint(address, port));
        asker.send(asio::buffer(relay::makePing(1)));
        pollfd fd { asker.native_handle(), POLLIN, 0 };
        ASSERT_EQ(::poll(&fd, 1, 5000), 1);
        std::array<std::uint8_t, 64> answer {};
        asker.receive(asio::buffer(answer), 0, ec);
        EXPECT_EQ(ec, boost::asio::error::connection_refused) << "the kernel's refusal of a closed port";
    }
    boost::system::error_code ec;
    tcp::acceptor listener(io);
    listener.open(tcp::v4());
    listener.bind(tcp::endpoint(tcp::v4(), bridge->relayPort()), ec);
    EXPECT_EQ(ec, boost::asio::error::address_in_use) << "the TCP relay's number";
    tcp::socket stream(io);
    stream.connect(tcp::endpoint(address, bridge->relayPort()), ec);
    EXPECT_EQ(ec, boost::asio::error::connection_refused);

    relays.reopenBridges();
    udp::socket asker(io, udp::endpoint(udp::v4(), 0));
    asker.send_to(asio::buffer(relay::makePing(2)), udp::endpoint(address, bridge->pingPort()));
    const auto pong = receive(asker);
    ASSERT_TRUE(pong) << "open again on its numbers";
    EXPECT_EQ(relay::pongSequence(pong->data(), pong->size()), std::optional<std::uint8_t>(2));
}

TEST_F(RelayServiceTest, GameServersEchoTcpAndUdp)
{
    auto* game = service.service().relays().gameServer(101);
    ASSERT_NE(game, nullptr);
    const asio::ip::address_v4 address(game->plan().ipv4);
    EXPECT_EQ(address.to_string(), "127.0.1.1");
    udp::socket socket(io, udp::endpoint(udp::v4(), 0));
    socket.send_to(asio::buffer(std::string("echo?")), udp::endpoint(address, game->port()));
    const auto back = receive(socket);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "echo?");

    tcp::socket stream(io);
    stream.connect(tcp::endpoint(address, game->port()));
    asio::write(stream, asio::buffer(std::string("stream")));
    stream.shutdown(tcp::socket::shutdown_send);
    std::string echoed;
    boost::system::error_code ec;
    asio::read(stream, asio::dynamic_buffer(echoed), ec);
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_EQ(echoed, "stream");
}

TEST_F(RelayServiceTest, BridgesShrugOffBadInput)
{
    auto* bridge = service.service().relays().bridge(1);
    udp::socket socket(io, udp::endpoint(udp::v4(), 0));
    const auto to = relayOf(1);
    // Short, unmarked, mislabelled: dropped without an answer.
    std::uint8_t frame[relay::headerSize + 4] = {};
    relay::writeHeader(frame, relay::Header { relay::Kind::Data, 9, 1, 1 });
    const std::vector<std::vector<std::uint8_t>> junk {
        { 1, 2, 3 },
        std::vector<std::uint8_t>(40, 0xEE),
        std::vector<std::uint8_t>(frame, frame + sizeof frame),
    };
    for (const auto& datagram : junk)
        socket.send_to(asio::buffer(datagram), to);
    // Data of a session that does not exist: dropped too.
    relay::writeHeader(frame, relay::Header { relay::Kind::Data, 4, 1, 1 });
    socket.send_to(asio::buffer(frame), to);
    // An Open that makes no sense is refused with the reason.
    std::uint8_t open[relay::headerSize + 5] = {};
    relay::writeHeader(open, relay::Header { relay::Kind::Open, 5, 77, 0 });
    socket.send_to(asio::buffer(open), to);
    auto answer = receive(socket);
    ASSERT_TRUE(answer);
    std::string error;
    auto header = relay::readDatagram(answer->data(), answer->size(), error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->kind, relay::Kind::Reject);
    EXPECT_EQ(header->flow, 77u);
    EXPECT_EQ(std::string(answer->begin() + relay::headerSize, answer->end()),
        "Malformed Open: Open of 5 bytes is too short");

    // A well-formed Open without a session is refused too.
    relay::OpenRequest request;
    request.protocol = relay::protocolUdp;
    request.destination = relay::Endpoint { 4, { 127, 0, 1, 1 }, 27015 };
    request.token = "not-a-session";
    const auto payload = relay::encodeOpen(request);
    const auto unsigned_ = relay::frame(relay::Kind::Open, 78, 0, payload.data(), payload.size());
    socket.send_to(asio::buffer(unsigned_), to);
    answer = receive(socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::string(answer->begin() + relay::headerSize, answer->end()), "The session is not signed in");
    EXPECT_EQ(bridge->counters().malformed.load(), 4u);
    EXPECT_EQ(bridge->counters().refused.load(), 1u);

    // Over TCP a stream that does not start with an Open is closed.
    tcp::socket stream(io);
    stream.connect(tcp::endpoint(to.address(), bridge->relayPort()));
    asio::write(stream, asio::buffer(std::vector<std::uint8_t>(32, 0xEE)));
    std::vector<std::uint8_t> rest;
    boost::system::error_code ec;
    asio::read(stream, asio::dynamic_buffer(rest), ec);
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_TRUE(rest.empty());

    // And the bridge goes on answering.
    const auto ping = relay::makePing(7);
    socket.send_to(asio::buffer(ping), to);
    answer = receive(socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(relay::pongSequence(answer->data(), answer->size()), 7);
}

TEST_F(RelayServiceTest, SignInDataNamesThePortsBridgesUse)
{
    static std::map<libbrevano::BridgeServerID, std::pair<libbrevano::Port, libbrevano::Port>> delivered;
    auto io = std::make_shared<asio::io_context>();
    auto api = std::make_shared<libbrevano::API>(io);
    service.connect(*api);
    testsupport::StartJournal journal;
    auto options = journal.options(
        testsupport::LocalService::demoEmail, libbrevano::LoginByPassword { testsupport::LocalService::demoPassword });
    options->callbacks.on_bridge_server_received = [](const libbrevano::BridgeServerRecord& b, void*) {
        delivered[b.id] = { b.first_port, b.second_port };
    };
    auto result = testsupport::spawnStart(*io, api, options);
    io->run();
    ASSERT_FALSE(result.get());
    ASSERT_FALSE(delivered.empty());
    for (const auto& [id, ports] : delivered) {
        auto* bridge = service.service().relays().bridge(id);
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(ports.first, bridge->relayPort());
        EXPECT_EQ(ports.second, bridge->pingPort());
    }
}
