// The DNS cache flush has no entry point on this machine: it says so and changes nothing, also
// when a session's DNS service is made.
#include "diagnostics/dns/DomainNameServer.h"

#include "support/LogKeeper.h"

#include <gtest/gtest.h>

TEST(DnsCacheFlushTest, WithoutTheEntryPointTheFlushIsAWarning)
{
    testsupport::LogKeeper::install();
    testsupport::LogKeeper::clear();
    flushWindowsDnsCache();
    EXPECT_EQ(testsupport::LogKeeper::count("No function found to flush Windows DNS Cache", 1), 1);
    const auto server = std::make_shared<DomainNameServer>([](const std::string&) { return std::nullopt; });
    EXPECT_EQ(testsupport::LogKeeper::count("No function found to flush Windows DNS Cache", 1), 2);
    EXPECT_EQ(testsupport::LogKeeper::count("Windows DNS Cache cleared"), 0);
    server->stop();
}
