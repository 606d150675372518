// The user ping report: what its body holds, that it is sent once, and that samples arriving
// from other threads while it is finalized are either in the body or dropped.
#include "monitoring/pingrule/UserPingReport.h"

#include "app/log/Log.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"
#include "support/services/FakeEventService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using testsupport::FakeEventService;
using testsupport::LogKeeper;
using testsupport::waitUntil;

namespace {

class UserPingReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        events.sessionObject = QJsonObject { { "session_id", "s-1" } };
    }

    // A report (on the heap: it deletes itself the way the ping task sets it up) whose event
    // service is `events`.
    UserPingReport* makeReport()
    {
        auto* report = new UserPingReport(nullptr, [this] { return &events; });
        QObject::connect(report, &UserPingReport::finished, report, &QObject::deleteLater);
        return report;
    }

    QJsonObject sendAndRead(UserPingReport* report)
    {
        report->finalize_and_send(&events);
        EXPECT_TRUE(waitUntil([&] { return !events.sent.empty(); }));
        if (events.sent.empty())
            return {};
        EXPECT_EQ(events.sent.back().path, QStringLiteral("/event.v1.EventService/UserPingsReport"));
        EXPECT_FALSE(events.sent.back().withAuthorization);
        return QJsonDocument::fromJson(events.sent.back().body).object();
    }

    std::shared_ptr<testsupport::ServiceJournal> journal = std::make_shared<testsupport::ServiceJournal>();
    FakeEventService events { nullptr, journal, "s-1" };
};

struct Sample {
    std::uint32_t bridge;
    std::uint32_t flag;
    std::int32_t ping;
};

} // namespace

// Items group the samples by bridge and protocol bit, in arrival order; "protocol" is the report
// number of the bit (0 for an unknown one) and "protocols" lists the numbers present, ascending.
TEST_F(UserPingReportTest, BodyGroupsSamplesByBridgeAndProtocol)
{
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        // (bridge, protocol) -> pings in order
        std::map<std::pair<int, int>, std::vector<int>> items;
        std::vector<int> protocols;
    };
    const Case cases[] = {
        { "TCP and UDP of one bridge", { { 7, 2, 30 }, { 7, 2, 31 }, { 7, 4, 40 } },
            { { { 7, 2 }, { 30, 31 } }, { { 7, 3 }, { 40 } } }, { 2, 3 } },
        { "order of arrival does not order the protocols", { { 1, 4, 10 }, { 2, 1, 20 } },
            { { { 1, 3 }, { 10 } }, { { 2, 1 }, { 20 } } }, { 1, 3 } },
        { "an unknown bit", { { 3, 8, 5 } }, { { { 3, 0 }, { 5 } } }, {} },
        { "more samples than an entry holds in place",
            { { 9, 1, 1 }, { 9, 1, 2 }, { 9, 1, 3 }, { 9, 1, 4 }, { 9, 1, 5 }, { 9, 1, 6 } },
            { { { 9, 1 }, { 1, 2, 3, 4, 5, 6 } } }, { 1 } },
        { "no samples", {}, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.sent.clear();
        auto* report = makeReport();
        for (const auto& s : c.samples)
            report->add_sample(s.bridge, s.flag, 4, s.ping);
        EXPECT_EQ(report->has_samples(), !c.samples.empty());
        const auto body = sendAndRead(report);
        std::map<std::pair<int, int>, std::vector<int>> items;
        for (const auto& value : body.value("items").toArray()) {
            const auto item = value.toObject();
            auto& pings = items[{ item.value("bridge_id").toInt(), item.value("protocol").toInt() }];
            for (const auto& p : item.value("pings2").toArray()) {
                EXPECT_EQ(p.toObject().value("ip_version").toInt(), 4);
                pings.push_back(p.toObject().value("ping").toInt());
            }
        }
        EXPECT_EQ(items, c.items);
        std::vector<int> protocols;
        for (const auto& p : body.value("protocols").toArray())
            protocols.push_back(p.toInt());
        EXPECT_EQ(protocols, c.protocols);
        EXPECT_EQ(body.value("session").toObject().value("session_id").toString(), QStringLiteral("s-1"));
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                        .match(body.value("networkmap_id").toString())
                        .hasMatch());
        EXPECT_FALSE(body.contains("elapsed_seconds")) << "no start time";
    }
}

