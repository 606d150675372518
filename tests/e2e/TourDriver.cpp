// The client's start-up exactly as main runs it, which then walks through its screens by itself
// and saves a picture of each: the screenshot tour of scripts/tour. Nothing here is in the
// shipped client; it drives the screens as a person would, through the items' objectNames.
//
//   BREVANO_TOUR_DIR       folder for the pictures (required); one "<NN>-<name>.png" per step
//   BREVANO_DEMO_EMAIL     account to sign in with (default: the local service's demo account)
//   BREVANO_DEMO_PASSWORD
//   BREVANO_TOUR_TIMEOUT   seconds a step may wait for its screen (default 60)
//
// A new screen joins the tour as one more row of `tourSteps`: what to do on entering the step,
// and when the screen is ready to be pictured. The driver quits the client after the last step
// (exit status 0) or at the first step whose screen never came (exit status 3).
#include "ShellSingletons.h"
#include "account/LoginController.h"
#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "app/startup/Startup.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/qml/AppController.h"
#include "sysmon/SysMonController.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSValue>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "TourBanners.h"
#include "TourConsoleLog.h"
#include "TourInterface.h"
#include "TourOverlay.h"
#include "TourPcBoost.h"
#include "TourPingForGames.h"
#include "TourScanner.h"
#include "TourScreens.h"
#include "TourServiceGone.h"
#include "TourShaperDrawer.h"
#include "TourSwitchOff.h"
#include "TourTools.h"
#include "TourUserMessages.h"

