// The controller the pages use: limits from a speed test, a bandwidth or by hand, the switches,
// what is read again for a new engine, the Dr.Web conflict and the new-feature badge.
#include "shaper/ShaperFixture.h"

#include "shaper/TrafficShaperController.h"
#include "shaper/TrafficShaperModel.h"

#include <QDateTime>
#include <QSignalSpy>

#include <cmath>

namespace {

using shapertest::ShaperTest;
using testsupport::LogKeeper;

class ControllerTest : public ShaperTest {
protected:
    std::shared_ptr<TrafficShaper> load()
    {
        auto engine = make();
        EXPECT_TRUE(engine->reinitialize());
        context.load(engine);
        return engine;
    }
    std::unique_ptr<TrafficShaperController> makeController()
    {
        return std::make_unique<TrafficShaperController>(new TrafficShaperModel(nullptr, processes, 900), nullptr);
    }
};

TEST_F(ControllerTest, LimitsFromASpeedTestOrABandwidth)
{
    auto engine = load();
    auto controller = makeController();
    const auto before = static_cast<quint64>(QDateTime::currentSecsSinceEpoch());
    ASSERT_TRUE(controller->setLimitsFromSpeedtest(100, 20));
    EXPECT_EQ(controller->downloadBandwidth(), 100000u);
    EXPECT_EQ(controller->uploadBandwidth(), 20000u);
    EXPECT_EQ(controller->downloadLimit(), 85000u);
    EXPECT_EQ(controller->uploadLimit(), 17000u);
    EXPECT_EQ(engine->downloadLimit(), 85000u);
    EXPECT_EQ(engine->uploadLimit(), 17000u);
    EXPECT_TRUE(controller->limitsFromSpeedtest());
    EXPECT_GE(controller->limitsSetTimestamp(), before);
    EXPECT_LE(controller->limitsSetTimestamp(), static_cast<quint64>(QDateTime::currentSecsSinceEpoch()));
    EXPECT_EQ(settings().dlBandwidth.read().toULongLong(), 100000u);
    EXPECT_EQ(settings().limitsTstamp.read().toULongLong(), controller->limitsSetTimestamp());

    struct Case {
        quint64 download;
        quint64 upload;
        quint64 downloadLimit;
        quint64 uploadLimit;
    };
    // At least 1000 kbps, never more than the line, and never less for a faster line.
    const Case cases[] = { { 1100, 500, 1000, 500 }, { 1200, 2000, 1020, 1700 }, { 1176, 1177, 1000, 1000 },
        { 1000, 999, 1000, 999 }, { 1180, 1181, 1003, 1003 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.download);
        ASSERT_TRUE(controller->setLimitsFromBandwidth(c.download, c.upload));
        EXPECT_EQ(controller->downloadLimit(), c.downloadLimit);
        EXPECT_EQ(controller->uploadLimit(), c.uploadLimit);
        EXPECT_EQ(controller->downloadBandwidth(), c.download);
        EXPECT_FALSE(controller->limitsFromSpeedtest());
    }

    ASSERT_TRUE(controller->setLimitsManually(3000, 1000));
    EXPECT_EQ(controller->downloadBandwidth(), 0u);
    EXPECT_EQ(controller->uploadBandwidth(), 0u);
    EXPECT_EQ(controller->downloadLimit(), 3000u);
    EXPECT_EQ(engine->uploadLimit(), 1000u);
}

// The store refuses the second write of a pair: the first one goes back, so both pairs stay as
// they were stored, in the engine and on the page.
TEST_F(ControllerTest, ARefusedLimitLeavesBothPairsAsStored)
{
    auto engine = load();
    auto controller = makeController();
    ASSERT_TRUE(controller->setLimitsFromBandwidth(2000, 1000));
    const quint64 download = controller->downloadLimit();
    const quint64 upload = controller->uploadLimit();
    for (const char* refused : { "upstream_limit", "ul_bandwidth" }) {
        SCOPED_TRACE(refused);
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(
            SettingsStoreFixture::dir.path(), "traffic_shaper__integer", QString::fromLatin1(refused)));
        EXPECT_FALSE(controller->setLimitsFromSpeedtest(100, 20));
        EXPECT_FALSE(controller->setLimitsManually(5000, 4000));
        EXPECT_EQ(engine->downloadLimit(), download);
        EXPECT_EQ(engine->uploadLimit(), upload);
        EXPECT_EQ(controller->downloadLimit(), download);
        EXPECT_EQ(controller->uploadLimit(), upload);
        EXPECT_EQ(settings().downstreamLimit.read().toULongLong(), download * 1024 / 8);
        EXPECT_EQ(controller->downloadBandwidth(), 2000u);
        EXPECT_EQ(controller->uploadBandwidth(), 1000u);
        EXPECT_EQ(settings().dlBandwidth.read().toULongLong(), 2000u);
        EXPECT_EQ(settings().ulBandwidth.read().toULongLong(), 1000u);
    }
}

