// Connects and datagrams of simulated processes through the driver: the handler's answers are
// applied for real on loopback sockets, on the driver's threads, and stop with nf_free.

#include "support/nfapi/DriverTest.h"
#include "support/nfapi/TcpListener.h"
#include "support/nfapi/UdpPeer.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <barrier>
#include <cstring>
#include <future>
#include <set>
#include <stdexcept>

namespace nfapitest {
namespace {

using nfapi::NF_RULE_EX;
using nfapi::inprocess::portOf;
using nfapi::inprocess::SimulatedProcess;
using nfapi::inprocess::toString;

std::string text(const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

class FlowTest : public DriverTest {
protected:
    SimulatedProcess process { 4242, "/opt/Games/Game.exe" };
};

TEST_F(FlowTest, TheConnectGoesWhereTheHandlerWroteFromTheReportedPort)
{
    std::size_t round = 0;
    for (const std::string loopback : { "127.0.0.1", "::1" }) {
        SCOPED_TRACE(loopback);
        ++round;
        TcpListener asked(loopback);
        TcpListener rewritten(loopback);
        setRules({ rule(6, nfapi::NF_D_OUT, nfapi::NF_INDICATE_CONNECT_REQUESTS) });
        sockaddr_storage reportedLocal {};
        handler.onConnect = [&](nfapi::ENDPOINT_ID, nfapi::NF_TCP_CONN_INFO* info) {
            reportedLocal = fromRecord(info->localAddress);
            const auto target = record(loopback, portOf(rewritten.address()));
            std::memcpy(info->remoteAddress, target.data(), target.size());
            info->filteringFlag |= nfapi::NF_CONTROL_FLOW;
        };
        auto connection = process.connectTcp(asked.address(), loopback);
        ASSERT_TRUE(connection);
        const auto peer = rewritten.accept();
        ASSERT_TRUE(peer);
        EXPECT_FALSE(asked.accept(50ms));
        EXPECT_EQ(toString(*peer), toString(reportedLocal));
        EXPECT_EQ(portOf(connection->local()), portOf(reportedLocal));

        // The handler saw the address asked for, then the connection's life.
        ASSERT_TRUE(handler.waitFor("tcpConnected", round));
        connection->close();
        ASSERT_TRUE(handler.waitFor("tcpClosed", round));
        const auto id = connection->id();
        EXPECT_EQ(handler.names(id), (std::vector<std::string> { "tcpConnectRequest", "tcpConnected", "tcpClosed" }));
        for (const auto& event : handler.events()) {
            if (event.id == id && event.name == "tcpConnectRequest") {
                EXPECT_EQ(toString(event.address), toString(asked.address()));
                EXPECT_EQ(event.processId, 4242u);
            }
        }
    }
}

TEST_F(FlowTest, TheHandlersBlockFlagRefusesTheConnect)
{
    TcpListener listener;
    setRules({ rule(6, nfapi::NF_D_OUT, nfapi::NF_INDICATE_CONNECT_REQUESTS) });
    handler.onConnect
        = [](nfapi::ENDPOINT_ID, nfapi::NF_TCP_CONN_INFO* info) { info->filteringFlag |= nfapi::NF_BLOCK; };
    int error = 0;
    EXPECT_FALSE(process.connectTcp(listener.address(), "127.0.0.1", &error));
    EXPECT_EQ(error, -ECONNREFUSED);
    EXPECT_FALSE(listener.accept(50ms));
    EXPECT_EQ(handler.count("tcpConnected"), 0);
}

TEST_F(FlowTest, ADatagramIsHeldUntilPostedAndThenLeavesTheProcessSocket)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    auto socket = process.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    socket->sendTo(server.address(), "first");
    socket->sendTo(server.address(), "second");
    ASSERT_TRUE(handler.waitFor("udpSend", 2));
    // Nothing left the socket by itself.
    EXPECT_FALSE(server.receive(100ms));

    // udpCreated came first, once, with the socket's address and process.
    const auto events = handler.events();
    EXPECT_EQ(handler.names(socket->id()), (std::vector<std::string> { "udpCreated", "udpSend", "udpSend" }));
    EXPECT_EQ(toString(events[0].address), toString(socket->local()));
    EXPECT_EQ(events[0].processId, 4242u);
    EXPECT_EQ(events[1].payload, "first");
    EXPECT_EQ(toString(events[1].address), toString(server.address()));

    // Posted from this thread, not the driver's: it really leaves from the process's port, to
    // the address given.
    UdpPeer other;
    const auto to = record("127.0.0.1", other.port());
    ASSERT_EQ(nfapi::nf_udpPostSend(socket->id(), to.data(), "second", 6, nullptr), nfapi::NF_STATUS_SUCCESS);
    const auto got = other.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(text(got->payload), "second");
    EXPECT_EQ(toString(got->from), toString(socket->local()));

    socket->close();
    ASSERT_TRUE(handler.waitFor("udpClosed"));
    ASSERT_TRUE(waitUntilForgotten(socket->id()));
    EXPECT_EQ(nfapi::nf_udpPostSend(socket->id(), to.data(), "late", 4, nullptr), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
}

TEST_F(FlowTest, AnArrivingDatagramIsHeldAndPostReceiveDeliversItAsFromTheGivenAddress)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_IN, nfapi::NF_FILTER) });
    auto socket = process.openUdp("::");
    ASSERT_TRUE(socket);
    server.sendTo(nfapi::inprocess::endpoint("127.0.0.1", portOf(socket->local())), "answer");
    ASSERT_TRUE(handler.waitFor("udpReceive"));
    EXPECT_FALSE(socket->receive(100ms));
    const auto arrived = handler.events().back();
    EXPECT_EQ(arrived.payload, "answer");
    // A dual-stack socket sees the IPv4 sender as v4-mapped.
    EXPECT_EQ(toString(arrived.address), "[::ffff:127.0.0.1]:" + std::to_string(server.port()));

    const auto from = record("::ffff:127.0.0.9", 4444);
    ASSERT_EQ(nfapi::nf_udpPostReceive(socket->id(), from.data(), "changed", 7, nullptr), nfapi::NF_STATUS_SUCCESS);
    const auto got = socket->receive(testsupport::walkStepBound);
    ASSERT_TRUE(got);
    EXPECT_EQ(text(got->payload), "changed");
    EXPECT_EQ(toString(got->from), "[::ffff:127.0.0.9]:4444");
}

