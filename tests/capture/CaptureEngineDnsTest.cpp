// The capture engine's DNS steps with the NetFilter stand-in and a simulated game: the DNS
// override sends a game's queries to its server and gives the answers back as from the resolver
// the game asked; the apps' DNS redirection rewrites answers; the DNS server's watch learns
// addresses only from the resolver a query went to; a TCP connect to a learnt address goes to
// the redirector's target. The resolvers are sockets of the test on loopback port 53.
#include "support/FakeCaptureContext.h"
#include "support/capture/EngineOnHarness.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/NfapiTestSupport.h"

#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "diagnostics/dns/DnsMessage.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "proxy/Proxy.h"
#include "proxy/dns/GameRedirector.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"

#include <nfapi/inprocess.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

using capturetest::FakeCaptureContext;
using nfapi::inprocess::SimulatedProcess;
using proxytest::ProxyHarness;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

std::uint32_t address4(const char* text)
{
    in_addr address {};
    ::inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

// A UDP socket of the test on `host`:53; invalid when the port may not be bound here.
class Resolver {
public:
    explicit Resolver(const char* host)
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(53);
        address.sin_addr.s_addr = address4(host);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~Resolver()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool valid() const { return fd >= 0; }

    struct Query {
        std::uint16_t id = 0;
        std::string name;
        sockaddr_in from {};
    };
    std::optional<Query> receive(std::chrono::milliseconds wait = testsupport::walkStepBound)
    {
        pollfd entry { fd, POLLIN, 0 };
        if (::poll(&entry, 1, static_cast<int>(wait.count())) <= 0)
            return std::nullopt;
        std::uint8_t buffer[512];
        Query query;
        socklen_t length = sizeof query.from;
        const auto got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&query.from), &length);
        const dns::MessageReader reader({ buffer, got > 0 ? std::size_t(got) : 0 });
        const auto header = reader.header();
        const auto question = reader.question(dns::headerSize);
        if (!header || !question)
            return std::nullopt;
        query.id = header->id;
        query.name = dns::joinLabels(question->name);
        return query;
    }
    // An answer to `query` with one A record, sent to where it came from.
    void answer(const Query& query, const char* address)
    {
        dns::Header header;
        header.id = query.id;
        header.flags = 0x8180;
        header.questions = 1;
        header.answers = 1;
        const std::uint32_t a = address4(address);
        const auto message = dns::MessageWriter()
                                 .header(header)
                                 .question(query.name, dns::typeA)
                                 .record(dns::headerSize, dns::typeA, dns::classIn, 60,
                                     { reinterpret_cast<const std::uint8_t*>(&a), 4 })
                                 .take();
        ::sendto(
            fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&query.from), sizeof query.from);
    }

private:
    int fd = -1;
};

struct Answer {
    std::string source;
    std::string address;
};

// The game's next answer: where it came from and its first A record.
std::optional<Answer> answerOf(nfapi::inprocess::SimulatedUdpSocket& socket)
{
    const auto datagram = socket.receive(10s);
    if (!datagram)
        return std::nullopt;
    const dns::MessageReader reader(datagram->payload);
    const auto question = reader.question(dns::headerSize);
    const auto record = question ? reader.record(question->end) : std::nullopt;
    if (!record || record->dataLength != 4)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, datagram->payload.data() + record->data, text, sizeof text);
    return Answer { nfapi::inprocess::toString(datagram->from), text };
}

class EngineDnsTest : public capturetest::EngineOnHarness {
protected:
    static constexpr const char* rules = "[dns] redirect play.game.example to 10.9.9.9;\n"
                                         "proxify { file: game.exe; remote_ip: 127.0.1.51; }\n";

    EngineDnsTest()
        : EngineOnHarness(rules)
    {
    }
};

