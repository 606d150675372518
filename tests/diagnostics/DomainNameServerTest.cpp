#include "diagnostics/dns/DomainNameServer.h"

#include "diagnostics/dns/DnsMessage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
using boost::asio::ip::make_address;

TEST(DomainNameServerTest, TemplatesTakeAnAsteriskOnlyAsTheirFirstLabel)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        { "game.example", true },
        { "*.game.example", true },
        { "*.x", true },
        { "", false },
        { "*", false },
        { "*.", false },
        { "**.game.example", false },
        { "eu.*.game.example", false },
        { "*.game*.example", false },
        { "game.example.*", false },
    };
    DomainNameServer server;
    for (const auto& c : cases)
        EXPECT_EQ(server.compile_domain_template(c.text) != nullptr, c.accepted) << '"' << c.text << '"';
}

TEST(DomainNameServerTest, OneTemplateKeepsOneRecord)
{
    DomainNameServer server;
    const auto first = server.compile_domain_template("*.game.example");
    first->addIpv4(0x0100007f);
    const auto again = server.compile_domain_template("*.game.example");
    EXPECT_EQ(first, again);
    EXPECT_TRUE(again->containsIpv4(0x0100007f));
    EXPECT_NE(first, server.compile_domain_template("game.example"));
}

std::uint32_t ip(const char* text)
{
    in_addr address {};
    ::inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

Bytes answerTo(std::uint16_t id, const char* name, std::vector<const char*> addresses)
{
    dns::Header header;
    header.id = id;
    header.flags = 0x8180;
    header.questions = 1;
    header.answers = static_cast<std::uint16_t>(addresses.size() + 1);
    dns::MessageWriter writer;
    writer.header(header).question(name, dns::typeA);
    const std::uint8_t alias[] = { 1, 'c', 0xc0, 12 };
    writer.record(dns::headerSize, dns::typeCname, dns::classIn, 60, alias);
    for (const char* text : addresses) {
        const std::uint32_t a = ip(text);
        writer.record("c.whatever", dns::typeA, dns::classIn, 60, { reinterpret_cast<const std::uint8_t*>(&a), 4 });
    }
    return writer.take();
}

UdpFlow flow(const char* resolver, std::uint16_t localPort, std::uint16_t remotePort = 53)
{
    UdpFlow f;
    f.remote = make_address(resolver);
    f.remote_port = remotePort;
    f.local_port = localPort;
    return f;
}

// An answer teaches addresses only when it comes from the resolver the query went to, to the
// port it came from, with its id and name, once.
TEST(DomainNameServerTest, AnswersTeachOnlyForTheQueryTheyAnswer)
{
    struct Case {
        const char* what;
        const char* resolver;
        std::uint16_t port;
        std::uint16_t id;
        const char* name;
        bool learns;
    };
    const Case cases[] = {
        { "the resolver's answer", "192.0.2.53", 40000, 7, "eu.game.example", true },
        { "another source", "198.51.100.1", 40000, 7, "eu.game.example", false },
        { "another port", "192.0.2.53", 40001, 7, "eu.game.example", false },
        { "another id", "192.0.2.53", 40000, 8, "eu.game.example", false },
        { "another name", "192.0.2.53", 40000, 7, "us.game.example", false },
    };
    for (const auto& c : cases) {
        DomainNameServer server;
        const auto wildcard = server.compile_domain_template("*.game.example");
        const auto exact = server.compile_domain_template("eu.game.example");
        auto query = dns::makeQuery(7, "eu.game.example", dns::typeA);
        EXPECT_FALSE(server.filter_outbound(flow("192.0.2.53", 40000), query));
        auto answer = answerTo(c.id, c.name, { "10.0.0.1", "10.0.0.2" });
        const Bytes received = answer;
        EXPECT_FALSE(server.filter_inbound(flow(c.resolver, c.port), answer));
        EXPECT_EQ(answer, received);
        for (const auto& record : { wildcard, exact }) {
            EXPECT_EQ(record->containsIpv4(ip("10.0.0.1")), c.learns) << c.what;
            EXPECT_EQ(record->containsIpv4(ip("10.0.0.2")), c.learns) << c.what;
        }
    }

    DomainNameServer server;
    const auto record = server.compile_domain_template("*.game.example");
    server.filter_outbound(flow("192.0.2.53", 40000), dns::makeQuery(9, "a.game.example", dns::typeA));
    auto first = answerTo(9, "a.game.example", { "10.0.0.1" });
    server.filter_inbound(flow("192.0.2.53", 40000), first);
    auto replay = answerTo(9, "a.game.example", { "10.0.0.66" });
    server.filter_inbound(flow("192.0.2.53", 40000), replay);
    EXPECT_TRUE(record->containsIpv4(ip("10.0.0.1")));
    EXPECT_FALSE(record->containsIpv4(ip("10.0.0.66"))) << "a query is answered once";

    auto unasked = answerTo(10, "game.example", { "10.0.0.3" });
    server.filter_outbound(flow("192.0.2.53", 40000), dns::makeQuery(10, "game.example", dns::typeA));
    server.filter_inbound(flow("192.0.2.53", 40000), unasked);
    EXPECT_FALSE(record->containsIpv4(ip("10.0.0.3"))) << "'*.game.example' is for subdomains only";
}

TEST(DomainNameServerTest, MalformedAnswersTeachNothing)
{
    DomainNameServer server;
    const auto record = server.compile_domain_template("*.game.example");
    const auto good = answerTo(5, "eu.game.example", { "10.0.0.1", "10.0.0.2" });
    for (std::size_t size = 0; size <= good.size(); ++size) {
        server.filter_outbound(flow("192.0.2.53", 40000), dns::makeQuery(5, "eu.game.example", dns::typeA));
        Bytes cut(good.begin(), good.begin() + long(size));
        server.filter_inbound(flow("192.0.2.53", 40000), cut);
        const bool complete = size == good.size();
        // An address read before the cut is learnt; the second only from the whole answer.
        EXPECT_EQ(record->containsIpv4(ip("10.0.0.2")), complete) << size;
    }
}

} // namespace

