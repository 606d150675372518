// The process list: roles, entries of stored rules, rule changes through the list, name groups,
// and the process monitor's merges with their process counts, optimised flags and rates.
#include "shaper/ShaperFixture.h"

#include "catalogue/App.h"
#include "shaper/TrafficShaperModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

using shapertest::ShaperTest;

const QString downloader = QStringLiteral("C:\\Tools\\dl.exe");
const QString game = QStringLiteral("C:\\Games\\game.exe");

class ModelTest : public ShaperTest {
protected:
    void SetUp() override
    {
        ShaperTest::SetUp();
        EXPECT_TRUE(settings().downstreamLimit.write(5000 * 1024 / 8));
        EXPECT_TRUE(settings().upstreamLimit.write(5000 * 1024 / 8));
    }
    // The engine the application holds, set up and switched on.
    std::shared_ptr<TrafficShaper> load()
    {
        auto engine = make();
        EXPECT_TRUE(engine->reinitialize());
        EXPECT_TRUE(engine->setEnabled(true));
        context.load(engine);
        return engine;
    }
    std::unique_ptr<TrafficShaperModel> makeModel()
    {
        auto model = std::make_unique<TrafficShaperModel>(nullptr, processes, ownPid, [this] { return nanoseconds; });
        model->setMonitorInterval(3600 * 1000);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return model;
    }
    void scan(TrafficShaperModel& model)
    {
        if (!model.isScanning())
            model.scheduleProcessesCheck();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isScanning(); }, testsupport::walkStepBoundMs));
    }
    int rowOf(const TrafficShaperModel& model, const QString& id)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row).data(TrafficShaperModel::Id).toString() == id)
                return row;
        return -1;
    }
    QVariant value(const TrafficShaperModel& model, const QString& id, int role)
    {
        return model.index(rowOf(model, id)).data(role);
    }

    std::uint32_t ownPid = 900;
    qint64 nanoseconds = 1;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ModelTest, RolesAndValues)
{
    auto engine = load();
    ASSERT_TRUE(engine->setRule(downloader, { ShapingPolicy::Block, 0, 0 }, QStringLiteral("Downloader")));
    auto model = makeModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->roleNames().size(), 14);
    EXPECT_EQ(model->roleNames().value(TrafficShaperModel::NumProcesses), "numProcesses");
    const auto row = model->index(0);
    EXPECT_FALSE(row.data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(row.data(300).isValid());
    EXPECT_EQ(row.data(TrafficShaperModel::Policy).typeId(), QMetaType::Int);
    EXPECT_EQ(row.data(TrafficShaperModel::Policy).toInt(), 3);
    EXPECT_EQ(row.data(TrafficShaperModel::DownloadLimit).typeId(), QMetaType::ULongLong);
    EXPECT_EQ(row.data(TrafficShaperModel::DownloadSpeed).typeId(), QMetaType::ULongLong);
    EXPECT_EQ(row.data(TrafficShaperModel::NumProcesses).typeId(), QMetaType::ULongLong);
    EXPECT_EQ(row.data(Qt::DecorationRole).toString(), QStringLiteral("image://icon/C:\\Tools\\dl.exe"));
    EXPECT_FALSE(model->data(model->index(0).siblingAtRow(1), TrafficShaperModel::Name).isValid());
    EXPECT_EQ(model->numBlockedRules(), 1);
}

