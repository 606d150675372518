// The tour's actions on the game's page and its region selection, and their checks: the route
// choice and its modes, a removed server, the diagram with routes, the advanced settings and the
// specific-server list.
#include "TourScreens.h"

#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "catalogue/qml/AppController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

// The region selection page of a game with regions, servers and community servers, opened as the
// game page's route button opens it.
void tourShowRegionSelection(QQuickWindow* window)
{
    BlurInterface::instance()->postHideBlur();
    QObject* pages = tourFind(window, "pagesLoader");
    const QVariantMap game { { "appId", 116 }, { "gameName", QStringLiteral("Rust") },
        { "category", QStringLiteral("Survival") } };
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate",
            Q_ARG(QVariant, QStringLiteral("views/GamePage/RegionSelection.qml")),
            Q_ARG(QVariant, QStringLiteral("RegionSelection")), Q_ARG(QVariant, game), Q_ARG(QVariant, false)))
        tourSay("the region selection page could not be opened");
}

bool tourRegionPanelShown(QQuickWindow* window, const char* panel)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return tourShown(window, "regionSelection") && tourShown(window, panel) && pages
        && pages->property("x").toReal() == 0;
}

// A click on the first custom region's "Update ping", as its row makes it: the region becomes the
// automatic choice and its continent is pinged; false while no such row is drawn.
bool tourAskRegionPing(QQuickWindow* window)
{
    QQuickItem* row = tourFindItem(window->contentItem(), QStringLiteral("rectCustomRegion"));
    QObject* panel = row ? row->property("panel").value<QObject*>() : nullptr;
    return panel && QMetaObject::invokeMethod(panel, "customRegionClicked", Q_ARG(QVariant, row->property("entry")));
}

// A custom region row that reads an estimate rather than the "Update ping" link.
bool tourRegionPingShown(QQuickWindow* window)
{
    QQuickItem* list = tourFindItem(window->contentItem(), QStringLiteral("serversDropdownAuto"));
    return list && tourFindItem(list, QStringLiteral("rectCustomRegion"), [](QQuickItem* row) {
        return row->isVisible() && !row->property("updatePing").toBool();
    });
}

// A click on a mode card, as the card's own signal makes it.
void tourSelectMode(QQuickWindow* window, const char* mode)
{
    QObject* page = tourFind(window, "regionSelection");
    if (!page
        || !QMetaObject::invokeMethod(
            page, "setTabSelected", Q_ARG(QVariant, QString::fromLatin1(mode)), Q_ARG(QVariant, true)))
        tourSay(std::string("no mode card ") + mode);
}

QObject* tourComparisonDialog(QQuickWindow* window)
{
    return tourFind(window, "whatsTheDifferenceDialog");
}

// A final server the service removed, announced as the application does; the home page shows it.
void tourShowServerRemoved(QQuickWindow* window)
{
    if (QObject* dialog = tourComparisonDialog(window))
        QMetaObject::invokeMethod(dialog, "close");
    // The server the demo game is pinned to (its route on the home page reads "Manual"): the
    // notice names the game the user set up, not one that is not connected.
    Q_EMIT ErrorInterface::instance()->displayFsRemoved(tourDemoGameId, QStringLiteral("Brevano Demo Game"),
        QStringLiteral("Demo"), QStringLiteral("Frankfurt game server 1"), QStringLiteral("DE"));
    // The region whose ping the selection asked for stays unapplied: left as the question about
    // unapplied routes lets the user leave.
    tourRunInEngine(window, QStringLiteral("ShellSession.resetRouteSettings = false"));
    QObject* pages = tourFind(window, "pagesLoader");
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/HomePage/HomePage.qml")),
            Q_ARG(QVariant, QStringLiteral("HomePage")), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, false)))
        tourSay("the home page could not be opened");
}

bool tourServerRemovedShown(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "modalRegionRemovedDialog");
    QObject* notice = loader ? loader->property("item").value<QObject*>() : nullptr;
    QObject* pages = tourFind(window, "pagesLoader");
    return notice && notice->property("opened").toBool() && pages && pages->property("x").toReal() == 0;
}

// The notice's "Change server", as its click calls it.
void tourChangeServer(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "modalRegionRemovedDialog");
    QObject* notice = loader ? loader->property("item").value<QObject*>() : nullptr;
    if (!notice || !QMetaObject::invokeMethod(notice, "changeServer"))
        tourSay("no server notice to answer");
}

// A pick of the region "Europe" in the automatic panel, as the panel reports a click on its row.
void tourPickEurope(QQuickWindow* window)
{
    QObject* panel = tourFind(window, "serversDropdownAuto");
    if (!panel
        || !QMetaObject::invokeMethod(panel, "serverSelectionChanged", Q_ARG(QVariant, QStringLiteral("Europe")),
            Q_ARG(QVariant, 1), Q_ARG(QVariant, false)))
        tourSay("no automatic panel to pick from");
}

// The game page of the picked game, naming the pick as its route.
bool tourGamePageNamesEurope(QQuickWindow* window)
{
    QObject* page = tourFind(window, "gamePageItem");
    return page && page->property("appId").toInt() == tourDemoGameId
        && page->property("routeText").toString() == "Europe" && tourGamePageShown(window);
}

