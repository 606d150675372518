// The QML application controller over an application object with the service fakes: stored
// properties and their resets, the start count (once per start, counted at start-up), the UI language, the banner
// text, the proxy switch with the blur overlay, the mirrored flags, and its QML registration.
#include "support/LifecycleFixture.h"

#include "analytics/RemoteBanners.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"
#include "app/startup/QmlEngine.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/ProcessPicker.h"
#include "catalogue/RecentApps.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppsFilterModel.h"
#include "catalogue/qml/IconImageProvider.h"
#include "catalogue/qml/ProcessIconImageProvider.h"
#include "catalogue/qml/RecentAppsController.h"
#include "catalogue/qml/ShellStatus.h"
#include "catalogue/scanner/ScannerHelper.h"
#include "diagnostics/pingers/Pinger.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>

#include <atomic>
#include <climits>
#include <thread>

namespace lifecycletest {
namespace {

// A stored banner configuration of the expected structure.
const char* validBanners = R"([{"id": 1, "slug": "summer", "available_locales": {}, "default_locale": {},
    "metadata": {}, "primary_button_action": {"type": "link"}}])";

// makeController builds the application over the fakes and then the controller; tests that need to
// change a service in between call makeApp themselves. The fakes are reached through
// factory->latest, the stored settings through storage.
class AppControllerTest : public LifecycleTest {
protected:
    // Runs before a test makes its application or controller, so the blur object the spies listen
    // to is there first.
    void SetUp() override { BlurInterface::instance(); }

    // The application with its fakes, then the controller QML would make.
    void makeController(const std::function<void(DiskStorage&)>& prepare = {})
    {
        // prepare receives the stored settings before the start is counted: the start-count test
        // writes INT_MAX through it and the following start already sees that value.
        makeApp({ "--skip-update" }, prepare);
        controller = std::make_unique<AppController>(nullptr, timing);
    }

    void TearDown() override
    {
        // The controller has to go while the application it works over still exists.
        controller.reset();
        LifecycleTest::TearDown();
    }

    // The blur goes soon after the proxy started or stopped. A start after a frame waits for the
    // frame as long as a walk's step: the fallback, a second away, would start it before a frame
    // drawn slowly on a loaded machine.
    const AppController::Timing timing { .blurHideDelay = 10ms, .frameWait = walkStepBound };
    std::unique_ptr<AppController> controller;
};

// Each stored property: written with its current value it still writes and signals; reset at
// its reset value it neither writes nor signals; reset elsewhere it goes back.
TEST_F(AppControllerTest, StoredPropertiesWriteOnEveryCallAndResetOnlyWhenNeeded)
{
    struct Case {
        const char* property;
        QVariant value;
        QVariant resetValue;
        // Reads the setting itself, so a property that only remembered its value without writing
        // it would be noticed.
        std::function<QVariant()> stored;
    };
    makeController();
    const Case cases[] = {
        { "betaSurveyShown", true, false, [&] { return storage->state.betaSurveyShown.read(); } },
        { "applicationWindowSize", 2, -1, [&] { return storage->general.windowSize.read(); } },
        { "scannerModalShownFlag", true, false, [&] { return storage->state.scannerModalShownFlag.read(); } },
        { "generalOnboardingCreateAccountClicked", true, false,
            [&] { return storage->state.generalOnboardingCreateAccountClicked.read(); } },
        { "generalOnboardingSurvey", QStringLiteral("{\"a\":1}"), QString(),
            [&] { return storage->state.generalOnboardingSurvey.read(); } },
        { "ignoreIpv4Offline", true, false, [&] { return storage->state.ignoreIpv4Offline.read(); } },
    };
    for (const auto& c : cases) {
        // Looked up by name, because the reset and the notify signal are reached through the
        // meta-object. A name that does not exist gives an invalid property, whose reset returns
        // false and fails the first expectation below.
        const QMetaProperty property
            = controller->metaObject()->property(controller->metaObject()->indexOfProperty(c.property));
        QSignalSpy changed(controller.get(), property.notifySignal());

        // At the reset value already: nothing happens.
        EXPECT_TRUE(property.reset(controller.get())) << c.property;
        // This count is the base of the later ones: 0 after the needless reset, 2 after two equal
        // writes, 3 after the reset that changes something.
        EXPECT_EQ(changed.count(), 0) << c.property;

        ASSERT_TRUE(controller->setProperty(c.property, c.value)) << c.property;
        ASSERT_TRUE(controller->setProperty(c.property, c.value)) << c.property;
        EXPECT_EQ(changed.count(), 2) << c.property;
        EXPECT_EQ(changed.at(1).at(0), c.value) << c.property;
        EXPECT_EQ(controller->property(c.property), c.value) << c.property;
        // Compared as text, so the number 2 and a stored "2" count as equal, whichever type the
        // store gives back.
        EXPECT_EQ(c.stored().toString(), c.value.toString()) << c.property;

        EXPECT_TRUE(property.reset(controller.get())) << c.property;
        EXPECT_EQ(changed.count(), 3) << c.property;
        // The window size goes back to -1 and not to 0, so its reset value differs from that of an
        // empty number.
        EXPECT_EQ(controller->property(c.property), c.resetValue) << c.property;
    }

    QSignalSpy state(controller.get(), &AppController::generalOnboardingStateChanged);
    controller->setGeneralOnboardingState(AppController::SurveySent);
    controller->setGeneralOnboardingState(AppController::SurveySent);
    EXPECT_EQ(state.count(), 2);
    EXPECT_EQ(controller->generalOnboardingState(), AppController::SurveySent);
    // The state is stored as its number. SurveySent must stay 2: an enumerator put before it would
    // give settings already written another meaning.
    EXPECT_EQ(storage->state.generalOnboardingState.read().toInt(), 2);
}

