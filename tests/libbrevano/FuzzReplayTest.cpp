/*
 * Replays the relay_frames inputs through fuzzRelayFramesInput and fails when the replay returns
 * zero.
 */
#include "support/FuzzReplay.h"
#include "FuzzInputs.h"

TEST(RelayFramesFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("relay_frames", fuzzRelayFramesInput), 0);
}
