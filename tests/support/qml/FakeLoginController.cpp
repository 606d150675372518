#include "support/qml/FakeLoginController.h"

namespace qmlfakes {

bool FakeLoginController::startLogin(QString email, QString password, bool save_credentials)
{
    lastEmail = email;
    lastPassword = password;
    lastRemember = save_credentials;
    ++startLoginCalls;
    Q_EMIT loginStarted();
    return true;
}

bool FakeLoginController::startAutoLogin()
{
    ++autoLoginCalls;
    return autoLoginResult;
}

void FakeLoginController::logout(bool flush_credentials)
{
    ++logoutCalls;
    Q_EMIT loggedOut(flush_credentials, false);
}

void FakeLoginController::reset()
{
    lastEmail.clear();
    lastPassword.clear();
    lastRemember = false;
    startLoginCalls = autoLoginCalls = logoutCalls = 0;
    devMode = savedCredentials = false;
    autoLoginResult = true;
}

} // namespace qmlfakes
