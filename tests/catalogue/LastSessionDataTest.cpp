// The last session's summary: what a finished session records and stores, what a stored text
// gives back after login, and stored texts it cannot use.
#include "AppsFixture.h"

#include "app/log/Log.h"
#include "catalogue/LastSessionData.h"
#include "catalogue/SessionStats.h"

#include <QSignalSpy>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;

class LastSessionDataTest : public AppsTest {
protected:
    QString stored() { return storage.state.lastSessionData.read().toString(); }
    void store(const QString& text) { ASSERT_TRUE(storage.state.lastSessionData.write(text)); }

    static SessionStats session(std::uint32_t appId, std::int64_t seconds)
    {
        SessionStats stats;
        stats.app_id = appId;
        stats.connection_id = QStringLiteral("conn-1");
        stats.community_server_name = QStringLiteral("EU community");
        stats.min_ping = 20;
        stats.max_ping = 90;
        stats.duration = seconds;
        stats.avg_ping = { 2, 301 };
        stats.jitter = { 3, 10 };
        stats.ping_periods = 4;
        return stats;
    }

    LastSessionData data { nullptr };
};

} // namespace

TEST(LastSessionTimeTest, FormatsHoursOnlyWhenThereAreAny)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        { 0, "00:00" },
        { 125, "02:05" },
        { 3599, "59:59" },
        { 3725, "01:02:05" },
        { 86399, "23:59:59" },
        { 86400, "1 day+" },
        { 90000, "1 day+" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LastSessionData::formatSessionTime(seconds).toStdString(), text) << seconds;
}

// A finished session fills every field from the registry and the record, signals, and stores
// compact JSON that a later load (after a restart) turns back into the same summary.
TEST_F(LastSessionDataTest, SetRecordsStoresAndLoadsBack)
{
    addApp(7, QStringLiteral("Seven"), true, false, QStringLiteral("Games"));
    QSignalSpy changed(&data, &LastSessionData::changed);
    QSignalSpy recorded(&data, &LastSessionData::recorded);
    QSignalSpy available(&data, &LastSessionData::availableChanged);

    data.set(session(7, 3725), registry);

    EXPECT_TRUE(data.available());
    EXPECT_EQ(data.appName(), QStringLiteral("Seven"));
    EXPECT_EQ(data.appIcon(), QStringLiteral("image://appicon/7"));
    EXPECT_TRUE(data.isGame());
    EXPECT_EQ(data.connectionId(), QStringLiteral("conn-1"));
    EXPECT_EQ(data.duration(), QStringLiteral("01:02:05"));
    EXPECT_EQ(data.minPing(), 20);
    EXPECT_EQ(data.maxPing(), 90);
    EXPECT_EQ(data.avgPing(), 150); // 301 / 2, truncated
    EXPECT_EQ(data.avgJitter(), 3);
    EXPECT_EQ(data.pktLossPerc(), 50); // 2 of 4 periods answered
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(recorded.count(), 1);
    ASSERT_EQ(available.count(), 1);
    EXPECT_TRUE(available.at(0).at(0).toBool());
    EXPECT_EQ(stored(),
        QStringLiteral(
            "{\"appId\":7,\"avgJitter\":3,\"avgPing\":150,\"connectionId\":\"conn-1\",\"duration\":\"01:02:05\","
            "\"maxPing\":90,\"minPing\":20,\"pktLossPerc\":50}"));

    LastSessionData restarted { nullptr };
    QSignalSpy loaded(&restarted, &LastSessionData::changed);
    restarted.load(registry);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(restarted.storedText(), data.storedText());
    EXPECT_EQ(restarted.appName(), QStringLiteral("Seven"));
    EXPECT_EQ(restarted.duration(), QStringLiteral("01:02:05"));
}

// A session still running is stored as it goes, without changing the summary shown (the last one
// that ended): a client killed mid-session finds it at its next start, figures and all, instead of
// an older one.
TEST_F(LastSessionDataTest, ARunningSessionKeptIsWhatTheNextStartShows)
{
    addApp(7, QStringLiteral("Seven"), true, false, QStringLiteral("Games"));
    data.set(session(7, 60), registry);
    QSignalSpy changed(&data, &LastSessionData::changed);
    QSignalSpy recorded(&data, &LastSessionData::recorded);

    data.keep(session(7, 180), registry);
    EXPECT_EQ(data.duration(), QStringLiteral("01:00")) << "the shown summary stays the ended session's";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(recorded.count(), 0);

    LastSessionData restarted { nullptr };
    restarted.load(registry);
    EXPECT_EQ(restarted.duration(), QStringLiteral("03:00"));
    EXPECT_EQ(restarted.minPing(), 20);
    EXPECT_EQ(restarted.pktLossPerc(), 50);

    // An app the registry no longer has leaves the stored summary as it was.
    data.keep(session(9, 240), registry);
    restarted.load(registry);
    EXPECT_EQ(restarted.duration(), QStringLiteral("03:00"));
}

