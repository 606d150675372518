#include "TourServiceGone.h"

#include "TourScreens.h"

#include "app/BrevanoApp.h"
#include "app/services/NetworkMapController.h"
#include "catalogue/qml/AppController.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>

#include <csignal>

#include <sys/types.h>

namespace tour {

namespace {

// The local service of the run (its pid in the run's session file), stopped or let go on.
void holdService(bool held)
{
    QFile session(tourEnvironment("BREVANO_RUN_FOLDER", "") + QStringLiteral("/session"));
    pid_t pid = 0;
    if (session.open(QIODevice::ReadOnly))
        for (const QByteArray& line : session.readAll().split('\n'))
            if (line.startsWith("service="))
                pid = static_cast<pid_t>(line.mid(8).toLongLong());
    if (pid <= 0 || ::kill(pid, held ? SIGSTOP : SIGCONT) != 0)
        tourSay("the run's service could not be reached by its pid");
}

// The game page on top of the page stack (older pages keep their items).
QQuickItem* shownGamePage(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    auto* page = pages ? pages->property("item").value<QQuickItem*>() : nullptr;
    return page && page->objectName() == QLatin1String("gamePageItem") ? page : nullptr;
}

QObject* notice(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "modalRegionRemovedDialog");
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

// The window's question before it leaves a page with route settings not applied.
QObject* leaveQuestion(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "dialogConfirmation");
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

// The game of the service's return was started, once the service had its routes again.
bool playedAgain = false;

// The service held still for the re-optimization, until its watch has found it silent and the
// measurement of every bridge that follows has ended.
bool heldForTheMeasurement = false;
bool outageMeasured = false;

bool serviceAnswering()
{
    return AppController::instance() && AppController::instance()->serviceAnswering();
}

bool itemVisible(QQuickItem* root, const char* name)
{
    QQuickItem* item = tourFindItem(root, QString::fromLatin1(name));
    return item && item->isVisible();
}

// The demo game's card in the connection bar.
QQuickItem* demoGameCard(QQuickItem* root)
{
    return tourFindItem(root, QStringLiteral("cardsConnectionDelegate"),
        [](QQuickItem* card) { return card->property("appId").toInt() == tourDemoGameId; });
}

// The shown page's snackbar of that name, if one is up.
bool snackbarShown(QQuickWindow* window, const QString& name)
{
    const auto styles = window->findChildren<QQuickItem*>(QStringLiteral("snackbarStyle"));
    return std::any_of(styles.begin(), styles.end(), [&name](QQuickItem* style) {
        auto* entry = style->property("entry").value<QObject*>();
        return style->isVisible() && !style->property("closing").toBool() && entry
            && entry->property("name").toString() == name;
    });
}

// Each notice open is answered as "Do it later" answers it.
void answerNotice(QQuickWindow* window)
{
    if (QObject* shown = notice(window); shown && shown->property("opened").toBool())
        QMetaObject::invokeMethod(shown, "doItLater");
}

} // namespace

void tourStopServiceOnGamePage(QQuickWindow* window)
{
    tourShowGamePage(window);
    holdService(true);
}

// Told on the page that is open, once the client's check found the service silent and the
// measurement of every bridge heard none.
bool tourServiceGoneNoticeShown(QQuickWindow* window)
{
    QObject* shown = notice(window);
    return shown && shown->property("opened").toBool() && shown->property("serviceUnreachable").toBool()
        && shownGamePage(window);
}

void tourAnswerServiceGoneNotice(QQuickWindow* window)
{
    if (QObject* shown = notice(window); !shown || !QMetaObject::invokeMethod(shown, "doItLater"))
        tourSay("no notice of the service to answer");
}

// The page says the game goes on directly (its state beside the disable button too), and "Apply
// routes" is off; the region picked before the outage is still the page's, marked as not applied.
bool tourGamePageWithoutServiceShown(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QQuickItem* apply = page ? tourFindItem(page, QStringLiteral("step6")) : nullptr;
    QQuickItem* state = page ? tourFindItem(page, QStringLiteral("textTimer")) : nullptr;
    QObject* shown = notice(window);
    return page && apply && !apply->isEnabled() && itemVisible(page, "emptyStateServerUnavailable")
        && itemVisible(page, "notAppliedLabel") && state && state->isVisible()
        && state->property("text").toString() == "Direct connection" && !serviceAnswering()
        && !(shown && shown->property("opened").toBool()) && tourGamePageShown(window);
}

// The pointer comes to rest on the disabled "Apply routes", as a user's does to learn why it is
// off.
void tourHoverApplyRoutesWithoutService(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QQuickItem* apply = page ? tourFindItem(page, QStringLiteral("step6")) : nullptr;
    if (!apply)
        return tourSay("no \"Apply routes\" to point at");
    const QPointF local = apply->mapToScene(QPointF(apply->width() / 2, apply->height() / 2));
    QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &move);
}

