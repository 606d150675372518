/*
 * Gives QML screens an application controller with no real work behind it. Getters read named
 * values kept by the base class, setters write under the same names, and invokables pass their
 * name and arguments to the base, returning a test's answer or a fallback. The proxy switch is
 * where calls and state meet, since starting and stopping also write `proxyRunning`. Path
 * conversion is the exception that runs real code. Keys are plain strings, so the compiler does
 * not notice when a getter, setter and reset disagree on a name.
 */
#pragma once

// The QML singleton `AppController`: the proxy switch, stored choices, links, surveys and the
// window helpers.
#include "app/services/LastSessionData.h"
#include "catalogue/LocalExecutables.h"
#include "support/qml/RecordingFake.h"
#include <QAbstractItemModel>
#include <QJsonArray>
#include <QPointF>
#include <QQuickWindow>

namespace qmlfakes {

// Properties with RESET can be assigned `undefined` from QML, which calls the reset slot. Those
// without WRITE are read-only to QML. CONSTANT ones have no change signal, so a value supplied
// after a binding has read them does not reach that binding.
class FakeAppController : public RecordingFake {
    Q_OBJECT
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
    Q_PROPERTY(bool serviceAnswering READ serviceAnswering NOTIFY serviceAnsweringChanged)
    Q_PROPERTY(QVariantList directApps READ directApps NOTIFY directAppsChanged)
    Q_PROPERTY(QVariantList serviceGoneApps READ serviceGoneApps NOTIFY directAppsChanged)
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled NOTIFY overlayEnabledChanged)
    Q_PROPERTY(QAbstractItemModel* installedApps READ installedApps CONSTANT)
    Q_PROPERTY(QJsonArray activeInterfacesModel READ activeInterfacesModel NOTIFY activeInterfacesModelChanged)
    Q_PROPERTY(services::LastSessionData* lastSessionData READ lastSessionData CONSTANT)
public:
    // The numbers are explicit because QML and stored values may see the state as an integer. Zero
    // is `NotShown`, which is also what a value-initialised state gives.
    enum OnboardingState { NotShown = 0, SurveyDone = 1, SurveySent = 2 };
    // Registers the enum with the meta-object system, so its names can be looked up at run time.
    Q_ENUM(OnboardingState)
    using RecordingFake::RecordingFake;

    // Each getter's key repeats its property name, and the type asked for has to fit what the
    // matching setter stored.
    bool betaSurveyShown() const { return value<bool>("betaSurveyShown"); }
    QString applicationLanguage() const { return value<QString>("applicationLanguage"); }
    int applicationWindowSize() const { return value<int>("applicationWindowSize"); }
    bool scannerModalShownFlag() const { return value<bool>("scannerModalShownFlag"); }
    bool generalOnboardingCreateAccountClicked() const { return value<bool>("generalOnboardingCreateAccountClicked"); }
    QString generalOnboardingSurvey() const { return value<QString>("generalOnboardingSurvey"); }
    int numCommunityServers() const { return value<int>("numCommunityServers"); }
    bool ignoreIpv4Offline() const { return value<bool>("ignoreIpv4Offline"); }
    bool isStaging() const { return value<bool>("isStaging"); }
    QString homepageNewsblogJson() const { return value<QString>("homepageNewsblogJson"); }
    bool hasEnabledApps() const { return value<bool>("hasEnabledApps"); }
    QString brevanoStatsJson() const { return value<QString>("brevanoStatsJson"); }
    QString remoteBannersJson() const { return value<QString>("remoteBannersJson"); }
    QString remoteNpsSurveysJson() const { return value<QString>("remoteNpsSurveysJson"); }
    // Asks for the enum type itself, matching the setter, which wraps an `OnboardingState` and not
    // an int.
    OnboardingState generalOnboardingState() const { return value<OnboardingState>("generalOnboardingState"); }
    bool hasInternetConnection() const { return value<bool>("hasInternetConnection"); }
    bool ipv4Online() const { return value<bool>("ipv4Online"); }
    bool ipv6Online() const { return value<bool>("ipv6Online"); }
    // Follows `startProxy` and `stopProxy` below, which write this key.
    bool proxyRunning() const { return value<bool>("proxyRunning"); }
    // The one getter that passes its own fallback: a screen sees an answering service unless a
    // test says otherwise, so tests about other things need no setup for it.
    bool serviceAnswering() const { return value<bool>("serviceAnswering", true); }
    QVariantList directApps() const { return value<QVariantList>("directApps"); }
    // Has no change signal of its own. Its property is declared with `directAppsChanged`, so
    // bindings on it refresh on that signal.
    QVariantList serviceGoneApps() const { return value<QVariantList>("serviceGoneApps"); }
    bool overlayEnabled() const { return value<bool>("overlayEnabled"); }
    // This class neither creates nor deletes the model; whoever supplies the pointer has to keep
    // it alive while the screen uses it.
    QAbstractItemModel* installedApps() const { return value<QAbstractItemModel*>("installedApps"); }
    QJsonArray activeInterfacesModel() const { return value<QJsonArray>("activeInterfacesModel"); }
    // As with `installedApps`, only a pointer is handed on, and the property is CONSTANT, so
    // supply the object before the screen is loaded.
    services::LastSessionData* lastSessionData() const { return value<services::LastSessionData*>("lastSessionData"); }

