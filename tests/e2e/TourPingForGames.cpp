#include "TourPingForGames.h"
#include "ShellSingletons.h"

#include "TourInterface.h"
#include "TourScreens.h"
#include "catalogue/qml/AppController.h"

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

// The run's own namespace, known by the demo address on its loopback.
bool inRunNamespace()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address == QHostAddress(QStringLiteral("192.168.77.1")))
            return true;
    return false;
}

} // namespace

// The analyzer's third tab, as a click on its tab button chooses it. The ping needs an interface
// that reaches the internet: the one of the real-time steps, made now where they did not run.
void tourShowPingForGamesTab(QQuickWindow* window)
{
    tourAddMonitoredInterface();
    shellHolder(window, "currentTabIndexDiagnosticsPage")->setProperty("currentTabIndexDiagnosticsPage", 2);
}

// Pictured once the client counts the interface made for the ping among its active ones.
bool tourPingForGamesEmptyShown(QQuickWindow* window)
{
    auto* controller = AppController::instance();
    const bool interfaceKnown
        = !inRunNamespace() || (controller && !controller->property("activeInterfacesModel").toJsonArray().isEmpty());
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
    return shown;
}

} // namespace tour
