// The calling thread's processor: a move takes it there and leaves it every processor it had, and
// a processor it may not run on is refused without changing where it may run.
#include <win/process.h>

#include <gtest/gtest.h>

#include <sched.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

cpu_set_t allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    return set;
}

std::vector<std::uint32_t> members(const cpu_set_t& set)
{
    std::vector<std::uint32_t> list;
    for (std::uint32_t processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &set))
            list.push_back(processor);
    return list;
}

TEST(ThreadProcessorTest, AMoveTakesTheThreadThereAndLeavesItEveryProcessorItHad)
{
    const cpu_set_t before = allowedProcessors();
    for (const std::uint32_t processor : members(before)) {
        // The scheduler may move the thread again at once under load; one look of three suffices.
        bool there = false;
        for (int attempt = 0; attempt < 3 && !there; ++attempt) {
            ASSERT_EQ(win::setThreadIdealProcessor(processor), 0u) << processor;
            there = win::currentProcessorNumber() == processor;
        }
        EXPECT_TRUE(there) << "never seen on processor " << processor;
        const cpu_set_t after = allowedProcessors();
        EXPECT_TRUE(CPU_EQUAL(&before, &after)) << "left bound after the move to " << processor;
    }
}

TEST(ThreadProcessorTest, AProcessorTheThreadMayNotRunOnIsRefused)
{
    const auto processors = members(allowedProcessors());
    ASSERT_FALSE(processors.empty());
    // A thread of its own, bound to one processor, so that the others are out of its reach.
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processors.front(), &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        std::vector<std::uint32_t> refused { CPU_SETSIZE, UINT32_MAX };
        if (processors.size() > 1)
            refused.push_back(processors.back());
        for (const std::uint32_t processor : refused) {
            EXPECT_EQ(win::setThreadIdealProcessor(processor), static_cast<std::uint32_t>(EINVAL)) << processor;
            const cpu_set_t after = allowedProcessors();
            EXPECT_TRUE(CPU_EQUAL(&one, &after)) << processor;
        }
    }).join();
}

} // namespace