// A start is counted once at start-up, whether or not QML ever asks; asking only reads, however
// often and from however many controllers.
TEST_F(AppControllerTest, EachStartCountsOnceAtStartUpUpToTheLargestInteger)
{
    // Plays a program restart: the old controller and application go before the new ones come,
    // while the stored settings carry over, which is what lets the count grow.
    const auto restart = [&](const std::function<void(DiskStorage&)>& prepare = {}) {
        controller.reset();
        closeApp();
        makeController(prepare);
    };
    makeController();
    // Read from the store before the controller is asked, so the 1 comes from the start and not
    // from getStartCount.
    EXPECT_EQ(storage->state.startCount.read().toInt(), 1);
    EXPECT_EQ(controller->getStartCount(), 1);
    EXPECT_EQ(controller->getStartCount(), 1);
    // A second controller within the same start must not count again. It is constructed before the
    // assignment deletes the first, so for a moment both exist.
    controller = std::make_unique<AppController>(nullptr, timing);
    EXPECT_EQ(controller->getStartCount(), 1);
    restart(); // a start where nobody asks
    restart();
    // The first start and two restarts make 3, although nobody asked during the second start.
    EXPECT_EQ(controller->getStartCount(), 3);
    EXPECT_EQ(storage->state.startCount.read().toInt(), 3);
    // One more than INT_MAX does not fit the type, so the count has to stay at the top instead of
    // turning negative; the start that follows this write leaves it unchanged.
    restart([](DiskStorage& store) { EXPECT_TRUE(store.state.startCount.write(INT_MAX)); });
    EXPECT_EQ(controller->getStartCount(), INT_MAX);
    EXPECT_EQ(storage->state.startCount.read().toInt(), INT_MAX);
}

