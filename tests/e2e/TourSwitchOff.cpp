#include "TourSwitchOff.h"

#include "TourScreens.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

namespace {

constexpr const char* warningLoader = "modalDisconnectionWarningDialog";

// The switch-off button of the game page on top of the page stack (older pages keep theirs).
QQuickItem* switchOffButton(QQuickWindow* window)
{
    QObject* pages = tourFind(window, "pagesLoader");
    auto* page = pages ? pages->property("item").value<QQuickItem*>() : nullptr;
    return page ? tourFindItem(page, QStringLiteral("disableButtonMouseArea")) : nullptr;
}

bool pressed = false;

} // namespace

void tourAskToSwitchOffDemoGame(QQuickWindow* window)
{
    pressed = false;
    tourShowGamePage(window);
}

// Once the page is in, its switch-off is pressed, once: the game's connection is live, so the
// page asks first.
bool tourSwitchOffAsked(QQuickWindow* window)
{
    if (tourHostDialogShown(window, warningLoader))
        return true;
    if (pressed || !tourGamePageShown(window))
        return false;
    QQuickItem* button = switchOffButton(window);
    if (!button)
        return false;
    pressed = true;
    // The handler reads nothing of the mouse event.
    void* noEvent = nullptr;
    if (!QMetaObject::invokeMethod(button, "clicked", QGenericArgument("QQuickMouseEvent*", &noEvent)))
        tourSay("the switch-off button could not be pressed");
    return false;
}

// "Yes, turn off": the game's session ends and is summed up; then the home page.
void tourSwitchOffDemoGame(QQuickWindow* window)
{
    QObject* loader = tourFind(window, warningLoader);
    QObject* dialog = loader ? loader->property("item").value<QObject*>() : nullptr;
    if (!dialog || !QMetaObject::invokeMethod(dialog, "rightButtonClicked"))
        tourSay("no switch-off question to answer");
}

// The home page's last-session card with its figures, once the switch-off's snackbar has gone.
bool tourLastSessionShown(QQuickWindow* window)
{
    return tourHomeShown(window) && tourShown(window, "sessionFigures") && !tourShown(window, "snackbarStyle")
        && !tourHostDialogShown(window, warningLoader);
}

} // namespace tour
