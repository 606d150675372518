// The game page in the program, signed in to the local service: QML finds the controller in the
// module "brevano", it lists an app's final servers with pings the stand-in library measured,
// and the logout leaves it without the app and without a running worker. A game whose stored
// server the service's map no longer has is announced to the window as a removed server.
#include "support/LifecycleFixture.h"

#include "app/startup/QmlEngine.h"
#include "routes/NetworkMapController.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageController.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace lifecycletest {
namespace {

// The fakes, but the program's own network-map controller.
class GamePageRunFactory : public FakeServiceFactory {
public:
    services::NetworkMapController* createNetworkMapController(QObject* parent, RoutesContext& routes) override
    {
        return new ::NetworkMapController(routes, parent);
    }
};

class GamePageRunTest : public LifecycleTest {
protected:
    void SetUp() override { factory = std::make_shared<GamePageRunFactory>(); }
};

} // namespace

TEST_F(GamePageRunTest, ServerListWithMeasuredPingsEndsWithTheLogout)
{
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.routes.smartOptimization2.write(false)); });
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));

    registerQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport brevano\nQtObject { property QtObject page: GamePageController }\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* page = qobject_cast<GamePageController*>(root->property("page").value<QObject*>());
    ASSERT_TRUE(page);

    // An app whose final servers the map knows.
    const auto snapshot = app->sessionNetworkMap();
    App* chosen = nullptr;
    for (App* candidate : app->sessionAppsRegistry()->apps)
        for (const auto id : candidate->m_final_server_ids)
            if (!chosen && snapshot->finalServer(id))
                chosen = candidate;
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->set_tcp_connection_routes(1, 0));
    EXPECT_TRUE(chosen->set_udp_connection_routes(0, 1));

    auto* servers = page->fsSelectionController();
    QSignalSpy applied(servers, &FsSelectionController::pingsApplied);
    QSignalSpy loaded(page, &GamePageController::fsInfoLoaded);
    page->setAppId(static_cast<int>(chosen->m_id));
    // A pre-load run may come first; it ends on its own.
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    ASSERT_TRUE(servers->listModel());
    ASSERT_GT(servers->listModel()->rowCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return applied.count() >= 1; }));
    bool measured = false;
    for (int row = 0; row < servers->listModel()->rowCount(); ++row)
        measured |= servers->listModel()->index(row).data(FsListModel::RawPing).toInt() > 0;
    EXPECT_TRUE(measured);
    EXPECT_EQ(page->getAppInfoById(static_cast<int>(chosen->m_id)).value("gameName").toString(), chosen->m_name);

    QSignalSpy ids(page, &GamePageController::appIdChanged);
    app->logout(false);
    ASSERT_TRUE(waitUntil([&] { return page->appId() == -1; }));
    EXPECT_FALSE(servers->isPinging());
    EXPECT_EQ(servers->listModel(), nullptr);
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.last().at(0).toInt(), -1);
    root.reset();
}

TEST_F(GamePageRunTest, AnEnabledGameWhoseServerTheMapLacksIsAnnouncedAsRemoved)
{
    constexpr int chromeId = 140;
    makeApp({ "--skip-update" }, [](DiskStorage& s) {
        EXPECT_TRUE(s.routes.smartOptimization2.write(false));
        s.withDatabase([](QSqlDatabase& db) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)")));
            // A pinned server the map has never heard of, with the name and country it had.
            const std::vector<std::pair<const char*, QVariant>> rows { { "fs_alias", QStringLiteral("nowhere") },
                { "fs_name", QStringLiteral("Old Frankfurt") }, { "fs_country", QStringLiteral("DE") },
                { "enabled", true } };
            for (const auto& [name, value] : rows) {
                query.prepare(QStringLiteral("INSERT INTO apps (id, property_name, property_value) VALUES (?, ?, ?)"));
                query.addBindValue(chromeId);
                query.addBindValue(QString::fromLatin1(name));
                query.addBindValue(value);
                ASSERT_TRUE(query.exec());
            }
        });
    });
    QSignalSpy removed(ErrorInterface::instance(), &ErrorInterface::displayFsRemoved);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));

    ASSERT_EQ(removed.count(), 1);
    const auto* game = app->sessionAppsRegistry()->findApp(chromeId);
    ASSERT_TRUE(game);
    EXPECT_EQ(removed.at(0).at(0).toInt(), chromeId);
    EXPECT_EQ(removed.at(0).at(1).toString(), game->m_name);
    EXPECT_EQ(removed.at(0).at(2).toString(), game->m_category);
    EXPECT_EQ(removed.at(0).at(3).toString(), QStringLiteral("Old Frankfurt"));
    EXPECT_EQ(removed.at(0).at(4).toString(), QStringLiteral("DE"));
    // The game keeps no server it cannot reach, so it is no longer boosted.
    EXPECT_FALSE(game->is_enabled());
}

} // namespace lifecycletest
