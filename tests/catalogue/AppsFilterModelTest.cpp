// The games lists' filtering and sorting view: search, category, game-ping filter, the
// installed-and-enabled-first order, the letter index, and re-filtering on source changes.
#include "catalogue/qml/AppsFilterModel.h"
#include "catalogue/AppsModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    const char* category = "";
    const char* tags = "";
    bool installed = false;
    bool enabled = false;
    bool gamePing = false;
    int createdAt = 0;
};

// Rows with the apps model's roles, as the application's model gives them.
class Source : public QStandardItemModel {
public:
    explicit Source(const std::vector<Row>& rows)
    {
        setItemRoleNames({ { AppsModel::Name, "name" }, { AppsModel::Category, "category" },
            { AppsModel::Tags, "tags" }, { AppsModel::Installed, "installed" }, { AppsModel::Enabled, "enabled" },
            { AppsModel::GamePing, "gamePing" }, { AppsModel::CreatedAt, "createdAt" } });
        for (const auto& row : rows)
            add(row);
    }
    void add(const Row& row)
    {
        auto* item = new QStandardItem;
        item->setData(QString::fromUtf8(row.name), AppsModel::Name);
        item->setData(QString::fromUtf8(row.category), AppsModel::Category);
        item->setData(QString::fromUtf8(row.tags), AppsModel::Tags);
        item->setData(row.installed, AppsModel::Installed);
        item->setData(row.enabled, AppsModel::Enabled);
        item->setData(row.gamePing, AppsModel::GamePing);
        item->setData(row.createdAt, AppsModel::CreatedAt);
        appendRow(item);
    }
};

std::vector<std::string> names(const QAbstractItemModel& model)
{
    std::vector<std::string> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.push_back(model.index(row, 0).data(AppsModel::Name).toString().toStdString());
    return result;
}

class AppsFilterModelTest : public testing::Test {
protected:
    void use(const std::vector<Row>& rows)
    {
        source = std::make_unique<Source>(rows);
        proxy = std::make_unique<AppsFilterModel>(source.get(), nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    std::unique_ptr<Source> source;
    std::unique_ptr<AppsFilterModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AppsFilterModelTest, ANewViewShowsEverythingByName)
{
    use({ { "zeta" }, { "Apex" }, { "battle Arena" } });
    EXPECT_EQ(proxy->sortRole(), AppsModel::Name);
    EXPECT_TRUE(proxy->sortAscending());
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Apex", "battle Arena", "zeta" }));
    EXPECT_TRUE(proxy->filterSearchTags());
    EXPECT_FALSE(proxy->gamePingOnly());
}

TEST_F(AppsFilterModelTest, FiltersAcceptAsTheyShould)
{
    const std::vector<Row> rows = {
        { "Battle Arena 2", "Shooter", "", false, false, true },
        { "Lane Wars", "Strategy", "MOBA, team", false, false, false },
        { "Loot Run", "Looter Shooter", "", false, false, true },
        { "Speed Kings", "Racing", "", false, false, false },
    };
    struct Case {
        const char* name;
        QString filter;
        QString category;
        bool searchTags;
        bool gamePingOnly;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { "name ignores case", "ARENA", "", true, false, { "Battle Arena 2" } },
        { "tags searched", "moba", "", true, false, { "Lane Wars" } },
        { "tags not searched", "moba", "", false, false, {} },
        { "category is a part", "", "shoot", true, false, { "Battle Arena 2", "Loot Run" } },
        { "game ping only", "", "", true, true, { "Battle Arena 2", "Loot Run" } },
        { "all three", "loot", "shoot", true, true, { "Loot Run" } },
    };
    use(rows);
    for (const auto& c : cases) {
        proxy->setFilterSearchTags(c.searchTags);
        proxy->setGamePingOnly(c.gamePingOnly);
        proxy->setCategory(c.category);
        proxy->setFilter(c.filter);
        EXPECT_EQ(names(*proxy), c.shown) << c.name;
    }
}

TEST_F(AppsFilterModelTest, InstalledAndEnabledComeFirstAndDescendingReversesAll)
{
    use({
        { "Bravo", "", "", false, false },
        { "Alpha", "", "", false, true },
        { "Delta", "", "", true, false },
        { "Echo", "", "", true, true },
        { "Charlie", "", "", true, true },
        { "Foxtrot", "", "", false, false },
    });
    proxy->setSortRole(AppsModel::Enabled);
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Charlie", "Echo", "Delta", "Alpha", "Bravo", "Foxtrot" }));
    proxy->setSortAscending(false);
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Foxtrot", "Bravo", "Alpha", "Delta", "Echo", "Charlie" }));
}

// Creation times compare as numbers, whatever their number of digits.
TEST_F(AppsFilterModelTest, CreationTimesCompareAsNumbers)
{
    use({ { "old", "", "", false, false, false, 1600000000 }, { "new", "", "", false, false, false, 1700000000 },
        { "short", "", "", false, false, false, 99 } });
    proxy->setSortRole(AppsModel::CreatedAt);
    proxy->setSortAscending(false);
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "new", "old", "short" }));
    proxy->setSortAscending(true);
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "short", "old", "new" }));
}

