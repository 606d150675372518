#pragma once

#include "app/services/LastSessionData.h"
#include "catalogue/DiscoveredApp.h"

#include <QAbstractItemModel>
#include <QFuture>
#include <QJsonArray>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTranslator>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class DiscoveredAppsModel;
class QJSEngine;
class QNetworkReply;
class QQmlEngine;
class QQuickWindow;
class QSystemTrayIcon;
class QTimer;
class QUrl;

// The application controller's pauses; tests shorten them.
struct AppControllerTiming {
    // The blur overlay goes this long after the proxy started or stopped.
    std::chrono::milliseconds blurHideDelay { 500 };
    // A desktop notification shows this long.
    std::chrono::milliseconds notificationShown { 10000 };
    // startProxyAfterFrame waits this long at most for the window's frame.
    std::chrono::milliseconds frameWait { 1000 };
};

// The QML singleton `AppController` of the module `brevano`: the pages' way to the application's
// general services. Most properties are UI-state settings of the settings store, read on every
// READ; the rest mirror the application's proxy, overlay and network flags, which the
// controller follows through the connections it makes when it is built.
//
// One instance, made on QML's first use after the application's init (the long-lived models
// exist then); what appears only after sign-in (apps registry, remote content, event service) is
// looked up at each call and may be absent. GUI thread only. C++ owns it; it goes with the engine.
//
// Files by behaviour: AppController.cpp (construction, mirrors, proxy, queries),
// AppControllerSettings.cpp (stored properties, language, remote texts), AppControllerLinks.cpp
// (browser, portal links, files, window and cursor), AppControllerSurveys.cpp (the survey bridge).
class AppController : public QObject {
    Q_OBJECT
    // A singleton named after the class, made by `create`: what the module "brevano" declares
    // (qml/brevano/NativeSingletons.h), which registers it.
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool betaSurveyShown READ betaSurveyShown WRITE setBetaSurveyShown RESET resetBetaSurveyShown NOTIFY
            betaSurveyShownChanged)
    Q_PROPERTY(QString applicationLanguage READ applicationLanguage WRITE setApplicationLanguage RESET
            resetApplicationLanguage NOTIFY applicationLanguageChanged)
    Q_PROPERTY(int applicationWindowSize READ applicationWindowSize WRITE setApplicationWindowSize RESET
            resetApplicationWindowSize NOTIFY applicationWindowSizeChanged)
    Q_PROPERTY(bool scannerModalShownFlag READ scannerModalShownFlag WRITE setScannerModalShownFlag RESET
            resetScannerModalShownFlag NOTIFY scannerModalShownFlagChanged)
    Q_PROPERTY(bool generalOnboardingCreateAccountClicked READ generalOnboardingCreateAccountClicked WRITE
            setGeneralOnboardingCreateAccountClicked RESET resetGeneralOnboardingCreateAccountClicked NOTIFY
                generalOnboardingCreateAccountClickedChanged)
    Q_PROPERTY(QString generalOnboardingSurvey READ generalOnboardingSurvey WRITE setGeneralOnboardingSurvey RESET
            resetGeneralOnboardingSurvey NOTIFY generalOnboardingSurveyChanged)
    Q_PROPERTY(int numCommunityServers READ numCommunityServers NOTIFY numCommunityServersChanged)
    Q_PROPERTY(bool ignoreIpv4Offline READ ignoreIpv4Offline WRITE setIgnoreIpv4Offline RESET resetIgnoreIpv4Offline
            NOTIFY ignoreIpv4OfflineChanged)
    Q_PROPERTY(bool isStaging READ isStaging NOTIFY isStagingChanged)
    Q_PROPERTY(QString homepageNewsblogJson READ homepageNewsblogJson CONSTANT)
    Q_PROPERTY(bool hasEnabledApps READ hasEnabledApps NOTIFY hasEnabledAppsChanged)
    Q_PROPERTY(QString brevanoStatsJson READ brevanoStatsJson NOTIFY brevanoStatsJsonChanged)
    Q_PROPERTY(QString remoteBannersJson READ remoteBannersJson NOTIFY remoteBannersJsonChanged)
    Q_PROPERTY(QString remoteNpsSurveysJson READ remoteNpsSurveysJson NOTIFY remoteNpsSurveysJsonChanged)
    Q_PROPERTY(OnboardingState generalOnboardingState READ generalOnboardingState WRITE setGeneralOnboardingState NOTIFY
            generalOnboardingStateChanged)
    Q_PROPERTY(bool hasInternetConnection READ hasInternetConnection NOTIFY hasInternetConnectionChanged)
    Q_PROPERTY(bool ipv4Online READ ipv4Online NOTIFY ipv4OnlineChanged)
    Q_PROPERTY(bool ipv6Online READ ipv6Online NOTIFY ipv6OnlineChanged)
    Q_PROPERTY(bool proxyRunning READ proxyRunning NOTIFY proxyRunningChanged)
    // The service answers; false from the check that found it silent until one that hears it.
    Q_PROPERTY(bool serviceAnswering READ serviceAnswering NOTIFY serviceAnsweringChanged)
    // The ids of the enabled games that go directly: no route carries their choice now.
    Q_PROPERTY(QVariantList directApps READ directApps NOTIFY directAppsChanged)
    // Those of them whose user was told the service cannot be reached, not that their server is
    // unavailable: also while the service's watch still hears it, when no bridge of it answered.
    Q_PROPERTY(QVariantList serviceGoneApps READ serviceGoneApps NOTIFY directAppsChanged)
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled NOTIFY overlayEnabledChanged)
    Q_PROPERTY(QAbstractItemModel* installedApps READ installedApps CONSTANT)
    Q_PROPERTY(QJsonArray activeInterfacesModel READ activeInterfacesModel NOTIFY activeInterfacesModelChanged)
    Q_PROPERTY(services::LastSessionData* lastSessionData READ lastSessionData CONSTANT)