namespace {

// Each family keeps its newest addresses once the cap is reached; a repeat is not new.
TEST(DomainNameServerTest, SniffedSetsKeepTheLastSeenAddresses)
{
    domain_name_server::SniffedRecord record;
    const std::size_t cap = domain_name_server::SniffedRecord::maxAddresses;
    for (std::uint32_t i = 0; i < cap; ++i)
        record.addIpv4(i);
    record.addIpv4(0); // already there: pushes nobody out, and is now the last seen
    EXPECT_TRUE(record.containsIpv4(0));
    EXPECT_EQ(record.ipv4.size(), cap);
    record.addIpv4(std::uint32_t(cap));
    EXPECT_TRUE(record.containsIpv4(0)) << "seen again, it stays";
    EXPECT_FALSE(record.containsIpv4(1)) << "the least recently seen goes";
    EXPECT_TRUE(record.containsIpv4(2));
    EXPECT_TRUE(record.containsIpv4(std::uint32_t(cap)));
    EXPECT_EQ(record.ipv4.size(), cap);
    EXPECT_EQ(record.ipv4Order.size(), cap);

    auto v6 = [](std::uint32_t i) {
        std::array<std::uint8_t, 16> a {};
        std::memcpy(a.data(), &i, sizeof i);
        return a;
    };
    for (std::uint32_t i = 0; i < cap; ++i)
        record.addIpv6(v6(i));
    record.addIpv6(v6(0));
    record.addIpv6(v6(std::uint32_t(cap)));
    EXPECT_TRUE(record.containsIpv6(v6(0)));
    EXPECT_FALSE(record.containsIpv6(v6(1)));
    EXPECT_TRUE(record.containsIpv6(v6(std::uint32_t(cap))));
    EXPECT_EQ(record.ipv6.size(), cap);
    EXPECT_EQ(record.ipv6Order.size(), cap);
}

// A resolver that answers from a script, one call at a time, and can be held in a look-up.
struct ScriptedResolver {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<std::uint32_t>> answers; // by call; the last repeats
    int entered = 0; // look-ups begun
    int calls = 0; // look-ups answered
    bool hold = false;
    int holdFrom = -1; // look-ups from this one on (counted from 0) wait for `release` too