// Answers are injected from threads of their own while the socket closes and the driver stops:
// every call gets the answer for what it found while it ran, and nothing is delivered to a socket
// already forgotten or after nf_free returned. A call may run in any phase from the one read
// before it to the one read after it (a poster can be held up past both steps).
TEST_F(FlowTest, PostsRacingTheSocketsCloseAndFreeEachGetTheStatusOfWhatTheyFound)
{
    auto socket = process.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    const auto id = socket->id();
    const auto from = record("127.0.0.9", 4444);
    enum Phase { Open, Forgotten, Freed };
    std::atomic<int> phase { Open };
    constexpr int posters = 3;
    std::barrier started(posters + 1);
    struct Seen {
        int delivered = 0;
        std::vector<std::string> faults;
    };
    std::vector<Seen> seen(posters);
    std::vector<std::thread> threads;
    for (int i = 0; i < posters; ++i) {
        threads.emplace_back([&, i] {
            auto& mine = seen[std::size_t(i)];
            for (bool first = true;; first = false) {
                const int before = phase;
                const auto status = nfapi::nf_udpPostReceive(id, from.data(), "a", 1, nullptr);
                const int after = phase;
                mine.delivered += status == nfapi::NF_STATUS_SUCCESS;
                auto allowedIn = [status](int p) {
                    return (p == Open && status != nfapi::NF_STATUS_NOT_INITIALIZED)
                        || (p == Forgotten
                            && (status == nfapi::NF_STATUS_INVALID_ENDPOINT_ID
                                || status == nfapi::NF_STATUS_NOT_INITIALIZED))
                        || (p == Freed && status == nfapi::NF_STATUS_NOT_INITIALIZED);
                };
                bool allowed = false;
                for (int p = before; p <= after; ++p)
                    allowed = allowed || allowedIn(p);
                if (!allowed || status == nfapi::NF_STATUS_FAIL)
                    mine.faults.push_back("phases " + std::to_string(before) + " to " + std::to_string(after) + ": "
                        + std::to_string(status));
                if (first)
                    started.arrive_and_wait();
                if (status == nfapi::NF_STATUS_NOT_INITIALIZED || before == Freed)
                    return;
            }
        });
    }
    started.arrive_and_wait();
    socket->close();
    ASSERT_TRUE(waitUntilForgotten(id));
    phase = Forgotten;
    std::this_thread::sleep_for(20ms);
    nfapi::nf_free();
    phase = Freed;
    for (auto& thread : threads)
        thread.join();
    for (const auto& mine : seen) {
        EXPECT_GT(mine.delivered, 0);
        EXPECT_TRUE(mine.faults.empty()) << mine.faults.front();
    }
}