namespace {

using namespace tour;

struct TourStep {
    const char* name;
    // Run once on entering the step (may be empty).
    std::function<void(QQuickWindow*)> enter;
    // Polled until it holds; then the window is pictured.
    std::function<bool(QQuickWindow*)> ready;
    // The window to picture instead of the main window (may be empty).
    std::function<QQuickWindow*()> pictured = nullptr;
    // How long its screen may take, where the tour's bound is too short for it (0: the tour's).
    int timeoutMs = 0;
};

// Since the region selection's step asked for a region's ping (invalid until it did).
QElapsedTimer regionPingAsked;

// The first of the host's dialogs was asked for, once the proxy ran again.
bool hostDialogAsked = false;
// The connection's details were asked for from its row.
bool detailsOpened = false;

// A step that shows one of the dialog host's dialogs by its loader's name (naming `appName` where
// the dialog names an application).
TourStep hostDialogStep(const char* name, const char* loaderName, const QString& appName = QString())
{
    return { name, [loaderName, appName](QQuickWindow* w) { tourShowHostDialog(w, loaderName, appName); },
        [loaderName](QQuickWindow* w) { return tourHostDialogShown(w, loaderName); } };
}

// Scrolls the network analyzer page to `contentY`.
void tourScrollAnalyzer(QQuickWindow* window, qreal contentY)
{
    QObject* page = tourFind(window, "diagnosticsPage");
    auto* flickable = page ? page->property("flickable").value<QObject*>() : nullptr;
    if (!flickable || !flickable->setProperty("contentY", contentY))
        tourSay("the network analyzer page could not be scrolled");
}

void tourOpenHome(QQuickWindow* window)
{
    // The satisfaction card of the step before goes, as its cross closes it.
    if (QObject* card = tourFind(window, "popOverCSAT"))
        card->setProperty("openCSAT", false);
    BlurInterface::instance()->postHideBlur();
    // The route picked on the game page before is left unapplied, as "Not now" leaves it, so
    // leaving the page asks nothing.
    shellHolder(window, "resetRouteSettings")->setProperty("resetRouteSettings", false);
    tourOpenPage(window, "views/HomePage/HomePage.qml", "HomePage");
}

// The main screens once more in a language: home, the library, the demo game's page and the
// connections. Step names are the pictures' names, so each language's are written out.
#define TOUR_LANGUAGE_STEPS(language, tag)                                                                             \
    { "home-" tag,                                                                                                     \
        [](QQuickWindow* w) {                                                                                          \
            tourUseLanguage(language);                                                                                 \
            tourOpenHome(w);                                                                                           \
        },                                                                                                             \
        [](QQuickWindow* w) {                                                                                          \
            QObject* pages = tourFind(w, "pagesLoader");                                                               \
            return tourLanguageIs(language) && tourShown(w, "homePage") && pages && pages->property("x").toReal() == 0 \
                && tourBannerPictureShown(w, language);                                                                \
        } },                                                                                                           \
        { "library-" tag, tourOpenLibrary, tourLibraryShown },                                                         \
        { "game-page-" tag, tourShowGamePage, tourGamePageShown },                                                     \
    {                                                                                                                  \
        "connections-" tag, tourOpenConnectionPage,                                                                    \
            [](QQuickWindow* w) { return tourPageShown(w, "connectionPageItem"); }                                     \
    }

std::vector<TourStep> tourSteps()
{
    return {
        // A first start: the onboarding before the login view; its survey page with one answer.
        { "onboarding", nullptr,
            [](QQuickWindow* w) { return tourShown(w, "modalGeneralOnboarding") && tourShown(w, "firstPageRoot"); } },
        // Its headline in Russian and Chinese, which run longer or need another face.
        { "onboarding-ru", [](QQuickWindow*) { tourUseLanguage("ru_RU"); },
            [](QQuickWindow* w) { return tourLanguageIs("ru_RU") && tourShown(w, "firstPageRoot"); } },
        { "onboarding-zh", [](QQuickWindow*) { tourUseLanguage("zh_CN"); },
            [](QQuickWindow* w) { return tourLanguageIs("zh_CN") && tourShown(w, "firstPageRoot"); } },
        { "onboarding-survey",
            [](QQuickWindow* w) {
                tourUseLanguage("en_US");
                // As the third page bar does (the bars are a repeater's, out of the object tree's reach).
                if (QObject* pages = tourFind(w, "onboardingStackLayout"))
                    pages->setProperty("currentIndex", 2);
                if (QObject* answer = tourFind(w, "highPingButton"))
                    answer->setProperty("checked", true);
            },
            [](QQuickWindow* w) { return tourShown(w, "thirdPageRoot") && tourShown(w, "createAccountButton"); } },
        { "login-view",
            [](QQuickWindow* w) {
                if (!tourClick(w, "nextPageButton"))
                    tourSay("no onboarding button to press");
            },
            [](QQuickWindow* w) { return tourShown(w, "loginScreen") && tourShown(w, "signInView"); } },
        // The login view in Russian, Chinese and Arabic (right to left), then in English again.
        { "login-view-ru", [](QQuickWindow*) { tourUseLanguage("ru_RU"); },
            [](QQuickWindow* w) { return tourLanguageIs("ru_RU") && tourShown(w, "signInView"); } },
        { "login-view-zh", [](QQuickWindow*) { tourUseLanguage("zh_CN"); },
            [](QQuickWindow* w) { return tourLanguageIs("zh_CN") && tourShown(w, "signInView"); } },
        { "login-view-ar", [](QQuickWindow*) { tourUseLanguage("ar_SA"); },
            [](QQuickWindow* w) { return tourLanguageIs("ar_SA") && tourShown(w, "signInView"); } },
        // The loading card, as while a sign-in runs; the form comes back for the next step.
        { "login-loading-card",
            [](QQuickWindow* w) {
                tourUseLanguage("en_US");
                setLoginLoading(w, true);
            },
            [](QQuickWindow* w) { return tourShown(w, "loadingRect") && !tourShown(w, "signInView"); } },
        // The challenge modal, the two-factor card and the password-change card.
        { "recaptcha-modal", tourShowRecaptcha,
            [](QQuickWindow* w) { return tourShown(w, "recaptchaModal") && tourShown(w, "recaptchaLoadingPanel"); } },
        { "two-factor-card", tourShowTwoFactor,
            [](QQuickWindow* w) {
                return tourShown(w, "twoFactorAuthRect") && !tourShown(w, "recaptchaModal")
                    && !tourShown(w, "loadingRect");
            } },
        { "password-change-card", tourShowPasswordChange,
            [](QQuickWindow* w) { return tourShown(w, "pwdChangeRect") && !tourShown(w, "twoFactorAuthRect"); } },
        // A refused attempt first: the card's failure row, as a wrong password gets it. The
        // client runtime may still be starting, so the button is pressed until an attempt runs.
        { "sign-in-failure",
            [](QQuickWindow* w) {
                tourLeaveLoginCards(w);
                setLoginLoading(w, false);
                tourType(w, "emailField", tourEnvironment("BREVANO_DEMO_EMAIL", "demo@brevano.local"));
                tourType(w, "passwordField", QStringLiteral("not-the-password"));
            },
            [](QQuickWindow* w) {
                if (tourShown(w, "errorLoginRectangle"))
                    return tourShown(w, "signInButton");
                auto* login = LoginController::instance();
                if (login && !login->isLoginInProgress())
                    tourClick(w, "signInButton");
                return false;
            } },
        { "sign-in",
            [](QQuickWindow* w) {
                setLoginLoading(w, false);
                tourType(w, "emailField", tourEnvironment("BREVANO_DEMO_EMAIL", "demo@brevano.local"));
                tourType(w, "passwordField", tourEnvironment("BREVANO_DEMO_PASSWORD", "brevano-demo"));
            },
            [](QQuickWindow* w) { return tourShown(w, "signInView") && tourShown(w, "signInButton"); } },
        // A new user's first sign-in, with the system monitor switched on first, so the hardware
        // figures show. The guided tour's welcome card comes first; the service's two messages to
        // the demo account wait until it is closed, then show one after the other; the provider's
        // news waits for both.
        { "guided-tour-welcome",
            [](QQuickWindow* w) {
                if (auto* monitor = SysMonController::instance())
                    monitor->setEnabled(true);
                if (!tourClick(w, "signInButton"))
                    tourSay("no sign-in button to press");
            },
            [](QQuickWindow* w) { return tourWelcomeCardShown(w) && tourUserMessagesClosed(w); } },
        { "user-message", tourExploreAlone, [](QQuickWindow* w) { return tourUserMessageShown(w, 1001); } },
        { "user-message-next", tourCloseUserMessage, [](QQuickWindow* w) { return tourUserMessageShown(w, 1002); } },
        // The home page as a new sign-in finds it, with the news of the account's provider contract.
        { "home-isp-contract", tourCloseUserMessage,
            [](QQuickWindow* w) {
                return tourHomeShown(w) && !tourWelcomeCard(w) && tourUserMessagesClosed(w)
                    && tourDialogOpen(w, "ispModal");
            } },
        { "home",
            [](QQuickWindow* w) {
                if (tourDialogOpen(w, "ispModal") && !tourClick(w, "ispClaimButton"))
                    tourSay("no claim button to press");
                // Well before the alert step, so its poll has come to the short period by then.
                tourPollAlertsOften();
            },
            [](QQuickWindow* w) {
                auto* monitor = SysMonController::instance();
                return tourHomeShown(w) && !tourDialogOpen(w, "ispModal") && (!monitor || monitor->ramTotal() > 0);
            } },
        // The service's banners in the carousel: fetched again for Portuguese after a change of
        // language, then for English once more, the language of the steps that follow.
        { "home-banners-pt-BR", [](QQuickWindow* w) { tourShowBannersIn(w, "pt_BR"); },
            [](QQuickWindow* w) { return tourRemoteBannerShown(w, "pt_BR", "Ver a oferta"); } },
        { "home-remote-banners", [](QQuickWindow* w) { tourShowBannersIn(w, "en_US"); },
            [](QQuickWindow* w) { return tourRemoteBannerShown(w, "en_US", "See the offer"); } },
        { "home-hardware-and-blog", [](QQuickWindow* w) { tourScrollHome(w, "yourComputer"); }, tourHomeShown },
        { "home-end", [](QQuickWindow* w) { tourScrollHome(w, nullptr); }, tourHomeShown },
        { "tutorial-start-modal", tourOfferTutorial, tourStartModalShown },
        { "library",
            [](QQuickWindow* w) {
                if (QObject* modal = tourStartModal(w))
                    QMetaObject::invokeMethod(modal, "close");
                tourOpenLibrary(w);
            },
            [](QQuickWindow* w) { return tourLibraryShown(w) && !tourStartModal(w); } },
        { "library-tile-menu", tourOpenTileMenu, tourTileMenuShown },
        // The first-time tutorial: its spotlight and card on the library, then on the chosen game's
        // page, and the question before leaving it.
        // The request sheet over the library: fresh, then as a private-server request with its
        // fields filled in and the running programs listed; closed again before the tutorial.
        { "game-request-popup",
            [](QQuickWindow* w) {
                tourCloseTileMenu(w);
                tourClick(w, "buttonRequest");
            },
            [](QQuickWindow* w) {
                QObject* sheet = tourFind(w, "popupRequestGame");
                return sheet && sheet->property("opened").toBool();
            } },
        { "game-request-private-server",
            [](QQuickWindow* w) {
                tourClick(w, "privateButton");
                tourType(w, "tfOfficialName", QStringLiteral("Brevano Demo Game"));
                tourType(w, "tfPrivateServerName", QStringLiteral("Friends' realm"));
                tourType(w, "tfWebsite", QStringLiteral("https://realm.example.org"));
            },
            [](QQuickWindow* w) {
                QObject* sheet = tourFind(w, "popupRequestGame");
                return sheet && sheet->property("isPrivateServer").toBool() && sheet->property("websiteValid").toBool();
            } },
        { "tutorial-library",
            [](QQuickWindow* w) {
                if (QObject* sheet = tourFind(w, "popupRequestGame"))
                    QMetaObject::invokeMethod(sheet, "close");
                tourStartTutorial(w);
            },
            [](QQuickWindow* w) { return tourTutorialFrames(w, "step1") && !tourFind(w, "popupRequestGame"); } },
        { "tutorial-game-page", tourTutorialChooseGame,
            [](QQuickWindow* w) { return tourTutorialFrames(w, "step2") && tourShown(w, "gamePageItem"); } },
        { "tutorial-exit", tourAskToLeaveTutorial, tourLeaveTutorialAsked },
        // The loading screen as the window shows it over the pages while a network map is rebuilt.
        { "loading-screen",
            [](QQuickWindow* w) {
                tourLeaveTutorial(w);
                setCover(w, true);
            },
            [](QQuickWindow* w) { return tourShown(w, "networkMapLoadingScreen"); } },
        // The proxy starting with Brevano off, and the failure it may end in, while the switch
        // reads off; then on again for the steps that follow.
        { "status-blur",
            [](QQuickWindow* w) {
                setCover(w, false);
                tourShowStatusBlur(w);
            },
            tourStatusBlurShown },
        { "dialog", tourShowDialog, tourDialogShown },
        // The host's other dialogs, each made only when it first shows.
        { "asia-regions-dialog",
            [](QQuickWindow* w) {
                hostDialogAsked = false;
                tourStartProxyAgain(w);
            },
            [](QQuickWindow* w) {
                // The blur stays under the failure's dialog: the host's next dialog takes both away.
                if (!hostDialogAsked && tourProxyRunsAgain(w)) {
                    hostDialogAsked = true;
                    tourShowHostDialog(w, "modalDialogForAsiaAutomaticFSDialog", QString());
                }
                return hostDialogAsked && tourHostDialogShown(w, "modalDialogForAsiaAutomaticFSDialog");
            } },
        hostDialogStep("reuse-detected-dialog", "modalDialogForReuseDetected"),
        hostDialogStep(
            "disconnection-warning-dialog", "modalDisconnectionWarningDialog", QStringLiteral("Brevano Demo Game")),
        hostDialogStep("password-expired-dialog", "modalPasswordExpired"),
        { "game-page", tourShowGamePage, tourGamePageShown },
        { "connection-page-empty",
            [](QQuickWindow* w) {
                BlurInterface::instance()->postHideBlur();
                tourOpenConnectionPage(w);
            },
            [](QQuickWindow* w) { return tourShown(w, "connectionsEmptyState"); } },
        { "connection-page-waiting", tourTurnOnDemoGame,
            [](QQuickWindow* w) { return tourShown(w, "connectionsWaitingConnection"); } },
        { "connection-page", tourPlayDemoGame, tourBoostedGameListed },
        // The messages of a boosted game, over its connection page: a snackbar while its route
        // drops, then a persistent toast with a self-hiding one of the route just applied.
        { "snackbar", tourShowSnackbar,
            [](QQuickWindow* w) { return tourShown(w, "snackbarStyle") && tourBoostedGameListed(w); } },
        { "toasts",
            [](QQuickWindow* w) {
                tourCloseSnackbar(w);
                tourShowToasts(w);
            },
            tourToastsShown },
        // The boosted game's connection opened from its row: the cards and its ping chart, then
        // its routes' table. The toasts of the step before push the page down: the row is opened
        // once they have gone.
        { "connection-details",
            [](QQuickWindow* w) {
                QMetaObject::invokeMethod(w, "closeToasts");
                detailsOpened = false;
            },
            // Once the connection's own ping line has points: the first picture of the chart
            // is not its empty moment.
            [](QQuickWindow* w) {
                if (!detailsOpened) {
                    if (tourToastsGone(w))
                        detailsOpened = tourOpenConnectionDetails(w);
                    return false;
                }
                QObject* chart = tourFind(w, "pingChartView");
                QObject* lines = tourFind(w, "pingChart");
                return tourPageShown(w, "connectionDetailsPage") && chart && chart->property("count").toInt() >= 2
                    && lines && lines->property("actualPingPoints").toInt() > 1;
            } },
        // Both scrolled to the page's end, where the chart and the table lie below the cards.
        { "connection-details-routes",
            [](QQuickWindow* w) {
                tourClick(w, "routeDetailsButton");
                tourScrollPage(w, "connectionDetailsPage", nullptr);
            },
            [](QQuickWindow* w) { return tourShown(w, "routesTable"); } },
        { "community-servers", tourShowCommunityServers, tourCommunityServersShown },
        // The sidebar's own pages, before a route change on the game page waits to be applied.
        { "profile", [](QQuickWindow* w) { tourOpenPage(w, "views/Profile/Profile.qml", "Profile"); },
            [](QQuickWindow* w) { return tourPageShown(w, "profileScreen"); } },
        { "general-settings",
            [](QQuickWindow* w) { tourOpenPage(w, "views/GeneralSettings/GeneralSettings.qml", "GeneralSettings"); },
            [](QQuickWindow* w) { return tourPageShown(w, "generalSettingsScreen"); } },
        { "help-center", [](QQuickWindow* w) { tourOpenPage(w, "views/Help/Help.qml", "Help"); },
            [](QQuickWindow* w) { return tourPageShown(w, "helpCenter"); } },
        // The PC boost page on each tab, the add-app drawer with both sources, and the dialog on
        // why the RAM cleaner is blocked.
        { "pc-boost-system-tweaks", tourOpenPcBoost,
            [](QQuickWindow* w) { return tourPcBoostTabShown(w, "systemTweaksTab"); } },
        { "pc-boost-system-tweak-warning", tourOpenNotRecommended, tourNotRecommendedShown },
        { "pc-boost-ram-cleaner",
            [](QQuickWindow* w) {
                tourCloseNotRecommended(w);
                tourShowPcBoostTab(w, 1);
            },
            tourRamCleanerShown },
        { "pc-boost-add-app-processes", tourOpenAddAppDrawer, tourAddAppDrawerShown },
        { "pc-boost-add-app-files", tourChooseAddAppFiles, tourAddAppFilesShown },
        { "pc-boost-allow-list", tourAddChosenFiles, tourAllowListShown },
        { "pc-boost-ram-cleaner-error", nullptr, tourRamCleanerErrorShown },
        { "pc-boost-dns-optimizer", tourShowDnsOptimizer, tourDnsOptimizerShown },
        // The network analyzer page on its first tab, reached like the community servers page.
        { "network-analyzer", tourShowNetworkAnalyzer, tourNetworkAnalyzerShown },
        // The real-time monitoring tab: switched on against the local service's hosts, then its
        // logs and settings panels, and off again.
        { "realtime-monitoring-running",
            [](QQuickWindow* w) {
                tourAddMonitoredInterface();
                if (!tourClick(w, "powerButton"))
                    tourSay("no power button on the real-time monitoring tab");
            },
            // Once the interface is monitored, ten seconds of the tour's polls so that replies are
            // drawn, with the page scrolled to the server bar, the health panel and the chart. An
            // interface that never comes is said, and the empty tab pictured, after 30 seconds.
            [](QQuickWindow* w) {
                static int waited = 0;
                static int polls = 0;
                QObject* tab = tourFind(w, "realTimeMonitoringTab");
                if (!tourShown(w, "contentRect") || !tab)
                    return false;
                if (!tab->property("selectedServer").value<QObject*>() && ++waited < 300)
                    return false;
                if (waited == 300)
                    tourSay("the real-time monitoring found no interface");
                if (++polls == 90)
                    tourScrollAnalyzer(w, 290);
                return polls > 100;
            } },
        { "realtime-monitoring-logs",
            [](QQuickWindow* w) {
                if (!tourClick(w, "viewLogsButton"))
                    tourSay("no logs button on the real-time monitoring tab");
            },
            [](QQuickWindow* w) { return tourDialogOpen(w, "realTimeLogsPopup"); } },
        { "realtime-monitoring-settings",
            [](QQuickWindow* w) {
                if (QObject* logs = tourFind(w, "realTimeLogsPopup"))
                    QMetaObject::invokeMethod(logs, "close");
                if (!tourClick(w, "settingsButton"))
                    tourSay("no settings button on the real-time monitoring tab");
            },
            [](QQuickWindow* w) {
                return tourDialogOpen(w, "settingsRealTimePopup") && !tourFind(w, "realTimeLogsPopup");
            } },
        { "realtime-monitoring-off",
            [](QQuickWindow* w) {
                if (QObject* settings = tourFind(w, "settingsRealTimePopup"))
                    QMetaObject::invokeMethod(settings, "close");
                if (!tourClick(w, "turnOffButton"))
                    tourSay("no turn-off button on the real-time monitoring tab");
                tourScrollAnalyzer(w, 0);
            },
            [](QQuickWindow* w) { return tourShown(w, "offStatePanel") && !tourFind(w, "settingsRealTimePopup"); } },
        // The scanner tab before any scan, a scan against the local service's speed-test server
        // while it measures and once done, the one-time finish modal, the results, their export
        // and the history of kept results, and the scan's interface step.
        { "scanner-empty", tourOpenScannerTab, tourScannerEmptyShown },
        { "scanner-running", tourRunScanner, tourScannerMeasuring },
        { "scanner-finished", nullptr, tourScannerDone },
        { "scanner-finish-modal", tourViewScanResults, tourScanFinishModalShown },
        { "scanner-results", tourCloseScanFinishModal, tourScanResultsShown },
        { "scanner-results-cards", tourScrollScanResults, tourScanResultsShown },
        { "scanner-export", tourExportScanResult, tourScanResultExported },
        { "scanner-history", tourOpenScanHistory, tourScanHistoryShown },
        { "scanner-history-entry", tourViewHistoryEntry, tourHistoryEntryShown },
        { "scanner-interfaces", tourShowScanInterfaces, tourScanInterfacesShown },
        // Its tools tab: MTR, Ping and TCPing against the loopback address, and the settings dialog.
        { "tools-tab",
            [](QQuickWindow* w) {
                tourCloseScanInterfaces(w);
                tourShowToolsTab(w);
            },
            [](QQuickWindow* w) { return !tourFind(w, "bandwidthDrawerPopup") && tourToolsTabShown(w); } },
        { "tools-mtr-results", tourRunMtr, tourMtrResultsShown },
        { "tools-mtr-settings", tourOpenMtrSettings, tourToolsSettingsShown },
        { "tools-ping-results", tourRunPing, tourPingResultsShown },
        { "tools-ping-chart", tourShowPingChart, tourPingChartShown },
        { "tools-tcping-settings-errors", tourOpenTcpingSettingsWithErrors, tourTcpingSettingsErrorsShown },
        { "tools-tcping-results", tourRunTcping, tourTcpingResultsShown },
        // "Ping for games": the tab before any run, the library, the region choice of its first
        // game, the run's progress, and the tab with the run's results.
        { "ping-for-games-empty", tourShowPingForGamesTab, tourPingForGamesEmptyShown },
        { "ping-for-games-library", tourOpenPingLibrary, tourPingLibraryShown },
        { "ping-for-games-regions", tourPickPingGame, tourPingRegionsShown },
        { "ping-for-games-progress", tourStartGamePing, tourGamePingProgressShown },
        { "ping-for-games-results", nullptr, tourGamesPingResultsShown },
        { "multi-internet",
            [](QQuickWindow* w) { tourOpenPage(w, "views/MultiInternet/MultiInternet.qml", "MultiInternet"); },
            [](QQuickWindow* w) { return tourPageShown(w, "multiInternetPage"); } },
        // Its drawer that ranks the interfaces; the in-game overlay's strip, pictured on its own.
        { "multi-internet-interfaces-popup", tourOpenInterfacesPopup, tourInterfacesPopupShown },
        { "overlay-hud",
            [](QQuickWindow* w) {
                tourCloseInterfacesPopup(w);
                tourShowHud(w);
            },
            tourHudShown, tourHudWindow },
        { "traffic-shaper",
            [](QQuickWindow* w) {
                tourHideHud(w);
                tourOpenPage(w, "views/TrafficShaper/TrafficShaper.qml", "TrafficShaper");
            },
            tourTrafficShaperShown },
        // Switched on with limits known: the cards and the machine's programs; the reset of the
        // priorities asked for; then the priorities tab, empty once they were reset.
        { "traffic-shaper-on", tourSwitchOnTrafficShaper, tourTrafficShaperWorking },
        { "traffic-shaper-reset-dialog", tourAskTrafficShaperReset,
            [](QQuickWindow* w) { return tourDialogOpen(w, "resetDialog"); } },
        { "traffic-shaper-priorities-empty", tourShowTrafficShaperPrioritiesEmpty,
            [](QQuickWindow* w) { return !tourDialogOpen(w, "resetDialog") && tourShown(w, "emptyStatePriorities"); } },
        // The page's bandwidth drawer: a measurement against the local speed-test server, the
        // manual entry, a failed test; then the exceptions panel.
        { "bandwidth-drawer-intro", tourOpenBandwidthDrawer, tourBandwidthIntroShown },
        { "bandwidth-drawer-measuring", tourStartBandwidthTest, tourBandwidthMeasuring },
        { "bandwidth-drawer-results", nullptr, tourBandwidthFinished },
        { "bandwidth-drawer-manual-entry", tourTypeBandwidth, tourBandwidthTyped },
        { "bandwidth-drawer-failed", tourShowFailedBandwidthTest, tourFailedBandwidthTestShown },
        { "exceptions-empty", tourShowExceptions, tourExceptionsEmptyShown },
        { "exceptions-list", tourAddExceptions, tourExceptionsListed },
        { "exceptions-clear-dialog", tourAskToClearExceptions, tourClearExceptionsAsked },
        { "exceptions-cleared", tourClearExceptions, tourExceptionsCleared },
        { "game-page-diagram", tourShowDiagramWithRoutes, tourDiagramWithRoutesShown },
        { "game-page-advanced", tourOpenAdvancedSettings, tourAdvancedSettingsShown },
        { "game-page-specific-server", tourOpenSpecificServers, tourSpecificServersShown },
        // A game not set up yet has no region measured: the user asks for one region's ping
        // with its link, and the row shows the estimate once the run ends (or the link again
        // after a while, should the run fail).
        { "region-selection-automatic",
            [](QQuickWindow* w) {
                tourCloseSpecificServers(w);
                tourShowRegionSelection(w);
                regionPingAsked.invalidate();
            },
            [](QQuickWindow* w) {
                if (!tourRegionPanelShown(w, "serversDropdownAuto"))
                    return false;
                if (!regionPingAsked.isValid()) {
                    if (tourAskRegionPing(w))
                        regionPingAsked.start();
                    return false;
                }
                return tourRegionPingShown(w) || regionPingAsked.elapsed() > 15000;
            } },
        { "region-selection-manual", [](QQuickWindow* w) { tourSelectMode(w, "manual"); },
            [](QQuickWindow* w) { return tourRegionPanelShown(w, "serversDropdown"); } },
        { "region-selection-community", [](QQuickWindow* w) { tourSelectMode(w, "community"); },
            [](QQuickWindow* w) { return tourRegionPanelShown(w, "serversDropdownCommunity"); } },
        { "mode-comparison",
            [](QQuickWindow* w) {
                if (QObject* dialog = tourComparisonDialog(w); !dialog || !QMetaObject::invokeMethod(dialog, "open"))
                    tourSay("no comparison dialog to open");
            },
            [](QQuickWindow* w) {
                QObject* dialog = tourComparisonDialog(w);
                return dialog && dialog->property("opened").toBool();
            } },
        { "server-removed", tourShowServerRemoved, tourServerRemovedShown },
        // Its "Change server" leads to the region selection of the game it names.
        { "server-removed-change-server", tourChangeServer,
            [](QQuickWindow* w) {
                QObject* page = tourFind(w, "regionSelection");
                return page && page->property("appId").toInt() == tourDemoGameId && !tourServerRemovedShown(w)
                    && tourRegionPanelShown(w, "step3");
            } },
        // A region picked there comes back to the game's page as its route, waiting to be applied.
        { "region-picked-game-page", tourPickEurope, tourGamePageNamesEurope },
        // The service gone while the game plays, on its page: the notice, the page in that state
        // with the pick not applied, the question before leaving it, the connection page; then the
        // service back. After the region
        // selection's steps: the service's return measures every continent, and those show a game
        // whose regions were never measured.
        { "game-page-service-gone-notice", tourStopServiceOnGamePage, tourServiceGoneNoticeShown },
        { "game-page-service-gone", tourAnswerServiceGoneNotice, tourGamePageWithoutServiceShown },
        { "game-page-service-gone-apply-hint", tourHoverApplyRoutesWithoutService, tourApplyHintWithoutServiceShown },
        { "game-page-service-gone-leave-asked", tourOpenConnectionPageWithoutService, tourLeavingThePickAsked },
        { "connection-page-service-gone", tourLeaveThePick, tourConnectionPageWithoutServiceShown },
        { "game-page-service-back", tourLetServiceAnswerAgain, tourGamePageWithServiceShown },
        // On the page of a game with routes again, a re-optimization that no bridge answers (the
        // service held still), then the page with its routes once the service answers again.
        // After the region selection's steps: the re-optimization measures every region, and
        // those show a game whose regions were never measured.
        { "game-page-reoptimize-failed", tourReoptimizeWithoutBridges, tourReoptimizationRefusedShown },
        // The measurement of the outage asks every silent bridge in turn, a ping time-out each,
        // before the service answers again and the next measurement brings the routes back.
        { "game-page-reoptimize-service-back", tourCloseReoptimizationRefused, tourRoutesBackAfterTheRefusal, nullptr,
            180000 },
        TOUR_LANGUAGE_STEPS("ru_RU", "ru"),
        TOUR_LANGUAGE_STEPS("zh_CN", "zh"),
        TOUR_LANGUAGE_STEPS("ar_SA", "ar"),
        // The settings read right to left too: each switch at the start of its line, before its label.
        { "general-settings-ar",
            [](QQuickWindow* w) { tourOpenPage(w, "views/GeneralSettings/GeneralSettings.qml", "GeneralSettings"); },
            [](QQuickWindow* w) { return tourLanguageIs("ar_SA") && tourPageShown(w, "generalSettingsScreen"); } },
        // Its language list open, every language in it, and its optimisation card's switch rows
        // (titles that wrap beside their switches) and choices.
        { "general-settings-language-list-ar", [](QQuickWindow* w) { tourOpenComboList(w, "languageComboBox"); },
            [](QQuickWindow* w) { return tourComboListShown(w, "languageComboBox"); } },
        { "general-settings-options-ar",
            [](QQuickWindow* w) {
                tourCloseComboList(w, "languageComboBox");
                tourScrollPage(w, "generalSettingsScreen", nullptr);
            },
            [](QQuickWindow* w) {
                return tourLanguageIs("ar_SA") && tourPageScrolledToEnd(w, "generalSettingsScreen");
            } },
        // The DNS optimizer's state in Arabic and Russian, Vietnamese's main screens between them.
        { "pc-boost-dns-optimizer-ar", tourOpenPcBoost,
            [](QQuickWindow* w) { return tourLanguageIs("ar_SA") && tourDnsOptimizerReached(w); } },
        // The tools in Arabic: the MTR table's headings with their units.
        { "tools-tab-ar",
            [](QQuickWindow* w) {
                tourShowNetworkAnalyzer(w);
                tourShowToolsTab(w);
            },
            [](QQuickWindow* w) { return tourLanguageIs("ar_SA") && tourToolsTabShown(w); } },
        { "tools-mtr-results-ar", tourRunMtr, tourMtrResultsShown },
        TOUR_LANGUAGE_STEPS("vi_VN", "vi"),
        { "pc-boost-dns-optimizer-ru",
            [](QQuickWindow* w) {
                tourUseLanguage("ru_RU");
                tourOpenPcBoost(w);
            },
            [](QQuickWindow* w) { return tourLanguageIs("ru_RU") && tourDnsOptimizerReached(w); } },
        // The traffic shaper's header and its figures in Russian.
        { "traffic-shaper-ru",
            [](QQuickWindow* w) { tourOpenPage(w, "views/TrafficShaper/TrafficShaper.qml", "TrafficShaper"); },
            [](QQuickWindow* w) { return tourLanguageIs("ru_RU") && tourTrafficShaperWorking(w); } },
        // Russian's longer choices in the optimisation card's boxes.
        { "general-settings-options-ru",
            [](QQuickWindow* w) {
                tourOpenPage(w, "views/GeneralSettings/GeneralSettings.qml", "GeneralSettings");
                tourScrollPage(w, "generalSettingsScreen", nullptr);
            },
            [](QQuickWindow* w) {
                return tourLanguageIs("ru_RU") && tourPageShown(w, "generalSettingsScreen")
                    && tourPageScrolledToEnd(w, "generalSettingsScreen");
            } },
        // The demo game, still playing, switched off from its page: the question first, in Russian
        // and then in Arabic; answered, the session it ends is summed up on the home page.
        { "disconnection-warning-dialog-ru", tourAskToSwitchOffDemoGame, tourSwitchOffAsked },
        { "disconnection-warning-dialog-ar", [](QQuickWindow*) { tourUseLanguage("ar_SA"); },
            [](QQuickWindow* w) { return tourLanguageIs("ar_SA") && tourSwitchOffAsked(w); } },
        { "home-last-session-ru",
            [](QQuickWindow* w) {
                tourUseLanguage("ru_RU");
                tourSwitchOffDemoGame(w);
                tourOpenHome(w);
            },
            [](QQuickWindow* w) { return tourLanguageIs("ru_RU") && tourLastSessionShown(w); } },
        { "home-last-session-es", [](QQuickWindow*) { tourUseLanguage("es_ES"); },
            [](QQuickWindow* w) { return tourLanguageIs("es_ES") && tourLastSessionShown(w); } },
        { "home-last-session", [](QQuickWindow*) { tourUseLanguage("en_US"); },
            [](QQuickWindow* w) { return tourLanguageIs("en_US") && tourLastSessionShown(w); } },
        // The satisfaction card once the session it asks about has ended: the switch-off ended
        // it (an outage does not, while the game goes on directly).
        { "csat-popover", tourShowCsatCard, tourCsatCardShown },
        // An alert the local service serves while the client runs, as its toast.
        { "service-alert",
            [](QQuickWindow* w) {
                if (QObject* card = tourFind(w, "popOverCSAT"))
                    card->setProperty("openCSAT", false);
                tourUseLanguage("en_US");
                tourAddServiceAlert(w);
            },
            [](QQuickWindow* w) { return tourLanguageIs("en_US") && tourServiceAlertShown(w); } },
        { "close-survey",
            [](QQuickWindow* w) {
                QMetaObject::invokeMethod(w, "closeToasts");
                tourShowCloseSurvey(w);
            },
            [](QQuickWindow* w) { return tourLanguageIs("en_US") && tourShown(w, "npsCloseView"); } },
        // The log window of the debug-banner mode, on its own, with lines of every level.
        { "console-log", tourShowConsoleLog, tourConsoleLogShown, tourConsoleLogWindow },
    };
}

class Tour : public QObject {
public:
    Tour(QString folder, int timeoutMs)
        : folder(std::move(folder))
        , timeoutMs(timeoutMs)
        , steps(tourSteps())
    {
        connect(&poll, &QTimer::timeout, this, &Tour::tick);
        poll.start(100);
    }

private:
    void tick()
    {
        QQuickWindow* window = tourMainWindow();
        if (!window)
            return;
        if (!pointerParked)
            parkPointer(window);
        if (!entered) {
            const TourStep& step = steps[current];
            tourSay(std::string("step ") + step.name);
            if (step.enter)
                step.enter(window);
            entered = true;
            stepClock.start();
            settled = 0;
            return;
        }
        if (!steps[current].ready(window)) {
            settled = 0;
            const int bound = steps[current].timeoutMs > 0 ? steps[current].timeoutMs : timeoutMs;
            if (stepClock.elapsed() > bound)
                finish(3, std::string("the screen of step ") + steps[current].name + " never came");
            return;
        }
        // A few frames after the screen holds, so that what it loaded is drawn.
        if (++settled < 5) {
            window->update();
            return;
        }
        const auto& pictured = steps[current].pictured;
        picture(pictured && pictured() ? pictured() : window);
        if (++current == steps.size())
            return finish(0, "done");
        entered = false;
    }