// The header the ping task wrote goes out with the whole seconds since the start; finalizing
// twice sends once and says so; samples after finalizing are refused.
TEST_F(UserPingReportTest, SentOnceWithHeaderAndElapsedSeconds)
{
    auto* report = makeReport();
    report->startTime = std::chrono::steady_clock::now() - std::chrono::milliseconds(2900);
    report->header.insert("smart_optimization", true);
    report->add_sample(5, 1, 4, 12);
    const auto body = sendAndRead(report);
    EXPECT_EQ(body.value("elapsed_seconds").toInteger(), 2);
    EXPECT_TRUE(body.value("smart_optimization").toBool());

    auto* second = makeReport();
    second->add_sample(5, 1, 4, 12);
    events.sent.clear();
    second->finalize_and_send(&events);
    second->add_sample(6, 1, 4, 13);
    EXPECT_FALSE(second->has_samples());
    second->finalize_and_send(&events);
    ASSERT_TRUE(waitUntil([&] { return !events.sent.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(events.sent.size(), 1u);
    const auto items = QJsonDocument::fromJson(events.sent[0].body).object().value("items").toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject().value("bridge_id").toInt(), 5);
    EXPECT_EQ(LogKeeper::count("[UserPingReport] Finalization has been already initiated", Log::Error), 1);
}

// Without an event service when the body is ready, it is dropped and the report still ends.
TEST_F(UserPingReportTest, WithoutEventServiceAtUploadTheBodyIsDropped)
{
    auto* report = new UserPingReport(nullptr, [] { return nullptr; });
    bool ended = false;
    QObject::connect(report, &UserPingReport::finished, [&ended] { ended = true; });
    QObject::connect(report, &UserPingReport::finished, report, &QObject::deleteLater);
    report->add_sample(1, 1, 4, 1);
    report->finalize_and_send(&events);
    EXPECT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_TRUE(events.sent.empty());
}

// Samples fed from several threads while the report is finalized: each one is in the sent body
// exactly once or was refused, never lost half-way or counted twice.
TEST_F(UserPingReportTest, ConcurrentSamplesAreInTheBodyOrDropped)
{
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    auto* report = makeReport();
    std::atomic<int> started { 0 };
    std::vector<std::thread> feeders;
    for (int t = 0; t < threads; ++t) {
        feeders.emplace_back([report, t, &started] {
            ++started;
            for (int i = 0; i < perThread; ++i)
                report->add_sample(static_cast<std::uint32_t>(t + 1), 1u << (i % 3), 4, i);
        });
    }
    while (started.load() < threads)
        std::this_thread::yield();
    report->finalize_and_send(&events);
    for (auto& f : feeders)
        f.join();
    ASSERT_TRUE(waitUntil([&] { return !events.sent.empty(); }));
    const auto body = QJsonDocument::fromJson(events.sent.back().body).object();
    std::set<std::pair<int, int>> seen; // (bridge, ping): unique per thread
    int total = 0;
    for (const auto& value : body.value("items").toArray()) {
        const auto item = value.toObject();
        const int bridge = item.value("bridge_id").toInt();
        std::vector<int> pings;
        for (const auto& p : item.value("pings2").toArray())
            pings.push_back(p.toObject().value("ping").toInt());
        // Each thread's samples of one entry arrive in order: the kept ones are a prefix.
        EXPECT_TRUE(std::is_sorted(pings.begin(), pings.end()));
        for (const int ping : pings) {
            EXPECT_TRUE(seen.insert({ bridge, ping }).second) << "sample sent twice";
            ++total;
        }
    }
    // A thread's samples are kept up to the moment of finalizing and dropped after it, so each
    // thread's kept pings are exactly 0..k-1.
    for (int t = 1; t <= threads; ++t) {
        int kept = 0;
        while (seen.count({ t, kept }))
            ++kept;
        for (int i = kept; i < perThread; ++i)
            EXPECT_FALSE(seen.count({ t, i })) << "a sample after a dropped one was kept";
    }
    EXPECT_LE(total, threads * perThread);
}
