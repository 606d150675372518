// The process list's view: view modes and search, the order with optimised programs on top, the
// mirrored totals and its own two counts.
#include "shaper/ShaperFixture.h"

#include "catalogue/App.h"
#include "shaper/TrafficShaperFilterModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

using shapertest::ShaperTest;

class FilterTest : public ShaperTest {
protected:
    void SetUp() override
    {
        ShaperTest::SetUp();
        EXPECT_TRUE(settings().downstreamLimit.write(5000 * 1024 / 8));
        EXPECT_TRUE(settings().upstreamLimit.write(5000 * 1024 / 8));
        engine = make();
        ASSERT_TRUE(engine->reinitialize());
        ASSERT_TRUE(engine->setEnabled(true));
        context.load(engine);
    }
    // Rules named by their labels, then the list and its view; `running` programs have a process.
    void build(const std::vector<std::tuple<QString, ShapingPolicy, bool>>& programs)
    {
        std::uint32_t pid = 10;
        for (const auto& [name, policy, running] : programs) {
            const QString path = QStringLiteral("C:\\Apps\\%1.exe").arg(name);
            processes->products[path] = name;
            if (policy != ShapingPolicy::SecondaryPrio)
                EXPECT_TRUE(engine->setRule(path, { policy, 0, 0 }, {}));
            if (running)
                processes->add(pid++, 1, path);
        }
        list = new TrafficShaperModel(nullptr, processes, 900);
        list->setMonitorInterval(3600 * 1000);
        view = new TrafficShaperFilterModel(list);
        listTester
            = std::make_unique<QAbstractItemModelTester>(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        viewTester
            = std::make_unique<QAbstractItemModelTester>(view, QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->startProcessMonitor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isScanning(); }, testsupport::walkStepBoundMs));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        viewTester.reset();
        listTester.reset();
        delete list;
    }
    QStringList names()
    {
        QStringList shown;
        for (int row = 0; row < view->rowCount(); ++row)
            shown << view->index(row, 0).data(TrafficShaperModel::Name).toString();
        return shown;
    }

    std::shared_ptr<TrafficShaper> engine;
    TrafficShaperModel* list = nullptr;
    TrafficShaperFilterModel* view = nullptr;
    std::unique_ptr<QAbstractItemModelTester> listTester;
    std::unique_ptr<QAbstractItemModelTester> viewTester;
};

TEST_F(FilterTest, ViewModesAndSearch)
{
    build({ { QStringLiteral("Browser"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Torrent"), ShapingPolicy::Block, false },
        { QStringLiteral("Chat"), ShapingPolicy::PrimaryPrio, true } });
    EXPECT_EQ(names(), (QStringList { "Chat", "Browser", "Torrent" }));

    struct Case {
        TrafficShaperModel::ViewMode mode;
        QString search;
        QStringList shown;
    };
    const Case cases[] = {
        { TrafficShaperModel::ModeRunningProcesses, {}, { "Chat", "Browser" } },
        { TrafficShaperModel::ModeMyPriorities, {}, { "Chat", "Torrent" } },
        { TrafficShaperModel::ModeAll, QStringLiteral("R"), { "Browser", "Torrent" } },
        { TrafficShaperModel::ModeMyPriorities, QStringLiteral("rr"), { "Torrent" } },
        { TrafficShaperModel::ModeAll, QStringLiteral("zzz"), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search.toStdString() + " in mode " + std::to_string(c.mode));
        view->setViewMode(c.mode);
        view->setSearch(c.search);
        EXPECT_EQ(names(), c.shown);
    }

    QSignalSpy mode(view, &TrafficShaperFilterModel::viewModeChanged);
    view->setViewMode(TrafficShaperModel::ModeAll);
    view->setViewMode(TrafficShaperModel::ModeAll);
    EXPECT_EQ(mode.count(), 0) << "already ModeAll";
    view->setViewMode(TrafficShaperModel::ModeMyPriorities);
    view->resetViewMode();
    EXPECT_EQ(view->viewMode(), TrafficShaperModel::ModeAll);
    EXPECT_EQ(mode.count(), 2);
}

TEST_F(FilterTest, PolicyOrderThenNamesWithOptimisedProgramsFirstBothWays)
{
    build({ { QStringLiteral("Zeta"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Alpha"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Blocked"), ShapingPolicy::Block, true },
        { QStringLiteral("Limited"), ShapingPolicy::CustomLimit, true },
        { QStringLiteral("Primary"), ShapingPolicy::PrimaryPrio, true },
        { QStringLiteral("Game"), ShapingPolicy::SecondaryPrio, true } });
    EXPECT_EQ(names(), (QStringList { "Primary", "Limited", "Alpha", "Game", "Zeta", "Blocked" }));

    // Game becomes optimised.
    AppDescriptor descriptor;
    descriptor.id = 5;
    App app(descriptor, nullptr, std::nullopt, nullptr);
    EXPECT_TRUE(app.switch_to_static_fs(1));
    EXPECT_TRUE(app.enable());
    auto shapingClass = engine->bindEndpoint(1, EndpointShaper::Udp, 15);
    ASSERT_TRUE(engine->shapeEndpoint(1, EndpointShaper::Udp, shapingClass, false, true, &app));
    QSignalSpy optimized(view, &TrafficShaperFilterModel::numOptimizedChanged);
    list->scheduleProcessesCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isScanning(); }, testsupport::walkStepBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->numOptimized() == 1; }, testsupport::walkStepBoundMs));
    view->invalidate();
    EXPECT_EQ(names(), (QStringList { "Game", "Primary", "Limited", "Alpha", "Zeta", "Blocked" }));
    view->setSortAscending(false);
    EXPECT_EQ(names(), (QStringList { "Game", "Blocked", "Zeta", "Alpha", "Limited", "Primary" }));
    QSignalSpy ascending(view, &TrafficShaperFilterModel::sortAscendingChanged);
    view->setSortAscending(false);
    EXPECT_EQ(ascending.count(), 1) << "emitted on every call";

    // The optimised count covers visible rows only.
    view->setSearch(QStringLiteral("Zeta"));
    EXPECT_EQ(view->numOptimized(), 0);
}

