// What a login's apps and the service's answers make the application do beside the connections
// themselves: the connection-started analytics event at most once per app in 24 hours (kept in
// the settings across restarts), and the service statistics reply.
#include "support/LifecycleFixture.h"

#include "app/services/TrackEvents.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace lifecycletest {
namespace {

constexpr int connectionStartedEvent = services::TrackEvent::OPTIMIZATION_CONNECTION_START_USED;

qint64 secondsAgo(std::chrono::seconds age)
{
    return QDateTime::currentSecsSinceEpoch() - age.count();
}

class ConnectionStartedEventTest : public LifecycleTest {
protected:
    // Signs in and returns the sign-in data with the id of the first app that has a final server.
    QSharedPointer<InitialData> signInWithGame(libbrevano::AppID& game)
    {
        auto data = signIn();
        if (!data)
            return data;
        for (const auto& descriptor : data->apps) {
            if (!descriptor.finalServerIds.empty()) {
                game = descriptor.id;
                break;
            }
        }
        return data;
    }

    // Loads the apps of the login and starts a play session of `id` (its first connection).
    App* loadAndPlay(const QSharedPointer<InitialData>& data, libbrevano::AppID id)
    {
        factory->latest.remoteConfig->end(true);
        if (!app->getNetworkMapController()->startNetworkMap(false, data) || !waitForStatus(AppStatus::Running))
            return nullptr;
        for (App* candidate : app->sessionAppsRegistry()->apps) {
            if (candidate->m_id != id)
                continue;
            EXPECT_TRUE(candidate->switch_to_static_fs(candidate->m_final_server_ids.front()));
            EXPECT_TRUE(candidate->enable());
            candidate->connection_opened(0);
            return candidate;
        }
        return nullptr;
    }

    int startedEvents() const
    {
        int count = 0;
        for (const auto& [event, properties] : factory->trackEvents->events)
            count += event == connectionStartedEvent ? 1 : 0;
        return count;
    }