TEST_F(AppControllerTest, TheLanguageChangesOnlyWithACatalogue)
{
    makeController();
    // Nothing is stored yet, so this is the default language.
    ASSERT_EQ(controller->applicationLanguage(), "en_US");
    QSignalSpy changed(controller.get(), &AppController::applicationLanguageChanged);

    // Choosing the language already in force is no change: no signal, and nothing stored either,
    // as the invalid read further down confirms.
    controller->setApplicationLanguage(QStringLiteral("en_US"));
    EXPECT_EQ(changed.count(), 0);

    controller->setApplicationLanguage(QStringLiteral("xx_XX"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(controller->applicationLanguage(), "en_US");
    // An invalid value means the setting was never written, neither by the refused language nor by
    // the earlier choice of the default.
    EXPECT_FALSE(storage->user.language.read().isValid());
    EXPECT_EQ(LogKeeper::count("System translation initialization error for locate: xx_XX", 4), 1);

    controller->setApplicationLanguage(QStringLiteral("pt_BR"));
    // Asserted, since the next line reads the first entry.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "pt_BR");
    EXPECT_EQ(storage->user.language.read().toString(), "pt_BR");
    EXPECT_EQ(controller->applicationLanguage(), "pt_BR");

    // An unsupported stored value reads as the default language.
    EXPECT_TRUE(storage->user.language.write(QStringLiteral("xx_XX")));
    // The value was put straight into the store, past the setter's check, so the getter has to
    // test what it reads as well.
    EXPECT_EQ(controller->applicationLanguage(), "en_US");
}

// A language the store refuses switches nothing: the texts, the layout and the stored language
// stay, and the signal carries the language in force, which the pickers read back.
TEST_F(AppControllerTest, ALanguageTheStoreRefusesSwitchesNothing)
{
    makeController();
    // Texts and layout direction belong to the whole Qt application and not to the controller, so
    // the test names the language it starts from.
    controller->setApplicationLanguage(QStringLiteral("en_US"));
    // Looks the text up anew on each call. Without a translation Qt returns the source text, which
    // is the English wording.
    const auto shown = [] { return QCoreApplication::translate("LoginFormRect", "Forgot password?"); };
    // Set up after the start language is chosen, so only the switch below meets the refusal. The
    // helper's own fatal failures would end just the helper; the macro ends the test with them.
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(dir.path(), "user_text", "language"));
    QSignalSpy changed(controller.get(), &AppController::applicationLanguageChanged);

    // Arabic would show in every way a half-done switch can: in the text, in the layout and in the
    // language reported.
    controller->setApplicationLanguage(QStringLiteral("ar_SA"));
    EXPECT_EQ(controller->applicationLanguage(), "en_US");
    EXPECT_EQ(shown(), "Forgot password?");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // Unlike an unknown language, which gives no signal at all, a refused write signals once, with
    // the old language: a picker that already shows the new choice needs this to go back.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "en_US");
    EXPECT_EQ(LogKeeper::count("Application language not stored, unchanged: ar_SA", 0), 1);
}

// Every text switches with the language at once, English included (its catalogue holds only a
// few texts), and Arabic turns the layout right to left.
TEST_F(AppControllerTest, ALanguageSwitchTranslatesAtOnceAndArabicMirrors)
{
    makeController();
    const auto shown = [] { return QCoreApplication::translate("LoginFormRect", "Forgot password?"); };
    controller->setApplicationLanguage(QStringLiteral("ru_RU"));
    // Only the difference from the source text is tested, so a reworded translation does not break
    // the test.
    EXPECT_NE(shown(), "Forgot password?");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    controller->setApplicationLanguage(QStringLiteral("ar_SA"));
    EXPECT_NE(shown(), "Forgot password?");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    controller->setApplicationLanguage(QStringLiteral("en_US"));
    // If the Arabic texts stayed installed, this look-up would find them wherever the small
    // English catalogue has no entry; the source text shows that they were taken out.
    EXPECT_EQ(shown(), "Forgot password?");
    // Leaving Arabic has to turn the layout back as well, not only exchange the texts.
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(controller->applicationLanguage(), "en_US");
}

TEST_F(AppControllerTest, ALanguageChangeRefetchesRemoteContentAndConnectsOnce)
{
    // The controller is older than the banners and surveys, which come with the sign-in below, so
    // the language change has to find them when it happens.
    makeController();
    app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
    app->account = std::make_shared<Account>();
    app->startAfterLogin(QStringLiteral("session"));
    QSharedPointer<InitialData> data(new InitialData);
    app->startNetworkMap(data);
    auto* banners = factory->latest.remoteBanners.data();
    auto* surveys = factory->latest.remoteSurveys.data();
    ASSERT_TRUE(banners && surveys);
    QSignalSpy bannerChanges(controller.get(), &AppController::remoteBannersJsonChanged);

    // Two real changes one after the other, so that a connection made anew with each of them would
    // add up.
    controller->setApplicationLanguage(QStringLiteral("pt_BR"));
    controller->setApplicationLanguage(QStringLiteral("es_ES"));
    EXPECT_EQ(banners->refetches, 2);
    EXPECT_EQ(surveys->refetches, 2);

    // Each end must reach the controller once: two ends give two signals, where a doubled
    // connection would give four. A failed fetch is reported like a successful one.
    banners->end(true);
    banners->end(false);
    EXPECT_EQ(bannerChanges.count(), 2);
}

TEST_F(AppControllerTest, BannerTextComesLiveThenStoredWhenValidElseEmptyList)
{
    makeController();
    // With neither a service nor a stored text the answer is an empty JSON list and not an empty
    // text, so QML can parse it in every case.
    EXPECT_EQ(controller->remoteBannersJson(), "[]");
    EXPECT_TRUE(storage->state.remoteBanners.write(QStringLiteral("{\"not\": \"a list\"}")));
    // The stored text is valid JSON but an object, so it counts as absent.
    EXPECT_EQ(controller->remoteBannersJson(), "[]");
    EXPECT_TRUE(storage->state.remoteBanners.write(QString::fromUtf8(validBanners)));
    EXPECT_EQ(controller->remoteBannersJson(), QString::fromUtf8(validBanners));

    app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
    app->account = std::make_shared<Account>();
    app->startAfterLogin(QStringLiteral("session"));
    app->startNetworkMap(QSharedPointer<InitialData>(new InitialData));
    // From here the live service exists, but it has no text yet: the stored list has to go on
    // answering until it does.
    auto* banners = factory->latest.remoteBanners.data();
    ASSERT_TRUE(banners);
    EXPECT_EQ(controller->remoteBannersJson(), QString::fromUtf8(validBanners));
    banners->text = QStringLiteral("[{\"live\": true}]");
    // The live text wins over the stored one and is passed on as it is: it lacks the fields
    // validBanners has, so the structure check that guards the stored text is not applied here.
    EXPECT_EQ(controller->remoteBannersJson(), "[{\"live\": true}]");
}

TEST_F(AppControllerTest, BannerConfigurationsAreCheckedForTheirStructure)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The list may be empty, the text may not. Each entry must be an object; an id written as text
    // ("1" for 1) or a button action without a type rejects the whole configuration, so one bad
    // entry is enough.
    const Case cases[] = {
        { "", false },
        { "[]", true },
        { "not json", false },
        { "{}", false },
        { validBanners, true },
        { R"([{"id": "1", "slug": "s", "available_locales": {}, "default_locale": {}, "metadata": {},
            "primary_button_action": {"type": "link"}}])",
            false },
        { R"([{"id": 1, "slug": "s", "available_locales": {}, "default_locale": {}, "metadata": {},
            "primary_button_action": {}}])",
            false },
        { "[1]", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(::RemoteBanners::isValidBannerConfig(c.text), c.valid) << c.text;
}