TEST_F(ControllerTest, LimitsNeverDropAsTheBandwidthGrows)
{
    quint64 previous = 0;
    for (quint64 kbps = 0; kbps <= 3000; ++kbps) {
        const auto limit = TrafficShaperController::bandwidthToLimit(kbps);
        ASSERT_GE(limit, previous) << kbps;
        ASSERT_LE(limit, kbps) << kbps;
        previous = limit;
    }
}

TEST_F(ControllerTest, BadSpeedTestResultsChangeNothing)
{
    load();
    auto controller = makeController();
    QSignalSpy bandwidth(controller.get(), &TrafficShaperController::downloadBandwidthChanged);
    const std::pair<float, float> results[] = { { 0, 50 }, { 50, -1 }, { -3, 4 }, { std::nanf(""), 5 } };
    for (const auto& [download, upload] : results)
        EXPECT_FALSE(controller->setLimitsFromSpeedtest(download, upload));
    EXPECT_EQ(bandwidth.count(), 0);
    EXPECT_FALSE(settings().dlBandwidth.read().isValid() && settings().dlBandwidth.read().toInt() != 0);
    EXPECT_EQ(controller->limitsSetTimestamp(), 0u);
}

TEST_F(ControllerTest, WithoutAnEngineTheBandwidthIsStoredAndNothingElse)
{
    auto controller = makeController();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(controller->throttleOnSlow());
    QSignalSpy enabled(controller.get(), &TrafficShaperController::enabledChanged);
    controller->setEnabled(true);
    EXPECT_EQ(enabled.count(), 0);
    EXPECT_FALSE(controller->setLimitsFromBandwidth(2000, 1000));
    EXPECT_EQ(controller->downloadBandwidth(), 2000u);
    EXPECT_EQ(settings().dlBandwidth.read().toInt(), 2000);
    EXPECT_EQ(controller->downloadLimit(), 0u);
    EXPECT_EQ(settings().limitsTstamp.read().toInt(), 0);
}

TEST_F(ControllerTest, AnEngineIsSwitchedOffUntilLimitsWereSet)
{
    EXPECT_TRUE(settings().isEnabled.write(true));
    auto engine = load();
    ASSERT_TRUE(engine->isEnabled());
    auto controller = makeController();
    EXPECT_FALSE(engine->isEnabled()) << "no limits were ever set";

    EXPECT_TRUE(settings().isEnabled.write(true));
    EXPECT_TRUE(settings().limitsTstamp.write(1700000000));
    EXPECT_TRUE(settings().limitsFromSpeedtest.write(true));
    EXPECT_TRUE(settings().dlBandwidth.write(40000));
    EXPECT_TRUE(settings().downstreamLimit.write(34000 * 1024 / 8));
    QSignalSpy timestamp(controller.get(), &TrafficShaperController::limitsSetTimestampChanged);
    auto next = load();
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(timestamp.count(), 1);
    EXPECT_EQ(controller->limitsSetTimestamp(), 1700000000u);
    EXPECT_TRUE(controller->limitsFromSpeedtest());
    EXPECT_EQ(controller->downloadBandwidth(), 40000u);
    EXPECT_EQ(controller->downloadLimit(), 34000u);

    // A time past 2038 reads whole.
    EXPECT_TRUE(settings().limitsTstamp.write(Q_UINT64_C(4102444800)));
    load();
    EXPECT_EQ(controller->limitsSetTimestamp(), Q_UINT64_C(4102444800));
}

TEST_F(ControllerTest, TheSwitchReportsTheStateInForce)
{
    EXPECT_TRUE(settings().limitsTstamp.write(1));
    load();
    auto controller = makeController();
    QSignalSpy enabled(controller.get(), &TrafficShaperController::enabledChanged);
    controller->setEnabled(true);
    controller->setEnabled(true);
    context.driver = DivertDriver::WinpkFilter;
    controller->setProperty("enabled", false);
    ASSERT_EQ(enabled.count(), 3);
    EXPECT_TRUE(enabled[0][0].toBool());
    EXPECT_TRUE(enabled[1][0].toBool());
    EXPECT_FALSE(enabled[2][0].toBool()) << "the legacy driver refuses, the switch falls back";

    context.driver = DivertDriver::NetFilter;
    controller->resetEnabled();
    EXPECT_FALSE(controller->enabled());
    QSignalSpy throttle(controller.get(), &TrafficShaperController::throttleOnSlowChanged);
    controller->setThrottleOnSlow(true);
    EXPECT_TRUE(controller->throttleOnSlow());
    controller->resetThrottleOnSlow();
    EXPECT_FALSE(controller->throttleOnSlow());
    EXPECT_EQ(throttle.count(), 2);

    // A mode the store refuses: the signal carries the mode in force, which the switch then shows.
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(
        SettingsStoreFixture::dir.path(), "traffic_shaper__integer", "is_allowed_enable_temporary"));
    controller->setThrottleOnSlow(true);
    ASSERT_EQ(throttle.count(), 3);
    EXPECT_FALSE(throttle[2][0].toBool());
    EXPECT_FALSE(controller->throttleOnSlow());
}