    // The stored memory as (app id, seconds) pairs.
    std::map<qint64, qint64> stored() const
    {
        std::map<qint64, qint64> pairs;
        const auto document
            = QJsonDocument::fromJson(storage->state.lastConnectionStartedEvents.read().toString().toUtf8());
        for (const auto& entry : document.array())
            pairs[entry.toArray().at(0).toInteger()] = entry.toArray().at(1).toInteger();
        return pairs;
    }
};

TEST_F(ConnectionStartedEventTest, SentOncePerAppIn24HoursAlsoAcrossARestart)
{
    makeApp();
    QSignalSpy sessions(app.get(), &BrevanoApp::appSessionStarted);
    libbrevano::AppID id = 0;
    const auto data = signInWithGame(id);
    ASSERT_TRUE(data && id);
    App* game = loadAndPlay(data, id);
    ASSERT_TRUE(game);
    ASSERT_EQ(startedEvents(), 1);
    const auto& properties = factory->trackEvents->events.back().second;
    EXPECT_EQ(properties.value("app_id").toInt(), static_cast<int>(id));
    EXPECT_EQ(properties.value("app_name").toString(), game->m_name);
    EXPECT_EQ(sessions.count(), 1);
    const auto memory = stored();
    ASSERT_EQ(memory.size(), 1u);
    EXPECT_NEAR(static_cast<double>(memory.at(id)), static_cast<double>(secondsAgo(0s)), 5.0);
    EXPECT_EQ(LogKeeper::count("Send connection_started event for app #" + std::to_string(id), 4), 1);

    // A new session the same day: the signal, no event.
    game->connection_closed();
    game->stop_session();
    game->connection_opened(0);
    EXPECT_EQ(sessions.count(), 2);
    EXPECT_EQ(startedEvents(), 1);

    // The program starts again with the same settings: still no event.
    closeApp();
    factory = std::make_shared<FakeServiceFactory>();
    makeApp();
    QSignalSpy again(app.get(), &BrevanoApp::appSessionStarted);
    const auto second = signIn();
    ASSERT_TRUE(second);
    ASSERT_TRUE(loadAndPlay(second, id));
    EXPECT_EQ(again.count(), 1);
    EXPECT_EQ(startedEvents(), 0);
}

struct MemoryCase {
    const char* name;
    std::optional<std::chrono::seconds> age; // of the game's stored entry; none: no entry
    const char* extra; // more stored entries, as JSON array members
    bool sent;
};

TEST_F(ConnectionStartedEventTest, TheStoredMemoryDecidesAndKeepsOnlyTheLastDay)
{
    using namespace std::chrono;
    const MemoryCase cases[] = {
        { "23 hours ago", hours(23), "", false },
        { "a little under 24 whole hours ago", hours(24) - minutes(1), "", false },
        { "24 whole hours ago", hours(24) + seconds(1), "", true },
        { "malformed entries only", std::nullopt,
            R"([0,5],["x",1],[7],5,[3,-1],[4,9000000000000000000],[4294967297,5])", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory = std::make_shared<FakeServiceFactory>();
        makeApp();
        libbrevano::AppID id = 0;
        const auto data = signInWithGame(id);
        ASSERT_TRUE(data && id);
        // Another app's entries: one of the last day, one older.
        QString text = QStringLiteral("[[98,%1],[99,%2]").arg(secondsAgo(hours(1))).arg(secondsAgo(hours(30)));
        if (c.age)
            text += QStringLiteral(",[%1,%2]").arg(id).arg(secondsAgo(*c.age));
        if (*c.extra)
            text += QLatin1Char(',') + QString::fromLatin1(c.extra);
        EXPECT_TRUE(storage->state.lastConnectionStartedEvents.write(text + QLatin1Char(']')));

        ASSERT_TRUE(loadAndPlay(data, id));
        EXPECT_EQ(startedEvents(), c.sent ? 1 : 0);
        if (c.sent) {
            const auto memory = stored();
            EXPECT_EQ(memory.count(98), 1u) << "younger than a day: kept";
            EXPECT_EQ(memory.count(99), 0u) << "older: dropped when saved";
            EXPECT_EQ(memory.size(), 2u) << "malformed entries are not carried over";
            EXPECT_NEAR(static_cast<double>(memory.at(id)), static_cast<double>(secondsAgo(0s)), 5.0);
        }
        closeApp();
    }
}

// The statistics request goes to the first web-service endpoint; the local service answers it.
class StatsReplyTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        service = std::make_unique<LocalService>();
        makeApp();
        app->setWebServices({ { QStringLiteral("127.0.0.1"), service->port() } });
    }

    void answer(unsigned status, std::string body)
    {
        service->router().set("GET", "/stats/brief", [status, body](const service::HttpRequestIn&) {
            service::HttpResponseOut response;
            response.status = status;
            response.body = body;
            return response;
        });
    }
};

TEST_F(StatsReplyTest, TheServiceAnswersTheStoredAccessToken)
{
    // Through the program's own TLS trust (BREVANO_WS_CA_FILE) and the default token setting.
    QSignalSpy changed(app.get(), &BrevanoApp::brevanoStatsJsonChanged);
    app->requestStats();
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    const auto stats = QJsonDocument::fromJson(changed[0][0].toString().toUtf8()).object();
    EXPECT_GT(stats.value("games").toInt(), 0) << changed[0][0].toString().toStdString();
}

TEST_F(StatsReplyTest, ASuccessfulReplyIsKeptAndAnnounced)
{
    QSignalSpy changed(app.get(), &BrevanoApp::brevanoStatsJsonChanged);
    answer(200, R"({"users":12,"saved_ms":3400})");
    app->requestStats();
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(changed[0][0].toString(), R"({"users":12,"saved_ms":3400})");
    EXPECT_EQ(app->getStatsJson(), R"({"users":12,"saved_ms":3400})");

    // A failing request later leaves the text as it was and says nothing to QML.
    answer(403, R"({"error":"denied"})");
    app->requestStats();
    ASSERT_TRUE(waitUntil([] { return LogKeeper::count("Cannot get brevano stats: ", 0) == 1; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(app->getStatsJson(), R"({"users":12,"saved_ms":3400})");
}

} // namespace
} // namespace lifecycletest