    // A start that is not answered false runs the proxy at once; a stop ends it at once unless
    // answered false, which stands for a stop still waiting for the user's confirmation.
    Q_INVOKABLE bool startProxy()
    {
        const bool started = answer<bool>(QStringLiteral("startProxy"), {}, true);
        // Stored whatever the answer was: a start answered false leaves `proxyRunning` false even
        // if it was true before. With no answer given, the fallback true sets it to true.
        store("proxyRunning", started);
        return started;
    }
    // No frame to wait for: the start follows at once, recorded as both calls.
    Q_INVOKABLE void startProxyAfterFrame(QQuickWindow* window)
    {
        // Recorded before the start, so the calls appear in the order `startProxyAfterFrame`,
        // `startProxy`. The result of the start is dropped here, and a screen learns it through
        // `proxyRunning`.
        record(QStringLiteral("startProxyAfterFrame"), { QVariant::fromValue(window) });
        startProxy();
    }
    Q_INVOKABLE void stopProxy()
    {
        // Unlike a start, a stop answered false writes nothing, so a running proxy stays running.
        // Nothing is returned, so QML can tell the two cases apart only by the property.
        if (answer<bool>(QStringLiteral("stopProxy"), {}, true))
            store("proxyRunning", false);
    }
    // The real conversion: the screens' file handling is what their tests look at.
    Q_INVOKABLE QStringList localExecutablePaths(const QVariantList& urls, bool windowsForm) const
    {
        // Calls the conversion directly, with neither `answer` nor `record`, so a test checks the
        // resulting paths and not a logged call.
        return localexecutables::localExecutablePaths(urls, windowsForm);
    }
    // The queries from here on share one pattern: the name, the arguments, then a
    // value-initialised fallback. For a QString that is an empty string, for a bool false, for a
    // number 0.
    Q_INVOKABLE QString getDivertDriver() { return answer<QString>(QStringLiteral("getDivertDriver"), {}, QString()); }
    // False by default, as are the other driver and firewall queries, so a test has to answer true
    // for a screen to show the state where one is present.
    Q_INVOKABLE bool isWinpktfAvailable() { return answer<bool>(QStringLiteral("isWinpktfAvailable"), {}, bool()); }
    Q_INVOKABLE bool isNfsdkAvailable() { return answer<bool>(QStringLiteral("isNfsdkAvailable"), {}, bool()); }
    Q_INVOKABLE bool isWinDivertRunning() { return answer<bool>(QStringLiteral("isWinDivertRunning"), {}, bool()); }
    Q_INVOKABLE bool isDrWebFirewallRunning()
    {
        return answer<bool>(QStringLiteral("isDrWebFirewallRunning"), {}, bool());
    }
    Q_INVOKABLE bool isShortcutsEnabled() { return answer<bool>(QStringLiteral("isShortcutsEnabled"), {}, bool()); }
    Q_INVOKABLE bool debugBanners() { return answer<bool>(QStringLiteral("debugBanners"), {}, bool()); }
    Q_INVOKABLE bool debugOverlay() { return answer<bool>(QStringLiteral("debugOverlay"), {}, bool()); }
    Q_INVOKABLE qlonglong sessionDurationSeconds()
    {
        // The 64-bit type is named for both the answer and the fallback, so the returned value is
        // not narrowed on its way to QML.
        return answer<qlonglong>(QStringLiteral("sessionDurationSeconds"), {}, qlonglong());
    }
    Q_INVOKABLE QString getEventService() { return answer<QString>(QStringLiteral("getEventService"), {}, QString()); }
    Q_INVOKABLE QString getPortalApiBaseUrl()
    {
        return answer<QString>(QStringLiteral("getPortalApiBaseUrl"), {}, QString());
    }
    // The settings' defaults unless a test answers otherwise.
    Q_INVOKABLE QVariantMap serviceLinks()
    {
        // QML reads these entries by key, and a key that is not in the map comes back as
        // `undefined` instead of failing, so renaming one here silently breaks the screens that
        // use it.
        return answer<QVariantMap>(QStringLiteral("serviceLinks"), {},
            { { QStringLiteral("webSite"), QStringLiteral("https://www.brevano.com") },
                { QStringLiteral("chatInvite"), QStringLiteral("https://discord.gg/brevano") },
                { QStringLiteral("supportEmail"), QStringLiteral("support@brevano.com") },
                { QStringLiteral("tournamentSignUp"), QStringLiteral("https://www.brevano.com/torneios") } });
    }
    Q_INVOKABLE QString getCommunityNetworkUrl()
    {
        return answer<QString>(QStringLiteral("getCommunityNetworkUrl"), {}, QString());
    }
    Q_INVOKABLE bool hasFsAvailable(int app_id)
    {
        // The id goes along as an argument so the call can be told apart from one for another app.
        return answer<bool>(QStringLiteral("hasFsAvailable"), { QVariant::fromValue(app_id) }, bool());
    }
    Q_INVOKABLE void migrateAppsFromAsiaToOceania() { record(QStringLiteral("migrateAppsFromAsiaToOceania"), {}); }
    Q_INVOKABLE int getStartCount() { return answer<int>(QStringLiteral("getStartCount"), {}, int()); }
    // Only logs the call; it does not emit `passwordExpired`.
    Q_INVOKABLE void mockPasswordExpired() { record(QStringLiteral("mockPasswordExpired"), {}); }
    // Returns at once and emits nothing. A test that needs the screen to see the end of a
    // discovery has to emit `installedGamesDiscovered` or `gameDiscoveringFinished` itself.
    Q_INVOKABLE void discoverInstalledApps() { record(QStringLiteral("discoverInstalledApps"), {}); }
    Q_INVOKABLE void measureBoostedPingOnDiscoveredApps()
    {
        // Likewise does not emit `boostedPingResultReady`, which lets a test look at the screen
        // before the results arrive.
        record(QStringLiteral("measureBoostedPingOnDiscoveredApps"), {});
    }
    // No browser is opened; the address is kept as the call's argument.
    Q_INVOKABLE void openUrl(QString url) { record(QStringLiteral("openUrl"), { QVariant::fromValue(url) }); }
    Q_INVOKABLE void openAuthenticatedUrl(QString authPath, QString fallbackUrl)
    {
        // Argument 0 is the path and argument 1 the fallback. Both are strings, so swapping them
        // would still compile and only the test's expectations would notice.
        record(QStringLiteral("openAuthenticatedUrl"),
            { QVariant::fromValue(authPath), QVariant::fromValue(fallbackUrl) });
    }
    Q_INVOKABLE void cancelAuthenticatedUrl() { record(QStringLiteral("cancelAuthenticatedUrl"), {}); }
    Q_INVOKABLE bool exportTextFile(QString fileUrl, QString content)
    {
        // Writes no file. The result is false unless answered otherwise, so a test of a successful
        // export has to answer true.
        return answer<bool>(
            QStringLiteral("exportTextFile"), { QVariant::fromValue(fileUrl), QVariant::fromValue(content) }, bool());
    }
    Q_INVOKABLE void showNotification(QString title, QString msg)
    {
        record(QStringLiteral("showNotification"), { QVariant::fromValue(title), QVariant::fromValue(msg) });
    }
    // The fallback is the point (0, 0), so drag or resize code that takes differences between two
    // readings sees no movement until a test supplies positions.
    Q_INVOKABLE QPointF getAbsCursorPos() { return answer<QPointF>(QStringLiteral("getAbsCursorPos"), {}, QPointF()); }
    Q_INVOKABLE void resizeWindow(int xOff, int yOff, bool xMove, bool yMove)
    {
        // Arguments keep the parameter order: a call with (5, 0, true, false) is recorded as 5, 0,
        // true, false. The window itself is not touched.
        record(QStringLiteral("resizeWindow"),
            { QVariant::fromValue(xOff), QVariant::fromValue(yOff), QVariant::fromValue(xMove),
                QVariant::fromValue(yMove) });
    }
    Q_INVOKABLE void setOverrideCursor(Qt::CursorShape cursor)
    {
        // The application's cursor does not change. Qt keeps override cursors on a stack, so real
        // code needs one restore for each set, and a test can compare the two recorded calls for
        // that.
        record(QStringLiteral("setOverrideCursor"), { QVariant::fromValue(cursor) });
    }
    Q_INVOKABLE void restoreOverrideCursor() { record(QStringLiteral("restoreOverrideCursor"), {}); }
    Q_INVOKABLE QVariantMap getSurveyByType(QString type)
    {
        // The fallback is an empty map, which QML sees as an object and therefore as true in a
        // condition; a screen has to look at a key to tell that there is no survey.
        return answer<QVariantMap>(QStringLiteral("getSurveyByType"), { QVariant::fromValue(type) }, QVariantMap());
    }
    Q_INVOKABLE QVariantMap getSurveyResponseSettings(int surveyId)
    {
        // Looked up by the survey's number, whereas `getSurveyByType` takes its type. An empty map
        // is again the fallback.
        return answer<QVariantMap>(
            QStringLiteral("getSurveyResponseSettings"), { QVariant::fromValue(surveyId) }, QVariantMap());
    }
    Q_INVOKABLE bool isSurveyBlockedUntilRefetch(QString slugType)
    {
        // False by default, so surveys are not blocked unless a test asks for it.
        return answer<bool>(QStringLiteral("isSurveyBlockedUntilRefetch"), { QVariant::fromValue(slugType) }, bool());
    }
    Q_INVOKABLE void submitCsatResponse(
        int surveyId, QString surveySlug, int questionId, int score, QString feedback, int appId, QString connectionId)
    {
        // Seven arguments in parameter order: the score is at index 3, the feedback at 4, the app
        // id at 5 and the connection id at 6. Neither `csatReportSubmitted` nor `csatReportFailed`
        // follows by itself; a test emits the outcome it wants to see handled.
        record(QStringLiteral("submitCsatResponse"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId),
                QVariant::fromValue(score), QVariant::fromValue(feedback), QVariant::fromValue(appId),
                QVariant::fromValue(connectionId) });
    }
    Q_INVOKABLE void skipCsatSurvey(int surveyId, QString surveySlug, int questionId, int appId, QString connectionId)
    {
        // Without score and feedback the later arguments move up: the app id is at index 3 here,
        // not 5 as in `submitCsatResponse`.
        record(QStringLiteral("skipCsatSurvey"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId),
                QVariant::fromValue(appId), QVariant::fromValue(connectionId) });
    }
    Q_INVOKABLE void dismissCsatSurvey(
        int surveyId, QString surveySlug, int questionId, int appId, QString connectionId)
    {
        // Same arguments in the same order as `skipCsatSurvey`, so the recorded name is what
        // distinguishes a dismissed survey from a skipped one.
        record(QStringLiteral("dismissCsatSurvey"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId),
                QVariant::fromValue(appId), QVariant::fromValue(connectionId) });
    }
    Q_INVOKABLE void submitNpsCloseSurvey(int surveyId, QString surveySlug, int questionId, int score, QString feedback)
    {
        // The first five arguments match `submitCsatResponse`, but no app or connection id
        // follows.
        record(QStringLiteral("submitNpsCloseSurvey"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId),
                QVariant::fromValue(score), QVariant::fromValue(feedback) });
    }
    Q_INVOKABLE void skipNpsCloseSurvey(int surveyId, QString surveySlug, int questionId)
    {
        // Carries the survey and the question alone; `dismissNpsCloseSurvey` records the same
        // three values under its own name.
        record(QStringLiteral("skipNpsCloseSurvey"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId) });
    }
    Q_INVOKABLE void dismissNpsCloseSurvey(int surveyId, QString surveySlug, int questionId)
    {
        record(QStringLiteral("dismissNpsCloseSurvey"),
            { QVariant::fromValue(surveyId), QVariant::fromValue(surveySlug), QVariant::fromValue(questionId) });
    }
    // Takes no arguments, so a test can check that it was called but not for which survey.
    Q_INVOKABLE void confirmNpsCloseDismissed() { record(QStringLiteral("confirmNpsCloseDismissed"), {}); }
    Q_INVOKABLE void submitHardwareInfo(QString windowSizeMode, QString screenResolution, QString devicePixelRatio)
    {
        // The three values arrive as strings, the pixel ratio included, so an expectation has to
        // compare with the text "1.25" and not the number 1.25.
        record(QStringLiteral("submitHardwareInfo"),
            { QVariant::fromValue(windowSizeMode), QVariant::fromValue(screenResolution),
                QVariant::fromValue(devicePixelRatio) });
    }