// Switching off goes on when the store refuses it, but only for this run: the page hears that the
// next start turns the shaper on again; a switch-off the store took says nothing of the kind.
TEST_F(ControllerTest, ASwitchOffTheStoreRefusesIsSaidToLastForThisRun)
{
    EXPECT_TRUE(settings().limitsTstamp.write(1));
    load();
    auto controller = makeController();
    QSignalSpy thisRunOnly(controller.get(), &TrafficShaperController::offForThisRunOnly);
    controller->setEnabled(true);
    controller->setEnabled(false);
    EXPECT_EQ(thisRunOnly.count(), 0);

    controller->setEnabled(true);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::refuseSettingWrites(SettingsStoreFixture::dir.path(), "traffic_shaper__integer", "is_enabled"));
    controller->setEnabled(false);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(settings().isEnabled.read().toBool()) << "the next start finds it on";
    EXPECT_EQ(thisRunOnly.count(), 1);
}

TEST_F(ControllerTest, ObservedSpeedsOnlyRaiseTheBandwidth)
{
    EXPECT_TRUE(settings().dlBandwidth.write(5000));
    load();
    auto controller = makeController();
    auto* list = controller->processModel();
    Q_EMIT list->totDownloadSpeedChanged(7000);
    EXPECT_EQ(controller->downloadBandwidth(), 7000u);
    Q_EMIT list->totDownloadSpeedChanged(100);
    EXPECT_EQ(controller->downloadBandwidth(), 7000u);
    EXPECT_EQ(settings().dlBandwidth.read().toInt(), 5000) << "peaks are not stored";
    load();
    EXPECT_EQ(controller->downloadBandwidth(), 5000u);
}

TEST_F(ControllerTest, PingSpikesOfEachNewEngineAreMirrored)
{
    auto engine = load();
    auto controller = makeController();
    QSignalSpy spikes(controller.get(), &TrafficShaperController::hasPingSpikesChanged);
    engine->onPingSpike();
    EXPECT_TRUE(controller->hasPingSpikes());
    auto next = load();
    EXPECT_FALSE(controller->hasPingSpikes());
    next->onPingSpike();
    EXPECT_TRUE(controller->hasPingSpikes());
    EXPECT_EQ(spikes.count(), 3);
}

TEST_F(ControllerTest, DrWebMattersOnlyWithTheNetFilterDriver)
{
    auto controller = makeController();
    context.drWeb = true;
    EXPECT_TRUE(controller->hasDrWebConflict());
    QSignalSpy conflict(controller.get(), &TrafficShaperController::hasDrWebConflictChanged);
    context.changeDriver(DivertDriver::WinpkFilter);
    ASSERT_EQ(conflict.count(), 1);
    EXPECT_FALSE(conflict[0][0].toBool());
    context.changeDriver(std::nullopt);
    EXPECT_FALSE(controller->hasDrWebConflict());
}

TEST_F(ControllerTest, TheNewFeatureBadgeIsDueUntilSeen)
{
    auto controller = makeController();
    EXPECT_TRUE(controller->newFeatureAvailable());
    QSignalSpy badge(controller.get(), &TrafficShaperController::newFeatureAvailableChanged);
    controller->setNewFeatureAvailable(false);
    EXPECT_FALSE(controller->newFeatureAvailable());
    EXPECT_FALSE(makeController()->newFeatureAvailable()) << "kept in the settings";
    controller->resetNewFeatureAvailable();
    EXPECT_EQ(badge.count(), 1) << "already false";
}

