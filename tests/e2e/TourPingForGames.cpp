#include "TourPingForGames.h"

#include "TourScreens.h"
#include "catalogue/AppController.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkInterface>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>

namespace tour {

namespace {

QQuickItem* item(QQuickWindow* window, const char* objectName)
{
    return tourFindItem(window->contentItem(), QString::fromLatin1(objectName));
}

bool itemShown(QQuickWindow* window, const char* objectName)
{
    QQuickItem* found = item(window, objectName);
    return found && found->isVisible();
}

// The progress dialog of the region choice, while its loader holds one.
QObject* progressDialog(QQuickWindow* window)
{
    QQuickItem* loader = item(window, "pingGameModal");
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

// The run's network namespace holds only its loopback, and a ping for games goes out from the
// machine's network interfaces that reach the internet. For these steps the tour makes one: a
// virtual cable from the run's namespace into a namespace of its own, whose far end answers the
// client's reachability check (a TCP listener on the public resolver's address and port, which
// exists only in there). The pings themselves still go to the local service's servers on
// loopback. Only inside the run's own namespace, known by the demo address on its loopback;
// outside it the machine is left alone, and the run fails to start as it would there.
const char* const pingInterface = "brv-pfg0";
QProcess* farEnd = nullptr;

bool inRunNamespace()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address == QHostAddress(QStringLiteral("192.168.77.1")))
            return true;
    return false;
}

bool runIp(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("ip"), args) == 0;
}

void addPingInterface()
{
    if (!inRunNamespace())
        return tourSay("not in the run's namespace: no network interface for the ping");
    // The far namespace lives as long as its listener, which sets its end of the cable up first.
    farEnd = new QProcess(QCoreApplication::instance());
    farEnd->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    farEnd->start(QStringLiteral("unshare"),
        { "--net", "--", "python3", "-c",
            "import socket, subprocess, sys\n"
            "sys.stdin.readline()\n"
            "for c in ('link set lo up', 'addr add 8.8.8.8/32 dev lo', 'addr add 10.200.0.2/24 dev brv-pfg1',\n"
            "          'link set brv-pfg1 up', 'route add default via 10.200.0.1'):\n"
            "    subprocess.run(['ip'] + c.split(), check=True)\n"
            "server = socket.socket()\n"
            "server.bind(('8.8.8.8', 443))\n"
            "server.listen(16)\n"
            "print('ready', flush=True)\n"
            "while True:\n"
            "    server.accept()[0].close()\n" });
    const QString name = QString::fromLatin1(pingInterface);
    bool made = farEnd->waitForStarted(5000)
        && runIp({ "link", "add", name, "type", "veth", "peer", "name", "brv-pfg1", "netns",
            QString::number(farEnd->processId()) })
        && runIp({ "addr", "add", "10.200.0.1/24", "dev", name }) && runIp({ "link", "set", name, "up" })
        && runIp({ "route", "add", "default", "via", "10.200.0.2", "dev", name });
    if (made) {
        farEnd->write("go\n");
        made = farEnd->waitForReadyRead(5000) && farEnd->readLine().startsWith("ready");
    }
    if (!made)
        tourSay("the network interface for the ping could not be made");
}

void removePingInterface()
{
    if (!farEnd)
        return;
    runIp({ "link", "del", QString::fromLatin1(pingInterface) });
    farEnd->kill();
    farEnd->waitForFinished(2000);
    farEnd->deleteLater();
    farEnd = nullptr;
}

} // namespace

// The analyzer's third tab, as a click on its tab button chooses it; the interface the ping
// needs is made now, so that the client has found it by the time the ping starts.
void tourShowPingForGamesTab(QQuickWindow* window)
{
    addPingInterface();
    window->setProperty("currentTabIndexDiagnosticsPage", 2);
}

// Pictured once the client counts the interface made for the ping among its active ones.
bool tourPingForGamesEmptyShown(QQuickWindow* window)
{
    auto* controller = AppController::instance();
    const bool interfaceKnown = !inRunNamespace()
        || (controller && !controller->property("activeInterfacesModel").toJsonArray().isEmpty());
    return interfaceKnown && itemShown(window, "pingMonitoringEmptyState") && itemShown(window, "openLibraryButton");
}

void tourOpenPingLibrary(QQuickWindow* window)
{
    QQuickItem* button = item(window, "openLibraryButton");
    if (!button || !QMetaObject::invokeMethod(button, "clicked"))
        tourSay("no \"Choose a game to ping\" button to press");
}

// The panel has slid in and lists its first game.
bool tourPingLibraryShown(QQuickWindow* window)
{
    QQuickItem* panel = item(window, "gamesRepeaterComponentInstance");
    QQuickItem* tile = panel ? tourFindItem(panel, QStringLiteral("gameTile0")) : nullptr;
    QObject* popup = tourFind(window, "libraryPopupPanel");
    return tile && tile->isVisible() && popup && popup->property("opened").toBool();
}

// The first game of the library, picked as a click on its tile does.
void tourPickPingGame(QQuickWindow* window)
{
    QQuickItem* grid = item(window, "gamesRepeaterComponentInstance");
    QQuickItem* tile = grid ? tourFindItem(grid, QStringLiteral("gameTile0")) : nullptr;
    auto* game = tile ? tile->property("model").value<QObject*>() : nullptr;
    if (!game
        || !QMetaObject::invokeMethod(grid, "pick", Q_ARG(QVariant, game->property("id")),
            Q_ARG(QVariant, game->property("name")), Q_ARG(QVariant, game->property("icon")),
            Q_ARG(QVariant, game->property("category"))))
        tourSay("no game to pick in the library");
}

bool tourPingRegionsShown(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return itemShown(window, "continentSelection") && itemShown(window, "regionRow0") && pages
        && pages->property("x").toReal() == 0 && !tourFind(window, "libraryPopupPanel");
}

// Every region ticked, then "Continue".
void tourStartGamePing(QQuickWindow* window)
{
    QQuickItem* list = item(window, "regionsListView");
    QQuickItem* next = item(window, "buttonContinue");
    if (!list || !QMetaObject::invokeMethod(list, "setAllCheckBoxes", Q_ARG(QVariant, true)) || !next
        || !QMetaObject::invokeMethod(next, "clicked"))
        tourSay("the ping could not be started");
}

bool tourGamePingProgressShown(QQuickWindow* window)
{
    QObject* dialog = progressDialog(window);
    return dialog && dialog->property("opened").toBool();
}

// Once the run has ended, "View results" leads back to the tab, which shows them.
bool tourGamesPingResultsShown(QQuickWindow* window)
{
    if (progressDialog(window)) {
        QQuickItem* view = item(window, "viewResultsButton");
        if (view && view->isEnabled())
            QMetaObject::invokeMethod(view, "clicked");
        return false;
    }
    QObject* pages = tourFind(window, "pagesLoader");
    const bool shown = itemShown(window, "lastResultTreeView") && itemShown(window, "serverGroup0") && pages
        && pages->property("x").toReal() == 0;
    // The later steps find the namespace as they always did.
    if (shown)
        removePingInterface();
    return shown;
}

} // namespace tour