TEST_F(ModelTest, StoredRulesAreListedUnderTheirLabelProductOrFileName)
{
    auto engine = load();
    const QString product = QStringLiteral("C:\\Apps\\editor.exe");
    processes->products[product] = QStringLiteral("Editor Pro");
    ASSERT_TRUE(engine->setRule(downloader, { ShapingPolicy::PrimaryPrio, 0, 0 }, QStringLiteral("Downloader")));
    ASSERT_TRUE(engine->setRule(product, { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    ASSERT_TRUE(engine->setRule(game, { ShapingPolicy::CustomLimit, 100, 0 }, {}));
    ASSERT_TRUE(engine->setRule(QStringLiteral("@winapp"), { ShapingPolicy::Block, 0, 0 }, {}));
    auto model = makeModel();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::Name).toString(), QStringLiteral("Downloader"));
    EXPECT_EQ(value(*model, product, TrafficShaperModel::Name).toString(), QStringLiteral("Editor Pro"));
    EXPECT_EQ(value(*model, game, TrafficShaperModel::Name).toString(), QStringLiteral("game.exe"));
    EXPECT_EQ(value(*model, game, TrafficShaperModel::DownloadLimit).toULongLong(), 100u);
    EXPECT_EQ(value(*model, QStringLiteral("@winapp"), TrafficShaperModel::Name).toString(),
        QStringLiteral("Windows Process"));
    EXPECT_EQ(value(*model, QStringLiteral("@winapp"), TrafficShaperModel::ProcessName).toString(),
        QStringLiteral("@winapp"));
    EXPECT_EQ(value(*model, QStringLiteral("@winapp"), Qt::DecorationRole).toString(),
        QStringLiteral("qrc:/qt/qml/brevano/content/assets/images/icons/windows.png"));

    // A new engine with the same rules lists each program once.
    load();
    EXPECT_EQ(model->rowCount(), 4);
    model->stopProcessMonitor();
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(ModelTest, WithoutRulesOrEngineTheListIsEmptyAndRefusesChanges)
{
    auto model = makeModel();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->setRule(model->index(0), ShapingPolicy::Block, 0, 0));
    model->startProcessMonitor();
    EXPECT_FALSE(model->isScanning()) << "no engine, no scan";
    model->stopProcessMonitor();
    load();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ModelTest, PriorityChangesReachTheEngineOrLeaveTheRowAsItWas)
{
    auto engine = load();
    ASSERT_TRUE(engine->setRule(downloader, { ShapingPolicy::PrimaryPrio, 0, 0 }, QStringLiteral("Downloader")));
    ASSERT_TRUE(engine->setRule(game, { ShapingPolicy::PrimaryPrio, 0, 0 }, QStringLiteral("Game")));
    auto model = makeModel();
    const auto first = model->index(rowOf(*model, downloader));
    const auto second = model->index(rowOf(*model, game));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy blocked(model.get(), &TrafficShaperModel::numBlockedRulesChanged);

    EXPECT_TRUE(model->setData(first, 3, TrafficShaperModel::Policy));
    EXPECT_EQ(engine->getRule(downloader)->rule.policy, ShapingPolicy::Block);
    EXPECT_EQ(engine->getRule(downloader)->label, QStringLiteral("Downloader"));
    EXPECT_TRUE(model->setRule(second, ShapingPolicy::Block, 0, 0));
    EXPECT_EQ(engine->getRule(game)->label, QString()) << "the invokable stores no label";
    EXPECT_EQ(blocked.count(), 2);
    EXPECT_EQ(model->numBlockedRules(), 2);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][2].value<QList<int>>(),
        (QList<int> {
            TrafficShaperModel::Policy, TrafficShaperModel::DownloadLimit, TrafficShaperModel::UploadLimit }));

    // The same rule again: true, nothing called, nothing notified.
    changed.clear();
    EXPECT_TRUE(model->setRule(second, ShapingPolicy::Block, 0, 0));
    EXPECT_TRUE(model->setData(first, 3, TrafficShaperModel::Policy));
    EXPECT_EQ(changed.count(), 0);

    struct Refused {
        const char* name;
        QVariant value;
        int role;
    };
    const Refused refused[] = {
        { "a name", QStringLiteral("x"), TrafficShaperModel::Name },
        { "a speed", 5, TrafficShaperModel::DownloadSpeed },
        { "a policy that is no number", QStringLiteral("fast"), TrafficShaperModel::Policy },
        { "an unknown policy", 9, TrafficShaperModel::Policy },
        { "a limit above the global one", 6000, TrafficShaperModel::DownloadLimit },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(model->setData(first, r.value, r.role));
    }
    EXPECT_FALSE(model->setRule(QModelIndex(), ShapingPolicy::PrimaryPrio, 0, 0));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(engine->getRule(downloader)->rule, (ShapingRule { ShapingPolicy::Block, 0, 0 }));

    model->resetRules();
    EXPECT_EQ(model->numBlockedRules(), 0);
    EXPECT_EQ(blocked.count(), 3);
    EXPECT_TRUE(engine->getRules().isEmpty());
    EXPECT_EQ(model->rowCount(), 2) << "entries stay until the next scan";
}

