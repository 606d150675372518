// The broker reading a hooked process's frames from the ring it offers: their order with the
// socket's, what the ring held at the end, the waiting writer, and bad rings.
#include "platform/BrokerFakes.h"

#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <thread>

using namespace brokertest;

namespace {

TEST_F(BrokerTest, AfterItsOfferTheProcessesFramesComeFromTheRingInOrder)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ring.put(UdpConnected { 1, loopback4(53), loopback4(4000) });
    ring.put(UdpSend { 5, 1, loopback4(53), { 1, 2, 3 } });
    // Answers still come over the socket.
    const auto verdict = process.next();
    ASSERT_TRUE(verdict && std::holds_alternative<UdpVerdict>(*verdict));
    EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, 5u);
    // With nothing left to read the broker sleeps; the next frame wakes it.
    ASSERT_TRUE(ring.waitUntilAsleep());
    EXPECT_TRUE(ring.put(UdpClosed { 1 }));
    ASSERT_TRUE(broker.waitFor<UdpCloseReported>());
    EXPECT_EQ(socketEventKinds(broker), (std::vector<std::size_t> { kCreated, kConnected, kSent, kClosed }));
    EXPECT_TRUE(loggedWith(broker, "writes through a ring"));
}

TEST_F(BrokerTest, WhatTheRingHeldWhenTheProcessWentIsStillHandled)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ASSERT_TRUE(ring.waitUntilAsleep());
    // Never signalled: only the end of the channel makes the broker look.
    ring.put(encode(UdpConnected { 1, loopback4(53), loopback4(4000) }), false);
    process.closeChannel();
    ASSERT_TRUE(broker.waitFor<Detached>());
    EXPECT_EQ(socketEventKinds(broker), (std::vector<std::size_t> { kCreated, kConnected, kClosed }));
}

// A report read after the process sent its datagram itself (it took the claim first, the client
// being stopped): the client is not told of it, but the process gets an answer all the same, which
// is what tells a process that asks nothing meanwhile to ask again. The log says when it fell back
// and, at its next report in time, when it came back.
TEST_F(BrokerTest, AReportTheProcessSentItselfIsAnsweredAndNotCarried)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    RingClaims claims(ring.mapped, ring.capacity);
    claims.list(5);
    ASSERT_TRUE(claims.takeForProcess(5));
    ring.put(UdpSend { 5, 1, loopback4(53), { 1 } });
    const auto late = process.next();
    ASSERT_TRUE(late && std::holds_alternative<UdpVerdict>(*late));
    EXPECT_EQ(std::get<UdpVerdict>(*late).requestId, 5u);
    EXPECT_EQ(std::get<UdpVerdict>(*late).action, UdpAction::Keep) << "nothing for the process to send";

    ring.put(UdpSend { 6, 1, loopback4(53), { 2 } });
    const auto inTime = process.next();
    ASSERT_TRUE(inTime && std::holds_alternative<UdpVerdict>(*inTime));
    EXPECT_EQ(std::get<UdpVerdict>(*inTime).requestId, 6u);
    const auto sends = broker.all<UdpSendReported>();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends.front().event.payload, std::vector<std::uint8_t> { 2 });
    const std::string named = "process " + std::to_string(::getpid());
    std::vector<std::string> said;
    for (const auto& line : broker.logLines()) {
        if (line.find(" directly") != std::string::npos)
            said.push_back(line);
    }
    EXPECT_EQ(said,
        (std::vector<std::string> { named + " goes on directly: the client did not answer in time",
            named + " goes through the client again; it sent 1 datagram directly meanwhile" }));
}

// While the broker's thread is busy the ring fills up; the writer waiting for room is woken as
// soon as the broker reads on, and every frame is answered, in order.
TEST_F(BrokerTest, AWriterWaitingForRoomIsWokenWhenTheBrokerReadsOn)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false, release = false;
    broker.answerUdp([&](const UdpDatagramEvent& event, UdpSendReply& reply) {
        if (event.payload.front() == 0) {
            std::unique_lock lock(mutex);
            busy = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        }
        reply.keep();
    });
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ring.put(UdpSend { 1, 1, loopback4(53), { 0 } });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, testsupport::walkStepBound, [&] { return busy; }));
    }
    const std::vector<std::uint8_t> payload(1000, 1);
    std::uint64_t request = 2;
    const auto size = static_cast<std::uint32_t>(encodeUdpSend(request, 1, loopback4(53), payload).size());
    for (; ring.writer->room() >= size; ++request)
        ring.put(encodeUdpSend(request, 1, loopback4(53), payload));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    });
    const auto before = std::chrono::steady_clock::now();
    ring.writer->waitForRoom(size, std::chrono::seconds(20));
    const auto waited = std::chrono::steady_clock::now() - before;
    releaser.join();
    ASSERT_GE(ring.writer->room(), size);
    EXPECT_LT(waited, std::chrono::seconds(10)) << "woken when the broker read, not at the wait's end";
    ring.put(encodeUdpSend(request, 1, loopback4(53), payload));
    for (std::uint64_t expected = 1; expected <= request; ++expected) {
        const auto verdict = process.next();
        ASSERT_TRUE(verdict && std::holds_alternative<UdpVerdict>(*verdict)) << expected;
        EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, expected);
    }
}

