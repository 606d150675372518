// The model of discovered installed games: values read from the apps, destroyed apps and apps
// without discovery information.
#include "AppsFixture.h"

#include "catalogue/DiscoveredAppsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;

class DiscoveredAppsModelTest : public AppsTest {
protected:
    DiscoveredAppsModel model;
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(DiscoveredAppsModelTest, BeforeAnyDiscoveryItIsEmptyWithItsRoles)
{
    EXPECT_EQ(model.rowCount(), 0);
    const auto names = model.roleNames();
    EXPECT_EQ(names.size(), 6);
    EXPECT_EQ(names.value(257), "id");
    EXPECT_EQ(names.value(260), "provider");
    EXPECT_EQ(names.value(262), "ping");
}

TEST_F(DiscoveredAppsModelTest, RowsReadTheirApps)
{
    App* steam = addApp(34, QStringLiteral("Steam Game"));
    steam->m_discovered = scanner_helper::DiscoveredApp { 34, "Steam Game", scanner_helper::SteamProvider,
        "steam://rungameid/570", std::nullopt, "570" };
    App* plain = addApp(35, QStringLiteral("Plain Game"));
    plain->m_discovered = scanner_helper::DiscoveredApp { 35, "Plain Game", scanner_helper::GenericProvider };
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setApps({ steam, plain });

    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data(DiscoveredAppsModel::Id).toInt(), 34);
    EXPECT_EQ(first.data(DiscoveredAppsModel::Name).toString(), "Steam Game");
    EXPECT_EQ(first.data(DiscoveredAppsModel::Provider).toUInt(), 1u);
    EXPECT_EQ(first.data(DiscoveredAppsModel::Uri).toString(), "steam://rungameid/570");
    EXPECT_EQ(first.data(DiscoveredAppsModel::Ping).toInt(), 0);
    EXPECT_EQ(first.data(DiscoveredAppsModel::Icon).toString(), "image://cache/");
    EXPECT_EQ(model.index(1, 0).data(DiscoveredAppsModel::Uri).toString(), "");

    model.setApps({});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DiscoveredAppsModelTest, DestroyedAppsAndAppsWithoutDiscoveryGiveNothing)
{
    App* gone = addApp(34, QStringLiteral("Gone"));
    gone->m_discovered = scanner_helper::DiscoveredApp { 34 };
    App* unknown = addApp(35, QStringLiteral("Never found"));
    App* kept = addApp(36, QStringLiteral("Kept"));
    kept->m_discovered = scanner_helper::DiscoveredApp { 36 };
    model.setApps({ gone, unknown, kept });
    registry->apps.remove(34);
    delete gone;

    EXPECT_EQ(model.rowCount(), 3);
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(model.index(0, 0).data(DiscoveredAppsModel::Id).isValid());
        EXPECT_FALSE(model.index(1, 0).data(DiscoveredAppsModel::Name).isValid());
    }
    std::vector<int> visited;
    model.forEachApp([&](const QPointer<App>& app) { visited.push_back(app->m_id); });
    EXPECT_EQ(visited, (std::vector<int> { 35, 36 }));
    EXPECT_EQ(LogKeeper::count("[DiscoveredAppsModel] Discovered app is null pointer", 1), 3);
    EXPECT_EQ(LogKeeper::count("[DiscoveredAppsModel] Discovered app has no discovery info", 1), 2);
}

} // namespace
} // namespace cataloguetest
