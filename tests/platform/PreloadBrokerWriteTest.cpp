// How the broker's frames and answers reach a process: written by the handing thread while the
// channel is idle, queued behind what is ahead otherwise, in order either way.
#include "platform/BrokerFakes.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

using namespace brokertest;

namespace {

const std::vector<std::uint8_t> kHoldPayload { 0xB1, 0x0C };

// Holds the broker's I/O thread in the decision on a datagram of kHoldPayload until released, so
// that whatever reaches the process meanwhile was written by another thread. The replies of other
// datagrams are kept for the test to answer.
class HeldIoThread {
public:
    explicit HeldIoThread(TestBroker& broker)
        : broker(broker)
    {
        broker.answerUdp([this](const UdpDatagramEvent& event, UdpSendReply& reply) {
            std::unique_lock lock(mutex);
            if (event.payload != kHoldPayload) {
                kept.push_back(reply);
                changed.notify_all();
                return;
            }
            inside = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
            inside = false;
            changed.notify_all();
        });
    }
    ~HeldIoThread()
    {
        release();
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !inside; });
        broker.answerUdp({});
    }
    bool waitHeld()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, testsupport::walkStepBound, [this] { return inside; });
    }
    std::optional<UdpSendReply> waitKept(std::size_t index)
    {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, testsupport::walkStepBound, [&] { return kept.size() > index; }))
            return std::nullopt;
        return kept[index];
    }
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    TestBroker& broker;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<UdpSendReply> kept;
    bool inside = false;
    bool released = false;
};

// A process with one UDP socket (its own id 1); the broker's id of it.
std::uint64_t withSocket(TestBroker& broker, FakeProcess& process)
{
    if (!process.hello())
        return 0;
    process.send(UdpCreated { 1, loopback4(4000) });
    const auto created = broker.waitFor<UdpCreateReported>();
    return created ? created->event.socketId : 0;
}

} // namespace

TEST_F(BrokerTest, AnAnswerOrAFrameForAnIdleChannelIsWrittenByTheHandingThread)
{
    HeldIoThread held(broker);
    FakeProcess process(folder.path());
    const auto id = withSocket(broker, process);
    ASSERT_NE(id, 0u);
    process.send(UdpSend { 1, 1, loopback4(53), { 1 } });
    const auto reply = held.waitKept(0);
    ASSERT_TRUE(reply);
    process.send(UdpSend { 2, 1, loopback4(53), kHoldPayload });
    ASSERT_TRUE(held.waitHeld());

    // The broker's own thread is busy: the answer and the datagram to send reach the process all the
    // same.
    auto answer = *reply;
    answer.post(loopback4(7000));
    auto m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpVerdict>(*m));
    EXPECT_EQ(std::get<UdpVerdict>(*m).requestId, 1u);
    EXPECT_EQ(std::get<UdpVerdict>(*m).address, loopback4(7000));
    const std::uint8_t payload[] = { 'h', 'i' };
    ASSERT_TRUE(broker.broker().postSend(id, loopback4(54), payload));
    m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
    EXPECT_EQ(std::get<UdpPostSend>(*m).payload, std::vector<std::uint8_t>(payload, payload + 2));

    held.release();
    m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpVerdict>(*m));
    EXPECT_EQ(std::get<UdpVerdict>(*m).requestId, 2u);
}