// The demo game's page with routes applied by hand: its first game server, two TCP routes for
// its TCP connections, so the diagram draws real bridges with their pings.
void tourShowDiagramWithRoutes(QQuickWindow* window)
{
    App* game = AppsRegistry::current() ? AppsRegistry::current()->findApp(tourDemoGameId) : nullptr;
    if (!game)
        return tourSay("the demo game's server cannot be chosen here");
    if (!game->switch_to_static_fs(101) || !game->set_tcp_connection_routes(2, 0) || !game->enable())
        return tourSay("the demo game's routes could not be applied");
    tourShowGamePage(window);
}

// The diagram shows bridges of the service (not the placeholders of an automatic choice), once
// the page has measured their hops: every badge in milliseconds, and the estimated ping.
bool tourDiagramWithRoutesShown(QQuickWindow* window)
{
    QQuickItem* diagram = tourFindItem(window->contentItem(), QStringLiteral("diagramPage"));
    QQuickItem* bridge = diagram ? tourFindItem(diagram, QStringLiteral("bridgeServerComponent")) : nullptr;
    const QString name = bridge ? bridge->property("bsName").toString() : QString();
    if (!tourGamePageShown(window) || !diagram || !diagram->isVisible() || name.isEmpty()
        || name == QLatin1String("Auto"))
        return false;
    std::vector<QQuickItem*> badges;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("pingValueText") && item->isVisible())
            badges.push_back(item);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(diagram);
    const bool measured = !badges.empty() && std::all_of(badges.begin(), badges.end(), [](QQuickItem* badge) {
        return badge->property("text").toString().endsWith(QLatin1String(" ms"));
    });
    QQuickItem* estimate = tourFindItem(diagram, QStringLiteral("estimatedPingBox"));
    return measured && estimate && estimate->isVisible();
}

// The advanced settings popup, opened as the page's button does.
QObject* tourAdvancedSettings(QQuickWindow* window)
{
    QQuickItem* loader = tourFindItem(window->contentItem(), QStringLiteral("popupAdvConfigs"));
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

void tourOpenAdvancedSettings(QQuickWindow* window)
{
    QObject* popup = tourAdvancedSettings(window);
    if (!popup || !QMetaObject::invokeMethod(popup, "openClosePopUp"))
        tourSay("the advanced settings could not be opened");
}

bool tourAdvancedSettingsShown(QQuickWindow* window)
{
    QObject* popup = tourAdvancedSettings(window);
    return popup && popup->property("opened").toBool();
}

// The specific-server choice of the advanced settings of a game whose rules name its servers
// (the demo world's Overwatch), switched on and its list open, as the switch and a press on the
// box do.
QQuickItem* tourSpecificServerBox(QQuickWindow* window)
{
    auto* popup = qobject_cast<QObject*>(tourAdvancedSettings(window));
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? tourFindItem(content, QStringLiteral("comboboxSpecificServer")) : nullptr;
}

void tourOpenSpecificServers(QQuickWindow* window)
{
    BlurInterface::instance()->postHideBlur();
    QObject* pages = tourFind(window, "pagesLoader");
    const QVariantMap game { { "appId", 33 }, { "gameName", QStringLiteral("Overwatch") },
        { "gameIcon", QStringLiteral("image://appicon/33") }, { "category", QStringLiteral("Shooter") } };
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/GamePage/GamePage.qml")),
            Q_ARG(QVariant, QStringLiteral("GamePage")), Q_ARG(QVariant, game), Q_ARG(QVariant, false)))
        tourSay("the game page with named servers could not be opened");
}

// Each look takes the next step once the one before shows: the page, its advanced settings, the
// switch, the open list.
bool tourSpecificServersShown(QQuickWindow* window)
{
    QObject* page = tourFind(window, "gamePageItem");
    if (!page || page->property("appId").toInt() != 33 || !tourGamePageShown(window))
        return false;
    auto* popup = qobject_cast<QObject*>(tourAdvancedSettings(window));
    if (!popup)
        return false;
    if (!popup->property("opened").toBool()) {
        QMetaObject::invokeMethod(popup, "openClosePopUp");
        return false;
    }
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    QQuickItem* toggle = content ? tourFindItem(content, QStringLiteral("specificServerToggle")) : nullptr;
    QQuickItem* box = tourSpecificServerBox(window);
    if (!toggle || !box || !box->isVisible())
        return false;
    if (!box->isEnabled()) {
        toggle->setProperty("checked", true);
        return false;
    }
    auto* list = box->property("popup").value<QObject*>();
    if (!list)
        return false;
    if (!list->property("opened").toBool()) {
        QMetaObject::invokeMethod(list, "open");
        return false;
    }
    return true;
}

// The choice closed and switched off again, so the pages after it show the game as before.
void tourCloseSpecificServers(QQuickWindow* window)
{
    QQuickItem* box = tourSpecificServerBox(window);
    auto* list = box ? box->property("popup").value<QObject*>() : nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "close");
    auto* popup = qobject_cast<QObject*>(tourAdvancedSettings(window));
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    if (QQuickItem* toggle = content ? tourFindItem(content, QStringLiteral("specificServerToggle")) : nullptr)
        toggle->setProperty("checked", false);
}

} // namespace tour