TEST_F(FlowTest, DatagramsNoRuleFiltersGoStraightThroughBothWays)
{
    UdpPeer server;
    setRules({ rule(6, nfapi::NF_D_OUT, nfapi::NF_INDICATE_CONNECT_REQUESTS) });
    auto socket = process.openUdp("127.0.0.1");
    socket->sendTo(server.address(), "out");
    const auto got = server.receive();
    ASSERT_TRUE(got);
    server.sendTo(got->from, "back");
    const auto back = socket->receive(testsupport::walkStepBound);
    ASSERT_TRUE(back);
    EXPECT_EQ(toString(back->from), toString(server.address()));
    EXPECT_TRUE(handler.names(socket->id()).empty());
}

TEST_F(FlowTest, ExemptedDestinationsAndDisabledSocketsSkipTheHandler)
{
    UdpPeer exempted;
    UdpPeer watched;
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    handler.onUdpSend = [](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
        nfapi::nf_udpPostSend(id, remote, buf, len, nullptr);
    };
    auto socket = process.openUdp("127.0.0.1");
    socket->sendTo(exempted.address(), "1");
    ASSERT_TRUE(exempted.receive());

    nfapi::NF_UDP_REMOTE_ADDR_RULE offload {};
    const std::uint32_t hostOrder = INADDR_LOOPBACK;
    std::memcpy(offload.remoteAddress, &hostOrder, 4);
    offload.remotePort = htons(exempted.port());
    offload.flag = nfapi::NF_UDP_REMOTE_ADDR_RULE_ALLOW;
    ASSERT_EQ(nfapi::nf_udpAddRemoteAddrRule(socket->id(), &offload), nfapi::NF_STATUS_SUCCESS);
    socket->sendTo(exempted.address(), "2");
    socket->sendTo(watched.address(), "3");
    ASSERT_TRUE(exempted.receive());
    ASSERT_TRUE(watched.receive());
    EXPECT_EQ(handler.count("udpSend"), 2); // "1" and "3"

    ASSERT_EQ(nfapi::nf_udpDisableFiltering(socket->id()), nfapi::NF_STATUS_SUCCESS);
    socket->sendTo(watched.address(), "4");
    ASSERT_TRUE(watched.receive());
    EXPECT_EQ(handler.count("udpSend"), 2);
    ASSERT_EQ(nfapi::nf_udpEnableFiltering(socket->id()), nfapi::NF_STATUS_SUCCESS);
    socket->sendTo(exempted.address(), "5");
    ASSERT_TRUE(exempted.receive());
    EXPECT_EQ(handler.count("udpSend"), 3);

    EXPECT_EQ(nfapi::nf_udpDisableFiltering(999999), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
    EXPECT_EQ(nfapi::nf_udpAddRemoteAddrRule(999999, &offload), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
}

TEST_F(FlowTest, CallbacksOfDifferentFlowsRunOnSeveralThreadsAtOnce)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    // Each callback waits inside until the other one is inside too. What they share outlives the
    // test's body: the second callback may still be on its way out when the body ends.
    struct Meeting {
        std::atomic<int> inside { 0 };
        std::atomic<bool> together { true };
    };
    const auto meeting = std::make_shared<Meeting>();
    handler.onUdpSend = [meeting](nfapi::ENDPOINT_ID, const unsigned char*, const char*, int) {
        ++meeting->inside;
        const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
        while (meeting->inside.load() < 2)
            if (std::chrono::steady_clock::now() > deadline) {
                meeting->together = false;
                return;
            }
    };
    auto first = process.openUdp("127.0.0.1");
    auto second = process.openUdp("127.0.0.1");
    first->sendTo(server.address(), "a");
    second->sendTo(server.address(), "b");
    ASSERT_TRUE(handler.waitFor("udpSend", 2));
    EXPECT_TRUE(meeting->together);
    std::set<std::thread::id> threads;
    for (const auto& event : handler.events())
        if (event.name == "udpSend")
            threads.insert(event.thread);
    EXPECT_EQ(threads.size(), 2u);
    EXPECT_GE(handler.threadStarts, 2);
}

TEST_F(FlowTest, FreeWaitsForTheCallbackInFlightAndNoneRunsAfter)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    std::atomic<bool> inCallback { false };
    std::atomic<bool> release { false };
    handler.onUdpSend = [&](nfapi::ENDPOINT_ID, const unsigned char*, const char*, int) {
        inCallback = true;
        while (!release)
            std::this_thread::yield();
    };
    auto socket = process.openUdp("127.0.0.1");
    socket->sendTo(server.address(), "held");
    ASSERT_TRUE(handler.waitFor("udpSend"));
    while (!inCallback)
        std::this_thread::yield();

    std::atomic<bool> freed { false };
    std::thread stopper([&] {
        nfapi::nf_free();
        freed = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(freed);
    release = true;
    stopper.join();
    EXPECT_EQ(handler.threadEnds.load(), handler.threadStarts.load());

    // Afterwards the socket works unfiltered and the handler hears nothing.
    const auto seen = handler.events().size();
    socket->sendTo(server.address(), "free");
    const auto got = server.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(text(got->payload), "free");
    EXPECT_EQ(handler.events().size(), seen);
    const auto to = record("127.0.0.1", server.port());
    EXPECT_EQ(nfapi::nf_udpPostSend(socket->id(), to.data(), "x", 1, nullptr), nfapi::NF_STATUS_NOT_INITIALIZED);

    // A new start sees the socket anew.
    ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    handler.onUdpSend = nullptr;
    socket->sendTo(server.address(), "again");
    ASSERT_TRUE(handler.waitFor("udpCreated", 2));
}

TEST_F(FlowTest, InitTwiceFailsAndFreeFromACallbackIsRefused)
{
    RecordingHandler other;
    EXPECT_EQ(nfapi::nf_init("davizevi", &other), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(nfapi::nf_init("davizevi", nullptr), nfapi::NF_STATUS_FAIL);
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_OUT, nfapi::NF_FILTER) });
    handler.onUdpSend = [](nfapi::ENDPOINT_ID, const unsigned char*, const char*, int) { nfapi::nf_free(); };
    auto socket = process.openUdp("127.0.0.1");
    socket->sendTo(server.address(), "x");
    ASSERT_TRUE(handler.waitFor("udpSend"));
    // Still running: the rules can be set.
    setRules({});
}

