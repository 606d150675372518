// The recent apps: their two lists and stored text through adds, removals, enable changes and
// loads; and the QML controller's array and operations over them.
#include "AppsFixture.h"

#include "app/log/Log.h"
#include "catalogue/RecentApps.h"
#include "catalogue/qml/RecentAppsController.h"
#include "routes/RoutesContext.h"
#include "support/services/FakeNetworkMapController.h"

#include <QJsonObject>
#include <QSignalSpy>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;

class RecentAppsTest : public AppsTest {
protected:
    std::vector<int> order() const
    {
        std::vector<int> ids;
        recent.for_each([&](App& app) {
            ids.push_back(static_cast<int>(app.m_id));
            return true;
        });
        return ids;
    }
    QString stored() { return storage.state.recentApps.read().toString(); }
    void store(const QString& text) { ASSERT_TRUE(storage.state.recentApps.write(text)); }

    RecentApps recent { nullptr };
};

} // namespace

// Loading keeps the stored order, skips what it cannot use, then adds the enabled apps the text
// lacks; nothing is written back until something changes.
TEST_F(RecentAppsTest, LoadReadsTheStoredOrderAndSkipsWhatItCannotUse)
{
    addApp(7, QStringLiteral("Seven"));
    addApp(8, QStringLiteral("Eight"), true, true);
    addApp(9, QStringLiteral("Nine"), true, true);
    addApp(10, QStringLiteral("Ten"));

    // The enabled apps that the text lacks come in the registry's own order.
    std::vector<int> enabledInRegistryOrder;
    for (auto* app : std::as_const(registry->apps))
        if (app->is_enabled())
            enabledInRegistryOrder.push_back(static_cast<int>(app->m_id));
    auto plus = [](std::vector<int> head, const std::vector<int>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* name;
        QString text;
        std::vector<int> expected; // enabled first
    };
    const Case cases[] = {
        { "unreadable, repeated and unknown parts", QStringLiteral("7,x,,7,99999"),
            plus(enabledInRegistryOrder, { 7 }) },
        { "stored order wins within each list", QStringLiteral("10,9,7,8"), { 9, 8, 10, 7 } },
        { "nothing stored: the enabled apps", QString(), enabledInRegistryOrder },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.text);
        QSignalSpy changed(&recent, &services::RecentApps::changed);
        recent.load(registry);
        EXPECT_EQ(order(), c.expected);
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(stored(), c.text);
    }
    EXPECT_EQ(recent.at(0), registry->findApp(order().front()));
    EXPECT_EQ(recent.at(2), nullptr);
    EXPECT_EQ(recent.at(-1), nullptr);
}