// Its hint says why it is off: the service, not a missing choice.
bool tourApplyHintWithoutServiceShown(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QQuickItem* hint = page ? tourFindItem(page, QStringLiteral("applyRoutesToolTip")) : nullptr;
    QObject* tip = hint ? hint : (page ? page->findChild<QObject*>(QStringLiteral("applyRoutesToolTip")) : nullptr);
    return tip && tip->property("visible").toBool()
        && tip->property("title").toString().startsWith(QStringLiteral("The Brevano service cannot be reached"));
}

// The connection page asked for from the sidebar, as a user does: the pick not applied makes the
// window ask first.
void tourOpenConnectionPageWithoutService(QQuickWindow* window)
{
    // No hint of the button pointed at before stays in the later pictures.
    tourPointerLeaves(window);
    tourOpenConnectionPage(window);
}

bool tourLeavingThePickAsked(QQuickWindow* window)
{
    QObject* question = leaveQuestion(window);
    return question && question->property("opened").toBool() && shownGamePage(window);
}

// "Yes, I want to leave": the pick is dropped, said so and agreed to.
void tourLeaveThePick(QQuickWindow* window)
{
    if (QObject* question = leaveQuestion(window);
        !question || !QMetaObject::invokeMethod(question, "rightButtonSetRoutesClicked"))
        tourSay("no question before leaving to answer");
}

// Its list, or its waiting state saying that the games go on directly, and the game's card saying
// that it does.
bool tourConnectionPageWithoutServiceShown(QQuickWindow* window)
{
    QQuickItem* direct = tourFindItem(window->contentItem(), QStringLiteral("directConnectionState"));
    QQuickItem* card = demoGameCard(window->contentItem());
    QQuickItem* route = card ? tourFindItem(card, QStringLiteral("cardRoute")) : nullptr;
    return tourPageShown(window, "connectionPageItem") && !serviceAnswering() && route && route->isVisible()
        && route->property("text").toString() == "Direct connection"
        && (tourBoostedGameListed(window) || (direct && direct->isVisible()));
}

void tourLetServiceAnswerAgain(QQuickWindow* window)
{
    holdService(false);
    playedAgain = false;
    tourShowGamePage(window);
}

// The service answers, the game has its routes again, and nothing of the outage stays. Then the
// game is started again, as a user does once the service answers (the game of the outage went on
// directly, and the later steps play a boosted one), and pictured once it is live.
bool tourGamePageWithServiceShown(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QObject* shown = notice(window);
    if (!page || !serviceAnswering() || itemVisible(page, "emptyStateServerUnavailable")
        || (shown && shown->property("opened").toBool()) || !tourGamePageShown(window))
        return false;
    if (!playedAgain) {
        playedAgain = true;
        tourPlayDemoGame(window);
        return false;
    }
    QVariant playing;
    QMetaObject::invokeMethod(
        window, "isAppActive", Q_RETURN_ARG(QVariant, playing), Q_ARG(QVariant, QStringLiteral("Brevano Demo Game")));
    return playing.toBool();
}

