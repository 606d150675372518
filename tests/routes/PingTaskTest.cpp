#include "routes/PingTask.h"
#include "account/InitialData.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "routes/RoutesContext.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include <optional>

using testsupport::LogKeeper;
using testsupport::TempDir;

namespace {

class PingTaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        QString error;
        ASSERT_TRUE(storage.init(QDir(dir.path()), error)) << error.toStdString();
    }

    TempDir dir;
    DiskStorage storage;
    RoutesContext application;
    RoutesContext::Scope installed { application };
};

} // namespace

// A run takes the rate limit and the thread range from the session's rule, placed by the
// accuracy setting; without a rule (or without a range) the default range of ICMP pings.
// Without a client runtime the run then stops at the network map, after the options are set.
TEST_F(PingTaskTest, SessionRuleSetsRateLimitAndThreads)
{
    struct Case {
        const char* name;
        std::optional<PingRule> rule;
        int accuracy;
        std::optional<int> rateLimit;
        int threads;
    };
    const Case cases[] = {
        { "no rule yet", std::nullopt, 100, std::nullopt, 30 },
        { "no rule yet, least accurate", std::nullopt, 0, std::nullopt, 60 },
        { "rule with a range", PingRule { .rateLimit = 250, .threadsMin = 10, .threadsMax = 40 }, 50, 250, 25 },
        { "rule without a range", PingRule { .rateLimit = 80 }, 100, 80, 30 },
        // The service's bounds swapped: the lower bound wins.
        { "swapped range", PingRule { .threadsMin = 40, .threadsMax = 10 }, 0, std::nullopt, 40 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(storage.routes.optimizationAccuracy.write(c.accuracy));
        PingTask task(nullptr, &c.rule, &storage, false, nullptr);
        QSignalSpy done(&task, &PingTask::done);
        EXPECT_FALSE(task.start());
        ASSERT_EQ(done.count(), 1);
        EXPECT_FALSE(done.at(0).at(0).toBool());
        EXPECT_EQ(task.options.rate_limit.has_value, c.rateLimit.has_value());
        if (c.rateLimit) {
            EXPECT_EQ(task.options.rate_limit.value, *c.rateLimit);
        }
        EXPECT_EQ(task.options.threads, c.threads);
        EXPECT_EQ(LogKeeper::count("Pointer to the network map is undefined", Log::Error), 1);
        LogKeeper::clear();
    }
}

// Without an application object, or before a sign-in succeeds (no rule monitor), the run does not
// start: one error line and done(false).
TEST_F(PingTaskTest, WithoutApplicationOrMonitorTheRunFails)
{
    const std::optional<PingRule> rule = PingRule { .rateLimit = 80 };
    struct Case {
        const char* name;
        bool application;
        const std::optional<PingRule>* rule;
        const char* line;
    };
    const Case cases[] = {
        { "no application", false, &rule, "Core application is not created" },
        { "no monitor", true, nullptr, "Remote rule updater is not created" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        if (!c.application)
            RoutesContext::uninstall(application);
        PingTask task(nullptr, c.rule, &storage, false, nullptr);
        QSignalSpy done(&task, &PingTask::done);
        EXPECT_FALSE(task.start());
        if (!c.application)
            RoutesContext::install(application);
        ASSERT_EQ(done.count(), 1);
        EXPECT_FALSE(done.at(0).at(0).toBool());
        EXPECT_FALSE(task.options.rate_limit.has_value);
        EXPECT_EQ(LogKeeper::count(c.line, Log::Error), 1);
    }
}
