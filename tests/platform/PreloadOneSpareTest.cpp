// The allocator that keeps one freed block for the next object: objects alive together never share
// memory, whichever thread frees them.

#include "nfapi/preload/OneSpare.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using namespace nfapi::preload;

namespace {

struct Block {
    std::uint64_t owner = 0;
    std::array<std::uint64_t, 5> words {};
};

TEST(PreloadOneSpare, ObjectsAliveTogetherHaveTheirOwnMemoryAndAFreedOneIsTakenAgain)
{
    OneSpare<Block> allocator;
    std::vector<Block*> alive;
    for (int i = 0; i < 4; ++i)
        alive.push_back(allocator.allocate(1));
    EXPECT_EQ(std::set<Block*>(alive.begin(), alive.end()).size(), alive.size());
    // Two freed while one spare is kept: the second goes back to the allocator's own heap.
    Block* const first = alive[0];
    allocator.deallocate(alive[0], 1);
    allocator.deallocate(alive[1], 1);
    Block* const again = allocator.allocate(1);
    EXPECT_EQ(again, first);
    Block* const other = allocator.allocate(1);
    EXPECT_NE(other, again);
    EXPECT_NE(other, alive[2]);
    EXPECT_NE(other, alive[3]);
    // Arrays never take the spare.
    Block* const array = allocator.allocate(3);
    EXPECT_NE(array, again);
    for (Block* block : { again, other, alive[2], alive[3] })
        allocator.deallocate(block, 1);
    allocator.deallocate(array, 3);
}

TEST(PreloadOneSpare, SharedObjectsMadeOnOneThreadAndFreedOnAnotherNeverOverlap)
{
    // As a datagram's answer state: made on the broker's thread, often last released elsewhere.
    constexpr int kRounds = 5000;
    std::atomic<std::shared_ptr<Block>*> handed { nullptr };
    std::atomic<bool> corrupted { false };
    std::thread releaser([&] {
        for (int taken = 0; taken < kRounds;) {
            auto* block = handed.exchange(nullptr);
            if (!block)
                continue;
            const auto owner = (*block)->owner;
            for (const auto word : (*block)->words)
                if (word != owner)
                    corrupted = true;
            delete block;
            ++taken;
        }
    });
    for (std::uint64_t i = 1; i <= kRounds; ++i) {
        auto made = std::allocate_shared<Block>(OneSpare<Block> {});
        made->owner = i;
        made->words.fill(i);
        auto* block = new std::shared_ptr<Block>(made);
        // Still alive here while the other thread may free the last one.
        while (handed.load() != nullptr)
            std::this_thread::yield();
        handed = block;
        for (const auto word : made->words)
            if (word != i)
                corrupted = true;
    }
    releaser.join();
    EXPECT_FALSE(corrupted);
}

} // namespace