// The broker sleeps on the ring's eventfd over and over: each frame after it fell asleep wakes it,
// whatever came before. Wakes with nothing in the ring (or several at once) only put it back to
// sleep; an eventfd the process made blocking holds up neither it nor the broker's thread.
TEST_F(BrokerTest, ASleepingBrokerIsWokenByEveryFrameAndStrayWakesOnlyPutItBackToSleep)
{
    for (const bool blocking : { false, true }) {
        FakeProcess process(folder.path());
        ASSERT_TRUE(process.hello());
        process.send(UdpCreated { 1, loopback4(4000) });
        FakeRing ring;
        if (blocking) {
            ::close(ring.wake);
            ring.wake = ::eventfd(0, EFD_CLOEXEC);
        }
        ring.offer(process);
        ASSERT_TRUE(ring.waitUntilAsleep());
        // Asleep, its thread serves another process.
        FakeProcess other(folder.path());
        EXPECT_TRUE(other.hello()) << (blocking ? "blocking" : "non-blocking");
        for (std::uint64_t request = 1; request <= 12; ++request) {
            ASSERT_TRUE(ring.waitUntilAsleep()) << "request " << request;
            for (std::uint64_t stray = 0; stray < request % 3; ++stray)
                ring.wakeReader();
            ring.put(UdpSend { request, 1, loopback4(53), { 1 } });
            const auto verdict = process.next();
            ASSERT_TRUE(verdict && std::holds_alternative<UdpVerdict>(*verdict)) << "request " << request;
            EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, request);
        }
    }
}

struct BadRing {
    const char* name;
    std::function<void(FakeProcess&)> offer;
    const char* reason; // part of the logged reason
};

void PrintTo(const BadRing& ring, std::ostream* os)
{
    *os << ring.name;
}

class MalformedRing : public BrokerTest, public ::testing::WithParamInterface<BadRing> { };

// The ring's memory and descriptors are the process's to make: whatever it offers or writes
// there, the broker checks before it maps or believes it, and ends only that channel.
TEST_P(MalformedRing, EndsOnlyThatChannelWithTheReasonLogged)
{
    FakeProcess good(folder.path());
    ASSERT_TRUE(good.hello());
    FakeRing goodRing;
    goodRing.offer(good);

    FakeProcess bad(folder.path());
    ASSERT_TRUE(bad.hello());
    bad.send(UdpCreated { 1, loopback4(4001) });
    GetParam().offer(bad);
    EXPECT_TRUE(bad.waitEnded());
    EXPECT_TRUE(loggedWith(broker, GetParam().reason)) << "no log line with \"" << GetParam().reason << "\"";
    EXPECT_TRUE(loggedWith(broker, "malformed message"));
    EXPECT_TRUE(broker.waitFor<UdpCloseReported>());

    goodRing.put(TcpConnect { 7, 2, loopback4(4002), loopback4(80) });
    const auto verdict = good.next();
    ASSERT_TRUE(verdict);
    ASSERT_TRUE(std::holds_alternative<TcpVerdict>(*verdict));
    EXPECT_EQ(std::get<TcpVerdict>(*verdict).requestId, 7u);
}

INSTANTIATE_TEST_SUITE_P(Offers, MalformedRing,
    ::testing::Values(BadRing { "NoDescriptors", [](FakeProcess& p) { p.send(RingOffer { kRingCapacity }); },
                          "without its memory and eventfd" },
        BadRing { "OnlyTheMemory",
            [](FakeProcess& p) {
                FakeRing ring;
                p.sendWithDescriptors(encode(RingOffer { kRingCapacity }), { ring.memory });
            },
            "without its memory and eventfd" },
        BadRing { "UnusableCapacity",
            [](FakeProcess& p) {
                FakeRing ring;
                p.sendWithDescriptors(encode(RingOffer { 1000 }), { ring.memory, ring.wake });
            },
            "capacity 1000 is not usable" },
        BadRing { "CanShrink",
            [](FakeProcess& p) {
                FakeRing ring(kRingCapacity, false);
                ring.offer(p);
            },
            "not sealed against shrinking" },
        BadRing { "SmallerThanOffered",
            [](FakeProcess& p) {
                FakeRing ring(kRingCapacity, true, ringBytes(kRingCapacity) - 4096);
                ring.offer(p);
            },
            "not of the offered size" },
        BadRing { "WakeUpIsAPipe",
            [](FakeProcess& p) {
                FakeRing ring;
                int pipe[2];
                ASSERT_EQ(::pipe(pipe), 0);
                p.sendWithDescriptors(encode(RingOffer { kRingCapacity }), { ring.memory, pipe[0] });
                ::close(pipe[0]);
                ::close(pipe[1]);
            },
            "not an eventfd" },
        BadRing { "SecondOffer",
            [](FakeProcess& p) {
                FakeRing first, second;
                first.offer(p);
                second.offer(p);
            },
            "second ring offer" },
        BadRing { "WriterPositionBeyondTheCapacity",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                std::atomic_ref<std::uint32_t>(ring.word(0)).store(kRingCapacity + 1);
                ring.wakeReader();
            },
            "ring position beyond its capacity" },
        BadRing { "OversizedFrameInTheRing",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                auto f = frame(6, {});
                f[0] = f[1] = f[2] = 0xff;
                ring.put(f);
                ring.wakeReader();
            },
            "exceeds the limit" },
        BadRing { "MessageForTheProcessInTheRing",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                ring.put(Welcome {});
                ring.wakeReader();
            },
            "not for the broker" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
