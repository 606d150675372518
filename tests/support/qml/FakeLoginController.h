#pragma once

// The QML singleton `LoginController` of `brevano` as the shell uses it. Records every call; the
// test sets the answers and emits the signals itself.
#include <QObject>
#include <QString>
#include <QVariant>

namespace qmlfakes {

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

} // namespace qmlfakes