    // The pointer starts in the middle of the screen, over whatever the window shows there: a tile
    // under it stays hovered in every picture. It goes to the screen's far corner, off the window.
    void parkPointer(QQuickWindow* window)
    {
        pointerParked = true;
        QScreen* screen = window->screen();
        if (!screen)
            return tourSay("no screen to move the pointer on");
        const QPoint corner = screen->geometry().bottomRight();
        if (window->frameGeometry().contains(corner))
            return tourSay("the window covers the screen: the pointer stays over it");
        QCursor::setPos(screen, corner);
    }

    void picture(QQuickWindow* window)
    {
        const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png")
                                                       .arg(current + 1, 2, 10, QLatin1Char('0'))
                                                       .arg(QLatin1String(steps[current].name)));
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(file))
            return finish(4, "could not save " + file.toStdString());
        tourSay("wrote " + file.toStdString());
    }

    void finish(int status, const std::string& why)
    {
        poll.stop();
        tourSay(why);
        exitStatus = status;
        // The client ends as on a session end, through its own signal handling.
        std::raise(SIGTERM);
    }

    const QString folder;
    const int timeoutMs;
    const std::vector<TourStep> steps;
    QTimer poll;
    QElapsedTimer stepClock;
    std::size_t current = 0;
    bool entered = false;
    int settled = 0;
    bool pointerParked = false;

public:
    static inline int exitStatus = 0;
};

void startTour()
{
    const QString folder = qEnvironmentVariable("BREVANO_TOUR_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        tourSay("BREVANO_TOUR_DIR is not a folder I can write to");
        Tour::exitStatus = 2;
        std::raise(SIGTERM);
        return;
    }
    const int timeoutMs = tourEnvironment("BREVANO_TOUR_TIMEOUT", "60").toInt() * 1000;
    auto* tour = new Tour(folder, timeoutMs > 0 ? timeoutMs : 60000);
    tour->setParent(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startTour)

int main(int argc, char** argv)
{
    const int status = Startup::main(argc, argv);
    return Tour::exitStatus != 0 ? Tour::exitStatus : status;
}