// The loss is the share of the session's ping periods that no route answered; a session whose
// periods were not counted has none, and a figure loaded from an earlier session must not pass
// for its own ("-" on every card, and a session that lost 38 % among them).
TEST_F(LastSessionDataTest, TheLossIsTheShareOfPingPeriodsLeftUnanswered)
{
    struct Case {
        std::uint64_t periods;
        std::uint64_t answered;
        int loss;
    };
    const Case cases[] = {
        { 0, 2, LastSessionData::NotMeasured }, { 10, 10, 0 }, { 8, 5, 38 },
        { 200, 199, 1 }, // rounded, not truncated to 0
        { 3, 0, 100 }, { 2, 3, 0 }, // a round trip counted before its period: never below 0
    };
    addApp(7, QStringLiteral("Seven"));
    for (const auto& [periods, answered, loss] : cases) {
        SCOPED_TRACE(testing::Message() << periods << " periods, " << answered << " answered");
        store(QStringLiteral("{\"appId\":7,\"pktLossPerc\":3}"));
        data.load(registry);
        ASSERT_EQ(data.pktLossPerc(), 3);
        auto played = session(7, 125);
        played.ping_periods = periods;
        played.avg_ping = { answered, answered * 150 };
        data.set(played, registry);
        EXPECT_EQ(data.pktLossPerc(), loss);
        EXPECT_TRUE(stored().contains(QStringLiteral("\"pktLossPerc\":%1").arg(loss)));
    }
}

// A session whose routes never answered a ping is recorded with its time; its ping figures are
// unknown, not 0 ms, after a restart too. So is a lowest ping no refresh measured.
TEST_F(LastSessionDataTest, SessionWithoutPingsKeepsItsTimeAndNoFigures)
{
    addApp(7, QStringLiteral("Seven"));
    data.set(session(7, 3725), registry);
    SessionStats unmeasured;
    unmeasured.app_id = 7;
    unmeasured.duration = 16;
    data.set(unmeasured, registry);
    EXPECT_TRUE(data.available());
    EXPECT_EQ(data.duration(), QStringLiteral("00:16"));
    EXPECT_EQ(data.connectionId(), QString());
    for (const int figure : { data.minPing(), data.maxPing(), data.avgPing(), data.avgJitter() })
        EXPECT_EQ(figure, LastSessionData::NotMeasured);
    EXPECT_EQ(stored(),
        QStringLiteral("{\"appId\":7,\"avgJitter\":-1,\"avgPing\":-1,\"connectionId\":\"\",\"duration\":\"00:16\","
                       "\"maxPing\":-1,\"minPing\":-1,\"pktLossPerc\":-1}"));
    LastSessionData restarted { nullptr };
    restarted.load(registry);
    EXPECT_EQ(restarted.storedText(), data.storedText());

    auto noMinimum = session(7, 10);
    noMinimum.min_ping = 0;
    data.set(noMinimum, registry);
    EXPECT_EQ(data.minPing(), LastSessionData::NotMeasured);
    EXPECT_EQ(data.avgPing(), 150);
}

// Stored texts that give no summary leave it unavailable and the text untouched; only one that
// is not JSON at all is worth a warning.
TEST_F(LastSessionDataTest, UnusableStoredTextLeavesTheSummaryUnavailable)
{
    addApp(7, QStringLiteral("Seven"));
    struct Case {
        const char* name;
        QString text;
        int warnings;
    };
    const Case cases[] = {
        { "empty object", QStringLiteral("{}"), 0 },
        { "app the service no longer offers", QStringLiteral("{\"appId\":99}"), 0 },
        { "app id of the wrong type", QStringLiteral("{\"appId\":\"7\"}"), 0 },
        { "not JSON", QStringLiteral("{\"appId\":7,"), 1 },
        { "JSON but no object", QStringLiteral("[7]"), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LastSessionData fresh { nullptr };
        store(c.text);
        LogKeeper::clear();
        QSignalSpy changed(&fresh, &LastSessionData::changed);
        fresh.load(registry);
        EXPECT_FALSE(fresh.available());
        EXPECT_EQ(fresh.appName(), QString());
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(LogKeeper::count("[LastSessionData]", Log::Warning), c.warnings);
        EXPECT_EQ(stored(), c.text);
    }

    // An available summary becomes unavailable when the stored text no longer names a known app.
    store(QStringLiteral("{\"appId\":7}"));
    data.load(registry);
    ASSERT_TRUE(data.available());
    QSignalSpy available(&data, &LastSessionData::availableChanged);
    store(QStringLiteral("not json"));
    data.load(registry);
    EXPECT_FALSE(data.available());
    EXPECT_EQ(available.count(), 1);
}

// A session of an app the registry does not hold is not recorded: nothing stored, nothing signalled.
TEST_F(LastSessionDataTest, SessionOfUnknownAppIsNotRecorded)
{
    store(QStringLiteral("{\"appId\":7}"));
    QSignalSpy recorded(&data, &LastSessionData::recorded);
    data.set(session(99, 10), registry);
    data.set(session(7, 10), nullptr);
    EXPECT_FALSE(data.available());
    EXPECT_EQ(recorded.count(), 0);
    EXPECT_EQ(stored(), QStringLiteral("{\"appId\":7}"));
}

} // namespace cataloguetest