TEST_F(FilterTest, OrderByNameOrSpeedBreaksTiesByName)
{
    build({ { QStringLiteral("Beta"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Alpha"), ShapingPolicy::Block, true } });
    view->setSortRole(TrafficShaperModel::Name);
    EXPECT_EQ(names(), (QStringList { "Alpha", "Beta" }));
    view->setSortRole(TrafficShaperModel::DownloadSpeed);
    EXPECT_EQ(names(), (QStringList { "Alpha", "Beta" })) << "equal speeds fall to names";
    view->setSortRole(TrafficShaperModel::NumProcesses);
    EXPECT_EQ(names(), (QStringList { "Alpha", "Beta" }));
}

TEST_F(FilterTest, CountsFollowTheListEvenOutOfView)
{
    build({ { QStringLiteral("Browser"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Chat"), ShapingPolicy::SecondaryPrio, true } });
    EXPECT_FALSE(view->customRulesEnabled());
    QSignalSpy custom(view, &TrafficShaperFilterModel::customRulesEnabledChanged);
    QSignalSpy blocked(view, &TrafficShaperFilterModel::numBlockedRulesChanged);
    view->setSearch(QStringLiteral("Browser"));
    const int chat = [&] {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->index(row).data(TrafficShaperModel::Name) == QStringLiteral("Chat"))
                return row;
        return -1;
    }();
    ASSERT_TRUE(view->setRule(list->index(chat), ShapingPolicy::Block, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->customRulesEnabled(); }, testsupport::walkStepBoundMs));
    EXPECT_EQ(custom.count(), 1);
    EXPECT_EQ(blocked.count(), 1);
    EXPECT_EQ(view->numBlockedRules(), 1);
    EXPECT_FALSE(view->setRule(view->mapToSource(QModelIndex()), ShapingPolicy::Block, 0, 0));

    view->resetRules();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->customRulesEnabled(); }, testsupport::walkStepBoundMs));
    EXPECT_EQ(view->numBlockedRules(), 0);
}

// The page hands the view's rows over as rows of the list: a rule set from a filtered, sorted row
// reaches that row's program and no other.
TEST_F(FilterTest, ARuleFromAShownRowReachesItsProgram)
{
    build({ { QStringLiteral("Alpha"), ShapingPolicy::SecondaryPrio, true },
        { QStringLiteral("Beta"), ShapingPolicy::SecondaryPrio, false },
        { QStringLiteral("Chat"), ShapingPolicy::PrimaryPrio, true },
        { QStringLiteral("Docs"), ShapingPolicy::SecondaryPrio, true } });
    view->setViewMode(TrafficShaperModel::ModeRunningProcesses);
    view->setSortRole(TrafficShaperModel::Policy);
    view->setSearch(QStringLiteral("a"));
    ASSERT_EQ(names(), (QStringList { "Chat", "Alpha" }));
    // A shown row that is not the same row of the list (in one of the two orders at least).
    QModelIndex shown;
    for (const bool ascending : { true, false }) {
        view->setSortAscending(ascending);
        for (int row = 0; row < view->rowCount() && !shown.isValid(); ++row)
            if (view->mapToSource(view->index(row, 0)).row() != row)
                shown = view->index(row, 0);
        if (shown.isValid())
            break;
    }
    ASSERT_TRUE(shown.isValid());
    const QString name = shown.data(TrafficShaperModel::Name).toString();
    const auto path = [](const QString& program) { return QStringLiteral("C:\\Apps\\%1.exe").arg(program); };

    ASSERT_TRUE(view->setRule(view->mapToSource(shown), ShapingPolicy::CustomLimit, 2000, 1000));
    const auto stored = engine->getRule(path(name));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rule, (ShapingRule { ShapingPolicy::CustomLimit, 2000, 1000 }));
    const QString other = name == QStringLiteral("Chat") ? QStringLiteral("Alpha") : QStringLiteral("Chat");
    EXPECT_EQ(engine->getRule(path(other)).has_value(), other == QStringLiteral("Chat"))
        << "the other row kept its rule";
    EXPECT_EQ(engine->getRules().size(), name == QStringLiteral("Chat") ? 1 : 2);
    const int row = names().indexOf(name);
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->index(row, 0).data(TrafficShaperModel::Policy).toInt(), int(ShapingPolicy::CustomLimit));
    EXPECT_EQ(view->index(row, 0).data(TrafficShaperModel::DownloadLimit).toULongLong(), 2000u);

    // Without an engine a reset is refused and says so.
    const auto rules = engine->getRules().size();
    context.shaper = nullptr;
    EXPECT_FALSE(view->resetRules());
    EXPECT_EQ(engine->getRules().size(), rules);
}

} // namespace
