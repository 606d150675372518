#include "FuzzInputs.h"
#include "support/FuzzReplay.h"

TEST(PacketViewsFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("packet_views", fuzzPacketViewsInput), 0);
}