public:
    enum OnboardingState { NotShown = 0, SurveyDone = 1, SurveySent = 2 };
    Q_ENUM(OnboardingState)

    // Where the UI translation catalogues are ("brevano_<locale>.qm"); tests may point elsewhere.
    static inline QString translationsDirectory = QStringLiteral(":/translations");

    using Timing = AppControllerTiming;

    explicit AppController(QObject* parent = nullptr, Timing timing = {});
    ~AppController() override;

    // The QML engine's factory: the one instance, made on first use; C++ keeps ownership and
    // deletes it when that engine goes. Null (logged) when the engine runs on another thread.
    static AppController* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    static AppController* instance();

    bool betaSurveyShown() const;
    QString applicationLanguage() const;
    int applicationWindowSize() const;
    bool scannerModalShownFlag() const;
    bool generalOnboardingCreateAccountClicked() const;
    QString generalOnboardingSurvey() const;
    int numCommunityServers() const { return communityServers; }
    bool ignoreIpv4Offline() const;
    bool isStaging() const { return staging; }
    QString homepageNewsblogJson() const;
    bool hasEnabledApps() const;
    QString brevanoStatsJson() const;
    QString remoteBannersJson() const;
    QString remoteNpsSurveysJson() const;
    OnboardingState generalOnboardingState() const;
    bool hasInternetConnection() const { return internet; }
    bool ipv4Online() const { return ipv4; }
    bool ipv6Online() const { return ipv6; }
    bool proxyRunning() const { return proxyIsRunning; }
    bool serviceAnswering() const { return service; }
    QVariantList directApps() const;
    QVariantList serviceGoneApps() const;
    bool overlayEnabled() const { return overlay; }
    QAbstractItemModel* installedApps() const;
    QJsonArray activeInterfacesModel() const;
    services::LastSessionData* lastSessionData() const;

    Q_INVOKABLE bool startProxy();
    // startProxy once the window's next frame is on the screen, so that a page just made is drawn
    // without waiting for the proxy's start or sharing the processors with it; at once for a
    // window that draws nothing, and after frameWait at the latest.
    Q_INVOKABLE void startProxyAfterFrame(QQuickWindow* window);
    Q_INVOKABLE void stopProxy();
    Q_INVOKABLE QString getDivertDriver();
    // The local executables among dropped or picked URLs (localexecutables::localExecutablePaths).
    Q_INVOKABLE QStringList localExecutablePaths(const QVariantList& urls, bool windowsForm) const;
    Q_INVOKABLE bool isWinpktfAvailable();
    Q_INVOKABLE bool isNfsdkAvailable();
    Q_INVOKABLE bool isWinDivertRunning();
    Q_INVOKABLE bool isDrWebFirewallRunning();
    Q_INVOKABLE bool isShortcutsEnabled();
    Q_INVOKABLE bool debugBanners();
    Q_INVOKABLE bool debugOverlay();
    Q_INVOKABLE qlonglong sessionDurationSeconds();
    Q_INVOKABLE QString getEventService();
    Q_INVOKABLE QString getPortalApiBaseUrl();
    // The service's page that invites server owners to list their community server: the path
    // "/community-network" on the web site of the setting "web_site_url"; empty without settings.
    Q_INVOKABLE QString getCommunityNetworkUrl();
    // The public addresses the screens link to, from the settings (the one place they are
    // configured): "webSite", "chatInvite", "supportEmail", "tournamentSignUp". Empty without settings.
    Q_INVOKABLE QVariantMap serviceLinks();
    Q_INVOKABLE bool hasFsAvailable(int app_id);
    Q_INVOKABLE void migrateAppsFromAsiaToOceania();
    // The number of this start: counted once, by the first call of the controller's life (one per
    // run of the program); later calls read the same number. -1 without an application.
    Q_INVOKABLE int getStartCount();
    Q_INVOKABLE void mockPasswordExpired() { }
    // --- Installed games (AppControllerDiscovery.cpp) ---
    // Runs one discovery on the thread pool (none while one runs, none without an apps registry):
    // each list it delivers is stored on the apps and shown by installedApps
    // (installedGamesDiscovered); gameDiscoveringFinished when it has ended.
    Q_INVOKABLE void discoverInstalledApps();
    // Estimates on the thread pool the boosted ping of every discovered app and stores it on the
    // app (the Ping role); boostedPingResultReady when launched and when stored.
    Q_INVOKABLE void measureBoostedPingOnDiscoveredApps();

    // What one discovery runs on its pool thread, handing each list to the callback. The
    // system's scanners by default; tests give scanners of their own registry and folders.
    using DiscoveryRun = std::function<void(const std::function<void(std::vector<scanner_helper::DiscoveredApp>&&)>&)>;
    void setDiscoveryRun(DiscoveryRun run) { discoveryRun = std::move(run); }

    // --- Links, files and desktop utilities (AppControllerLinks.cpp) ---

    // Opens the address with the desktop's handler, only when its scheme is allowed: https and
    // http with a host, the game launchers' schemes, and file for an executable that discovery
    // found or the folder of a file exportTextFile saved. Anything else is refused and logged. A
    // handler that cannot be started shows the "Failed" dialog.
    Q_INVOKABLE void openUrl(QString url);
    // What opening an address came to.
    enum class OpenResult { Refused, NotStarted, Started };
    // openUrl without its dialog, for callers that report a failure their own way: the same
    // allow-list, a refusal logged, the same opener.
    OpenResult openAllowedUrl(const QUrl& address);
    // The opener of the program's web runtime, whose addresses come from the login service:
    // the one instance's openAllowedUrl, true only when the browser started; false (logged)
    // while there is no instance.
    static bool openForWebRuntime(const QUrl& address);
    // Asks the portal for the address of `authPath` (POST with the account token) and opens it;
    // any failure opens `fallbackUrl`. Nothing is sent, and the fallback opens at once, when the
    // built address leaves the portal's scheme, host and port or when no account is signed in.
    // A new call aborts the request still pending.
    Q_INVOKABLE void openAuthenticatedUrl(QString authPath, QString fallbackUrl);
    // Aborts the pending portal request; nothing opens for it.
    Q_INVOKABLE void cancelAuthenticatedUrl();
    // Writes `content` (UTF-8, no byte-order mark) to a local path or a file: URL; other schemes
    // and an empty address give false. The file is replaced whole or left as it was.
    Q_INVOKABLE bool exportTextFile(QString fileUrl, QString content);
    Q_INVOKABLE void showNotification(QString title, QString msg);
    // The cursor's position in physical screen pixels.
    Q_INVOKABLE QPointF getAbsCursorPos() const;
    // Moves the main window's left or top edge by the offset (with the move flag) or resizes it
    // by the negated offset; nothing without a main window.
    Q_INVOKABLE void resizeWindow(int xOff, int yOff, bool xMove, bool yMove);
    Q_INVOKABLE void setOverrideCursor(Qt::CursorShape cursor);
    Q_INVOKABLE void restoreOverrideCursor();
    // --- The survey bridge (AppControllerSurveys.cpp) ---
    // Over the response text that the login's RemoteSurveys last stored: "data"."results" are the
    // surveys, each with "id", "slug_type" ("csat", "nps") and "settings" ({"key", "value"}).

    // The first survey of that kind, as a map; empty when none.
    Q_INVOKABLE QVariantMap getSurveyByType(QString type);
    // "responseTextFieldCharLimit" (1000), "textFieldVisible" and "dontShowAgainVisible" (true),
    // overridden by the settings of the first survey with that id.
    Q_INVOKABLE QVariantMap getSurveyResponseSettings(int surveyId);
    // The kind was answered, skipped or dismissed since the last stored response.
    Q_INVOKABLE bool isSurveyBlockedUntilRefetch(QString slugType);
    // The answers: each marks its kind ("csat" or "nps", by the operation) consumed and hands the
    // event to RemoteSurveys. Feedback texts are never logged, only their length.
    Q_INVOKABLE void submitCsatResponse(
        int surveyId, QString surveySlug, int questionId, int score, QString feedback, int appId, QString connectionId);
    Q_INVOKABLE void skipCsatSurvey(int surveyId, QString surveySlug, int questionId, int appId, QString connectionId);
    Q_INVOKABLE void dismissCsatSurvey(
        int surveyId, QString surveySlug, int questionId, int appId, QString connectionId);
    Q_INVOKABLE void submitNpsCloseSurvey(
        int surveyId, QString surveySlug, int questionId, int score, QString feedback);
    Q_INVOKABLE void skipNpsCloseSurvey(int surveyId, QString surveySlug, int questionId);
    Q_INVOKABLE void dismissNpsCloseSurvey(int surveyId, QString surveySlug, int questionId);
    // The close-time survey prompt is over: the application resumes its close sequence.
    Q_INVOKABLE void confirmNpsCloseDismissed();

    // The loading screen's facts about the display; nothing is gathered or sent.
    Q_INVOKABLE void submitHardwareInfo(QString windowSizeMode, QString screenResolution, QString devicePixelRatio);

    // What opens an allowed address; true when the handler started. The desktop's handler by
    // default; tests record instead.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }
    // The scheme that the account token follows in the portal request's "Authorization".
    static constexpr const char* portalAuthorizationPrefix = "Bearer ";