TEST_F(AppControllerTest, AFailedProxyStartHidesTheBlurAtOnceWithoutASignal)
{
    // Set before the application is made, so the proxy the factory supplies refuses its start.
    factory->configureProxy = [](testsupport::FakeProxy& proxy) { proxy.startResult = false; };
    makeController();
    QSignalSpy running(controller.get(), &AppController::proxyRunningChanged);
    // The blur object is shared by the whole program, hence the spy on the instance and not on
    // something of the controller's.
    QSignalSpy hidden(BlurInterface::instance(), &BlurInterface::hideBlur);

    EXPECT_FALSE(controller->startProxy());

    EXPECT_FALSE(controller->proxyRunning());
    // The switch never turned on, so there is no change to report, not even a short on and off.
    EXPECT_EQ(running.count(), 0);
    // Waited for, since the hide may need a turn of the event loop; more than one hide does no
    // harm.
    EXPECT_TRUE(waitUntil([&] { return hidden.count() >= 1; }));
}

TEST_F(AppControllerTest, TheProxySwitchFollowsTheProxyAndTheBlurGoesLater)
{
    makeController();
    QSignalSpy running(controller.get(), &AppController::proxyRunningChanged);
    QSignalSpy hidden(BlurInterface::instance(), &BlurInterface::hideBlur);

    ASSERT_TRUE(controller->startProxy());
    // The switch follows this signal and not the return value of startProxy, so the start is
    // reported here explicitly.
    Q_EMIT app->proxy_started(DivertDriver::NetFilter);
    // Exactly one signal, however often the start was reported so far: the signal marks the change
    // of the flag, not the report.
    ASSERT_EQ(running.count(), 1);
    EXPECT_TRUE(running.at(0).at(0).toBool());
    EXPECT_TRUE(controller->proxyRunning());
    // The hide comes after blurHideDelay, 10 ms in these tests, and so needs a wait.
    EXPECT_TRUE(waitUntil([&] { return hidden.count() >= 1; }));

    // A second report changes nothing.
    Q_EMIT app->proxy_started(DivertDriver::NetFilter);
    EXPECT_EQ(running.count(), 1);

    controller->stopProxy();
    // stopProxy may return before the proxy has ended, so the flag is waited for. The total is
    // then 2: once on, once off.
    EXPECT_TRUE(waitUntil([&] { return !controller->proxyRunning(); }));
    EXPECT_EQ(running.count(), 2);
}