// Each change moves the app to the front of the list of its state, signals once and saves the
// enabled list first; a change that moves nothing neither signals nor saves.
TEST_F(RecentAppsTest, ChangesMoveToTheFrontSignalAndSave)
{
    auto* a = addApp(1, QStringLiteral("A"));
    auto* b = addApp(2, QStringLiteral("B"));
    auto* c = addApp(3, QStringLiteral("C"));
    QSignalSpy changed(&recent, &services::RecentApps::changed);

    recent.clear();
    EXPECT_EQ(changed.count(), 0);

    recent.add(a);
    recent.add(b);
    recent.add(c);
    EXPECT_EQ(stored(), "3,2,1");
    EXPECT_EQ(changed.count(), 3);

    recent.add(c); // already first
    EXPECT_EQ(changed.count(), 3);
    recent.add(b); // second moves first
    EXPECT_EQ(stored(), "2,3,1");
    EXPECT_EQ(changed.count(), 4);

    EXPECT_TRUE(a->enable());
    recent.on_app_enabled_changed(a);
    EXPECT_EQ(stored(), "1,2,3");
    EXPECT_EQ(order(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(changed.count(), 5);
    recent.on_app_enabled_changed(a); // already first of its list
    EXPECT_EQ(changed.count(), 5);

    EXPECT_TRUE(a->disable());
    recent.on_app_enabled_changed(a);
    EXPECT_EQ(stored(), "1,2,3");
    EXPECT_EQ(order(), (std::vector<int> { 1, 2, 3 }));

    LogKeeper::clear();
    EXPECT_TRUE(recent.remove(b));
    EXPECT_EQ(stored(), "1,3");
    EXPECT_EQ(LogKeeper::count("Remove recent app 2", Log::Debug), 1);
    const int before = changed.count();
    EXPECT_FALSE(recent.remove(b));
    auto* unlisted = addApp(4, QStringLiteral("D"));
    recent.on_app_enabled_changed(unlisted);
    EXPECT_EQ(changed.count(), before);
    EXPECT_EQ(stored(), "1,3");
}

// The registry going away (logout) leaves the lists without its apps but with their ids.
TEST_F(RecentAppsTest, ReleasedAppsAreSkippedButKept)
{
    recent.add(addApp(1, QStringLiteral("A")));
    recent.add(addApp(2, QStringLiteral("B")));
    AppsRegistry::releaseCurrent();
    registry = nullptr;
    EXPECT_TRUE(order().empty());
    EXPECT_EQ(recent.at(0), nullptr);
    EXPECT_EQ(recent.storedText(), "2,1");
}

namespace {

class RecentAppsControllerTest : public RecentAppsTest {
protected:
    void SetUp() override
    {
        RecentAppsTest::SetUp();
        networkMap = std::make_unique<testsupport::FakeNetworkMapController>(
            nullptr, routes, std::make_shared<testsupport::ServiceJournal>());
    }

    std::vector<std::pair<int, bool>> published(const QJsonArray& array) const
    {
        std::vector<std::pair<int, bool>> rows;
        for (const auto& value : array)
            rows.emplace_back(value.toObject().value("id").toInt(), value.toObject().value("enabled").toBool());
        return rows;
    }

    RoutesContext routes;
    std::unique_ptr<testsupport::FakeNetworkMapController> networkMap;
};

} // namespace

// The array follows enable, disable, add and remove, enabled apps first; each element carries
// the app's description.
TEST_F(RecentAppsControllerTest, ArrayFollowsEnableDisableAddAndRemove)
{
    auto* a = addApp(1, QStringLiteral("A"), true, false, QStringLiteral("Shooter"));
    addApp(2, QStringLiteral("B"), false);
    networkMap->analyzed = 31;
    ASSERT_TRUE(storage.routes.smartOptimization2.write(false));
    storage.withDatabase([](QSqlDatabase& db) {
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE apps (id INTEGER, property_name TEXT, property_value TEXT)"));
    });
    RecentAppsController controller(&recent, networkMap.get(), nullptr);
    QSignalSpy changes(&controller, &RecentAppsController::recentAppsChanged);
    // What the application does when an app's enabled state changes.
    for (auto* app : std::as_const(registry->apps)) {
        QObject::connect(app, &App::enabled, [this, app] { recent.on_app_enabled_changed(app); });
        QObject::connect(app, &App::disabled, [this, app] { recent.on_app_enabled_changed(app); });
    }

    controller.addApp(2);
    controller.addApp(1);
    controller.addApp(99); // unknown: nothing
    EXPECT_EQ(published(controller.recentApps()), (std::vector<std::pair<int, bool>> { { 1, false }, { 2, false } }));
    const auto first = controller.recentApps().at(0).toObject();
    EXPECT_EQ(first.value("name").toString(), "A");
    EXPECT_EQ(first.value("category").toString(), "Shooter");
    EXPECT_EQ(first.value("routeSelection").toString(), "auto");
    EXPECT_EQ(first.value("icon").toString(), "image://appicon/1");
    EXPECT_FALSE(first.value("serverUnavailable").toBool());
    EXPECT_EQ(controller.recentApps().at(1).toObject().value("routeSelection").toString(), "");

    // All continents analysed and no smart optimization: enabled at once, no ping.
    EXPECT_TRUE(controller.setAppEnabled(1, true));
    EXPECT_TRUE(a->is_enabled());
    EXPECT_TRUE(networkMap->appPings.empty());
    EXPECT_TRUE(controller.getAppEnabled(1));
    EXPECT_EQ(published(controller.recentApps()), (std::vector<std::pair<int, bool>> { { 1, true }, { 2, false } }));

    // Enabling what is enabled: true, no refresh.
    const int before = changes.count();
    EXPECT_TRUE(controller.setAppEnabled(1, true));
    EXPECT_EQ(changes.count(), before);
    // An app without a route cannot be enabled here.
    EXPECT_FALSE(controller.setAppEnabled(2, true));
    EXPECT_FALSE(controller.setAppEnabled(99, true));

    controller.addApp(2);
    EXPECT_EQ(published(controller.recentApps()), (std::vector<std::pair<int, bool>> { { 1, true }, { 2, false } }));
    EXPECT_TRUE(controller.setAppEnabled(1, false));
    EXPECT_FALSE(a->is_enabled());
    EXPECT_EQ(published(controller.recentApps()), (std::vector<std::pair<int, bool>> { { 1, false }, { 2, false } }));
    EXPECT_EQ(stored(), "1,2");

    // Disabling a disabled app stores "enabled" false for it and refreshes.
    const int beforeDisable = changes.count();
    EXPECT_TRUE(controller.setAppEnabled(2, false));
    EXPECT_EQ(changes.count(), beforeDisable + 1);
    EXPECT_EQ(appRows(storage, 2), (std::vector<std::string> { "enabled=0" }));

    EXPECT_TRUE(controller.removeApp(1));
    EXPECT_FALSE(controller.removeApp(1));
    EXPECT_FALSE(controller.getAppEnabled(1));
    EXPECT_EQ(published(controller.recentApps()), (std::vector<std::pair<int, bool>> { { 2, false } }));
    EXPECT_EQ(published(changes.last().at(0).toJsonArray()), published(controller.recentApps()));
}

// While the network map has not analysed every continent, enabling waits for the map to complete
// (whatever its result, once) and asks for a ping for the app.
TEST_F(RecentAppsControllerTest, EnablingWaitsForTheNetworkMap)
{
    auto* a = addApp(1, QStringLiteral("A"));
    recent.add(a);
    networkMap->analyzed = BREVANO_CONTINENT_EUROPE;
    RecentAppsController controller(&recent, networkMap.get(), nullptr);

    EXPECT_TRUE(controller.setAppEnabled(1, true));
    EXPECT_FALSE(a->is_enabled());
    ASSERT_EQ(networkMap->appPings.size(), 1u);
    EXPECT_EQ(networkMap->appPings[0], std::make_pair(2, a));

    LogKeeper::clear();
    Q_EMIT networkMap->networkMapCompleted(false);
    EXPECT_TRUE(a->is_enabled());
    EXPECT_EQ(LogKeeper::count("Recent app, network map completed: result=0", Log::Info), 1);
    EXPECT_TRUE(a->disable());
    Q_EMIT networkMap->networkMapCompleted(true);
    EXPECT_FALSE(a->is_enabled());

    // Every continent analysed but smart optimization on (the default): waits too.
    networkMap->analyzed = 31;
    EXPECT_TRUE(controller.setAppEnabled(1, true));
    EXPECT_FALSE(a->is_enabled());
    EXPECT_EQ(networkMap->appPings.size(), 2u);

    // A route change refreshes only while the application runs (not in this process).
    QSignalSpy changes(&controller, &RecentAppsController::recentAppsChanged);
    EXPECT_TRUE(a->switch_to_static_fs(101));
    EXPECT_EQ(changes.count(), 0);
}

} // namespace cataloguetest
