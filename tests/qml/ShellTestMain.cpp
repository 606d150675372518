// The interim shell under test: Root.qml with fakes of the native singletons it uses, the real
// dialog channel and the real games filtering view over a fake source.
#include "ShellFakes.h"

#include "app/Version.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)

namespace {

FakeLoginController* login = nullptr;
FakeAppController* controller = nullptr;
FakeShellStatus* shellStatus = nullptr;

struct Game {
    int id;
    const char* name;
    bool installed;
    bool enabled;
};

} // namespace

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

bool FakeAppController::startProxy()
{
    ++startProxyCalls;
    if (startResult && !proxyRunning) {
        proxyRunning = true;
        Q_EMIT proxyRunningChanged(true);
    }
    return startResult;
}

void FakeAppController::stopProxy()
{
    ++stopProxyCalls;
    if (proxyRunning) {
        proxyRunning = false;
        Q_EMIT proxyRunningChanged(false);
    }
}

void FakeAppController::reset()
{
    startProxyCalls = stopProxyCalls = 0;
    startResult = true;
    if (proxyRunning) {
        proxyRunning = false;
        Q_EMIT proxyRunningChanged(false);
    }
}

FakeGamesSource::FakeGamesSource()
{
    QHash<int, QByteArray> names;
    names.insert(AppsModel::Id, "id");
    names.insert(AppsModel::Name, "name");
    names.insert(AppsModel::Category, "category");
    names.insert(AppsModel::Tags, "tags");
    names.insert(AppsModel::Installed, "installed");
    names.insert(AppsModel::Enabled, "enabled");
    names.insert(AppsModel::GamePing, "gamePing");
    setItemRoleNames(names);
    fill();
}

void FakeGamesSource::fill()
{
    clear();
    writes = 0;
    refusingId = -1;
    const Game games[] = {
        { 11, "Zeta Racer", false, false },
        { 12, "Arena Clash", true, false },
        { 13, "Mythic Quest", true, true },
    };
    for (const auto& game : games) {
        auto* item = new QStandardItem;
        item->setData(game.id, AppsModel::Id);
        item->setData(QString::fromLatin1(game.name), AppsModel::Name);
        item->setData(game.installed, AppsModel::Installed);
        item->setData(game.enabled, AppsModel::Enabled);
        appendRow(item);
    }
}

bool FakeGamesSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != AppsModel::Enabled)
        return false;
    ++writes;
    if (index.data(AppsModel::Id).toInt() == refusingId)
        return true;
    return QStandardItemModel::setData(index, value.toBool(), role);
}

FakeGamesSource& shellGames()
{
    static FakeGamesSource source;
    return source;
}

ShellAppsModel::ShellAppsModel(QObject* parent)
    : AppsFilterModel(&shellGames(), parent)
{
}

bool FakeNetworkMapController::startNetworkMap(bool, QVariant initial_data)
{
    ++calls;
    lastData = initial_data;
    return true;
}

void FakeNetworkMapController::reset()
{
    calls = 0;
    lastData.clear();
}

int ShellProbe::gameWrites() const
{
    return shellGames().writes;
}

bool ShellProbe::gameEnabled(int id) const
{
    auto& games = shellGames();
    for (int row = 0; row < games.rowCount(); ++row)
        if (games.index(row, 0).data(AppsModel::Id).toInt() == id)
            return games.index(row, 0).data(AppsModel::Enabled).toBool();
    return false;
}

void ShellProbe::refuseGame(int id)
{
    shellGames().refusingId = id;
}

void ShellProbe::resetGames()
{
    shellGames().fill();
    dialogsDismissed = rightClicks = 0;
}

void ShellProbe::showDialog(const QString& title, const QString& message, const QString& left, const QString& right)
{
    auto* callback = ErrorInterface::instance()->showDialog(title, message, Error, left, right);
    connect(callback, &DialogCallback::dismissed, this, [this] { ++dialogsDismissed; });
    connect(callback, &DialogCallback::rightButtonClicked, this, [this] { ++rightClicks; });
}

// Registers the fakes under the real modules and names.
class Setup : public QObject {
    Q_OBJECT
    QmlNetworkGuard guard;
    ShellProbe probe;
    FakeNetworkMapController networkMap;

public Q_SLOTS:
    void applicationAvailable()
    {
        login = new FakeLoginController;
        controller = new FakeAppController;
        shellStatus = new FakeShellStatus;
        qmlRegisterSingletonType<BlurInterface>(
            "BlurInterface", 1, 0, "BlurInterface", [](QQmlEngine*, QJSEngine*) -> QObject* {
                QQmlEngine::setObjectOwnership(BlurInterface::instance(), QQmlEngine::CppOwnership);
                return BlurInterface::instance();
            });
        qmlRegisterSingletonType<FakeLoginController>(
            "brevano", 1, 0, "LoginController", [](QQmlEngine*, QJSEngine*) -> QObject* {
                QQmlEngine::setObjectOwnership(login, QQmlEngine::CppOwnership);
                return login;
            });
        qmlRegisterSingletonType<FakeAppController>(
            "brevano", 1, 0, "AppController", [](QQmlEngine*, QJSEngine*) -> QObject* {
                QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
                return controller;
            });
        qmlRegisterSingletonType<FakeShellStatus>(
            "brevano", 1, 0, "ShellStatus", [](QQmlEngine*, QJSEngine*) -> QObject* {
                QQmlEngine::setObjectOwnership(shellStatus, QQmlEngine::CppOwnership);
                return shellStatus;
            });
        qmlRegisterType<ShellAppsModel>("AppsModel", 1, 0, "AppsModel");
        BlurInterface::instance();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        engine->rootContext()->setContextProperty(QStringLiteral("ErrorInterface"), ErrorInterface::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &probe);
        engine->rootContext()->setContextProperty(QStringLiteral("NetworkMapController"), &networkMap);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "qml_shell_tests", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "ShellTestMain.moc"
