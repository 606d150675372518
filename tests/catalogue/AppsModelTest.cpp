// The application-wide apps model: loading, reading, the enabled state kept with the apps' own
// signals, writes from QML, and the installed state after a discovery.
#include "AppsFixture.h"

#include "catalogue/AppsModel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>

namespace cataloguetest {
namespace {

class AppsModelTest : public AppsTest {
protected:
    void SetUp() override
    {
        AppsTest::SetUp();
        tester
            = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The app's enabled and disabled signals reach the model as the application connects them.
    void follow(App* app)
    {
        QObject::connect(app, &App::enabled, &model, [this, app] { model.updateAppEnabled(app); });
        QObject::connect(app, &App::disabled, &model, [this, app] { model.updateAppEnabled(app); });
    }

    int rowOf(int id)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(AppsModel::Id).toInt() == id)
                return row;
        return -1;
    }

    QVariant value(int id, int role) { return model.index(rowOf(id), 0).data(role); }

    AppsModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AppsModelTest, BeforeTheFirstLoadNothingIsThere)
{
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.roleNames().isEmpty());
    EXPECT_FALSE(model.data(model.index(0, 0), AppsModel::Id).isValid());
    EXPECT_FALSE(model.hasEnabledApps());
}

TEST_F(AppsModelTest, LoadingGivesOneRowPerAppWithEveryRole)
{
    addApp(34, QStringLiteral("Battle Arena 2"), true, true, QStringLiteral("MOBA"), QStringLiteral("moba,team"));
    addApp(35, QStringLiteral("Zeta Racer"), true, true);
    addApp(36, QStringLiteral("Quiet Farm"), false, false);
    QSignalSpy flag(&model, &AppsModel::hasEnabledAppsChanged);

    model.loadApps(registry);

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    ASSERT_EQ(flag.count(), 1);
    EXPECT_TRUE(flag.at(0).at(0).toBool());
    EXPECT_TRUE(model.hasEnabledApps());
    const auto names = model.roleNames();
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.value(257), "id");
    EXPECT_EQ(names.value(262), "createdAt");
    EXPECT_EQ(names.value(265), "gamePing");
    EXPECT_EQ(names.value(266), "goesDirectly");

    EXPECT_EQ(value(34, AppsModel::Id), QVariant(34));
    EXPECT_EQ(value(34, AppsModel::Name).toString(), "Battle Arena 2");
    EXPECT_EQ(value(34, AppsModel::Category).toString(), "MOBA");
    EXPECT_EQ(value(34, AppsModel::Tags).toString(), "moba,team");
    EXPECT_EQ(value(34, AppsModel::Icon).toString(), "image://appicon/34");
    EXPECT_EQ(value(34, AppsModel::CreatedAt).toLongLong(), 1700000034);
    EXPECT_FALSE(value(34, AppsModel::Installed).toBool());
    EXPECT_TRUE(value(34, AppsModel::Enabled).toBool());
    EXPECT_FALSE(value(36, AppsModel::Enabled).toBool());
    EXPECT_FALSE(value(34, AppsModel::GamePing).toBool());
    EXPECT_FALSE(value(34, AppsModel::GoesDirectly).toBool());
    // A role number without a name reads as nothing.
    EXPECT_FALSE(value(34, 300).isValid());
}

TEST_F(AppsModelTest, DisablingTheLastEnabledAppChangesItsRowThenTheFlag)
{
    App* app = addApp(34, QStringLiteral("Game"), true, true);
    addApp(35, QStringLiteral("Other"));
    follow(app);
    model.loadApps(registry);
    QSignalSpy changes(&model, &AppsModel::dataChanged);
    QSignalSpy flag(&model, &AppsModel::hasEnabledAppsChanged);

    EXPECT_TRUE(app->disable());

    ASSERT_EQ(changes.count(), 1);
    const int row = rowOf(34);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), row);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), row);
    EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), QList<int> { AppsModel::Enabled });
    EXPECT_FALSE(value(34, AppsModel::Enabled).toBool());
    ASSERT_EQ(flag.count(), 1);
    EXPECT_FALSE(flag.at(0).at(0).toBool());
    EXPECT_FALSE(model.hasEnabledApps());
}

// The capture says when a game's flows go directly and when none does any more: its row changes
// once each way, and an app without a row changes nothing.
TEST_F(AppsModelTest, AGameThatGoesDirectlyChangesItsRowOnceEachWay)
{
    addApp(34, QStringLiteral("Game"), true, true);
    addApp(35, QStringLiteral("Other"));
    model.loadApps(registry);
    QSignalSpy changes(&model, &AppsModel::dataChanged);

    for (const bool goesDirectly : { true, true, false, false }) {
        model.setGoesDirectly(34, goesDirectly);
        EXPECT_EQ(model.goesDirectly(34), goesDirectly);
        EXPECT_EQ(value(34, AppsModel::GoesDirectly).toBool(), goesDirectly);
    }
    model.setGoesDirectly(99, true);
    EXPECT_FALSE(model.goesDirectly(99));
    EXPECT_FALSE(model.goesDirectly(35));

    ASSERT_EQ(changes.count(), 2);
    for (const auto& change : changes) {
        EXPECT_EQ(change.at(0).toModelIndex().row(), rowOf(34));
        EXPECT_EQ(change.at(2).value<QList<int>>(), QList<int> { AppsModel::GoesDirectly });
    }
}

