// The tour's actions on the client's screens and its checks that a screen is ready.
#include "TourScreens.h"
#include "ShellSingletons.h"

#include "account/LoginController.h"
#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "app/services/RecentApps.h"
#include "app/startup/Startup.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/qml/AppController.h"
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

namespace tour {

void tourSay(const std::string& line)
{
    std::cout << "tour: " << line << std::endl;
}

QString tourEnvironment(const char* name, const char* otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromLatin1(otherwise);
}

QQuickWindow* tourMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->objectName() == QLatin1String("main") && quick->isExposed())
            return quick;
    }
    return nullptr;
}

QObject* tourFind(QQuickWindow* window, const char* objectName)
{
    return window->findChild<QObject*>(QString::fromLatin1(objectName));
}

bool tourShown(QQuickWindow* window, const char* objectName)
{
    auto* item = qobject_cast<QQuickItem*>(tourFind(window, objectName));
    return item && item->isVisible();
}

// Whether the named dialog (a popup, not an item) is open.
bool tourDialogOpen(QQuickWindow* window, const char* objectName)
{
    QObject* dialog = tourFind(window, objectName);
    return dialog && dialog->property("opened").toBool();
}

// The home page once it has slid in, the newest apps are listed and the first banner's picture
// is in.
bool tourHomeShown(QQuickWindow* window)
{
    auto* latest = tourFind(window, "carousel");
    auto* banner = tourFindItem(window->contentItem(), QStringLiteral("bannerImage"));
    QObject* pages = tourFind(window, "pagesLoader");
    return tourShown(window, "homePage") && latest && latest->property("count").toInt() > 0 && banner
        && banner->property("status").toInt() == 1 && pages && pages->property("x").toReal() == 0;
}

// Scrolls the home page to the top of the named card, or to its end without one.
void tourScrollHome(QQuickWindow* window, const char* card)
{
    tourScrollPage(window, "homePage", card);
}

void tourScrollPage(QQuickWindow* window, const char* pageName, const char* card)
{
    QObject* page = tourFind(window, pageName);
    auto* flickable = page ? page->property("flickable").value<QObject*>() : nullptr;
    if (!flickable)
        return tourSay(std::string("no page ") + pageName + " to scroll");
    const qreal end = flickable->property("contentHeight").toReal() - flickable->property("height").toReal();
    QObject* target = card ? tourFind(window, card) : nullptr;
    const qreal y = target ? target->property("y").toReal() : end;
    flickable->setProperty("contentY", std::max<qreal>(0, std::min(y, end)));
}

// The page's scrolling area is at its end (the page scrolls, once laid out, as far as it goes).
bool tourPageScrolledToEnd(QQuickWindow* window, const char* pageName)
{
    QObject* page = tourFind(window, pageName);
    auto* flickable = page ? page->property("flickable").value<QObject*>() : nullptr;
    if (!flickable)
        return false;
    const qreal end = flickable->property("contentHeight").toReal() - flickable->property("height").toReal();
    if (end > 0 && flickable->property("contentY").toReal() < end - 1)
        tourScrollPage(window, pageName, nullptr);
    return end > 0 && flickable->property("contentY").toReal() >= end - 1;
}

// A combo box's list, opened as a click on the box opens it, and closed again.
void tourOpenComboList(QQuickWindow* window, const char* box)
{
    QObject* found = tourFind(window, box);
    QObject* popup = found ? found->property("popup").value<QObject*>() : nullptr;
    if (!popup || !QMetaObject::invokeMethod(popup, "open"))
        tourSay(std::string("no list of ") + box + " to open");
}

