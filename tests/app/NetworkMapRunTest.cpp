// The network-map controller of the program with a login to the local service: the initial run
// pings the stand-in library's map, reports its progress, status and continents, and hands the
// measured pings to the event service; a run the library refuses ends once, unsuccessfully.
#include "support/LifecycleFixture.h"

#include "analytics/EventService.h"
#include "routes/NetworkMapController.h"

#include <libbrevano/network_map.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

namespace lifecycletest {
namespace {

// The fakes, but the program's own network-map controller.
class RealControllerFactory : public FakeServiceFactory {
public:
    services::NetworkMapController* createNetworkMapController(QObject* parent, RoutesContext& routes) override
    {
        return new ::NetworkMapController(routes, parent);
    }
};

// The program's own event service too: the report reaches the local service.
class RealEventServiceFactory : public RealControllerFactory {
public:
    services::EventService* createEventService(
        QObject* parent, std::shared_ptr<Account> account, const QString& sessionId) override
    {
        return new ::EventService(std::move(account), sessionId, QString(), parent);
    }
};

class NetworkMapRunTest : public LifecycleTest {
protected:
    void SetUp() override { factory = std::make_shared<RealControllerFactory>(); }

    ::NetworkMapController* controller() const
    {
        return qobject_cast<::NetworkMapController*>(app->getNetworkMapController());
    }
};

TEST_F(NetworkMapRunTest, InitialRunPingsTheMapAndSendsTheReport)
{
    // Without smart optimization every continent is pinged, whatever the apps.
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.routes.smartOptimization2.write(false)); });
    auto* map = controller();
    ASSERT_TRUE(map);
    QSignalSpy started(map, &::NetworkMapController::networkMapStarted);
    QSignalSpy completed(map, &services::NetworkMapController::networkMapCompleted);
    QSignalSpy progress(map, &::NetworkMapController::progressChanged);
    QSignalSpy continents(map, &::NetworkMapController::continentDefined);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(map->startNetworkMap(false, data));
    EXPECT_EQ(map->status(), QStringLiteral("Initialization"));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));

    EXPECT_EQ(started.count(), 1);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_TRUE(completed.at(0).at(0).toBool());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_TRUE(map->status().contains(QStringLiteral("(Routes:"))) << map->status().toStdString();
    EXPECT_FALSE(continents.isEmpty());
    BREVANO_CONTINENT bridgesContinents = 0;
    for (const auto& bridge : data->bridgeServers)
        bridgesContinents |= bridge.flag;
    EXPECT_EQ(map->analyzedContinents(), bridgesContinents);

    // The route estimates of an analysed continent come from the snapshot and the pinged map.
    const auto snapshot = app->sessionNetworkMap();
    ASSERT_TRUE(snapshot);
    std::optional<libbrevano::Ping> estimate;
    for (const auto& server : snapshot->finalServers()) {
        const auto routes = snapshot->get_best_routes(server->id, 27015, false, false, 2, { 0, false });
        if ((estimate = snapshot->best_route_ping(routes, server->id)))
            break;
    }
    EXPECT_TRUE(estimate) << "no final server has an estimated route";

    // The run delivered the service's final-server latencies to the published datacenters,
    // ascending by final server.
    const auto datacenters = app->currentDatacenters();
    ASSERT_TRUE(datacenters);
    std::size_t withLatencies = 0;
    for (const auto& [id, datacenter] : *datacenters) {
        const auto table = datacenter->latencies();
        withLatencies += table.empty() ? 0 : 1;
        EXPECT_TRUE(std::is_sorted(table.begin(), table.end())) << "datacenter #" << id;
    }
    EXPECT_GT(withLatencies, 0u);

    auto* events = factory->latest.eventService.data();
    ASSERT_TRUE(events);
    ASSERT_TRUE(waitUntil([&] { return !events->sent.empty(); }));
    EXPECT_EQ(events->sent[0].path, QStringLiteral("/event.v1.EventService/UserPingsReport"));
    const auto body = QJsonDocument::fromJson(events->sent[0].body).object();
    EXPECT_FALSE(body.value("smart_optimization").toBool());
    EXPECT_GT(body.value("ping_attempts__total").toInteger(), 0);
    EXPECT_GT(body.value("ping_attempts__success").toInteger(), 0);
    EXPECT_FALSE(body.value("items").toArray().isEmpty());
    EXPECT_EQ(body.value("protocols").toArray(), QJsonArray { 3 }) << "bridge pings are UDP";
    EXPECT_TRUE(body.contains("threads"));
    EXPECT_TRUE(body.contains("networkmap_id"));
}

// With the program's event service the ping report travels to the local service's event path,
// carrying the session; the log of the whole run holds neither the login token nor the session.
TEST_F(NetworkMapRunTest, ThePingReportReachesTheService)
{
    factory = std::make_shared<RealEventServiceFactory>();
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.routes.smartOptimization2.write(false)); });
    auto* map = controller();
    ASSERT_TRUE(map);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(map->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    const auto& events = service->service().events();
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& event : events.received())
            if (event.name == "UserPingsReport")
                return true;
        return false;
    }));
    const auto token = app->accountToken();
    ASSERT_FALSE(token.isEmpty());
    for (const auto& event : events.received()) {
        if (event.name != "UserPingsReport")
            continue;
        const auto body = QJsonDocument::fromJson(QByteArray::fromStdString(event.body)).object();
        EXPECT_EQ(body.value("session").toObject().value("authentication_token").toString(), token);
        EXPECT_FALSE(body.value("items").toArray().isEmpty());
        EXPECT_TRUE(event.authorization.empty());
    }
    const auto session = QJsonDocument(app->getEventService()->session()).toJson(QJsonDocument::Compact).toStdString();
    for (const auto& line : LogKeeper::lines()) {
        EXPECT_EQ(line.find(token.toStdString()), std::string::npos) << line;
        EXPECT_EQ(line.find(session), std::string::npos) << line;
    }
}

// The library has no map yet when the sign-in failed to start it; here the library refuses the
// run itself: the stand-in refuses once its instance has stopped.
TEST_F(NetworkMapRunTest, RefusedRunEndsOnceUnsuccessfully)
{
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.routes.smartOptimization2.write(false)); });
    auto* map = controller();
    ASSERT_TRUE(map);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(map->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));

    QSignalSpy completed(map, &services::NetworkMapController::networkMapCompleted);
    LogKeeper::clear();
    // The library refuses new runs once its instance has been told to stop.
    auto client = app->clientBase;
    ASSERT_TRUE(client);
    const auto libraryMap = client->api->get_nullable_network_map();
    ASSERT_TRUE(libraryMap);
    client->api->stop();
    ContinentFlags all;
    map->schedule_ping_for_explicit_optimization(::NetworkMapController::OptimizeRoutes, all, 1);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_FALSE(completed.at(0).at(0).toBool());
    EXPECT_EQ(LogKeeper::count("Cannot start ping task", 0), 1);
    const auto lines = LogKeeper::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) {
                      return line.find("Cannot start network map update task: ") != std::string::npos;
                  }),
        1);
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1) << "one end only";
}

} // namespace
} // namespace lifecycletest