// A sign-in's proxy starts once the home page's first frame is on the screen, never while it is
// drawn (its start takes the processors the drawing needs); a window that draws nothing (not
// shown) starts it at once.
TEST_F(AppControllerTest, AStartAfterTheFrameWaitsForTheFrameOnTheScreenUnlessTheWindowDrawsNothing)
{
    makeController();
    // Atomic, because the frames may be counted on the render thread while the GUI thread reads
    // the number.
    std::atomic<int> framesShown { 0 };
    // -1 stands for "not started". Otherwise it holds the number of frames shown when the proxy
    // started, so 0 and 1 tell a start before the first frame from one after it.
    int shownAtStart = -1;
    // With the controller as context the lambda runs in the controller's thread, so shownAtStart
    // can be a plain int.
    QObject::connect(
        app.get(), &BrevanoApp::proxy_started, controller.get(), [&] { shownAtStart = framesShown.load(); });

    QQuickWindow hidden;
    // This window is never shown and no frame will ever come. The value is checked right after the
    // call, without an event loop turn, so the start has to happen within it.
    controller->startProxyAfterFrame(&hidden);
    EXPECT_EQ(shownAtStart, 0) << "a window that draws nothing starts the proxy at once";
    controller->stopProxy();
    // The first proxy must be gone before the second half, or the next call would meet a proxy
    // that still exists and prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }));

    shownAtStart = -1;
    QQuickWindow window;
    window.resize(200, 100);
    window.show();
    // Exposed before the frames are counted: what was drawn while the window came up does not
    // enter framesShown, so the 1 expected at the end needs a later frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Counted on whichever thread draws the window.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { ++framesShown; }, Qt::DirectConnection);
    // Called after the counter is connected. Qt runs slots in the order of their connection, so a
    // frame that releases the start is already counted when shownAtStart is taken.
    controller->startProxyAfterFrame(&window);
    EXPECT_EQ(shownAtStart, -1) << "started before the window's frame";
    // A render thread reports the frame's scene taken while it goes on to draw the frame: the
    // queued calls that report brings the GUI thread do not start the proxy.
    std::thread([&window] { Q_EMIT window.afterSynchronizing(); }).join();
    // Delivers only the queued slot calls. No paint event or timer runs here, so a start seen on
    // the next line could come only from the report just sent; the join above makes sure it has
    // been queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(shownAtStart, -1) << "started at the frame's scene, before the frame was on the screen";
    // Now the event loop runs and the window can draw. The fallback timer, frameWait, is set as
    // long as a whole step's bound so that it does not come before the frame.
    ASSERT_TRUE(waitUntil([&] { return shownAtStart >= 0; }));
    // 0 would mean that something other than a shown frame released the start.
    EXPECT_GE(shownAtStart, 1);
}

TEST_F(AppControllerTest, TheBlurAnnouncingTheCloseStaysWhenTheProxyStops)
{
    makeController();
    QSignalSpy hidden(BlurInterface::instance(), &BlurInterface::hideBlur);
    // Has to be set before the stop is reported, since the controller decides by it whether the
    // blur may go.
    app->quitRequested = true;
    Q_EMIT app->proxy_stopped();
    ASSERT_TRUE(testsupport::passTimers(timing.blurHideDelay)); // past a hide that would follow
    EXPECT_EQ(hidden.count(), 0);

    // The same signal without the quit request is the counter-check: it shows that a hide does
    // follow a stop. The total of exactly 1 also rules out a late hide from the first stop.
    app->quitRequested = false;
    Q_EMIT app->proxy_stopped();
    EXPECT_TRUE(waitUntil([&] { return hidden.count() == 1; }));
}

TEST_F(AppControllerTest, LoadedAppsCountCommunityServersAndAskForADiscovery)
{
    makeController();
    QSignalSpy servers(controller.get(), &AppController::numCommunityServersChanged);
    // Set on the model directly and without a signal, so the controller learns the number only
    // when the apps are loaded.
    factory->latest.communityServersModel->servers = 3;
    Q_EMIT app->appsLoaded();
    ASSERT_EQ(servers.count(), 1);
    EXPECT_EQ(servers.at(0).at(0).toInt(), 3);
    Q_EMIT app->appsLoaded();
    // The second loading finds 3 again: no change, no signal.
    EXPECT_EQ(servers.count(), 1);
    EXPECT_EQ(controller->numCommunityServers(), 3);
    // Each loading asks for a discovery; without a signed-in registry it is refused.
    EXPECT_EQ(LogKeeper::count("[AppController] Apps registry is unavailable, cannot discover installed apps", 1), 2);
    // The refused discoveries leave the list of installed apps empty.
    EXPECT_EQ(controller->installedApps()->rowCount(), 0);
}