void tourCloseComboList(QQuickWindow* window, const char* box)
{
    QObject* found = tourFind(window, box);
    if (QObject* popup = found ? found->property("popup").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(popup, "close");
}

bool tourComboListShown(QQuickWindow* window, const char* box)
{
    QObject* found = tourFind(window, box);
    QObject* popup = found ? found->property("popup").value<QObject*>() : nullptr;
    return popup && popup->property("opened").toBool() && popup->property("opacity").toReal() == 1;
}

// Plays a click as the item's own signal, so its handler runs as on a real click.
bool tourClick(QQuickWindow* window, const char* objectName)
{
    QObject* item = tourFind(window, objectName);
    return item && QMetaObject::invokeMethod(item, "clicked");
}

bool tourType(QQuickWindow* window, const char* objectName, const QString& text)
{
    QObject* item = tourFind(window, objectName);
    return item && item->setProperty("text", text);
}

// Puts up a message through the snackbar service, as the client's own QML would.
// Runs `statement` once in the window's engine, where the snackbar service and the application
// module's singletons are reachable.
void tourRunInEngine(QQuickWindow* window, const QString& statement)
{
    QQmlEngine* engine = qmlEngine(window);
    if (!engine)
        return tourSay("no QML engine to run: " + statement.toStdString());
    QQmlComponent component(engine);
    component.setData(("import QtQml\nimport Brevano.LayeringSystem\nimport brevano\nQtObject { Component.onCompleted: "
                          + statement + " }")
                          .toUtf8(),
        QUrl());
    std::unique_ptr<QObject> caller(component.create());
    if (!caller)
        tourSay("could not run " + statement.toStdString() + ": " + component.errorString().toStdString());
}

void tourShowSnackbar(QQuickWindow* window)
{
    tourRunInEngine(window,
        QStringLiteral("Snackbar.show(\"tour\", Snackbar.warning, \"Connection interrupted\", \"The route to "
                       "the game server dropped; Brevano is looking for another one.\")"));
}

// The snackbar of its step goes once pictured, so later screens are seen whole.
void tourCloseSnackbar(QQuickWindow* window)
{
    tourRunInEngine(window, QStringLiteral("Snackbar.close(\"tour\")"));
}

// Calls the main window's showToast through the script engine (it takes eleven arguments).
void tourToast(QQuickWindow* window, const QJSValueList& args)
{
    QQmlEngine* engine = qmlEngine(window);
    if (!engine)
        return tourSay("no QML engine for the toast");
    const QJSValue main = engine->toScriptValue(window);
    const QJSValue result = main.property(QStringLiteral("showToast")).callWithInstance(main, args);
    if (result.isError())
        tourSay("the toast could not be shown: " + result.toString().toStdString());
}

// A persistent toast with a self-hiding one after it, as the main window's own QML puts them up.
void tourShowToasts(QQuickWindow* window)
{
    tourToast(window,
        { QStringLiteral("Proxy restarted"), QStringLiteral("warning"), 0, false, QStringLiteral("Help center"),
            QStringLiteral("Your games keep their routes; check the connection page if one lags.") });
    tourToast(window,
        { QStringLiteral("Route applied to Brevano Demo Game"), QStringLiteral("success"), 30, false, QString(),
            QStringLiteral("Frankfurt is now the final server."), QString(), QJSValue(), false, true });
}

bool tourToastsGone(QQuickWindow* window)
{
    for (const char* name : { "toastMessage", "toastMessageAutoHide" }) {
        QObject* loader = tourFind(window, name);
        auto* toast = loader ? qobject_cast<QQuickItem*>(loader->property("item").value<QObject*>()) : nullptr;
        if (toast && toast->isVisible())
            return false;
    }
    return true;
}

// The boosted game's row opened by the pointer, as a person does: over the row's details glyph,
// then a click, once the row stands still (a page pushed by toasts slides back); false until then.
bool tourOpenConnectionDetails(QQuickWindow* window)
{
    static QPoint before;
    QQuickItem* cell = tourFindItem(window->contentItem(), QStringLiteral("connectionCell_0_7"));
    QQuickItem* glyph = cell ? tourFindItem(cell, QStringLiteral("detailsGlyph")) : nullptr;
    if (!glyph)
        return false;
    const QPoint centre = glyph->mapToScene(QPointF(glyph->width() / 2, glyph->height() / 2)).toPoint();
    if (std::exchange(before, centre) != centre)
        return false;
    QTest::mouseMove(window, centre);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    // Off the page again, onto the sidebar's logo, which shows no hover.
    QTest::mouseMove(window, QPoint(1, 1));
    return true;
}

bool tourToastsShown(QQuickWindow* window)
{
    for (const char* name : { "toastMessage", "toastMessageAutoHide" }) {
        QObject* loader = tourFind(window, name);
        auto* toast = loader ? qobject_cast<QQuickItem*>(loader->property("item").value<QObject*>()) : nullptr;
        if (!toast || !toast->isVisible())
            return false;
    }
    return true;
}

namespace {

// The proxy was stopped for the status blur's step, which shows it starting again.
bool proxyStoppedForTheBlur = false;

bool proxyRunning()
{
    return AppController::instance() && AppController::instance()->proxyRunning();
}

} // namespace

// The status blur over the window as while the proxy starts, and so once the proxy is off, its
// switch reading so: the proxy is stopped first, as turning Brevano off stops it.
void tourShowStatusBlur(QQuickWindow* window)
{
    QMetaObject::invokeMethod(window, "closeToasts");
    proxyStoppedForTheBlur = false;
    if (appInstance)
        appInstance->stopProxy(false);
}

bool tourStatusBlurShown(QQuickWindow* window)
{
    if (!proxyStoppedForTheBlur) {
        if (proxyRunning() || shellHolder(window, "blur")->property("blur").toBool())
            return false;
        proxyStoppedForTheBlur = true;
        BlurInterface::instance()->postDisplayBlur(
            QStringLiteral("Starting Proxy"), QStringLiteral("Preparing the routes of 1 game"));
        return false;
    }
    QObject* loader = tourFind(window, "blurComponent");
    QObject* screen = loader ? loader->property("item").value<QObject*>() : nullptr;
    return shellHolder(window, "blur")->property("blur").toBool() && screen && screen->property("opened").toBool();
}

// A dialog the application asks for while the status blur is up: the blur yields to it and the
// window stays blurred beneath, the proxy still off (the dialog says that it could not start).
void tourShowDialog(QQuickWindow*)
{
    ErrorInterface::instance()->showDialog(QStringLiteral("Proxy could not start"),
        QStringLiteral("The packet redirection driver did not answer in time."), DialogSeverity::Error,
        QStringLiteral("Cancel"), QStringLiteral("Try again"), false,
        QStringLiteral("Your games keep their direct connection until the proxy runs."));
}

bool tourDialogShown(QQuickWindow* window)
{
    return tourHostDialogShown(window, "modalDialogForErrorInterface") && !proxyRunning();
}

void tourStartProxyAgain(QQuickWindow*)
{
    if (!appInstance || !appInstance->startProxy())
        tourSay("the proxy did not start again");
}

bool tourProxyRunsAgain(QQuickWindow*)
{
    return proxyRunning();
}

namespace {

// The dialog host's loaders the tour shows, each dialog made when its loader first turns active.
const char* const hostDialogLoaders[] = { "modalDialogForErrorInterface", "modalDialogForAsiaAutomaticFSDialog",
    "modalDialogForReuseDetected", "modalDisconnectionWarningDialog", "modalPasswordExpired" };

QObject* hostDialog(QQuickWindow* window, const char* loaderName)
{
    QObject* loader = tourFind(window, loaderName);
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

// The dialogs of the steps before are answered as a user would, so nothing else covers the next.
void closeHostDialogs(QQuickWindow* window)
{
    for (const char* name : hostDialogLoaders)
        if (QObject* dialog = hostDialog(window, name))
            QMetaObject::invokeMethod(dialog, "close");
}

} // namespace

void tourShowHostDialog(QQuickWindow* window, const char* loaderName, const QString& appName)
{
    BlurInterface::instance()->postHideBlur();
    closeHostDialogs(window);
    QObject* loader = tourFind(window, loaderName);
    if (!loader)
        return tourSay(std::string("no dialog loader ") + loaderName);
    loader->setProperty("active", true);
    if (!appName.isEmpty())
        if (QObject* dialog = hostDialog(window, loaderName))
            dialog->setProperty("appName", appName);
}

bool tourHostDialogShown(QQuickWindow* window, const char* loaderName)
{
    QObject* dialog = hostDialog(window, loaderName);
    return dialog && dialog->property("opened").toBool();
}

// The demo game's page, opened as the library opens it, once the status blur is gone.
void tourShowGamePage(QQuickWindow* window)
{
    BlurInterface::instance()->postHideBlur();
    closeHostDialogs(window);
    QObject* pages = tourFind(window, "pagesLoader");
    const QVariantMap game { { "appId", 150 }, { "gameName", QStringLiteral("Brevano Demo Game") },
        { "gameIcon", QStringLiteral("image://appicon/150") }, { "category", QStringLiteral("Demo") } };
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/GamePage/GamePage.qml")),
            Q_ARG(QVariant, QStringLiteral("GamePage")), Q_ARG(QVariant, game), Q_ARG(QVariant, false)))
        tourSay("the game page could not be opened");
}