public Q_SLOTS:
    // Setters hand the value to `store` with no `record` call of their own, while the reset slots
    // below record their name first.
    void setBetaSurveyShown(bool val) { store("betaSurveyShown", QVariant::fromValue(val)); }
    void setApplicationLanguage(QString val) { store("applicationLanguage", QVariant::fromValue(val)); }
    void setApplicationWindowSize(int val) { store("applicationWindowSize", QVariant::fromValue(val)); }
    void setScannerModalShownFlag(bool val) { store("scannerModalShownFlag", QVariant::fromValue(val)); }
    void setGeneralOnboardingCreateAccountClicked(bool val)
    {
        store("generalOnboardingCreateAccountClicked", QVariant::fromValue(val));
    }
    void setGeneralOnboardingSurvey(QString val) { store("generalOnboardingSurvey", QVariant::fromValue(val)); }
    // Wrapped as the enum type so the getter can read the same type back. This property has a
    // setter but no reset slot.
    void setGeneralOnboardingState(OnboardingState val) { store("generalOnboardingState", QVariant::fromValue(val)); }
    void setIgnoreIpv4Offline(bool val) { store("ignoreIpv4Offline", QVariant::fromValue(val)); }
    // Resetting removes the stored value instead of writing a default over it, so the getter goes
    // back to its fallback. The call is recorded too, which lets a test tell a reset from a plain
    // write of the same value.
    void resetBetaSurveyShown()
    {
        record(QStringLiteral("resetBetaSurveyShown"));
        forget("betaSurveyShown");
    }
    void resetApplicationLanguage()
    {
        record(QStringLiteral("resetApplicationLanguage"));
        forget("applicationLanguage");
    }
    void resetApplicationWindowSize()
    {
        record(QStringLiteral("resetApplicationWindowSize"));
        forget("applicationWindowSize");
    }
    void resetScannerModalShownFlag()
    {
        record(QStringLiteral("resetScannerModalShownFlag"));
        forget("scannerModalShownFlag");
    }
    // The recorded name has the `reset` prefix while the forgotten key is the bare property name;
    // the key must match the getter's, or the old value would remain.
    void resetGeneralOnboardingCreateAccountClicked()
    {
        record(QStringLiteral("resetGeneralOnboardingCreateAccountClicked"));
        forget("generalOnboardingCreateAccountClicked");
    }
    void resetGeneralOnboardingSurvey()
    {
        record(QStringLiteral("resetGeneralOnboardingSurvey"));
        forget("generalOnboardingSurvey");
    }
    void resetIgnoreIpv4Offline()
    {
        record(QStringLiteral("resetIgnoreIpv4Offline"));
        forget("ignoreIpv4Offline");
    }
    // Does not emit `surveyAvailable`, so a test chooses whether and when a survey appears.
    void checkSurveysAndNotify() { record(QStringLiteral("checkSurveysAndNotify"), {}); }