// Each scanner's result reaches the application's games model as well as the discovered list, so
// the library shows the games as installed as soon as a scanner found them.
TEST_F(AppControllerTest, EachDiscoveryResultMarksTheGamesModelInstalled)
{
    makeController();
    auto* registry = new AppsRegistry(nullptr);
    AppsRegistry::setCurrent(registry);
    // The release sits in a destructor because a failed assertion returns from the test at once;
    // the registry would otherwise stay current for the tests that follow.
    struct Release {
        ~Release() { AppsRegistry::releaseCurrent(); }
    } release;
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 101;
    descriptor.name = QStringLiteral("Found");
    registry->apps.insert(101, new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry));
    // Replaces the search of the machine. The callback is called once per scanner's result, here
    // twice with the same game, so the count below follows results and not newly found games.
    controller->setDiscoveryRun([](const auto& callback) {
        scanner_helper::DiscoveredApp found;
        // The id links the find to the registered app 101; the last expectation depends on it.
        found.id = 101;
        found.type = scanner_helper::SteamProvider;
        found.uri = "steam://rungameid/1";
        callback({ found });
        callback({ found });
    });
    auto* games = factory->latest.appsModel.data();
    ASSERT_TRUE(games);
    // Only the difference counts: updates made before the discovery do not matter.
    const int before = games->installedUpdates;
    QSignalSpy finished(controller.get(), &AppController::gameDiscoveringFinished);
    controller->discoverInstalledApps();
    // wait sees only a signal emitted after it is called, so this also requires that the discovery
    // finishes after discoverInstalledApps has returned.
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(games->installedUpdates - before, 2) << "once per scanner's result";
    // The registry's own app is marked as well, not only the model's view of it.
    EXPECT_TRUE(registry->findApp(101)->is_installed());
}

TEST_F(AppControllerTest, FlagsMirrorTheirServices)
{
    makeController();
    auto* overlay = factory->latest.gameOverlay.data();
    auto* interfaces = factory->latest.networkInterfaces.data();
    auto* apps = factory->latest.appsModel.data();
    ASSERT_TRUE(overlay && interfaces && apps);
    QSignalSpy overlaySignals(controller.get(), &AppController::overlayEnabledChanged);
    QSignalSpy ipv6Signals(controller.get(), &AppController::ipv6OnlineChanged);
    QSignalSpy enabledApps(controller.get(), &AppController::hasEnabledAppsChanged);
    QSignalSpy active(controller.get(), &AppController::activeInterfacesModelChanged);

    // Set twice to the same value: the mirrored flag must signal its change only once, as must the
    // IPv6 flag below.
    overlay->setEnabled(true);
    overlay->setEnabled(true);
    EXPECT_TRUE(controller->overlayEnabled());
    EXPECT_EQ(overlaySignals.count(), 1);

    Q_EMIT interfaces->ipv6OnlineChanged(false);
    Q_EMIT interfaces->ipv6OnlineChanged(false);
    EXPECT_FALSE(controller->ipv6Online());
    EXPECT_EQ(ipv6Signals.count(), 1);
    // IPv6 is down but IPv4 is still up, and one of the two is enough.
    EXPECT_TRUE(controller->hasInternetConnection());

    // The model is changed before its signal goes out, and both carry the same array, so it makes
    // no difference which of them the controller reads.
    interfaces->active = QJsonArray { QStringLiteral("eth0") };
    Q_EMIT interfaces->activeInterfacesModelChanged(interfaces->active);
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(controller->activeInterfacesModel(), interfaces->active);

    apps->setHasEnabledApps(true);
    EXPECT_EQ(enabledApps.count(), 1);
    EXPECT_TRUE(controller->hasEnabledApps());
}

TEST_F(AppControllerTest, MirrorsStartFromTheServicesState)
{
    makeApp();
    // Changed between the application and the controller and without a signal: the right values
    // can come only from the controller reading the services when it is made.
    factory->latest.gameOverlay->enabled = true;
    factory->latest.networkInterfaces->ipv4 = false;
    controller = std::make_unique<AppController>(nullptr, timing);
    EXPECT_TRUE(controller->overlayEnabled());
    EXPECT_FALSE(controller->ipv4Online());
    // Left alone in the fake, so it shows the state a network starts with here: IPv6 up.
    EXPECT_TRUE(controller->ipv6Online());
}