bool tourGamePageShown(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return !shellHolder(window, "blur")->property("blur").toBool() && tourShown(window, "gamePageItem") && pages
        && pages->property("x").toReal() == 0;
}

// An item by name among the window's visual items: items that views and repeaters make have no
// object parent to find them by.
QQuickItem* tourFindItem(QQuickItem* item, const QString& objectName, const std::function<bool(QQuickItem*)>& also)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName && (!also || also(item)))
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = tourFindItem(child, objectName, also))
            return found;
    }
    return nullptr;
}

// Opens the games library as a click on the sidebar's Library entry does.
void tourOpenLibrary(QQuickWindow* window)
{
    QQuickItem* entry = tourFindItem(window->contentItem(), QStringLiteral("sidebarEntry_library"));
    if (!entry || !QMetaObject::invokeMethod(entry, "clicked"))
        tourSay("no library entry in the sidebar");
}

// The games library, reached through its sidebar entry, with the navbar and sidebar beside it.
bool tourLibraryShown(QQuickWindow* window)
{
    QObject* grid = tourFind(window, "gamesRepeater");
    QObject* pages = tourFind(window, "pagesLoader");
    return tourShown(window, "gamesLibraryScreen") && tourShown(window, "navbar") && tourShown(window, "sidebar")
        && grid && grid->property("count").toInt() > 0 && pages && pages->property("x").toReal() == 0;
}

