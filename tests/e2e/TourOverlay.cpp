// The tour's steps on the in-game overlay and the multi-internet page's interfaces popup.
#include "TourOverlay.h"

#include "TourScreens.h"
#include "sysmon/SysMonController.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QWindow>

namespace tour {

// The in-game overlay's window, which the root document names "hud".
QQuickWindow* tourHudWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->objectName() == QLatin1String("hud"))
            return qobject_cast<QQuickWindow*>(window);
    return nullptr;
}

// The overlay as the monitor shows it over a game: no game is followed here, so the monitor is
// told to show it, with its switch on.
void tourShowHud(QQuickWindow*)
{
    auto* monitor = SysMonController::instance();
    if (!monitor) {
        tourSay("no system monitor to show the overlay");
        return;
    }
    monitor->setEnabled(true);
    Q_EMIT monitor->showOverlay();
}

// Shown, with the machine's figures read once the telemetry it started runs.
bool tourHudShown(QQuickWindow*)
{
    QQuickWindow* hud = tourHudWindow();
    auto* monitor = SysMonController::instance();
    return hud && hud->isVisible() && monitor && monitor->isRunning() && monitor->cpuUsage() > 0;
}

void tourHideHud(QQuickWindow*)
{
    if (auto* monitor = SysMonController::instance())
        Q_EMIT monitor->hideOverlay();
}

// The interfaces popup, as the advanced-settings button of the multi-internet page opens it. The
// tour leaves multi-internet off: switching it on here starts the interfaces' connectivity
// checks, whose finding of no internet in the demo namespace would show on every later screen.
void tourOpenInterfacesPopup(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "interfacesPopupItem");
    if (!loader || !loader->setProperty("active", true))
        tourSay("no interfaces popup to open");
}

bool tourInterfacesPopupShown(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "interfacesPopupItem");
    auto* popup = loader ? loader->property("item").value<QObject*>() : nullptr;
    auto* area = popup ? popup->property("parent").value<QQuickItem*>() : nullptr;
    // Once it has slid in to the right edge of the window.
    return area && popup->property("opened").toBool()
        && popup->property("x").toReal() == area->width() - popup->property("width").toReal();
}

void tourCloseInterfacesPopup(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "interfacesPopupItem");
    auto* popup = loader ? loader->property("item").value<QObject*>() : nullptr;
    if (popup)
        QMetaObject::invokeMethod(popup, "close");
}

} // namespace tour
