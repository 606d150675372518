// The I/O thread follows the capture thread's processor: it moves only when it runs elsewhere, at
// most once an interval, and never again once a move failed.
#include "proxy/ProcessorFollower.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The system the follower sees; a step's thread runs on `processor` at `at`.
struct Fake {
    std::uint32_t processor = 0;
    std::chrono::steady_clock::time_point at {};
    std::uint32_t moveResult = 0;
    std::vector<std::uint32_t> moves;
};
Fake fake;

ProcessorFollower::System fakeSystem()
{
    return { [] { return fake.processor; },
        [](std::uint32_t to) {
            fake.moves.push_back(to);
            return fake.moveResult;
        },
        [] { return fake.at; } };
}

struct Step {
    std::optional<std::uint32_t> leadFrom; // a capture thread sends from this processor first
    std::uint32_t followFrom = 0; // then the I/O thread answers from this one
    std::chrono::milliseconds at {};
    std::uint32_t moveResult = 0;
    std::optional<std::uint32_t> expectMove;
    std::uint32_t expectError = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ProcessorFollowerTest : public ::testing::TestWithParam<Case> { };

TEST_P(ProcessorFollowerTest, MovesAsTheStepsSay)
{
    fake = {};
    ProcessorFollower follower(fakeSystem(), 100ms);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        fake.at = std::chrono::steady_clock::time_point {} + step.at;
        if (step.leadFrom) {
            fake.processor = *step.leadFrom;
            follower.lead();
        }
        fake.processor = step.followFrom;
        fake.moveResult = step.moveResult;
        fake.moves.clear();
        EXPECT_EQ(follower.follow(), step.expectError) << "step " << index;
        const std::vector<std::uint32_t> expected
            = step.expectMove ? std::vector<std::uint32_t> { *step.expectMove } : std::vector<std::uint32_t> {};
        EXPECT_EQ(fake.moves, expected) << "step " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ProcessorFollowerTest,
    ::testing::Values(Case { "NothingToFollowBeforeTheFirstSend", { { std::nullopt, 3, 0ms } } },
        Case { "AlreadyThere", { { 2, 2, 0ms } } },
        Case { "MovesToWhereTheLastSendCameFrom", { { 2, 5, 0ms, 0, 2 }, { 7, 2, 200ms, 0, 7 } } },
        Case { "OnceAnInterval",
            { { 2, 5, 0ms, 0, 2 }, { 4, 2, 50ms }, { std::nullopt, 2, 99ms }, { std::nullopt, 2, 100ms, 0, 4 } } },
        Case { "StaysPutOnceAMoveFailed", { { 2, 5, 0ms, EINVAL, 2, EINVAL }, { 3, 5, 1000ms } } }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