// The library's first tile, its three-dots area and its menu once made.
static QQuickItem* firstLibraryTile(QQuickWindow* window)
{
    QObject* grid = tourFind(window, "gamesRepeater");
    QQuickItem* tile = nullptr;
    if (grid)
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, tile), Q_ARG(int, 0));
    return tile;
}

static QObject* tileMenu(QQuickWindow* window)
{
    QQuickItem* tile = firstLibraryTile(window);
    return tile ? tile->findChild<QObject*>(QStringLiteral("menuThreeDots")) : nullptr;
}

// A left click as the pointer gives it: the pointer moves over the item's middle, where a menu
// opened by the click appears, and presses and releases there.
static void tourPress(QQuickWindow* window, QQuickItem* item)
{
    const QPointF local = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window->mapToGlobal(local);
    if (QScreen* screen = window->screen())
        QCursor::setPos(screen, global.toPoint());
    // Moved there first, as a pointer comes: the window then knows what it hovers, and that it
    // stops hovering when the pointer leaves.
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &move);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &release);
}

void tourOpenTileMenu(QQuickWindow* window)
{
    QQuickItem* tile = firstLibraryTile(window);
    QQuickItem* dots = tile ? tourFindItem(tile, QStringLiteral("rectThreeDotsMousearea")) : nullptr;
    if (!dots)
        return tourSay("no three-dots menu on the library's first tile");
    tourPress(window, dots);
}