Q_SIGNALS:
    // Change signals with a parameter carry the new value, and its type has to match the
    // property's for QML handlers to receive it.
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
    // This signal and the next carry no value, so a handler has to read the property again.
    void remoteBannersJsonChanged();
    void remoteNpsSurveysJsonChanged();
    void generalOnboardingStateChanged(OnboardingState value);
    void hasInternetConnectionChanged(bool value);
    void ipv4OnlineChanged(bool value);
    void ipv6OnlineChanged(bool value);
    void proxyRunningChanged(bool value);
    void serviceAnsweringChanged(bool value);
    // Serves both `directApps` and `serviceGoneApps`, so change both lists before emitting it, or
    // bindings may read one new and one old list.
    void directAppsChanged();
    void overlayEnabledChanged(bool value);
    void activeInterfacesModelChanged(QJsonArray value);
    // From here on the signals belong to no property, and nothing in this class emits them. A test
    // raises them to play the application's part.
    void newLogLine(QString line);
    void passwordExpired();
    void npsCloseModalRequested();
    void minimizeToTrayRequested();
    void installedGamesDiscovered();
    void gameDiscoveringFinished();
    void boostedPingResultReady();
    // The map reaches QML as an object, so its keys have to be those the survey screens read.
    void surveyAvailable(QString slugType, QVariantMap survey);
    // Together with `csatReportFailed` this is the outcome of a submitted response; emit one of
    // them after the screen has called `submitCsatResponse`.
    void csatReportSubmitted();
    void csatReportFailed();
};

} // namespace qmlfakes