TEST_F(AppsFilterModelTest, SettersSignalOnEveryCallAndFilterAgain)
{
    use({ { "Apex" }, { "Zeta" } });
    QSignalSpy filterSignals(proxy.get(), &AppsFilterModel::filterChanged);
    QSignalSpy categorySignals(proxy.get(), &AppsFilterModel::categoryChanged);
    QSignalSpy sortSignals(proxy.get(), &AppsFilterModel::sortAscendingChanged);
    QSignalSpy layouts(proxy.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy removals(proxy.get(), &QAbstractItemModel::rowsRemoved);

    proxy->setFilter(QStringLiteral("ze"));
    proxy->setFilter(QStringLiteral("ze"));
    EXPECT_EQ(filterSignals.count(), 2);
    EXPECT_EQ(filterSignals.at(1).at(0).toString(), "ze");
    EXPECT_EQ(removals.count(), 1);
    proxy->setCategory(QString());
    EXPECT_EQ(categorySignals.count(), 1);

    proxy->setSortAscending(true);
    ASSERT_EQ(sortSignals.count(), 1);
    EXPECT_TRUE(sortSignals.at(0).at(0).toBool());
}

TEST_F(AppsFilterModelTest, ResetsGoBackToTheDefaults)
{
    use({ { "Lane Wars", "", "moba" } });
    proxy->setFilter(QStringLiteral("moba"));
    QSignalSpy tagSignals(proxy.get(), &AppsFilterModel::filterSearchTagsChanged);

    proxy->resetFilterSearchTags();
    EXPECT_EQ(tagSignals.count(), 0);

    proxy->setFilterSearchTags(false);
    EXPECT_EQ(proxy->rowCount(), 0);
    proxy->resetFilterSearchTags();
    EXPECT_TRUE(proxy->filterSearchTags());
    EXPECT_EQ(proxy->rowCount(), 1);

    proxy->setGamePingOnly(true);
    EXPECT_EQ(proxy->rowCount(), 0);
    proxy->resetGamePingOnly();
    EXPECT_FALSE(proxy->gamePingOnly());
    EXPECT_EQ(proxy->rowCount(), 1);
}

// The jump bar scrolls the grid to a row of this view: the index points at the first row, in
// the order shown, whose name starts with the letter (either case).
TEST_F(AppsFilterModelTest, TheLetterIndexPointsAtTheViewsOwnRows)
{
    use({ { "zulu" }, { "Zeta", "", "", true }, { "" }, { "Apex" }, { "Bravo", "", "", false, true }, { "Delta" } });
    struct Case {
        const char* name;
        int sortRole;
        bool ascending;
        std::vector<std::string> shown;
        std::vector<std::pair<char, int>> index;
    };
    const Case cases[] = {
        { "by name", AppsModel::Name, true, { "", "Apex", "Bravo", "Delta", "Zeta", "zulu" },
            { { 'A', 1 }, { 'a', 1 }, { 'B', 2 }, { 'D', 3 }, { 'Z', 4 }, { 'z', 4 }, { '#', 0 } } },
        { "by name, descending", AppsModel::Name, false, { "zulu", "Zeta", "Delta", "Bravo", "Apex", "" },
            { { 'Z', 0 }, { 'D', 2 }, { 'B', 3 }, { 'A', 4 } } },
        { "installed, enabled, then name", AppsModel::Enabled, true, { "Zeta", "Bravo", "", "Apex", "Delta", "zulu" },
            { { 'Z', 0 }, { 'B', 1 }, { 'A', 3 }, { 'D', 4 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proxy->setSortRole(c.sortRole);
        proxy->setSortAscending(c.ascending);
        ASSERT_EQ(names(*proxy), c.shown);
        proxy->updateAlphabeticalIndexes();
        for (const auto& [letter, row] : c.index)
            EXPECT_EQ(proxy->getAlphabeticalIndex(QLatin1Char(letter)), row) << letter;
    }

    // Only a new build changes it, and it counts only the rows shown.
    proxy->setFilter(QStringLiteral("zeta"));
    EXPECT_EQ(proxy->getAlphabeticalIndex(QLatin1Char('A')), 3);
    proxy->updateAlphabeticalIndexes();
    EXPECT_EQ(proxy->getAlphabeticalIndex(QLatin1Char('Z')), 0);
    EXPECT_EQ(proxy->getAlphabeticalIndex(QLatin1Char('A')), 0);
}

TEST_F(AppsFilterModelTest, SourceChangesAreFilteredAgain)
{
    use({ { "Apex" } });
    proxy->setFilter(QStringLiteral("arena"));
    EXPECT_EQ(proxy->rowCount(), 0);
    source->add({ "Battle Arena" });
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Battle Arena" }));
    source->removeRow(1);
    EXPECT_EQ(proxy->rowCount(), 0);
    source->clear();
    source->add({ "Arena Two" });
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Arena Two" }));

    // A new source takes the place of the old one; the old one's changes no longer matter.
    Source other({ { "Arena Three" } });
    proxy->setSourceModel(&other);
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Arena Three" }));
    source->add({ "Arena Four" });
    EXPECT_EQ(names(*proxy), (std::vector<std::string> { "Arena Three" }));
    proxy->setSourceModel(source.get());
}

TEST_F(AppsFilterModelTest, WithoutTheApplicationThereIsNoSource)
{
    AppsFilterModel orphan;
    EXPECT_EQ(orphan.sourceModel(), nullptr);
    EXPECT_EQ(orphan.rowCount(), 0);
    orphan.updateAlphabeticalIndexes();
    orphan.loadMockedData();
    EXPECT_EQ(orphan.getAlphabeticalIndex(QLatin1Char('A')), 0);
}

} // namespace