bool tourTileMenuShown(QQuickWindow* window)
{
    QObject* menu = tileMenu(window);
    return menu && menu->property("opened").toBool();
}

// Closes the menu and takes the pointer off the window again, so that later pictures show no
// hovered control.
void tourCloseTileMenu(QQuickWindow* window)
{
    if (QObject* menu = tileMenu(window))
        QMetaObject::invokeMethod(menu, "close");
    tourPointerLeaves(window);
}

void tourPointerLeaves(QQuickWindow* window)
{
    if (QScreen* screen = window->screen())
        QCursor::setPos(screen, screen->geometry().bottomRight());
    // The window saw the pointer last where it was, and checks hovering there again after each
    // frame: it is shown the pointer leaving, or what it hovered would stay lit in every later
    // picture.
    const QPointF outside(-1, -1);
    QMouseEvent move(
        QEvent::MouseMove, outside, window->mapToGlobal(outside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &move);
    QEvent leave(QEvent::Leave);
    QGuiApplication::sendEvent(window, &leave);
}

// The guided tour's welcome card of a new user's first sign-in.
QObject* tourWelcomeCard(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "guidedTourModalLoader");
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

bool tourWelcomeCardShown(QQuickWindow* window)
{
    QObject* card = tourWelcomeCard(window);
    QObject* pages = tourFind(window, "pagesLoader");
    return card && card->property("opened").toBool() && tourShown(window, "homePage") && pages
        && pages->property("x").toReal() == 0;
}

// "Explore on my own", as its button does.
void tourExploreAlone(QQuickWindow* window)
{
    QObject* card = tourWelcomeCard(window);
    auto* button = card ? card->findChild<QObject*>(QStringLiteral("exploreButton")) : nullptr;
    if (!button || !QMetaObject::invokeMethod(button, "clicked"))
        tourSay("no welcome card to leave");
}

// The Home page's offer of the tutorial, as a banner's "start_tutorial" action makes it.
QObject* tourStartModal(QQuickWindow* window)
{
    QQuickItem* loader = tourFindItem(window->contentItem(), QStringLiteral("ftueStartModal"));
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

void tourOfferTutorial(QQuickWindow* window)
{
    QQuickItem* home = tourFindItem(window->contentItem(), QStringLiteral("homePage"));
    if (!home || !QMetaObject::invokeMethod(home, "showInitialTutorialModal"))
        tourSay("no Home page to offer the tutorial");
}

bool tourStartModalShown(QQuickWindow* window)
{
    QObject* modal = tourStartModal(window);
    return modal && modal->property("opened").toBool();
}

QObject* tourTutorial(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return pages ? pages->property("ftueInstance").value<QObject*>() : nullptr;
}

void tourStartTutorial(QQuickWindow* window)
{
    if (!QMetaObject::invokeMethod(window, "startTutorial", Q_ARG(QVariant, QStringLiteral("tour"))))
        tourSay("the tutorial could not be started");
}

// The tutorial frames the item of its step and its card has glided beside it.
bool tourTutorialFrames(QQuickWindow* window, const char* objectName)
{
    QObject* tutorial = tourTutorial(window);
    auto* target = tutorial ? tutorial->property("currentObject").value<QQuickItem*>() : nullptr;
    auto* card = tutorial ? tutorial->property("messageDialog").value<QObject*>() : nullptr;
    auto* frame = tutorial ? tutorial->property("markRectangle").value<QQuickItem*>() : nullptr;
    QObject* pages = tourFind(window, "pagesLoader");
    return target && target->objectName() == QLatin1String(objectName) && card && card->property("opened").toBool()
        && frame && frame->width() > 0 && pages && pages->property("x").toReal() == 0;
}

// The demo game chosen in the library, as its tile tells the tutorial.
void tourTutorialChooseGame(QQuickWindow* window)
{
    QObject* tutorial = tourTutorial(window);
    const QVariantMap game { { "appId", 150 }, { "gameName", QStringLiteral("Brevano Demo Game") },
        { "gameIcon", QStringLiteral("image://appicon/150") }, { "category", QStringLiteral("Demo") } };
    const QVariantMap event { { "type", QStringLiteral("gameSelected") }, { "game", game } };
    if (!tutorial || !QMetaObject::invokeMethod(tutorial, "handleFtueEvent", Q_ARG(QVariant, event)))
        tourSay("no tutorial to choose a game in");
}

// The card's close cross asks before leaving.
void tourAskToLeaveTutorial(QQuickWindow* window)
{
    QObject* tutorial = tourTutorial(window);
    auto* card = tutorial ? tutorial->property("messageDialog").value<QObject*>() : nullptr;
    if (!card || !QMetaObject::invokeMethod(card, "closeRequested"))
        tourSay("no tutorial card to close");
}

bool tourLeaveTutorialAsked(QQuickWindow* window)
{
    QObject* tutorial = tourTutorial(window);
    auto* confirmation = tutorial ? tutorial->property("exitTutorialConfirmationModal").value<QObject*>() : nullptr;
    return confirmation && confirmation->property("opened").toBool()
        && shellHolder(window, "overlay")->property("overlay").toBool();
}

// "Yes, exit tutorial", then back to the library, so the screens after are seen as before.
void tourLeaveTutorial(QQuickWindow* window)
{
    QObject* tutorial = tourTutorial(window);
    auto* confirmation = tutorial ? tutorial->property("exitTutorialConfirmationModal").value<QObject*>() : nullptr;
    if (!confirmation || !QMetaObject::invokeMethod(confirmation, "rightButtonClicked"))
        tourSay("no exit confirmation to answer");
    tourOpenLibrary(window);
}

// Shows or hides the window's network-map cover, as a rebuild's start and end do.
void setCover(QQuickWindow* window, bool shown)
{
    if (QObject* cover = tourFind(window, "networkMapScreen"))
        cover->setProperty("visible", shown);
}

// Shows the login view's loading card or its form, as a sign-in's start and failure do.
void setLoginLoading(QQuickWindow* window, bool loading)
{
    if (QObject* view = tourFind(window, "loginScreen"))
        view->setProperty("isLoading", loading);
}

// Opens the connection page as the sidebar does.
void tourOpenConnectionPage(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate",
            Q_ARG(QVariant, QStringLiteral("views/ConnectionPage/ConnectionPage.qml")),
            Q_ARG(QVariant, QStringLiteral("ConnectionPage")), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, false)))
        tourSay("the connection page could not be opened");
}

