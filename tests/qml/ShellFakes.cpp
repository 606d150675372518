// The shell's stand-ins: what they record and answer.
#include "ShellFakes.h"

#include "app/dialogs/ErrorInterface.h"

namespace {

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
    auto* callback = ErrorInterface::instance()->showDialog(title, message, DialogSeverity::Error, left, right);
    connect(callback, &DialogCallback::dismissed, this, [this] { ++dialogsDismissed; });
    connect(callback, &DialogCallback::rightButtonClicked, this, [this] { ++rightClicks; });
}
