// The rule list as the driver applies it: which connects reach the handler, which are blocked,
// which rules are refused, and replacing the list while connects are being decided.

#include "support/nfapi/DriverTest.h"
#include "support/nfapi/TcpListener.h"
#include "support/nfapi/UdpPeer.h"

#include <nfapi/source.h>

#include <arpa/inet.h>

#include <cstring>

namespace nfapitest {
namespace {

using nfapi::NF_RULE_EX;
using nfapi::inprocess::SimulatedProcess;

// Rules carrying this flag put the connect before the handler. The cases below tell a match from a
// miss by whether the handler was asked.
constexpr std::uint32_t indicate = nfapi::NF_INDICATE_CONNECT_REQUESTS;

// One row of the matching table. `make` is a function and not a finished rule because several rows
// read `listenerPort`, which has no value yet when the table is built at program start.
struct RuleCase {
    const char* name;
    std::function<NF_RULE_EX()> make;
    const char* bindAddress; // the simulated process's socket
    const char* target; // where it connects ("" = the listener's own loopback address)
    bool indicated;
};

std::uint16_t listenerPort = 0; // set by the test before the cases run

// The base rule for nearly all rows: protocol 6 is TCP, with no further condition. A row then sets
// the field or fields under test, so a failing row points to the condition that was misjudged.
NF_RULE_EX tcpOut()
{
    return rule(6, nfapi::NF_D_OUT, indicate);
}

// The rows are written for process 4242 with the image /opt/Games/Game.exe, which the test below
// simulates. A row that is not indicated still expects the connect to succeed: a rule that does
// not match lets it pass unseen.
const RuleCase ruleCases[] = {
    { "every outbound TCP connect", [] { return tcpOut(); }, "127.0.0.1", "", true },
    { "UDP rule ignores TCP", [] { return rule(17, nfapi::NF_D_OUT, indicate); }, "127.0.0.1", "", false },
    { "inbound rule ignores a connect", [] { return rule(6, nfapi::NF_D_IN, indicate); }, "127.0.0.1", "", false },
    { "process id matches",
        [] {
            auto r = tcpOut();
            r.processId = 4242;
            return r;
        },
        "127.0.0.1", "", true },
    { "other process id",
        [] {
            auto r = tcpOut();
            r.processId = 4243;
            return r;
        },
        "127.0.0.1", "", false },
    { "file name, any case",
        [] {
            auto r = tcpOut();
            std::u16string name = u"GAME.exe";
            // Only the characters are copied, no terminator, so the end of the name depends on
            // what `rule` left in the rest of the array.
            std::copy(name.begin(), name.end(), r.processName);
            return r;
        },
        "127.0.0.1", "", true },
    { "other file name",
        [] {
            auto r = tcpOut();
            std::u16string name = u"launcher.exe";
            std::copy(name.begin(), name.end(), r.processName);
            return r;
        },
        "127.0.0.1", "", false },
    { "full path",
        [] {
            auto r = tcpOut();
            // A path is compared as a whole and, like the bare name, without regard to case: the
            // process runs /opt/Games/Game.exe.
            std::u16string name = u"/opt/games/game.exe";
            std::copy(name.begin(), name.end(), r.processName);
            return r;
        },
        "127.0.0.1", "", true },
    { "remote port, network order",
        [] {
            auto r = tcpOut();
            // The single port field is in network order, while the range fields further down take
            // host order. Mixing them up would compare a byte-swapped port.
            r.remotePort = htons(listenerPort);
            return r;
        },
        "127.0.0.1", "", true },
    { "other remote port",
        [] {
            auto r = tcpOut();
            r.remotePort = htons(std::uint16_t(listenerPort + 1));
            return r;
        },
        "127.0.0.1", "", false },
    { "remote port range holds the port",
        [] {
            auto r = tcpOut();
            // Both ends of a range belong to it. With the listener on port 40000 this is 39999 to
            // 40000, and the connect matches on the upper end.
            r.remotePortRange = { std::uint16_t(listenerPort - 1), listenerPort };
            return r;
        },
        "127.0.0.1", "", true },
    { "remote port range without the port",
        [] {
            auto r = tcpOut();
            // Starts one above the listener's port, so 40000 would give 40001 to 65535 and just
            // miss it.
            r.remotePortRange = { std::uint16_t(listenerPort + 1), 65535 };
            return r;
        },
        "127.0.0.1", "", false },
    { "local port range of the ephemeral ports",
        [] {
            auto r = tcpOut();
            // The case gives the process an address to bind but no port, so the system picks the
            // local one; the range is wide enough to hold whichever it picks.
            r.localPortRange = { 1024, 65535 };
            return r;
        },
        "127.0.0.1", "", true },
    { "IPv4 family",
        [] {
            auto r = tcpOut();
            r.ip_family = nfapi::NF_AF_INET;
            return r;
        },
        "127.0.0.1", "", true },
    { "IPv6 family against IPv4",
        [] {
            auto r = tcpOut();
            r.ip_family = nfapi::NF_AF_INET6;
            return r;
        },
        "127.0.0.1", "", false },
    { "exact remote address",
        [] {
            auto r = tcpOut();
            // No mask is set here, and the address is then compared in full. The next row shows
            // that a neighbour in the same network does not match.
            setAddress(r.remoteIpAddress, "127.0.0.1");
            return r;
        },
        "127.0.0.1", "", true },
    { "other exact remote address",
        [] {
            auto r = tcpOut();
            setAddress(r.remoteIpAddress, "127.0.0.2");
            return r;
        },
        "127.0.0.1", "", false },
    { "masked remote address",
        [] {
            auto r = tcpOut();
            setAddress(r.remoteIpAddress, "127.9.9.9");
            setAddress(r.remoteIpAddressMask, "255.0.0.0");
            return r;
        },
        "127.0.0.1", "", true },
    { "exact local address",
        [] {
            auto r = tcpOut();
            setAddress(r.localIpAddress, "127.0.0.1");
            return r;
        },
        "127.0.0.1", "", true },
    { "IPv4-mapped remote of a dual-stack socket",
        [] {
            auto r = tcpOut();
            // A socket bound to "::" that connects to a mapped address counts as IPv6, so the rule
            // needs the IPv6 family and the mapped spelling of the address.
            r.ip_family = nfapi::NF_AF_INET6;
            setAddress(r.remoteIpAddress, "::ffff:127.0.0.1");
            return r;
        },
        "::", "::ffff:127.0.0.1", true },
    { "first match wins: an allow rule before", [] { return rule(0, nfapi::NF_D_ANY, nfapi::NF_ALLOW); }, "127.0.0.1",
        "", false },
};

class RuleMatchingTest : public DriverTest { };

TEST_F(RuleMatchingTest, EachConditionOfARuleDecidesWhetherTheConnectIsIndicated)
{
    TcpListener listener;
    // Has to happen before the loop, since `make` reads the port when it is called there.
    listenerPort = nfapi::inprocess::portOf(listener.address());
    SimulatedProcess process(4242, "/opt/Games/Game.exe");
    for (const auto& c : ruleCases) {
        SCOPED_TRACE(c.name);
        std::vector<NF_RULE_EX> rules { c.make() };
        // The allow case needs a rule after it that would indicate.
        if (std::string(c.name).starts_with("first match"))
            rules.push_back(tcpOut());
        setRules(rules);
        // The handler's count runs on over all cases, so each case is judged by the difference and
        // not by the total.
        const int before = handler.count("tcpConnectRequest");
        const auto target = *c.target ? endpoint(c.target, listenerPort) : listener.address();
        int error = 0;
        auto connection = process.connectTcp(target, c.bindAddress, &error);
        ASSERT_TRUE(connection) << error;
        // Checked for both kinds of case, because a connect that no rule indicates must still
        // arrive. It also takes the connection off the listener before the next case.
        ASSERT_TRUE(listener.accept());
        EXPECT_EQ(handler.count("tcpConnectRequest") - before, c.indicated ? 1 : 0);
    }
}

TEST_F(RuleMatchingTest, ABlockRuleRefusesTheConnectWithoutAskingTheHandler)
{
    TcpListener listener;
    SimulatedProcess process(4242, "/opt/Games/Game.exe");
    setRules({ rule(6, nfapi::NF_D_OUT, nfapi::NF_BLOCK) });
    int error = 0;
    EXPECT_FALSE(process.connectTcp(listener.address(), "127.0.0.1", &error));
    // The simulated process reports failures as negative errno values.
    EXPECT_EQ(error, -ECONNREFUSED);
    EXPECT_FALSE(listener.accept(100ms));
    EXPECT_EQ(handler.count("tcpConnectRequest"), 0);
}

TEST_F(RuleMatchingTest, RulesItCannotHonourAreRefusedAndTheListStays)
{
    // A blocking list serves as the probe: had one of the refused calls below replaced or emptied
    // it, the connect at the end would go through.
    setRules({ rule(6, nfapi::NF_D_OUT, nfapi::NF_BLOCK) });
    auto tcpData = rule(6, nfapi::NF_D_OUT, nfapi::NF_FILTER);
    // Protocol 0 covers TCP as well, so filtering data under it is refused just as for TCP alone.
    // The same flag on a UDP rule is accepted, as the flow cases below rely on.
    auto anyData = rule(0, nfapi::NF_D_ANY, nfapi::NF_FILTER);
    auto redirect = tcpOut();
    redirect.redirectTo[0] = 2;
    auto protocol = rule(1, nfapi::NF_D_OUT, indicate);
    auto family = tcpOut();
    family.ip_family = 10;
    for (const auto& refused : { tcpData, anyData, redirect, protocol, family })
        EXPECT_EQ(nfapi::nf_setRulesEx(&refused, 1), nfapi::NF_STATUS_FAIL);
    // A count without a list is refused. An empty list with count 0 is a valid call and clears the
    // rules, which `replaceRules({})` uses.
    EXPECT_EQ(nfapi::nf_setRulesEx(nullptr, 2), nfapi::NF_STATUS_FAIL);

    // The blocking list is still in force.
    TcpListener listener;
    SimulatedProcess process(4242, "/opt/Games/Game.exe");
    EXPECT_FALSE(process.connectTcp(listener.address(), "127.0.0.1"));
}

// What becomes of a datagram the simulated process sends.
enum class Outcome { Handler, Peer, Blocked };

// Leaving `remotePort` at 0 makes the rule fit every remote port; otherwise the port is given in
// host order and converted here.
NF_RULE_EX udpOut(std::uint32_t flag, std::uint16_t remotePort = 0)
{
    auto r = rule(17, nfapi::NF_D_OUT, flag);
    r.remotePort = htons(remotePort);
    return r;
}

// Reports failure as a result instead of asserting, so that it can serve as the `change` step of a
// flow case, whose result the test asserts.
bool replaceRules(const std::vector<NF_RULE_EX>& rules)
{
    return nfapi::nf_setRulesEx(rules.data(), int(rules.size())) == nfapi::NF_STATUS_SUCCESS;
}

// One flow, two datagrams and a change between them. The rules and the change receive the watched
// peer's port as an argument because each case opens new peers.
struct FlowChangeCase {
    const char* name;
    // The rules the flow's first datagram (to the watched peer) is decided under, and its outcome.
    std::function<std::vector<NF_RULE_EX>(std::uint16_t watchedPort)> rules;
    Outcome first;
    // What changes between the two datagrams; false when the call failed.
    std::function<bool(nfapi::ENDPOINT_ID socket, std::uint16_t watchedPort)> change;
    bool toOther; // the second datagram goes to another peer, not the watched one
    Outcome second;
};

const FlowChangeCase flowChangeCases[] = {
    { "a filtering list replaced by one that passes",
        [](std::uint16_t) { return std::vector { udpOut(nfapi::NF_FILTER) }; }, Outcome::Handler,
        [](nfapi::ENDPOINT_ID, std::uint16_t) { return replaceRules({}); }, false, Outcome::Peer },
    { "a passing list replaced by a filtering one", [](std::uint16_t) { return std::vector<NF_RULE_EX> {}; },
        Outcome::Peer, [](nfapi::ENDPOINT_ID, std::uint16_t) { return replaceRules({ udpOut(nfapi::NF_FILTER) }); },
        false, Outcome::Handler },
    { "a filtering list replaced by a blocking one",
        [](std::uint16_t) { return std::vector { udpOut(nfapi::NF_FILTER) }; }, Outcome::Handler,
        [](nfapi::ENDPOINT_ID, std::uint16_t port) { return replaceRules({ udpOut(nfapi::NF_BLOCK, port) }); }, false,
        Outcome::Blocked },
    { "the process reported with another image",
        [](std::uint16_t) {
            auto r = udpOut(nfapi::NF_FILTER);
            std::u16string name = u"game.exe";
            std::copy(name.begin(), name.end(), r.processName);
            return std::vector { r };
        },
        Outcome::Handler,
        [](nfapi::ENDPOINT_ID, std::uint16_t) {
            // The rule list stays as it is; only the image known for process 4242 changes. The
            // rule names game.exe, so it no longer fits and the second datagram passes.
            nfapi::source::eventSink().process(4242, "/opt/Tools/launcher.exe");
            return true;
        },
        false, Outcome::Peer },
    { "filtering disabled for the socket", [](std::uint16_t) { return std::vector { udpOut(nfapi::NF_FILTER) }; },
        Outcome::Handler,
        [](nfapi::ENDPOINT_ID socket, std::uint16_t) {
            return nfapi::nf_udpDisableFiltering(socket) == nfapi::NF_STATUS_SUCCESS;
        },
        false, Outcome::Peer },
    { "the watched peer exempted", [](std::uint16_t) { return std::vector { udpOut(nfapi::NF_FILTER) }; },
        Outcome::Handler,
        [](nfapi::ENDPOINT_ID socket, std::uint16_t port) {
            nfapi::NF_UDP_REMOTE_ADDR_RULE exempt {};
            // The address goes into the record in host order, but the port in network order. On a
            // little-endian machine the four address bytes are therefore 1, 0, 0, 127.
            const std::uint32_t hostOrder = INADDR_LOOPBACK;
            std::memcpy(exempt.remoteAddress, &hostOrder, 4);
            exempt.remotePort = htons(port);
            exempt.flag = nfapi::NF_UDP_REMOTE_ADDR_RULE_ALLOW;
            return nfapi::nf_udpAddRemoteAddrRule(socket, &exempt) == nfapi::NF_STATUS_SUCCESS;
        },
        false, Outcome::Peer },
    { "nothing changes but the remote",
        [](std::uint16_t port) { return std::vector { udpOut(nfapi::NF_FILTER, port) }; }, Outcome::Handler,
        [](nfapi::ENDPOINT_ID, std::uint16_t) { return true; }, true, Outcome::Peer },
};

// A flow's verdict is decided once and kept: whatever may change it applies from the very next
// datagram of the flow on.
TEST_F(RuleMatchingTest, WhatChangesAFlowsVerdictAppliesToItsNextDatagram)
{
    for (const auto& c : flowChangeCases) {
        SCOPED_TRACE(c.name);
        // Process, peers and socket are new in every case, so no verdict kept for an earlier flow
        // can carry over.
        SimulatedProcess process(4242, "/opt/Games/Game.exe");
        UdpPeer watched;
        UdpPeer other;
        setRules(c.rules(watched.port()));
        auto socket = process.openUdp("127.0.0.1");
        ASSERT_TRUE(socket);
        // Waits for the datagram's outcome; a blocked one is known to be decided once a datagram
        // sent after it to the other peer has passed.
        const auto send = [&](UdpPeer& to, const std::string& payload, Outcome expected) {
            // Taken before sending: read afterwards, it could already include this datagram, and
            // the wait for one more would never be met.
            const int handled = handler.count("udpSend");
            socket->sendTo(to.address(), payload);
            switch (expected) {
            case Outcome::Handler: EXPECT_TRUE(handler.waitFor("udpSend", std::size_t(handled + 1))); break;
            case Outcome::Peer: {
                const auto got = to.receive();
                ASSERT_TRUE(got);
                EXPECT_EQ(std::string(got->payload.begin(), got->payload.end()), payload);
                // Arrival alone is not enough, since the handler must also not have been asked on
                // the way.
                EXPECT_EQ(handler.count("udpSend"), handled);
                break;
            }
            case Outcome::Blocked:
                // The blocking rule names the watched port only, so the marker to the other peer
                // passes. Once it has arrived, the earlier datagram has been decided, and looking
                // for it without waiting is enough.
                socket->sendTo(other.address(), "marker");
                ASSERT_TRUE(other.receive());
                EXPECT_FALSE(to.receive(0ms));
                EXPECT_EQ(handler.count("udpSend"), handled);
                break;
            }
        };
        send(watched, "first", c.first);
        // Runs only after the first outcome was observed, so the flow already has a verdict that
        // the change must override.
        ASSERT_TRUE(c.change(socket->id(), watched.port()));
        send(c.toOther ? other : watched, "second", c.second);
    }
}

// Uses no fixture, so `DriverTest` does not start the driver for it.
TEST(RuleListTest, RulesNeedARunningDriver)
{
    const auto any = rule(0, 0, 0);
    EXPECT_EQ(nfapi::nf_setRulesEx(&any, 1), nfapi::NF_STATUS_NOT_INITIALIZED);
}

// Two lists whose halves, mixed, would block: a connect that is refused saw a torn list.
TEST_F(RuleMatchingTest, ReplacingTheListWhileConnectsAreDecidedNeverMixesTwoLists)
{
    TcpListener listener;
    // Each list is harmless as a whole: here the first rule takes every connect and the block is
    // never reached. The first rule of `allowAll` followed by the second of this list would refuse
    // the connect.
    const std::vector<NF_RULE_EX> indicateAll { tcpOut(), rule(6, nfapi::NF_D_OUT, nfapi::NF_BLOCK) };
    auto never = tcpOut();
    // The connecting processes are 5000 to 5003, so this rule fits none of them and the decision
    // falls to the second rule.
    never.processId = 1;
    const std::vector<NF_RULE_EX> allowAll { never, rule(6, nfapi::NF_D_OUT, nfapi::NF_ALLOW) };
    setRules(indicateAll);

    std::atomic<bool> done { false };
    std::atomic<int> connects { 0 };
    // One replacement per connect decided: a flipper that lost its core for the whole run right
    // after setting the allowing list left every connect under it (on a loaded machine).
    std::thread flipper([&] {
        for (int i = 0; !done; ++i) {
            // Round 0 sets `allowAll`, which differs from the list already in force, so the very
            // first call is a real change.
            const auto& list = i % 2 ? indicateAll : allowAll;
            ASSERT_EQ(nfapi::nf_setRulesEx(list.data(), int(list.size())), nfapi::NF_STATUS_SUCCESS);
            const int seen = connects;
            // Watching `done` here matters too: after the last connect the count stands still, and
            // the thread could not be joined.
            while (!done && connects == seen)
                std::this_thread::yield();
        }
    });
    std::atomic<int> refused { 0 };
    std::atomic<int> accepted { 0 };
    std::thread acceptor([&] {
        // Four threads with 50 connects each make 200. If some are refused, the loop ends when
        // `accept` returns nothing, and the counts below show the difference.
        while (accepted < 200 && listener.accept())
            ++accepted;
    });
    std::vector<std::thread> connectors;
    for (int t = 0; t < 4; ++t) {
        connectors.emplace_back([&, t] {
            SimulatedProcess process(5000 + std::uint32_t(t), "/opt/Games/Game.exe");
            for (int i = 0; i < 50; ++i) {
                if (!process.connectTcp(listener.address(), "127.0.0.1"))
                    ++refused;
                // Counts refused connects as well, because the flipper waits for this number to
                // move before it sets the next list.
                ++connects;
            }
        });
    }
    for (auto& connector : connectors)
        connector.join();
    // Set only after all connectors have ended, so that lists keep changing for as long as
    // connects are being decided.
    done = true;
    flipper.join();
    acceptor.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(accepted, 200);
    // Shows that at least one connect was decided under the indicating list; without it the test
    // could pass with the allowing list in force throughout.
    EXPECT_GT(handler.count("tcpConnectRequest"), 0);
}

} // namespace
} // namespace nfapitest