// The demo game turned on in its first region with the proxy started: nothing captured yet. It
// joins the recent apps as a route applied on its page puts it there, so the bar shows its card.
void tourTurnOnDemoGame(QQuickWindow*)
{
    App* game = AppsRegistry::current() ? AppsRegistry::current()->findApp(150) : nullptr;
    if (!game || !appInstance || !game->select_region(1) || !game->enable())
        return tourSay("the demo game cannot be turned on here");
    if (auto* recent = appInstance->getRecentApps())
        recent->add(game);
    if (!appInstance->hasProxy() && !appInstance->startProxy())
        tourSay("the proxy did not start");
}

// The capture test game playing against the demo world's game server, boosted through the
// client's capture socket.
void tourPlayDemoGame(QQuickWindow*)
{
    const QString build = tourEnvironment("BUILD_DIR", "build");
    auto* player = new QProcess(QCoreApplication::instance());
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), build + QStringLiteral("/lib/libbrevano_capture.so"));
    player->setProcessEnvironment(environment);
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->setStandardOutputFile(QProcess::nullDevice());
    player->start(build + QStringLiteral("/bin/capture_test_game"),
        { QStringLiteral("play"), QStringLiteral("192.168.77.17"), QStringLiteral("27015"),
            QStringLiteral("--interval"), QStringLiteral("100") });
    // The game ends with the client.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, player, [player] {
        player->kill();
        player->waitForFinished(2000);
    });
}