public Q_SLOTS:
    void setBetaSurveyShown(bool val);
    void setApplicationLanguage(QString val);
    void setApplicationWindowSize(int val);
    void setScannerModalShownFlag(bool val);
    void setGeneralOnboardingCreateAccountClicked(bool val);
    void setGeneralOnboardingSurvey(QString val);
    void setGeneralOnboardingState(AppController::OnboardingState val);
    void setIgnoreIpv4Offline(bool val);
    void resetBetaSurveyShown();
    void resetApplicationLanguage();
    void resetApplicationWindowSize();
    void resetScannerModalShownFlag();
    void resetGeneralOnboardingCreateAccountClicked();
    void resetGeneralOnboardingSurvey();
    void resetIgnoreIpv4Offline();
    // Announces every survey of the current response that names its kind (surveyAvailable),
    // consumed kinds included.
    void checkSurveysAndNotify();

Q_SIGNALS:
    void betaSurveyShownChanged(bool value);
    void applicationLanguageChanged(QString value);
    void applicationWindowSizeChanged(int value);
    void scannerModalShownFlagChanged(bool value);
    void generalOnboardingCreateAccountClickedChanged(bool value);
    void generalOnboardingSurveyChanged(QString value);
    void numCommunityServersChanged(int value);
    void ignoreIpv4OfflineChanged(bool value);
    void isStagingChanged(bool value);
    void hasEnabledAppsChanged(bool value);
    void brevanoStatsJsonChanged(QString value);
    void remoteBannersJsonChanged();
    void remoteNpsSurveysJsonChanged();
    void generalOnboardingStateChanged(AppController::OnboardingState value);
    void hasInternetConnectionChanged(bool value);
    void ipv4OnlineChanged(bool value);
    void ipv6OnlineChanged(bool value);
    void proxyRunningChanged(bool value);
    void serviceAnsweringChanged(bool value);
    void directAppsChanged();
    void overlayEnabledChanged(bool value);
    void activeInterfacesModelChanged(QJsonArray value);
    void newLogLine(QString line);
    void passwordExpired();
    void npsCloseModalRequested();
    void minimizeToTrayRequested();
    void installedGamesDiscovered();
    void gameDiscoveringFinished();
    void boostedPingResultReady() const;
    void surveyAvailable(QString slugType, QVariantMap survey);
    void csatReportSubmitted();
    void csatReportFailed();

