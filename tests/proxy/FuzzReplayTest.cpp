#include "FuzzInputs.h"
#include "support/FuzzReplay.h"

TEST(ProxyRulesFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("proxy_rules", fuzzProxyRulesInput), 0);
}
