#include "app/HeapTrimmer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <win/memory.h>

#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The trimmer over a heap whose free bytes the test sets, counting the releases asked for.
struct FakeHeap {
    std::uint64_t free = 0;
    int releases = 0;
    HeapTrimmer::Heap heap()
    {
        return { [this] { return free; },
            [this] {
                ++releases;
                return std::uint64_t { 4096 };
            } };
    }
};

void runEventsFor(std::chrono::milliseconds span)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(HeapTrimmer, GivesPagesBackOnlyWhenEnoughWasFreedSinceTheLastTime)
{
    // The free bytes at each look, and whether that look asks the allocator.
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint64_t, bool>> looks;
    };
    const Case cases[] = {
        { "nothing free", { { 0, false } } },
        { "just under the threshold", { { 1023, false } } },
        { "at the threshold", { { 1024, true } } },
        // Pages given back stay in the free lists: the same figure again is nothing new.
        { "the same free bytes after a release", { { 5000, true }, { 5000, false }, { 5500, false } } },
        { "a new rise after it", { { 5000, true }, { 6100, true } } },
        { "a rise over the lowest seen since", { { 5000, true }, { 2000, false }, { 3100, true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHeap fake;
        HeapTrimmer trimmer({ 1h, 1h, 1024 }, fake.heap());
        int reported = 0;
        QObject::connect(&trimmer, &HeapTrimmer::released, [&](std::uint64_t bytes) {
            EXPECT_EQ(bytes, 4096u);
            ++reported;
        });
        int expected = 0;
        for (const auto& [free, asks] : c.looks) {
            fake.free = free;
            EXPECT_EQ(trimmer.look(), asks) << free;
            expected += asks ? 1 : 0;
        }
        EXPECT_EQ(fake.releases, expected);
        EXPECT_EQ(reported, expected);
    }
}

TEST(HeapTrimmer, LooksFirstAfterTheStartThenOncePerPeriod)
{
    FakeHeap fake;
    fake.free = 8 * 1024;
    HeapTrimmer trimmer({ 30ms, 80ms, 1024 }, fake.heap());
    // Every look then finds more freed than the last and asks: the releases count the looks.
    // When each look came, from the start: a loaded machine may run this thread late, so the
    // looks are timed where they happen, not counted at fixed moments.
    QElapsedTimer clock;
    std::vector<qint64> looks;
    QObject::connect(&trimmer, &HeapTrimmer::released, [&](std::uint64_t) {
        looks.push_back(clock.elapsed());
        fake.free += 8 * 1024;
    });
    clock.start();
    trimmer.start();
    runEventsFor(460ms);
    // The first look at 30 ms, then one each 80 ms (fewer on a loaded machine); a coarse timer
    // may fire a twentieth early.
    EXPECT_EQ(fake.releases, int(looks.size()));
    ASSERT_GE(looks.size(), 3u);
    EXPECT_LE(looks.size(), 6u);
    EXPECT_GE(looks[0], 28) << "nothing before the first look";
    for (std::size_t i = 1; i < looks.size(); ++i)
        EXPECT_GE(looks[i] - looks[i - 1], 76) << "look " << i;
}

TEST(HeapTrimmer, ThePlatformsReleaseShrinksTheFreeHeap)
{
    // Many small blocks: the allocator serves them from its heap, not from a mapping of their own,
    // so freeing them leaves free pages it holds until asked.
    // One block in sixteen stays, so the heap cannot shrink from its top and the free runs
    // between them span whole pages.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 32 * 1024; ++i) {
        blocks.emplace_back(new char[1000]);
        std::fill_n(blocks.back().get(), 1000, static_cast<char>(i));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 16 != 0)
            blocks[i].reset();
    }
    if (win::freeHeapBytes() < 16 * 1024 * 1024)
        GTEST_SKIP() << "this allocator keeps no free heap of its own (a sanitizer's allocator)";
    EXPECT_GT(win::releaseFreeHeapMemory(), 8u * 1024 * 1024);
}