// One flow's callbacks as a test sees them: which ran, in what order, on which thread, and whether
// two ever ran at once. A callback whose payload is gated waits inside until the test opens it
// (or, should the test fail first, for a while).
class FlowCallbacks {
public:
    explicit FlowCallbacks(std::set<std::string> gated)
        : gated(std::move(gated))
    {
    }
    void enter(const std::string& payload)
    {
        std::unique_lock lock(mutex);
        overlapped = overlapped || inside++ > 0;
        seen.emplace_back(payload, threadName());
        changed.notify_all();
        changed.wait_for(
            lock, testsupport::walkStepBound, [&] { return !gated.contains(payload) || opened.contains(payload); });
        --inside;
    }
    void open(const std::string& payload)
    {
        std::lock_guard lock(mutex);
        opened.insert(payload);
        changed.notify_all();
    }
    // Whether `count` callbacks began within `timeout`.
    bool began(std::size_t count, std::chrono::milliseconds timeout = testsupport::walkStepBound)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return seen.size() >= count; });
    }
    std::vector<std::pair<std::string, std::string>> payloadsAndThreads() const
    {
        std::lock_guard lock(mutex);
        return seen;
    }
    bool ranAtOnce() const
    {
        std::lock_guard lock(mutex);
        return overlapped;
    }