TEST_F(AppControllerTest, TheShellStatusNamesTheApplicationStatus)
{
    makeApp({ "--skip-update" });
    // Works over the application alone; no AppController is made in this test.
    ShellStatus shell;
    QSignalSpy changed(&shell, &ShellStatus::appStatusChanged);
    EXPECT_EQ(shell.appStatus(), "started");
    EXPECT_EQ(shell.liveConnections(), 0);
    app->setStatus(AppStatus::LoadingApps);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the status as text, the same the property returns. A change of spelling
    // would reach any code that compares these names.
    EXPECT_EQ(changed[0][0].toString(), "loading_apps");
    EXPECT_EQ(shell.appStatus(), "loading_apps");
    // The id is not known because no apps are loaded, and the call answers false instead of
    // failing.
    EXPECT_FALSE(shell.useAutomaticRouteIfUnset(34)) << "no apps before sign-in";
}

TEST_F(AppControllerTest, WithoutAnInterfacesModelTheNetworkIsOnline)
{
    // Named before the application is built, since the services are made then.
    factory->missing = { "NetworkInterfacesModel" };
    makeController();
    // What cannot be measured counts as online, so a missing model does not make the program look
    // cut off from the network.
    EXPECT_TRUE(controller->hasInternetConnection());
    EXPECT_TRUE(controller->ipv4Online());
    EXPECT_TRUE(controller->ipv6Online());
    EXPECT_TRUE(controller->activeInterfacesModel().isEmpty());
}

TEST_F(AppControllerTest, QueriesAnswerWithoutASignedInSession)
{
    makeController();
    factory->packetDrivers->nfsdk = true;
    // The driver is looked up on each call: the flag was set after the controller was made, and
    // taking it back below empties the answer.
    EXPECT_EQ(controller->getDivertDriver(), "nfsdk");
    EXPECT_TRUE(controller->isNfsdkAvailable());
    EXPECT_FALSE(controller->isWinpktfAvailable());
    EXPECT_FALSE(controller->isWinDivertRunning());
    EXPECT_FALSE(controller->isDrWebFirewallRunning());
    factory->packetDrivers->nfsdk = false;
    EXPECT_EQ(controller->getDivertDriver(), "");
    EXPECT_FALSE(controller->hasFsAvailable(34));
    // Nothing to compare: the call only has to return when there are no apps to move.
    controller->migrateAppsFromAsiaToOceania();
    // Empty texts, not errors, are what QML gets for content that comes with the sign-in.
    EXPECT_EQ(controller->getEventService(), "");
    EXPECT_EQ(controller->homepageNewsblogJson(), "");
    EXPECT_EQ(controller->remoteNpsSurveysJson(), "");
    EXPECT_FALSE(controller->isStaging());
}

TEST_F(AppControllerTest, QmlFindsTheControllerAndTheGamesView)
{
    makeApp();
    // The flag outlives the test, so a repeat within the same process does not register the types
    // again.
    static bool registered = false;
    if (!registered)
        registerQmlTypes();
    registered = true;
    // Made with new so that it can be deleted before the test ends; the last expectation needs the
    // engine gone.
    auto* engine = new QQmlEngine;
    QQmlComponent component(engine);
    component.setData(R"(
        import QtQuick
        import brevano
        import AppsModel
        import Pinger
        QtObject {
            property QtObject controller: AppController
            property QtObject games: AppsModel { sortRole: AppsModel.Enabled }
            property int udp: Pinger.Udp
        }
    )",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* made = qobject_cast<AppController*>(root->property("controller").value<QObject*>());
    ASSERT_TRUE(made);
    EXPECT_EQ(root->property("udp").toInt(), static_cast<int>(Pinger::Protocol::Udp));
    // The object QML calls by its type name and the one C++ code reaches through instance() must
    // be the same, or the two sides would hold separate state.
    EXPECT_EQ(made, AppController::instance());
    // Under C++ ownership the script engine's garbage collection never deletes the controller,
    // even when no QML object refers to it any more.
    EXPECT_EQ(QQmlEngine::objectOwnership(made), QQmlEngine::CppOwnership);
    auto* games = qobject_cast<AppsFilterModel*>(root->property("games").value<QObject*>());
    ASSERT_TRUE(games);
    EXPECT_EQ(games->sortRole(), AppsModel::Enabled);
    // The QML text sets no source, so the filter model has found the application's games by
    // itself.
    EXPECT_EQ(games->sourceModel(), app->getAppsModel());
    // Objects made by the engine go before the engine.
    root.reset();
    // The controller goes with its engine.
    delete engine;
    EXPECT_EQ(AppController::instance(), nullptr);
}