// The arenas of a process that starts `threads` threads, each allocating while all the others
// hold their blocks too, after limitHeapArenas(limit) (none: the allocator's default).
int arenasAfterThreads(std::optional<int> limit, int threads)
{
    if (limit)
        win::limitHeapArenas(*limit);
    std::mutex mutex;
    std::condition_variable allIn;
    int holding = 0;
    std::vector<std::thread> started;
    for (int i = 0; i < threads; ++i) {
        started.emplace_back([&] {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int j = 0; j < 64; ++j)
                blocks.emplace_back(new char[2048]);
            std::unique_lock lock(mutex);
            ++holding;
            allIn.notify_all();
            allIn.wait(lock, [&] { return holding == threads; });
        });
    }
    for (auto& thread : started)
        thread.join();
    return win::heapArenaCount();
}

// Runs `run` in a fresh process of its own and gives its result (0 to 255), -1 when the process
// did not end by itself. The allocator's settings and arenas, once made, stay for a process's life,
// and this one's earlier tests made some.
int resultInChild(const std::function<int()>& run)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int result = -1;
    EXPECT_EXIT(
        std::exit(std::clamp(run(), 0, 255)),
        [&result](int status) {
            result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return result >= 0;
        },
        "");
    return result;
}

TEST(ProcessHeap, ThreadsShareNoMoreArenasThanTheLimit)
{
    const auto arenasInChild
        = [](std::optional<int> limit) { return resultInChild([limit] { return arenasAfterThreads(limit, 8); }); };
    // All three first: a child runs only its own case, so nothing may hang on another's result.
    const int unlimited = arenasInChild(std::nullopt);
    const int two = arenasInChild(2);
    const int one = arenasInChild(1);
    if (unlimited <= 2)
        GTEST_SKIP() << "this allocator keeps no arenas per thread (a sanitizer's allocator)";
    EXPECT_LE(two, 2) << "without a limit: " << unlimited;
    EXPECT_EQ(one, 1) << "without a limit: " << unlimited;
}

// What a block of 256 kB, asked for after one of 4 MB was freed, came from, after
// mapLargeBlocks(bound) (none: the allocator's default).
enum class BlockSource { Heap = 0, OwnMapping = 1, Untold = 2 };
int sourceAfterALargerFree(std::optional<std::size_t> bound)
{
    if (bound)
        win::mapLargeBlocks(*bound);
    const auto before = ::mallinfo2().hblks;
    // Kept in volatiles, so that the compiler cannot leave out the allocations.
    void* volatile large = std::malloc(4 * 1024 * 1024);
    // A block of 4 MB is mapped under any bound: where the count does not show it, the allocator
    // tells nothing of its mappings (a sanitizer's).
    const bool told = ::mallinfo2().hblks > before;
    std::free(large);
    const auto mapped = ::mallinfo2().hblks;
    void* volatile block = std::malloc(256 * 1024);
    const bool ownMapping = ::mallinfo2().hblks > mapped;
    std::free(block);
    if (!told)
        return int(BlockSource::Untold);
    return int(ownMapping ? BlockSource::OwnMapping : BlockSource::Heap);
}

TEST(ProcessHeap, LargeBlocksKeepMappingsOfTheirOwnAfterALargerOneIsFreed)
{
    const int byDefault = resultInChild([] { return sourceAfterALargerFree(std::nullopt); });
    const int bounded = resultInChild([] { return sourceAfterALargerFree(128 * 1024); });
    if (byDefault == int(BlockSource::Untold) || bounded == int(BlockSource::Untold))
        GTEST_SKIP() << "this allocator tells nothing of its mappings (a sanitizer's allocator)";
    EXPECT_EQ(byDefault, int(BlockSource::Heap)) << "the allocator's own bound rose to the freed block's size";
    EXPECT_EQ(bounded, int(BlockSource::OwnMapping));
}

} // namespace
