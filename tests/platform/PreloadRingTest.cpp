// The channel's shared ring on its own: one writer thread and one reader thread over the same
// memory, as the process and the broker use it.

#include "nfapi/preload/Ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace nfapi::preload;

namespace {

struct Memory {
    explicit Memory(std::uint32_t capacity)
        : bytes(channelRingBytes(capacity) / 8 + 1)
    {
    }
    void* data() { return bytes.data(); }
    // Control words the ring keeps in its memory, seen as the other side would write them.
    std::uint32_t& word(std::size_t offset) { return reinterpret_cast<std::uint32_t*>(bytes.data())[offset / 4]; }
    std::vector<std::uint64_t> bytes;
};

constexpr std::uint32_t kCapacity = 128 * 1024;

std::vector<Message> framesOf(FrameReader& reader)
{
    std::vector<Message> out;
    for (auto next = reader.next(); std::holds_alternative<Message>(next); next = reader.next())
        out.push_back(std::get<Message>(next));
    return out;
}

// A streamed datagram's claim: whichever side takes it first carries it, and the other learns so;
// a datagram never listed is the broker's alone, and a slot listed again for a later id is that
// id's.
TEST(PreloadRing, AClaimIsTakenByExactlyOneSide)
{
    constexpr std::uint64_t id = 7;
    struct Case {
        const char* name;
        bool listed;
        bool processFirst;
        bool processSends; // the process may send it itself
        RingClaims::Claim broker; // what the broker learns
    };
    for (const Case c : { Case { "process first", true, true, true, RingClaims::Claim::SentByProcess },
             Case { "broker first", true, false, false, RingClaims::Claim::Taken },
             Case { "never listed, process first", false, true, true, RingClaims::Claim::NotListed },
             Case { "never listed, broker first", false, false, true, RingClaims::Claim::NotListed } }) {
        SCOPED_TRACE(c.name);
        Memory memory(kCapacity);
        RingClaims claims(memory.data(), kCapacity);
        if (c.listed)
            claims.list(id);
        RingClaims::Claim broker {};
        bool process = false;
        if (c.processFirst) {
            process = claims.takeForProcess(id);
            broker = claims.takeForBroker(id);
        } else {
            broker = claims.takeForBroker(id);
            process = claims.takeForProcess(id);
        }
        EXPECT_EQ(process, c.processSends);
        EXPECT_EQ(broker, c.broker);
    }
    Memory memory(kCapacity);
    RingClaims claims(memory.data(), kCapacity);
    claims.list(id);
    ASSERT_TRUE(claims.takeForProcess(id));
    claims.list(id + kClaimSlots);
    EXPECT_EQ(claims.takeForBroker(id + kClaimSlots), RingClaims::Claim::Taken);
    EXPECT_FALSE(claims.takeForProcess(id + kClaimSlots));
}

TEST(PreloadRing, CapacityHoldsTheLargestFrameAsAPowerOfTwo)
{
    EXPECT_TRUE(usableRingCapacity(kRingCapacity));
    EXPECT_TRUE(usableRingCapacity(kCapacity));
    EXPECT_FALSE(usableRingCapacity(64 * 1024)) << "smaller than the largest frame";
    EXPECT_FALSE(usableRingCapacity(kCapacity + 4096));
    EXPECT_FALSE(usableRingCapacity(std::uint64_t(1) << 31));
    EXPECT_FALSE(usableRingCapacity(0));
}

// Frames of every size up to the largest cross the ring's end many times over while the writer
// waits for room: the reader gets each whole, in order, and the writer is woken each time.
TEST(PreloadRing, FramesArriveWholeAndInOrderAcrossTheEndWithTheWriterWaiting)
{
    Memory memory(kCapacity);
    RingWriter writer(memory.data(), kCapacity);
    RingReader reader(memory.data(), kCapacity);
    constexpr int kFrames = 3000;
    std::mt19937 random(7);
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < kFrames; ++i) {
        const std::size_t size = i % 50 == 0 ? kMaxPayload : random() % 2000;
        std::vector<std::uint8_t> payload(size, static_cast<std::uint8_t>(i));
        frames.push_back(encodeUdpSend(i, 1, Address::ipv4(0x7f000001, 9), payload));
    }
    std::atomic<int> wakeups { 0 };
    // A wait that runs to its end while the reader reads on missed its wake-up.
    constexpr auto kBound = std::chrono::seconds(5);
    std::atomic<int> missed { 0 };
    std::thread writing([&] {
        for (const auto& frame : frames) {
            while (writer.room() < frame.size()) {
                const auto before = std::chrono::steady_clock::now();
                writer.waitForRoom(static_cast<std::uint32_t>(frame.size()), kBound);
                if (std::chrono::steady_clock::now() - before >= kBound)
                    ++missed;
            }
            if (writer.put(frame))
                ++wakeups;
        }
    });
    FrameReader frameReader;
    std::vector<Message> got;
    int sleeps = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (got.size() < frames.size() && std::chrono::steady_clock::now() < deadline) {
        const auto taken = reader.take(frameReader, 4096);
        ASSERT_NE(taken, RingReader::Taken::Malformed);
        for (auto& m : framesOf(frameReader))
            got.push_back(std::move(m));
        if (taken == RingReader::Taken::Empty && reader.sleep()) {
            ++sleeps;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            reader.wake();
        }
    }
    writing.join();
    ASSERT_EQ(got.size(), frames.size());
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(std::holds_alternative<UdpSend>(got[i])) << i;
        const auto& send = std::get<UdpSend>(got[i]);
        EXPECT_EQ(send.requestId, static_cast<std::uint64_t>(i));
        EXPECT_EQ(encode(send), frames[i]) << i;
    }
    EXPECT_EQ(missed.load(), 0) << "the writer slept through the reader's move";
    EXPECT_LE(wakeups.load(), sleeps) << "a wake-up only for a reader that said it sleeps";
}