// "Re-optimize" on the page of the game with routes, and "Yes, re-optimize" in its question, as a
// user presses them; then the service is held still, so that no bridge answers the measurement
// (before the service's watch finds the service silent, "Re-optimize" is on).
void tourReoptimizeWithoutBridges(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QQuickItem* button = page ? tourFindItem(page, QStringLiteral("optimizeroutesButton")) : nullptr;
    QObject* question = page ? page->findChild<QObject*>(QStringLiteral("dialogOptimize")) : nullptr;
    if (!button || !button->isEnabled() || !question)
        return tourSay("no \"Re-optimize\" to press on the game page");
    if (!QMetaObject::invokeMethod(button, "clicked") || !QMetaObject::invokeMethod(question, "rightButtonClicked"))
        return tourSay("the re-optimization could not be asked for");
    holdService(true);
    heldForTheMeasurement = true;
}

// The measurement heard no bridge: the page refuses the re-optimization, and the refusal stays
// under the notice the same measurement may open.
bool tourReoptimizationRefusedShown(QQuickWindow* window)
{
    return shownGamePage(window) && snackbarShown(window, QStringLiteral("routes-not-optimized"));
}

// The refusal closed with its cross, the notices answered; the service goes on once its watch has
// found it silent and the measurement of every bridge that this starts has ended, so that its
// return measures every bridge again, as a service that comes back after an outage does.
void tourCloseReoptimizationRefused(QQuickWindow* window)
{
    QQuickItem* page = shownGamePage(window);
    QObject* refusal = page ? page->findChild<QObject*>(QStringLiteral("notOptimizedEntry")) : nullptr;
    if (!refusal || !QMetaObject::invokeMethod(refusal, "close"))
        tourSay("no refusal of the re-optimization to close");
    answerNotice(window);
    outageMeasured = false;
}

// Back as before: the service answers, no notice is open, and the game has its routes again.
bool tourRoutesBackAfterTheRefusal(QQuickWindow* window)
{
    answerNotice(window);
    if (heldForTheMeasurement) {
        auto* measurements = appInstance ? appInstance->getNetworkMapController() : nullptr;
        if (serviceAnswering() || !measurements)
            return false;
        heldForTheMeasurement = false;
        QObject::connect(
            measurements, &services::NetworkMapController::networkMapCompleted, window,
            [] {
                outageMeasured = true;
                holdService(false);
            },
            Qt::SingleShotConnection);
        return false;
    }
    if (!outageMeasured)
        return false;
    // The outage's measurement may end in the ping-limit question (it takes the silent service for
    // a limit of the line): answered "Yes" once the service answers, as its retry is the way on.
    QObject* dialogs = tourFind(window, "modalDialogForErrorInterface");
    if (dialogs && dialogs->property("active").toBool()) {
        auto* question = dialogs->property("item").value<QObject*>();
        if (question && dialogs->property("headerText").toString() == QLatin1String("Rate Limit"))
            QMetaObject::invokeMethod(question, "leftButtonClicked");
        return false;
    }
    QQuickItem* page = shownGamePage(window);
    QQuickItem* state = page ? tourFindItem(page, QStringLiteral("textTimer")) : nullptr;
    const QString said = state ? state->property("text").toString() : QString();
    QObject* shown = notice(window);
    return page && serviceAnswering() && !(shown && shown->property("opened").toBool())
        && !itemVisible(page, "emptyStateServerUnavailable") && itemVisible(page, "diagramPage") && state
        && said != "Direct connection" && said != "Paused"
        && !snackbarShown(window, QStringLiteral("routes-not-optimized"))
        && tourGamePageShown(window)
        // The retry of the measurement the ping-limit question asked for covers the window while
        // it runs: the page is pictured once it is uncovered.
        && !tourShown(window, "networkMapLoadingScreen");
}

} // namespace tour