TEST_F(ModelTest, ProgramsOfOneNameShowTheirFileNames)
{
    auto engine = load();
    ASSERT_TRUE(engine->setRule(downloader, { ShapingPolicy::PrimaryPrio, 0, 0 }, QStringLiteral("Tool")));
    auto model = makeModel();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(engine->setRule(game, { ShapingPolicy::PrimaryPrio, 0, 0 }, QStringLiteral("Tool")));
    load();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(value(*model, downloader, TrafficShaperModel::ShowProcessName).toBool());
    EXPECT_TRUE(value(*model, game, TrafficShaperModel::ShowProcessName).toBool());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), rowOf(*model, downloader));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int> { TrafficShaperModel::ShowProcessName });
}

TEST_F(ModelTest, ReducedRatesReachTheirRowOnly)
{
    auto engine = load();
    ASSERT_TRUE(engine->setRule(downloader, { ShapingPolicy::CustomLimit, 2000, 0 }, {}));
    auto model = makeModel();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    Q_EMIT engine->class_rate_reduced(QStringLiteral("C:\\Other.exe"), { ShapingPolicy::CustomLimit, 1, 0 });
    Q_EMIT engine->class_rate_reduced(downloader, { ShapingPolicy::CustomLimit, 2000, 0 });
    EXPECT_EQ(changed.count(), 0);
    Q_EMIT engine->class_rate_reduced(downloader, { ShapingPolicy::CustomLimit, 1000, 0 });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::DownloadLimit).toULongLong(), 1000u);
}

TEST_F(ModelTest, ScansFollowTheRunningProgramsButNeverThisOne)
{
    auto engine = load();
    ASSERT_TRUE(engine->setRule(game, { ShapingPolicy::Block, 0, 0 }, QStringLiteral("Game")));
    for (std::uint32_t pid : { 10u, 11u, 12u })
        processes->add(pid, 1, downloader);
    processes->add(20, 1, QStringLiteral("C:\\Apps\\chat.exe"));
    processes->add(ownPid, 1, QStringLiteral("C:\\Brevano\\brevano.exe"));
    processes->add(901, ownPid, QStringLiteral("C:\\Brevano\\helper.exe"));
    processes->shell = 1;
    processes->add(1, 0, QStringLiteral("C:\\Windows\\explorer.exe"));
    auto model = makeModel();
    model->startProcessMonitor();
    EXPECT_TRUE(model->isScanning()) << "the first scan starts at once";
    scan(*model);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::NumProcesses).toULongLong(), 3u);
    EXPECT_EQ(value(*model, game, TrafficShaperModel::NumProcesses).toULongLong(), 0u);
    EXPECT_EQ(rowOf(*model, QStringLiteral("C:\\Brevano\\brevano.exe")), -1);
    EXPECT_EQ(rowOf(*model, QStringLiteral("C:\\Brevano\\helper.exe")), -1);
    EXPECT_NE(rowOf(*model, QStringLiteral("@winapp")), -1);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    processes->removeProcess(11);
    processes->removeProcess(20);
    processes->add(30, 1, game);
    processes->add(31, 1, game);
    scan(*model);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::NumProcesses).toULongLong(), 2u);
    EXPECT_EQ(rowOf(*model, QStringLiteral("C:\\Apps\\chat.exe")), -1) << "no process and no rule";
    EXPECT_EQ(value(*model, game, TrafficShaperModel::NumProcesses).toULongLong(), 2u);
    EXPECT_EQ(inserted.count(), 0) << "a kept entry takes its program's processes";
    int countNotices = 0;
    for (const auto& notice : changed)
        countNotices += notice[2].value<QList<int>>() == QList<int> { TrafficShaperModel::NumProcesses } ? 1 : 0;
    EXPECT_EQ(countNotices, 3) << "one per ended process, one range for the grown entry";

    // Stopping empties the list down to the stored rules at once.
    model->stopProcessMonitor();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(value(*model, game, TrafficShaperModel::NumProcesses).toULongLong(), 0u);
}