// The engine of the program serves program icons under "icon" and "processicon" and makes the
// process picker for QML.
TEST_F(AppControllerTest, TheEngineServesProgramIconsAndMakesThePicker)
{
    makeApp();
    // These objects remain the test's own; the engine gets only their addresses and is reset at
    // the end of the test while they still exist.
    IconImageProvider icons;
    ProcessIconImageProvider processIcons;
    QmlNetworkGuard guard;
    QmlEngineParts parts;
    parts.iconProvider = &icons;
    parts.processIconProvider = &processIcons;
    std::unique_ptr<QQmlApplicationEngine> engine(createQmlEngine(app.get(), &guard, parts));
    // A name under which nothing is served gives null, which also shows that the two checks below
    // can fail.
    EXPECT_EQ(engine->imageProvider("appicon"), nullptr);
    auto* processIconWrapper = dynamic_cast<QQuickImageProvider*>(engine->imageProvider("processicon"));
    ASSERT_TRUE(processIconWrapper);
    ASSERT_TRUE(engine->imageProvider("icon"));
    // The program's own process has no icon of its own: the default picture, 64 by 64.
    QSize size;
    // The id begins with the process number, then a slash and a further part. An empty requested
    // size leaves the choice of the size to the provider.
    const QPixmap own = processIconWrapper->requestPixmap(
        QString::number(QCoreApplication::applicationPid()) + "/self", &size, QSize());
    EXPECT_EQ(own.size(), QSize(64, 64));

    QQmlComponent component(engine.get());
    component.setData(R"(
        import QtQuick
        import brevano
        QtObject { property QtObject picker: ProcessPicker }
    )",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* picker = qobject_cast<ProcessPicker*>(root->property("picker").value<QObject*>());
    ASSERT_TRUE(picker);
    // Making the picker must not start watching processes.
    EXPECT_FALSE(picker->isMonitoring());
    root.reset();
    engine.reset();
}

// QML finds the recent-apps controller over the application's recent apps; a listed app's route
// change refreshes the array only while the application runs.
TEST_F(AppControllerTest, RecentAppsControllerRefreshesOnRouteChangesWhileRunning)
{
    makeApp();
    // This flag belongs to this test alone and keeps a repeat in the same process from registering
    // again.
    static bool registeredForRecentApps = false;
    if (!registeredForRecentApps)
        registerQmlTypes();
    registeredForRecentApps = true;
    {
        // The block ends the engine and what QML made in it before the second half builds its own
        // controller.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport brevano\nQtObject { property var bar: RecentAppsController.recentApps }\n", QUrl());
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        EXPECT_TRUE(root->property("bar").toJsonArray().isEmpty());
    }

    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 34;
    descriptor.name = QStringLiteral("Game");
    // Declared before the list and the controller, so it is destroyed after them: they still refer
    // to the game it was given.
    QObject owner;
    auto* game = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, &owner);
    RecentApps recent(nullptr);
    recent.add(game);
    RecentAppsController controller(&recent, nullptr, nullptr);
    QSignalSpy refreshed(&controller, &RecentAppsController::recentAppsChanged);

    app->setStatus(AppStatus::Login);
    // The route does change, as the result shows, but in the login status the array is not
    // refreshed and still gives an empty selection.
    EXPECT_TRUE(game->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_EUROPE));
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_EQ(controller.recentApps().at(0).toObject().value("routeSelection").toString(), "");

    app->setStatus(AppStatus::Running);
    // The same kind of change, now while running: one refresh, and the array reports the selection
    // as "auto".
    EXPECT_TRUE(game->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_ASIA));
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_EQ(controller.recentApps().at(0).toObject().value("routeSelection").toString(), "auto");
    // Each refresh connects anew; the replaced connections no longer refresh.
    EXPECT_TRUE(game->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_EUROPE));
    // 2 and not 3: if the connection from before the first refresh were still there beside the new
    // one, this single change would refresh twice.
    EXPECT_EQ(refreshed.count(), 2);
    app->setStatus(AppStatus::Started);
}

} // namespace
} // namespace lifecycletest