TEST_F(EngineDnsTest, TheOverrideSendsQueriesToItsServerAndAnswersComeAsFromTheResolverAsked)
{
    Resolver asked("127.0.0.53");
    Resolver overrideServer("127.0.0.54");
    if (!asked.valid() || !overrideServer.valid())
        GTEST_SKIP() << "port 53 may not be bound here";
    capture.hasDnsOverride = true;
    capture.overrideAddress = address4("127.0.0.54");
    startProxy();
    SimulatedProcess game(5101, "/opt/games/Game.exe");
    auto socket = game.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    const auto resolver = nfapi::inprocess::endpoint("127.0.0.53", 53);

    // A redirected name: the override server answers, the app's rule rewrites the address, and
    // the game sees the answer from the resolver it asked.
    socket->sendTo(resolver, dns::makeQuery(1, "play.game.example", dns::typeA));
    auto query = overrideServer.receive();
    ASSERT_TRUE(query) << "the query went to the override server";
    EXPECT_EQ(query->name, "play.game.example");
    overrideServer.answer(*query, "192.0.2.1");
    auto answer = answerOf(*socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->source, "127.0.0.53:53");
    EXPECT_EQ(answer->address, "10.9.9.9");

    // Any other name: the override server's answer as it is, from the resolver asked.
    socket->sendTo(resolver, dns::makeQuery(2, "other.example", dns::typeA));
    query = overrideServer.receive();
    ASSERT_TRUE(query);
    overrideServer.answer(*query, "192.0.2.7");
    answer = answerOf(*socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->source, "127.0.0.53:53");
    EXPECT_EQ(answer->address, "192.0.2.7");
    EXPECT_FALSE(asked.receive(50ms)) << "the resolver asked heard nothing";

    // A socket connected to the resolver is pointed at the override server once, at its connect;
    // its queries are not rewritten again.
    auto connected = game.openUdp("127.0.0.1");
    ASSERT_TRUE(connected);
    ASSERT_EQ(connected->connect(resolver), 0);
    connected->sendTo(resolver, dns::makeQuery(4, "other.example", dns::typeA));
    query = overrideServer.receive();
    ASSERT_TRUE(query) << "the connect went to the override server";
    EXPECT_EQ(query->id, 4);
    EXPECT_TRUE(LogKeeper::count("[Proxy] DnsOverride: redirect socket from 127.0.0.53 to 127.0.0.54", 4) == 1);

    // Switched off: queries go where the game sends them, and the answers come back unchanged.
    capture.setDnsOverride(0);
    socket->sendTo(resolver, dns::makeQuery(3, "other.example", dns::typeA));
    query = asked.receive();
    ASSERT_TRUE(query) << "no longer redirected";
    asked.answer(*query, "192.0.2.8");
    answer = answerOf(*socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->source, "127.0.0.53:53");
    EXPECT_EQ(answer->address, "192.0.2.8");
    EXPECT_FALSE(overrideServer.receive(50ms));
}

TEST_F(EngineDnsTest, OnlyTheResolverAskedTeachesAddressesAndConnectsToThemGoToTheTarget)
{
    Resolver asked("127.0.0.53");
    Resolver spoofer("127.0.0.55");
    if (!asked.valid() || !spoofer.valid())
        GTEST_SKIP() << "port 53 may not be bound here";
    // The target host resolves to a listener of the test.
    auto server = std::make_shared<DomainNameServer>([](const std::string& host) -> std::optional<std::uint32_t> {
        if (host == "mirror.example")
            return address4("127.0.1.60");
        return std::nullopt;
    });
    capture.filters = { server };
    auto redirector = std::make_shared<GameRedirector>("Game", "*.cdn.example", "mirror.example");
    app->m_cdn_redirectors.push_back(redirector);
    EXPECT_TRUE(app->enable());
    redirector->set_redirections(server);
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address4("127.0.1.60");
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof target;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&target), &length);
    const auto port = ntohs(target.sin_port);
    startProxy();

    SimulatedProcess game(5101, "/opt/games/Game.exe");
    auto socket = game.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    socket->sendTo(nfapi::inprocess::endpoint("127.0.0.53", 53), dns::makeQuery(7, "eu.cdn.example", dns::typeA));
    const auto query = asked.receive();
    ASSERT_TRUE(query);
    // Another source answers first, with the query's id and name; then the resolver asked.
    spoofer.answer(*query, "127.0.1.66");
    ASSERT_TRUE(answerOf(*socket));
    asked.answer(*query, "127.0.1.77");
    ASSERT_TRUE(answerOf(*socket));
    const auto learnt = server->compile_domain_template("*.cdn.example");
    EXPECT_TRUE(learnt->containsIpv4(address4("127.0.1.77")));
    EXPECT_FALSE(learnt->containsIpv4(address4("127.0.1.66"))) << "an answer from another source teaches nothing";

    // A connect to the learnt address goes to the target, once it has resolved.
    const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
    while (!redirector->find_address(ntohl(address4("127.0.1.77"))) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    auto redirected = game.connectTcp(nfapi::inprocess::endpoint("127.0.1.77", port), "127.0.0.1");
    ASSERT_TRUE(redirected);
    EXPECT_EQ(nfapi::inprocess::toString(redirected->peer()), "127.0.1.60:" + std::to_string(port));
    int error = 0;
    auto direct = game.connectTcp(nfapi::inprocess::endpoint("127.0.1.66", port), "127.0.0.1", &error);
    EXPECT_FALSE(direct) << "not learnt: it went where it was asked, where nothing listens";
    ::close(listener);
    server->stop();
}

} // namespace