// Several threads hand large and small datagrams to send to a process that does not read at first: the
// socket fills, a write stops part way, the rest is queued; then it reads while they go on. Each
// thread's datagrams arrive whole and in its order, and once all is written the channel is idle
// again: the next datagram is written by the handing thread.
TEST_F(BrokerTest, WritesThatStopPartWayKeepEachThreadsOrderAndTheChannelIsIdleAfter)
{
    constexpr std::size_t kThreads = 4;
    constexpr std::size_t kBeforeReading = 8;
    constexpr std::size_t kEach = 32;
    FakeProcess process(folder.path());
    const auto id = withSocket(broker, process);
    ASSERT_NE(id, 0u);
    // Every other datagram is the largest one; its first bytes name the thread and the step.
    const auto payloadOf = [](std::size_t thread, std::size_t step) {
        std::vector<std::uint8_t> payload(step % 2 ? 3 : kMaxPayload, static_cast<std::uint8_t>(step * 31 + thread));
        payload[0] = static_cast<std::uint8_t>(thread);
        payload[1] = static_cast<std::uint8_t>(step);
        return payload;
    };
    std::atomic<std::size_t> refused { 0 };
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t filled = 0;
    bool reading = false;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t step = 0; step < kEach; ++step) {
                if (step == kBeforeReading) {
                    std::unique_lock lock(mutex);
                    ++filled;
                    changed.notify_all();
                    changed.wait(lock, [&] { return reading; });
                }
                if (!broker.broker().postSend(id, loopback4(53), payloadOf(t, step)))
                    ++refused;
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return filled == kThreads; });
        reading = true;
        changed.notify_all();
    }
    std::array<std::size_t, kThreads> next {};
    for (std::size_t n = 0; n < kThreads * kEach; ++n) {
        auto m = process.next();
        ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m)) << "datagram " << n;
        const auto& payload = std::get<UdpPostSend>(*m).payload;
        ASSERT_GE(payload.size(), 2u);
        const std::size_t thread = payload[0];
        ASSERT_LT(thread, kThreads);
        ASSERT_EQ(payload, payloadOf(thread, next[thread])) << "thread " << thread << " at datagram " << n;
        ++next[thread];
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(refused, 0u);

    HeldIoThread held(broker);
    process.send(UdpSend { 1, 1, loopback4(53), kHoldPayload });
    ASSERT_TRUE(held.waitHeld());
    const std::uint8_t last[] = { 'e', 'n', 'd' };
    ASSERT_TRUE(broker.broker().postSend(id, loopback4(55), last));
    auto m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
    EXPECT_EQ(std::get<UdpPostSend>(*m).remote, loopback4(55));
}

namespace {

// A process with a socket, and a broker that holds Keep answers of streamed datagrams for HoldMs.
template <int HoldMs> class HeldKeeps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(broker.start());
        broker.holdReplies();
        process.emplace(folder.path());
        socketId = withSocket(broker, *process);
        ASSERT_NE(socketId, 0u);
    }
    // Reports a datagram of the process's socket to `to`; its reply, once the broker has it.
    std::optional<UdpSendReply> send(std::uint64_t requestId, const Address& to)
    {
        process->send(UdpSend { requestId, 1, to, { static_cast<std::uint8_t>(requestId) } });
        return broker.nextUdpReply();
    }
    // The request ids of the next `count` verdicts, with their actions.
    std::vector<std::pair<std::uint64_t, UdpAction>> verdicts(std::size_t count)
    {
        std::vector<std::pair<std::uint64_t, UdpAction>> got;
        for (std::size_t i = 0; i < count; ++i) {
            auto m = process->next();
            if (!m || !std::holds_alternative<UdpVerdict>(*m))
                break;
            got.emplace_back(std::get<UdpVerdict>(*m).requestId, std::get<UdpVerdict>(*m).action);
        }
        return got;
    }

    // The broker's answer to a Settle, once what it held went.
    bool settled()
    {
        const auto m = process->next();
        return m && std::holds_alternative<Settled>(*m);
    }

    SocketFolder folder;
    TestBroker broker { folder.path(), std::chrono::milliseconds(HoldMs) };
    std::optional<FakeProcess> process;
    std::uint64_t socketId = 0;
};

// Held for an hour: only a write to the process, its wait or their number lets them go.
using LongHeldKeeps = HeldKeeps<3'600'000>;
using ShortHeldKeeps = HeldKeeps<1>;
// Held far longer than the test's turns take, far shorter than its waits.
using PacedHeldKeeps = HeldKeeps<200>;

constexpr auto kKeep = UdpAction::Keep;
constexpr auto kPost = UdpAction::Post;
using Verdicts = std::vector<std::pair<std::uint64_t, UdpAction>>;

} // namespace