TEST_F(ModelTest, RatesComeFromTheClassCountersOverWholeMilliseconds)
{
    auto engine = load();
    EXPECT_TRUE(engine->setDownloadLimit(5000));
    processes->add(10, 1, downloader);
    auto shapingClass = engine->bindEndpoint(1, EndpointShaper::Tcp, 10);
    ASSERT_TRUE(engine->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    const auto handle = shapingClass->ruleHandle.load();
    auto model = makeModel();
    QSignalSpy totalDown(model.get(), &TrafficShaperModel::totDownloadSpeedChanged);
    model->startProcessMonitor();
    scan(*model);
    flow->stats[handle] = { 1000, 100 };
    scan(*model); // the baseline
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::DownloadSpeed).toULongLong(), 0u);

    flow->stats[handle] = { 126000, 12600 };
    nanoseconds += 1000 * 1000000LL + 999999;
    scan(*model);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::DownloadSpeed).toULongLong(), 1000u);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::UploadSpeed).toULongLong(), 100u);
    EXPECT_EQ(model->totDownloadSpeed(), 1000u);
    EXPECT_EQ(model->totUploadSpeed(), 100u);
    EXPECT_EQ(totalDown.count(), 1);

    // Counters that went back (contexts made anew): no rate this time, the rates shown stay.
    flow->stats[handle] = { 10, 10 };
    nanoseconds += 1000 * 1000000LL;
    scan(*model);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::DownloadSpeed).toULongLong(), 1000u);
    EXPECT_EQ(model->totDownloadSpeed(), 0u);

    // Two merges within a millisecond give no rate and divide by nothing.
    flow->stats[handle] = { 5000, 10 };
    scan(*model);
    EXPECT_EQ(value(*model, downloader, TrafficShaperModel::DownloadSpeed).toULongLong(), 1000u);
}

TEST_F(ModelTest, OptimisedProgramsAreCountedAndForgottenWithTheirClass)
{
    auto engine = load();
    processes->add(10, 1, game);
    AppDescriptor descriptor;
    descriptor.id = 5;
    App app(descriptor, nullptr, std::nullopt, nullptr);
    EXPECT_TRUE(app.switch_to_static_fs(1));
    EXPECT_TRUE(app.enable());
    auto shapingClass = engine->bindEndpoint(1, EndpointShaper::Udp, 10);
    ASSERT_TRUE(engine->shapeEndpoint(1, EndpointShaper::Udp, shapingClass, false, true, &app));
    ASSERT_TRUE(shapingClass->optimized.load());
    auto model = makeModel();
    QSignalSpy optimized(model.get(), &TrafficShaperModel::numOptimizedChanged);
    model->startProcessMonitor();
    scan(*model);
    EXPECT_TRUE(value(*model, game, TrafficShaperModel::Optimized).toBool());
    EXPECT_EQ(model->numOptimized(), 1);

    engine->releaseEndpoint(1, EndpointShaper::Udp);
    scan(*model);
    EXPECT_FALSE(value(*model, game, TrafficShaperModel::Optimized).toBool());
    EXPECT_EQ(model->numOptimized(), 0);
    EXPECT_EQ(optimized.count(), 2);
}

} // namespace