TEST_F(ControllerTest, ExceptionsAreListedKeptAndHandedToTheEngine)
{
    auto engine = load();
    auto controller = makeController();
    QSignalSpy changes(controller.get(), &TrafficShaperController::exceptionsChanged);
    EXPECT_TRUE(controller->exceptions().isEmpty());

    const QVariantMap game { { QStringLiteral("name"), QStringLiteral("game.exe") },
        { QStringLiteral("type"), QStringLiteral("Application") },
        { QStringLiteral("path"), QStringLiteral("file:///C:/Games/Game/game.exe") } };
    ASSERT_TRUE(controller->addException(game));
    ASSERT_TRUE(controller->addException({ { QStringLiteral("path"), QStringLiteral("D:\\Tools\\sync.exe") } }));
    EXPECT_EQ(changes.count(), 2);
    const QVariantList listed = controller->exceptions();
    ASSERT_EQ(listed.size(), 2);
    const QVariantMap first = listed[0].toMap();
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QStringLiteral("game.exe"));
    EXPECT_EQ(first.value(QStringLiteral("path")).toString(), QStringLiteral("file:///C:/Games/Game/game.exe"));
    EXPECT_TRUE(first.contains(QStringLiteral("dummy")));
    const QVariantMap second = listed[1].toMap();
    EXPECT_EQ(second.value(QStringLiteral("name")).toString(), QStringLiteral("sync.exe")) << "from the path";
    EXPECT_EQ(second.value(QStringLiteral("type")).toString(), QStringLiteral("Application"));

    // The engine compares the programs as Windows does, whatever the spelling.
    EXPECT_TRUE(engine->isExempt(QStringLiteral("C:\\games\\GAME\\Game.exe")));
    EXPECT_TRUE(engine->isExempt(QStringLiteral("d:\\tools\\sync.exe")));
    EXPECT_FALSE(engine->isExempt(QStringLiteral("C:\\Games\\other.exe")));

    // Refused: the same program again, a path that is no local file.
    EXPECT_FALSE(controller->addException(game));
    EXPECT_FALSE(controller->addException({ { QStringLiteral("path"), QStringLiteral("C:/GAMES/game/GAME.EXE") } }));
    EXPECT_FALSE(
        controller->addException({ { QStringLiteral("path"), QStringLiteral("https://example.test/a.exe") } }));
    EXPECT_FALSE(controller->addException({}));
    EXPECT_EQ(changes.count(), 2);

    // Kept: a new controller and a new engine read them back.
    EXPECT_EQ(makeController()->exceptions(), listed);
    EXPECT_TRUE(make()->isExempt(QStringLiteral("C:\\Games\\Game\\game.exe")));

    // Removed by position or by record; what matches nothing changes nothing.
    EXPECT_FALSE(controller->removeExceptionAt(2));
    EXPECT_FALSE(controller->removeExceptionAt(-1));
    EXPECT_FALSE(
        controller->removeExceptionRecord(QVariantMap { { QStringLiteral("path"), QStringLiteral("C:/x.exe") } }));
    EXPECT_FALSE(controller->removeExceptionRecord(QVariantMap {}));
    EXPECT_EQ(changes.count(), 2);
    ASSERT_TRUE(controller->removeExceptionAt(1));
    ASSERT_TRUE(controller->removeExceptionRecord(first));
    EXPECT_TRUE(controller->exceptions().isEmpty());
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(engine->isExempt(QStringLiteral("C:\\Games\\Game\\game.exe")));
    EXPECT_TRUE(makeController()->exceptions().isEmpty());

    // Clearing takes every one in one change, and is refused when there is none.
    ASSERT_TRUE(controller->addException(game));
    ASSERT_TRUE(controller->addException(second));
    EXPECT_TRUE(controller->clearExceptions());
    EXPECT_EQ(changes.count(), 7);
    EXPECT_FALSE(controller->clearExceptions());
    EXPECT_EQ(changes.count(), 7);
    EXPECT_FALSE(engine->isExempt(QStringLiteral("C:\\Games\\Game\\game.exe")));
    EXPECT_TRUE(makeController()->exceptions().isEmpty());
}

TEST_F(ControllerTest, MalformedStoredExceptionsAreReportedAndKeptUntilChanged)
{
    const QString stored = QStringLiteral("{not a list");
    EXPECT_TRUE(settings().exceptions.write(stored));
    auto controller = makeController();
    EXPECT_TRUE(controller->exceptions().isEmpty());
    EXPECT_EQ(LogKeeper::count("[TrafficShaper] Invalid exceptions data"), 1);
    EXPECT_EQ(settings().exceptions.read().toString(), stored);

    // Entries without a local path are left out, the others read.
    EXPECT_TRUE(
        settings().exceptions.write(QStringLiteral(R"([{"name":"a.exe","path":"file:///C:/a.exe"},{"name":"b"},7])")));
    EXPECT_EQ(makeController()->exceptions().size(), 1);
}

} // namespace