// The first datagram kept to a destination is one the process waits on: its Keep goes at once.
// The Keeps of the datagrams it then streams there wait for the next write, which a Post, a Keep
// to a new destination or a datagram the process is to send makes at once.
TEST_F(LongHeldKeeps, KeepsOfStreamedDatagramsWaitForTheNextWriteWhichNothingDelays)
{
    const auto a = loopback4(53);
    const auto b = loopback4(54);
    auto reply = send(1, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_EQ(verdicts(1), (Verdicts { { 1, kKeep } }));

    for (const std::uint64_t request : { 2, 3 }) {
        reply = send(request, a);
        ASSERT_TRUE(reply);
        reply->keep();
    }
    EXPECT_FALSE(process->anythingWaiting());
    reply = send(4, b);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_EQ(verdicts(3), (Verdicts { { 2, kKeep }, { 3, kKeep }, { 4, kKeep } }));

    reply = send(5, a);
    ASSERT_TRUE(reply);
    reply->keep();
    reply = send(6, a);
    ASSERT_TRUE(reply);
    reply->post(loopback4(7000));
    EXPECT_EQ(verdicts(2), (Verdicts { { 5, kKeep }, { 6, kPost } }));

    reply = send(7, b);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_FALSE(process->anythingWaiting());
    const std::uint8_t payload[] = { 9 };
    ASSERT_TRUE(broker.broker().postSend(socketId, a, payload));
    EXPECT_EQ(verdicts(1), (Verdicts { { 7, kKeep } }));
    auto m = process->next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
}

// A process that waits for its answers (closing a socket, ending) says so and gets those held and
// those still to come of what it asked before at once; so does one with many answers held.
TEST_F(LongHeldKeeps, HeldKeepsGoOutWhenTheProcessWaitsOrTheyAreMany)
{
    const auto a = loopback4(53);
    auto reply = send(1, a);
    ASSERT_TRUE(reply);
    reply->keep();
    ASSERT_EQ(verdicts(1).size(), 1u);
    reply = send(2, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_FALSE(process->anythingWaiting());
    // Asked before it said it waits, and answered after: not held either.
    auto before = send(3, a);
    ASSERT_TRUE(before);
    process->send(Settle {});
    EXPECT_EQ(verdicts(1), (Verdicts { { 2, kKeep } }));
    EXPECT_TRUE(settled()) << "after the held ones";
    before->keep();
    EXPECT_EQ(verdicts(1), (Verdicts { { 3, kKeep } }));
    // Asked after it: held again.
    reply = send(4, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_FALSE(process->anythingWaiting());
    process->send(Settle {});
    EXPECT_EQ(verdicts(1), (Verdicts { { 4, kKeep } }));
    EXPECT_TRUE(settled());

    constexpr std::uint64_t kMany = 64;
    Verdicts expected;
    for (std::uint64_t request = 100; request < 100 + kMany; ++request) {
        reply = send(request, a);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(process->anythingWaiting()) << "request " << request;
        reply->keep();
        expected.emplace_back(request, kKeep);
    }
    EXPECT_EQ(verdicts(kMany), expected);
}

TEST_F(ShortHeldKeeps, HeldKeepsGoOutWithinTheHoldTimeWithNothingElseToWrite)
{
    const auto a = loopback4(53);
    for (const std::uint64_t request : { 1, 2, 3 }) {
        auto reply = send(request, a);
        ASSERT_TRUE(reply);
        reply->keep();
    }
    EXPECT_EQ(verdicts(3), (Verdicts { { 1, kKeep }, { 2, kKeep }, { 3, kKeep } }));
    // Again, once the first hold time is over.
    auto reply = send(4, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_EQ(verdicts(1), (Verdicts { { 4, kKeep } }));
}

// A flow faster than the hold time leaves the timer running from an earlier Keep held (stopped
// once the flow looked slower): a Keep held while it runs goes out when it runs out, and one held
// after it was stopped sets it again.
TEST_F(PacedHeldKeeps, KeepsHeldWhileTheTimerOfEarlierOnesRunsOrAfterItStoppedGoOutWithNothingElseToWrite)
{
    const auto a = loopback4(53);
    auto reply = send(1, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_EQ(verdicts(1), (Verdicts { { 1, kKeep } }));
    // Each taken by a datagram the process is to send: the first as a slow flow's (the timer is stopped),
    // the second as a fast one's (it is left running).
    const std::uint8_t payload[] = { 9 };
    for (const std::uint64_t request : { 2, 3 }) {
        reply = send(request, a);
        ASSERT_TRUE(reply);
        reply->keep();
        EXPECT_FALSE(process->anythingWaiting()) << "request " << request;
        ASSERT_TRUE(broker.broker().postSend(socketId, a, payload));
        EXPECT_EQ(verdicts(1), (Verdicts { { request, kKeep } }));
        const auto m = process->next();
        ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
    }
    reply = send(4, a);
    ASSERT_TRUE(reply);
    reply->keep();
    EXPECT_FALSE(process->anythingWaiting());
    EXPECT_EQ(verdicts(1), (Verdicts { { 4, kKeep } }));
}
