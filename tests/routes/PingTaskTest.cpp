#include "routes/PingTask.h"
#include "account/InitialData.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "routes/RoutesContext.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include <optional>

using testsupport::LogKeeper;
using testsupport::TempDir;

namespace {

class PingTaskTest : public testsupport::SettingsStoreFixture {
protected:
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
        // The service's bounds swapped: the upper bound wins, the fewer streams.
        { "swapped range", PingRule { .threadsMin = 40, .threadsMax = 10 }, 0, std::nullopt, 10 },
        { "swapped range, half accuracy", PingRule { .threadsMin = 40, .threadsMax = 10 }, 50, std::nullopt, 10 },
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

// The end of a run writes the attempt keys only for a run that counted attempts and measured
// something; a report without samples is not sent at all. A run whose pings all went unanswered
// measured nothing and does not end as a success. Ranges that arrive once the report is
// finalizing still reach the signal but write nothing.
TEST_F(PingTaskTest, TheRunsEndAndRangesWriteTheReportOnlyWhileItCounts)
{
    const std::optional<PingRule> rule;
    struct Case {
        const char* name;
        bool sample;
        std::int64_t total;
        bool rateLimit;
        QStringList keys; // of the three attempt keys
        bool sendTried;
        std::int64_t answered = 3;
        bool success = true;
    };
    const Case cases[] = {
        { "no samples", false, 5, true, {}, false },
        { "no attempts counted", true, 0, true, {}, true },
        { "attempts without a rate limit", true, 5, false, { "ping_attempts__success", "ping_attempts__total" }, true },
        { "attempts with a rate limit", true, 5, true,
            { "ping_attempts__success", "ping_attempts__total", "ratelimit_at" }, true },
        { "no attempt answered", true, 5, false, { "ping_attempts__success", "ping_attempts__total" }, true, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        PingTask task(nullptr, &rule, &storage, false, nullptr, true, [] { return nullptr; });
        EXPECT_FALSE(task.start()) << "no client runtime; the callbacks are set all the same";
        QSignalSpy done(&task, &PingTask::done);
        QSignalSpy ranges(&task, &PingTask::ranges_defined);
        task.options.on_ranges_defined(12, 3, 7, task.options.user_data);
        ASSERT_TRUE(ranges.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(task.report->header.value("threads").toInteger(), 7);
        EXPECT_EQ(task.report->header.value("pings_per_bridge").toInteger(), 3);
        if (c.sample)
            task.options.on_ping_measured(11, 1, 4, 30, task.options.user_data);
        BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC statistic {};
        statistic.success_attempts = c.answered;
        statistic.total_attempts = c.total;
        statistic.ratelimit_at.has_value = c.rateLimit;
        statistic.ratelimit_at.value = 2;
        task.options.on_done(0, &statistic, task.options.user_data);
        ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(done.at(0).at(0).toBool(), c.success);
        QStringList written;
        for (const char* key : { "ping_attempts__success", "ping_attempts__total", "ratelimit_at" })
            if (task.report->header.contains(QLatin1String(key)))
                written << QLatin1String(key);
        EXPECT_EQ(written, c.keys);
        if (!c.keys.isEmpty()) {
            EXPECT_EQ(task.report->header.value("ping_attempts__total").toInteger(), 5);
            EXPECT_EQ(task.report->header.value("ping_attempts__success").toInteger(), c.answered);
        }
        EXPECT_EQ(LogKeeper::count("Cannot send the report because event service is not defined", Log::Error),
            c.sendTried ? 1 : 0);
    }

    PingTask task(nullptr, &rule, &storage, false, nullptr);
    task.start();
    task.report->finalize_and_send(nullptr);
    QSignalSpy ranges(&task, &PingTask::ranges_defined);
    task.options.on_ranges_defined(12, 3, 7, task.options.user_data);
    ASSERT_TRUE(ranges.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(ranges.at(0).at(0).toInt(), 12);
    EXPECT_EQ(ranges.at(0).at(1).toInt(), 3);
    EXPECT_FALSE(task.report->header.contains("threads")) << "a finalizing report is not written";
    EXPECT_FALSE(task.report->header.contains("pings_per_bridge"));
}
