#include "support/FuzzReplay.h"
#include "FuzzInputs.h"

TEST(ProxyRulesFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("proxy_rules", fuzzProxyRulesInput), 0);
}