    std::optional<std::uint32_t> operator()(const std::string&)
    {
        std::unique_lock guard(mutex);
        const int index = entered++;
        changed.notify_all();
        changed.wait(guard, [&] { return !hold && (holdFrom < 0 || index < holdFrom); });
        const auto answer = answers.at(std::min<std::size_t>(std::size_t(calls), answers.size() - 1));
        ++calls;
        changed.notify_all();
        return answer;
    }
    bool waitForCalls(int n)
    {
        std::unique_lock guard(mutex);
        return changed.wait_for(guard, testsupport::walkStepBound, [&] { return calls >= n; });
    }
    bool waitForEntered(int n)
    {
        std::unique_lock guard(mutex);
        return changed.wait_for(guard, testsupport::walkStepBound, [&] { return entered >= n; });
    }
    void release()
    {
        std::lock_guard guard(mutex);
        hold = false;
        holdFrom = -1;
        changed.notify_all();
    }
};

// Resolved again after `reresolve_after`; a failed re-resolution keeps the address and is tried
// again after `retry_pause`.
TEST(DomainNameServerTest, RecordsAreResolvedAgainAndKeepTheirAddressOnFailure)
{
    auto script = std::make_shared<ScriptedResolver>();
    script->answers = { ip("10.0.0.1"), std::nullopt, ip("10.0.0.2") };
    // The retry after the failure waits until the address the failure left has been read.
    script->holdFrom = 2;
    auto server = std::make_shared<DomainNameServer>([script](const std::string& host) { return (*script)(host); });
    server->reresolve_after = std::chrono::milliseconds(20);
    server->retry_pause = std::chrono::milliseconds(5);
    const auto record = server->add_simple_record("relay.example");

    ASSERT_TRUE(script->waitForEntered(3)) << "the retry after the failure has begun";
    EXPECT_EQ(record->address(), ip("10.0.0.1")) << "the failed re-resolution kept the address";
    script->release();
    ASSERT_TRUE(script->waitForCalls(3));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (record->address() != ip("10.0.0.2") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(record->address(), ip("10.0.0.2"));
    server->stop();
}

// Logout stops the server on the GUI thread: a look-up that hangs must not hold it.
TEST(DomainNameServerTest, StopReturnsWhileALookUpHangs)
{
    auto script = std::make_shared<ScriptedResolver>();
    script->answers = { ip("10.0.0.1") };
    script->hold = true;
    auto server = std::make_shared<DomainNameServer>([script](const std::string& host) { return (*script)(host); });
    server->stop_wait = std::chrono::milliseconds(1);
    const auto record = server->add_simple_record("relay.example");
    ASSERT_TRUE(script->waitForEntered(1)) << "the look-up has begun";

    std::atomic<bool> returned { false };
    std::thread logout([&] {
        server->stop();
        returned = true;
    });
    // Bounded by the test's own give-up, not by a sleep: stop must come back while the look-up
    // is still held.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!returned && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(returned.load()) << "stop waited for the hanging look-up";
    {
        std::lock_guard guard(script->mutex);
        EXPECT_EQ(script->calls, 0) << "the look-up is still held";
    }
    script->release();
    logout.join();
    // The resolver thread keeps its own reference until it ends, which it does once released.
    const std::weak_ptr<DomainNameServer> left = server;
    server.reset();
    ASSERT_TRUE(script->waitForCalls(1));
    const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!left.expired() && std::chrono::steady_clock::now() < gone)
        std::this_thread::yield();
    EXPECT_TRUE(left.expired());
    (void)record;
}

} // namespace