TEST_F(AppsModelTest, AnAppWithoutARowStillCountsAsEnabled)
{
    addApp(35, QStringLiteral("Listed"));
    model.loadApps(registry);
    App* stranger = addApp(99, QStringLiteral("Not loaded"));
    follow(stranger);
    QSignalSpy changes(&model, &AppsModel::dataChanged);
    QSignalSpy flag(&model, &AppsModel::hasEnabledAppsChanged);

    EXPECT_TRUE(stranger->enable());

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(flag.count(), 1);
    EXPECT_TRUE(model.hasEnabledApps());
    EXPECT_TRUE(stranger->disable());
    EXPECT_FALSE(model.hasEnabledApps());
}

TEST_F(AppsModelTest, OnlyEnabledIsWritableAndOnlyInsideTheRows)
{
    App* app = addApp(34, QStringLiteral("Game"));
    follow(app);
    model.loadApps(registry);
    const QModelIndex row = model.index(0, 0);
    struct Case {
        const char* name;
        QModelIndex index;
        QVariant value;
        int role;
    };
    const Case refused[] = {
        { "name role", row, QVariant(true), AppsModel::Name },
        { "no conversion to bool", row, QVariant(QVariantMap { { "a", 1 } }), AppsModel::Enabled },
        { "row past the end", model.index(0, 0).siblingAtRow(1), QVariant(true), AppsModel::Enabled },
    };
    QSignalSpy changes(&model, &AppsModel::dataChanged);
    for (const auto& c : refused) {
        EXPECT_FALSE(model.setData(c.index, c.value, c.role)) << c.name;
        EXPECT_FALSE(app->is_enabled()) << c.name;
    }
    EXPECT_EQ(changes.count(), 0);

    // Through the app: the row follows its enabled signal.
    EXPECT_TRUE(model.setData(row, true, AppsModel::Enabled));
    EXPECT_TRUE(app->is_enabled());
    EXPECT_TRUE(value(34, AppsModel::Enabled).toBool());
    EXPECT_EQ(changes.count(), 1);

    // Without a registry nothing can be asked.
    AppsRegistry::setCurrent(nullptr);
    EXPECT_FALSE(model.setData(row, false, AppsModel::Enabled));
    EXPECT_TRUE(app->is_enabled());
    AppsRegistry::setCurrent(registry);
}

TEST_F(AppsModelTest, AnAppThatRefusesKeepsItsRow)
{
    App* app = addApp(34, QStringLiteral("No route"), false);
    follow(app);
    model.loadApps(registry);
    QSignalSpy changes(&model, &AppsModel::dataChanged);

    EXPECT_FALSE(model.setData(model.index(0, 0), true, AppsModel::Enabled));

    EXPECT_FALSE(app->is_enabled());
    EXPECT_FALSE(value(34, AppsModel::Enabled).toBool());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(AppsModelTest, ADiscoveryChangesTheInstalledRowsWithOneSignal)
{
    for (int id = 30; id < 36; ++id)
        addApp(id, QStringLiteral("Game %1").arg(id));
    model.loadApps(registry);
    // Whatever order the registry gave, rows 2 and 5 change.
    const int second = model.index(2, 0).data(AppsModel::Id).toInt();
    const int fifth = model.index(5, 0).data(AppsModel::Id).toInt();
    registry->findApp(second)->m_discovered
        = scanner_helper::DiscoveredApp { second, "game", 1, "steam://rungameid/1" };
    registry->findApp(fifth)->m_discovered = scanner_helper::DiscoveredApp { fifth, "game", 0, "file:///game" };
    QSignalSpy changes(&model, &AppsModel::dataChanged);

    model.updateInstalled();

    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 5);
    EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), (QList<int> { AppsModel::Installed, AppsModel::Enabled }));
    EXPECT_TRUE(model.index(2, 0).data(AppsModel::Installed).toBool());
    EXPECT_TRUE(model.index(5, 0).data(AppsModel::Installed).toBool());
    EXPECT_FALSE(model.index(3, 0).data(AppsModel::Installed).toBool());

    // Nothing changed since: no signal.
    model.updateInstalled();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppsModelTest, ASecondLoginStartsAfresh)
{
    addApp(34, QStringLiteral("First login's game"), true, true);
    model.loadApps(registry);
    ASSERT_TRUE(model.hasEnabledApps());
    QSignalSpy flag(&model, &AppsModel::hasEnabledAppsChanged);

    AppsRegistry::releaseCurrent();
    registry = new AppsRegistry(nullptr);
    AppsRegistry::setCurrent(registry);
    App* second = addApp(40, QStringLiteral("Second login's game"));
    follow(second);
    model.loadApps(registry);

    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data(AppsModel::Id).toInt(), 40);
    // The first login's enabled app is gone, and so is its place in the enabled set.
    ASSERT_EQ(flag.count(), 1);
    EXPECT_FALSE(model.hasEnabledApps());
    EXPECT_TRUE(second->enable());
    EXPECT_TRUE(second->disable());
    EXPECT_FALSE(model.hasEnabledApps());
}

} // namespace
} // namespace cataloguetest