private:
    const std::set<std::string> gated;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> opened;
    std::vector<std::pair<std::string, std::string>> seen;
    int inside = 0;
    bool overlapped = false;
};

// An arrival while the flow's worker has nothing to do is handled on the thread that reported it
// (the simulated socket's reader, as the capture broker's thread for real programs). What comes
// for the flow meanwhile waits for it, and what the reader reports while the worker runs waits
// behind the worker's queue: one flow's callbacks never overlap and keep their order.
TEST_F(FlowTest, OneFlowsDatagramsKeepTheirOrderWhetherHandledWhereReportedOrQueued)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_ANY, nfapi::NF_FILTER) });
    auto callbacks = std::make_shared<FlowCallbacks>(std::set<std::string> { "r1", "s1" });
    handler.onUdpSend = [callbacks](nfapi::ENDPOINT_ID, const unsigned char*, const char* buf, int len) {
        callbacks->enter(std::string(buf, std::size_t(len)));
    };
    handler.onUdpReceive = handler.onUdpSend;
    auto socket = process.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    const auto local = endpoint("127.0.0.1", portOf(socket->local()));

    server.sendTo(local, "r1");
    ASSERT_TRUE(callbacks->began(1));
    // Reported by the process's own call: queued for the worker, which waits for "r1".
    socket->sendTo(server.address(), "s1");
    socket->sendTo(server.address(), "s2");
    EXPECT_FALSE(callbacks->began(2, 100ms));
    callbacks->open("r1");
    ASSERT_TRUE(callbacks->began(2));
    // The worker is inside "s1": the reader queues "r2" behind "s2".
    server.sendTo(local, "r2");
    EXPECT_FALSE(callbacks->began(3, 100ms));
    callbacks->open("s1");
    ASSERT_TRUE(callbacks->began(4));

    const auto seen = callbacks->payloadsAndThreads();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first + seen[1].first + seen[2].first + seen[3].first, "r1s1s2r2");
    EXPECT_FALSE(seen[0].second.starts_with("nf-worker")) << seen[0].second;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].second.starts_with("nf-worker")) << seen[i].first << " on " << seen[i].second;
        EXPECT_EQ(seen[i].second, seen[1].second) << seen[i].first;
    }
    EXPECT_FALSE(callbacks->ranAtOnce());
    EXPECT_EQ(handler.names(socket->id()),
        (std::vector<std::string> { "udpCreated", "udpReceive", "udpSend", "udpSend", "udpReceive" }));
}

