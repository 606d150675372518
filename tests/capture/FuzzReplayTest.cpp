#include "support/FuzzReplay.h"
#include "FuzzInputs.h"

TEST(PacketViewsFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("packet_views", fuzzPacketViewsInput), 0);
}