// The table's first row shows the boosted game with a measured ping.
bool tourBoostedGameListed(QQuickWindow* window)
{
    const auto cellText = [window](int column) {
        QQuickItem* cell = tourFindItem(window->contentItem(), QStringLiteral("connectionCell_0_%1").arg(column));
        QQuickItem* text = cell ? tourFindItem(cell, QStringLiteral("cellText")) : nullptr;
        return text ? text->property("text").toString() : QString();
    };
    return !cellText(0).isEmpty() && cellText(6).endsWith(QLatin1String(" ms"));
}

// The community servers page, opened through the page loader as the sidebar does, with the
// status blur of the step before taken down.
void tourShowCommunityServers(QQuickWindow* window)
{
    BlurInterface::instance()->postHideBlur();
    QObject* pages = tourFind(window, "pagesLoader");
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate",
            Q_ARG(QVariant, QStringLiteral("views/CommunityServers/CommunityServers.qml")),
            Q_ARG(QVariant, QStringLiteral("CommunityServers")), Q_ARG(QVariant, QVariant()),
            Q_ARG(QVariant, QVariant())))
        tourSay("the community servers page could not be opened");
}

bool tourCommunityServersShown(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    // The grid holds its repeater and, once the servers are in, their cards.
    auto* cards = qobject_cast<QQuickItem*>(tourFind(window, "cardContainer"));
    if (!(tourShown(window, "communityServers") && !shellHolder(window, "blur")->property("blur").toBool() && pages
            && pages->property("x").toReal() == 0 && cards && cards->childItems().size() > 1))
        return false;
    // And the cards' pictures are in (or fell back to the default one): none is still loading.
    const std::function<bool(QQuickItem*)> loading = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("imgCard") && item->property("status").toInt() == 2)
            return true;
        for (auto* child : item->childItems()) {
            if (loading(child))
                return true;
        }
        return false;
    };
    return !loading(cards);
}

// Opens one of the sidebar's pages by its file and name, as its entry does.
void tourOpenPage(QQuickWindow* window, const char* source, const char* name)
{
    BlurInterface::instance()->postHideBlur();
    QObject* pages = tourFind(window, "pagesLoader");
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QString::fromLatin1(source)),
            Q_ARG(QVariant, QString::fromLatin1(name)), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, QVariant())))
        tourSay(std::string("the page ") + name + " could not be opened");
}

// A page is pictured once it has slid in.
bool tourPageShown(QQuickWindow* window, const char* objectName)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return tourShown(window, objectName) && !shellHolder(window, "blur")->property("blur").toBool() && pages
        && pages->property("x").toReal() == 0;
}

// The traffic-shaper page shows its switch-on panel: shaping starts off.
bool tourTrafficShaperShown(QQuickWindow* window)
{
    return tourPageShown(window, "trafficShaperPage") && tourShown(window, "trafficShaperPowerButton");
}

// Opens the reCAPTCHA modal as the controller's challenge does, with no address: the modal
// waits on its loading panel and no browser is started.
void tourShowRecaptcha(QQuickWindow*)
{
    auto* login = LoginController::instance();
    if (!login || !QMetaObject::invokeMethod(login, "recaptchaStarted", Q_ARG(QString, QString())))
        tourSay("the reCAPTCHA modal could not be opened");
}