private:
    void connectApplication();
    void setProxyRunning(bool value);
    void setOverlayEnabled(bool value);
    void setHasInternetConnection(bool value);
    void setServiceAnswering(bool value);
    void setDirectApps(const QList<int>& ids, const QList<int>& serviceGone);
    void setIpv4Online(bool value);
    void setIpv6Online(bool value);
    void setNumCommunityServers(int value);
    void setStaging(bool value);
    void hideBlurLater();
    bool isAllowedToOpen(const QUrl& url) const;
    void onAuthenticatedReply(QNetworkReply* reply, const QString& authPath, const QString& fallbackUrl);
    void onDiscoveryResult(const QFuture<std::vector<scanner_helper::DiscoveredApp>>& future, int index);

    const Timing timing;
    DiscoveredAppsModel* discoveredApps;
    QTranslator translator;
    QPointer<QQmlEngine> engine;
    int communityServers = 0;
    bool staging = false;
    bool internet = true;
    bool ipv4 = true;
    bool ipv6 = true;
    bool proxyIsRunning = false;
    bool service = true;
    QList<int> direct;
    QList<int> serviceGone;
    bool overlay = false;
    DiscoveryRun discoveryRun;
    QFuture<std::vector<scanner_helper::DiscoveredApp>> discovery;
    UrlOpener urlOpener;
    // The one portal request whose answer is awaited; null when none.
    QPointer<QNetworkReply> pendingAuthRequest;
    // Folders of the files exportTextFile saved in this run: the only file: addresses besides
    // discovered executables that openUrl opens.
    QSet<QString> savedFolders;
    // The tray icon that desktop notifications belong to, made at the first one and hidden once the
    // last has shown; a child, so that none outlives the controller.
    QSystemTrayIcon* notificationIcon = nullptr;
    QTimer* notificationEnd = nullptr;
};
