#pragma once

// Stand-ins for the native singletons and the games model that the shell's QML uses, registered
// under the same modules and names as the real ones, plus a probe the tests read.
#include "catalogue/AppsFilterModel.h"
#include "catalogue/AppsModel.h"

#include <QObject>
#include <QStandardItemModel>
#include <QString>
#include <QVariant>

class DialogCallback;

// Records every call; the test sets the answers and emits the signals itself.
class FakeLoginController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString loginStatus MEMBER loginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(int loginProgress MEMBER loginProgress NOTIFY loginProgressChanged)
    Q_PROPERTY(QString lastEmail MEMBER lastEmail)
    Q_PROPERTY(QString lastPassword MEMBER lastPassword)
    Q_PROPERTY(bool lastRemember MEMBER lastRemember)
    Q_PROPERTY(int startLoginCalls MEMBER startLoginCalls)
    Q_PROPERTY(int autoLoginCalls MEMBER autoLoginCalls)
    Q_PROPERTY(int logoutCalls MEMBER logoutCalls)
    Q_PROPERTY(bool devMode MEMBER devMode)
    Q_PROPERTY(bool savedCredentials MEMBER savedCredentials)
    Q_PROPERTY(bool autoLoginResult MEMBER autoLoginResult)
public:
    Q_INVOKABLE bool startLogin(QString email, QString password, bool save_credentials);
    Q_INVOKABLE bool startAutoLogin();
    Q_INVOKABLE bool hasSavedCredentials() { return savedCredentials; }
    Q_INVOKABLE bool isDevMode() { return devMode; }
    Q_INVOKABLE void logout(bool flush_credentials);
    // Forgets the calls and answers.
    Q_INVOKABLE void reset();

    QString loginStatus;
    int loginProgress = 0;
    QString lastEmail;
    QString lastPassword;
    bool lastRemember = false;
    int startLoginCalls = 0;
    int autoLoginCalls = 0;
    int logoutCalls = 0;
    bool devMode = false;
    bool savedCredentials = false;
    bool autoLoginResult = true;

Q_SIGNALS:
    void loginStatusChanged(QString value);
    void loginProgressChanged(int value);
    void appStarted();
    void loginStarted();
    void loginSuccessful(QVariant initial_data);
    void loginFailed(int reason, QString message);
    void loggedOut(bool creds_flushed, bool about_to_quit);
};

class FakeAppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool proxyRunning MEMBER proxyRunning NOTIFY proxyRunningChanged)
    Q_PROPERTY(int startProxyCalls MEMBER startProxyCalls)
    Q_PROPERTY(int stopProxyCalls MEMBER stopProxyCalls)
    Q_PROPERTY(bool startResult MEMBER startResult)
public:
    // A successful start runs the proxy at once; a stop ends it at once.
    Q_INVOKABLE bool startProxy();
    Q_INVOKABLE void stopProxy();
    Q_INVOKABLE void reset();

    bool proxyRunning = false;
    int startProxyCalls = 0;
    int stopProxyCalls = 0;
    bool startResult = true;

Q_SIGNALS:
    void proxyRunningChanged(bool value);
};

class FakeShellStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString appStatus MEMBER appStatus NOTIFY appStatusChanged)
    Q_PROPERTY(int liveConnections MEMBER liveConnections NOTIFY liveConnectionsChanged)
    Q_PROPERTY(int routePreparedFor MEMBER routePreparedFor)
public:
    Q_INVOKABLE bool useAutomaticRouteIfUnset(int app_id)
    {
        routePreparedFor = app_id;
        return true;
    }
    Q_INVOKABLE void reset() { routePreparedFor = 0; }

    QString appStatus = QStringLiteral("running");
    int liveConnections = 0;
    int routePreparedFor = 0;

Q_SIGNALS:
    void appStatusChanged(QString value);
    void liveConnectionsChanged(int value);
};

// The application's games as rows with the apps model's roles. A write of "enabled" is recorded
// and applied, unless the game refuses (as an app without a server does).
class FakeGamesSource : public QStandardItemModel {
    Q_OBJECT
public:
    FakeGamesSource();
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void fill();
    int writes = 0;
    int refusingId = -1;
};

// The shell's games list over the fake source: the real filtering view.
class ShellAppsModel : public AppsFilterModel {
    Q_OBJECT
public:
    explicit ShellAppsModel(QObject* parent = nullptr);
};

// The network-map start the shell calls after a sign-in (context property "NetworkMapController").
class FakeNetworkMapController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int calls MEMBER calls)
    Q_PROPERTY(QVariant lastData MEMBER lastData)
public:
    Q_INVOKABLE bool startNetworkMap(bool quick, QVariant initial_data);
    Q_INVOKABLE void reset();
    int calls = 0;
    QVariant lastData;
};

// What the tests read and drive beyond the singletons (context property "probe").
class ShellProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameWrites READ gameWrites)
    Q_PROPERTY(int dialogsDismissed MEMBER dialogsDismissed)
    Q_PROPERTY(int rightClicks MEMBER rightClicks)
public:
    int gameWrites() const;
    Q_INVOKABLE bool gameEnabled(int id) const;
    Q_INVOKABLE void refuseGame(int id);
    Q_INVOKABLE void resetGames();
    // A dialog through the application's channel, as native code shows one.
    Q_INVOKABLE void showDialog(
        const QString& title, const QString& message, const QString& left, const QString& right);

    int dialogsDismissed = 0;
    int rightClicks = 0;
};

FakeGamesSource& shellGames();