TEST(PreloadRing, ReaderAsleepIsWokenOnceAndAnAwakeOneNever)
{
    Memory memory(kCapacity);
    RingWriter writer(memory.data(), kCapacity);
    RingReader reader(memory.data(), kCapacity);
    const auto frame = encode(UdpClosed { 1 });
    EXPECT_FALSE(writer.put(frame)) << "nobody sleeps yet";
    EXPECT_FALSE(reader.sleep()) << "a frame waits: the reader stays awake";
    FrameReader frames;
    EXPECT_EQ(reader.take(frames, 4096), RingReader::Taken::Bytes);
    EXPECT_EQ(reader.take(frames, 4096), RingReader::Taken::Empty);
    EXPECT_TRUE(reader.sleep());
    EXPECT_TRUE(writer.put(frame));
    EXPECT_FALSE(writer.put(frame)) << "woken once";
    EXPECT_EQ(framesOf(frames).size(), 1u);
}

// What the other side wrote into the memory is not believed: a writer position beyond the
// capacity is malformed, and one the reader already passed reads as more than the ring holds.
// The reader's own position never comes from the memory.
TEST(PreloadRing, ReaderChecksTheWritersPositionAndKeepsItsOwn)
{
    struct Case {
        const char* name;
        std::uint32_t written;
        RingReader::Taken expected;
    };
    for (const Case& c : { Case { "beyond the capacity", kCapacity + 1, RingReader::Taken::Malformed },
             Case { "behind the reader", 0xffffffffu, RingReader::Taken::Malformed },
             Case { "exactly full", kCapacity, RingReader::Taken::Bytes } }) {
        Memory memory(kCapacity);
        RingReader reader(memory.data(), kCapacity);
        memory.word(0) = c.written;
        memory.word(64) = 12345; // the reader's position as a hostile writer would set it
        FrameReader frames;
        EXPECT_EQ(reader.take(frames, kCapacity), c.expected) << c.name;
        if (c.expected == RingReader::Taken::Bytes) {
            EXPECT_EQ(frames.buffered(), kCapacity) << c.name;
            EXPECT_EQ(memory.word(64), kCapacity) << c.name;
        }
    }
}

// A reader that says it reads more than was written cannot give the writer room it does not have.
TEST(PreloadRing, WriterGivesNoRoomForAReadPositionAheadOfIt)
{
    Memory memory(kCapacity);
    RingWriter writer(memory.data(), kCapacity);
    memory.word(64) = 100;
    EXPECT_EQ(writer.room(), 0u);
    memory.word(64) = 0;
    EXPECT_EQ(writer.room(), kCapacity);
}

} // namespace