// The two-factor card with a pasted code, in place of the form, after the modal is closed.
void tourShowTwoFactor(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "modalRecaptcha");
    QObject* modal = loader ? loader->property("item").value<QObject*>() : nullptr;
    if (modal)
        QMetaObject::invokeMethod(modal, "close");
    QObject* view = tourFind(window, "loginScreen");
    if (!view)
        return tourSay("no login view");
    setLoginLoading(window, false);
    // The view makes the card when it first shows it.
    view->setProperty("isTwoFactor", true);
    QObject* card = tourFind(window, "twoFactorAuthRect");
    if (!card)
        return tourSay("no two-factor card in the login view");
    card->setProperty("email", tourEnvironment("BREVANO_DEMO_EMAIL", "demo@brevano.local"));
    if (QQuickItem* box = tourFindItem(window->contentItem(), QStringLiteral("digitInput0")))
        box->setProperty("text", QStringLiteral("482913"));
}

// The password-change card, as a sign-in with a temporary password shows it, half filled in.
void tourShowPasswordChange(QQuickWindow* window)
{
    if (QObject* view = tourFind(window, "loginScreen")) {
        view->setProperty("isTwoFactor", false);
        view->setProperty("isPasswordChange", true);
    }
    tourType(window, "textFieldNewPassword", QStringLiteral("brevano2026"));
}

// Back to the form from the cards above.
void tourLeaveLoginCards(QQuickWindow* window)
{
    if (QObject* view = tourFind(window, "loginScreen"))
        view->setProperty("isPasswordChange", false);
}

// The satisfaction card for a finished connection of the demo game, as the window opens it in
// front, with the question and scale of the demo world's satisfaction survey.
void tourShowCsatCard(QQuickWindow* window)
{
    if (!QMetaObject::invokeMethod(window, "openPopOverCSAT", Q_ARG(QVariant, QStringLiteral("tour-connection")),
            Q_ARG(QVariant, QStringLiteral("Brevano Demo Game")),
            Q_ARG(QVariant, QStringLiteral("image://appicon/150")), Q_ARG(QVariant, 150)))
        tourSay("the satisfaction card could not be opened");
}

bool tourCsatCardShown(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "popOverCSAT");
    auto* card = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    // Pictured once it has sprung to its height.
    return card && card->isVisible() && card->height() == card->implicitHeight() && card->height() >= 130;
}

// The local service's recommendation survey (service/world/*.json), announced again as at the
// sign-in, then a close: the survey opens over the window.
void tourShowCloseSurvey(QQuickWindow*)
{
    auto* controller = AppController::instance();
    if (!controller)
        return tourSay("no application controller to announce a survey");
    const QJsonObject answer = QJsonDocument::fromJson(controller->remoteNpsSurveysJson().toUtf8()).object();
    for (const QJsonValue& survey :
        answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("results")).toArray()) {
        if (survey.toObject().value(QStringLiteral("slug_type")).toString() != QLatin1String("nps"))
            continue;
        Q_EMIT controller->surveyAvailable(QStringLiteral("nps"), survey.toObject().toVariantMap());
        Q_EMIT controller->npsCloseModalRequested();
        return;
    }
    tourSay("the service offered no recommendation survey");
}

// Opens the network analyzer page as its sidebar entry does.
void tourShowNetworkAnalyzer(QQuickWindow* window)
{
    BlurInterface::instance()->postHideBlur();
    QObject* pages = tourFind(window, "pagesLoader");
    if (!pages
        || !QMetaObject::invokeMethod(pages, "navigate",
            Q_ARG(QVariant, QStringLiteral("views/ConnectionDiagnostics/Diagnostics.qml")),
            Q_ARG(QVariant, QStringLiteral("Diagnostics")), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, QVariant())))
        tourSay("the network analyzer page could not be opened");
}

bool tourNetworkAnalyzerShown(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    return tourShown(window, "diagnosticsPage") && tourShown(window, "diagnosticsTabBar") && pages
        && pages->property("x").toReal() == 0 && !shellHolder(window, "blur")->property("blur").toBool();
}

} // namespace tour