// On the reporting thread the handler is on a driver thread as on a worker: its nf_free is
// refused, what it throws goes no further, and nf_free waits for it.
TEST_F(FlowTest, AHandlerOnTheReportingThreadIsOnADriverThread)
{
    UdpPeer server;
    setRules({ rule(17, nfapi::NF_D_IN, nfapi::NF_FILTER) });
    std::promise<std::string> inside;
    auto callbacks = std::make_shared<FlowCallbacks>(std::set<std::string> { "hold" });
    handler.onUdpReceive
        = [&inside, callbacks](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
              const std::string payload(buf, std::size_t(len));
              if (payload == "free")
                  nfapi::nf_free();
              if (payload == "throw")
                  throw std::runtime_error("a fault of the handler");
              if (payload == "hold") {
                  inside.set_value(threadName());
                  callbacks->enter(payload);
                  return;
              }
              nfapi::nf_udpPostReceive(id, remote, buf, len, nullptr);
          };
    auto socket = process.openUdp("127.0.0.1");
    ASSERT_TRUE(socket);
    const auto local = endpoint("127.0.0.1", portOf(socket->local()));
    for (const char* payload : { "free", "throw", "after" })
        server.sendTo(local, payload);
    const auto free = socket->receive(testsupport::walkStepBound);
    const auto after = socket->receive(testsupport::walkStepBound);
    ASSERT_TRUE(free);
    ASSERT_TRUE(after);
    EXPECT_EQ(text(free->payload), "free");
    EXPECT_EQ(text(after->payload), "after");
    // Still running.
    setRules({ rule(17, nfapi::NF_D_IN, nfapi::NF_FILTER) });

    auto held = inside.get_future();
    server.sendTo(local, "hold");
    ASSERT_EQ(held.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_FALSE(held.get().starts_with("nf-worker"));
    auto stopper = std::async(std::launch::async, [] { nfapi::nf_free(); });
    EXPECT_EQ(stopper.wait_for(100ms), std::future_status::timeout);
    callbacks->open("hold");
    EXPECT_EQ(stopper.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(handler.count("udpReceive"), 4);
}

TEST_F(FlowTest, ProcessNamesComeFromTheSourceOrFromProc)
{
    wchar_t buffer[260];
    ASSERT_NE(nfapi::nf_getProcessNameFromKernel(4242, buffer, 260), 0);
    EXPECT_EQ(std::wstring(buffer), L"/opt/Games/Game.exe");
    EXPECT_EQ(nfapi::nf_getProcessNameFromKernel(4242, buffer, 5), 0);
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    ASSERT_NE(nfapi::nf_getProcessNameFromKernel(std::uint32_t(::getpid()), buffer, 260), 0);
    EXPECT_EQ(std::wstring(buffer), std::wstring(self, self + std::strlen(self)));
    EXPECT_EQ(nfapi::nf_getProcessNameFromKernel(0, buffer, 260), 0);
    EXPECT_EQ(nfapi::nf_getExtensionsVersion(), 7u);
}

TEST_F(FlowTest, FlowControlKeepsContextsEndpointsAndCounts)
{
    UdpPeer server;
    nfapi::NF_FLOWCTL_DATA limits { 1000, 2000 };
    std::uint32_t handle = 0;
    ASSERT_EQ(nfapi::nf_addFlowCtl(&limits, &handle), nfapi::NF_STATUS_SUCCESS);
    EXPECT_NE(handle, 0u);
    auto socket = process.openUdp("127.0.0.1");
    EXPECT_EQ(nfapi::nf_setUDPFlowCtl(socket->id(), handle), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(nfapi::nf_setUDPFlowCtl(999999, handle), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
    EXPECT_EQ(nfapi::nf_setTCPFlowCtl(socket->id(), handle), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
    EXPECT_EQ(nfapi::nf_setUDPFlowCtl(socket->id(), handle + 1), nfapi::NF_STATUS_FAIL);
    socket->sendTo(server.address(), "12345");
    ASSERT_TRUE(server.receive());
    nfapi::NF_FLOWCTL_STAT stat {};
    ASSERT_EQ(nfapi::nf_getFlowCtlStat(handle, &stat), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(stat.outBytes, 5u);
    EXPECT_EQ(nfapi::nf_modifyFlowCtl(handle, &limits), nfapi::NF_STATUS_SUCCESS);
    std::uint32_t outer = 0;
    ASSERT_EQ(nfapi::nf_addFlowCtl(&limits, &outer), nfapi::NF_STATUS_SUCCESS);
    nfapi::NF_FCQUEUE_PARAMS inside { outer, 0, 2, 300, 200, 0, 0 };
    EXPECT_EQ(nfapi::nf_setFlowCtlQueueParams(handle, &inside), nfapi::NF_STATUS_SUCCESS);
    // No context may enclose itself, directly or through another one; an unknown one encloses nothing.
    nfapi::NF_FCQUEUE_PARAMS around { handle, 0, 2, 300, 200, 0, 0 };
    EXPECT_EQ(nfapi::nf_setFlowCtlQueueParams(outer, &around), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(nfapi::nf_setFlowCtlQueueParams(handle, &around), nfapi::NF_STATUS_FAIL);
    nfapi::NF_FCQUEUE_PARAMS unknown { outer + 100, 0, 2, 300, 200, 0, 0 };
    EXPECT_EQ(nfapi::nf_setFlowCtlQueueParams(handle, &unknown), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(nfapi::nf_setFlowCtlQueueParams(outer + 100, &inside), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(nfapi::nf_deleteFlowCtl(handle), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(nfapi::nf_deleteFlowCtl(handle), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(nfapi::nf_getFlowCtlStat(handle, &stat), nfapi::NF_STATUS_FAIL);
    // Handle 0 discards every context that is left, and detaches their endpoints.
    ASSERT_EQ(nfapi::nf_setUDPFlowCtl(socket->id(), outer), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(nfapi::nf_deleteFlowCtl(0), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(nfapi::nf_getFlowCtlStat(outer, &stat), nfapi::NF_STATUS_FAIL);
    nfapi::nf_free();
    EXPECT_EQ(nfapi::nf_addFlowCtl(&limits, &handle), nfapi::NF_STATUS_NOT_INITIALIZED);
    ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
}

class PacketCopies : public nfapi::NF_IPEventHandler {
public:
    void ipReceive(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options) override
    {
        add("in", buf, len, options);
    }
    void ipSend(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options) override
    {
        add("out", buf, len, options);
    }
    std::vector<std::tuple<std::string, std::uint16_t, std::vector<std::uint8_t>>> take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(packets, {});
    }

private:
    void add(const char* direction, const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options)
    {
        std::lock_guard lock(mutex);
        packets.emplace_back(direction, options->ip_family, std::vector<std::uint8_t>(buf, buf + len));
    }
    std::mutex mutex;
    std::vector<std::tuple<std::string, std::uint16_t, std::vector<std::uint8_t>>> packets;
};

TEST_F(FlowTest, IpPacketRulesShowCopiesOfTheDatagramsThatPass)
{
    PacketCopies copies;
    nfapi::nf_setIPEventHandler(&copies);
    UdpPeer server;
    setRules({ rule(0, 0, nfapi::NF_FILTER_AS_IP_PACKETS | nfapi::NF_READONLY) });
    auto socket = process.openUdp("0.0.0.0");
    socket->sendTo(server.address(), "ping");
    const auto got = server.receive();
    ASSERT_TRUE(got);
    server.sendTo(got->from, "pong!");
    ASSERT_TRUE(socket->receive(testsupport::walkStepBound));
    const auto packets = copies.take();
    ASSERT_EQ(packets.size(), 2u);
    const auto& [direction, family, bytes] = packets[0];
    EXPECT_EQ(direction, "out");
    EXPECT_EQ(family, nfapi::NF_AF_INET);
    ASSERT_EQ(bytes.size(), 20u + 8u + 4u);
    EXPECT_EQ(bytes[9], 17);
    // The source is the address the system chose, not the wildcard.
    EXPECT_EQ(bytes[12], 127);
    EXPECT_EQ((bytes[20] << 8 | bytes[21]), portOf(socket->local()));
    EXPECT_EQ((bytes[22] << 8 | bytes[23]), server.port());
    EXPECT_EQ(std::get<0>(packets[1]), "in");
    EXPECT_EQ(std::get<2>(packets[1]).size(), 20u + 8u + 5u);
    nfapi::nf_setIPEventHandler(nullptr);
}

} // namespace
} // namespace nfapitest
