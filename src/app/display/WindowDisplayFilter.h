#pragma once

#include "app/display/DisplayProbe.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

class QQuickWindow;
class QTimer;
class QWindow;

// The first fields of a native window message, as the event filter receives it with the event
// type "windows_generic_MSG".
struct NativeWindowMessage {
    void* hwnd = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The settling delays after each kind of event (tests shorten them).
struct WindowDisplayTiming {
    std::chrono::milliseconds displayChange { 300 };
    std::chrono::milliseconds resume { 1500 };
    std::chrono::milliseconds dpiChange { 200 };
};

// Keeps the Qt Quick windows right after the display configuration, a monitor's DPI or the
// machine's power state changed: after a settling delay it verifies the main window (object name
// "main"), rebuilding every Qt Quick window's surface when the window's render adapter no longer
// drives its monitor (a MUX switch), then re-syncing the main window's DPI.
//
// Events come as native window messages (`nativeEventFilter`, never consumed) or, on this machine,
// from the screens (ScreenEvents). Each one (re)starts one single-shot timer, so a burst is
// verified once, the last event's delay after that event. Without a main window, events are
// ignored.
//
// GUI thread only. The timer is a child of the main window (it goes with it) and is deleted with
// the filter, so a verification never runs for a window or a filter that is gone.
class WindowDisplayFilter : public QAbstractNativeEventFilter {
public:
    using Timing = WindowDisplayTiming;
    // Told when a rebuilt window named "main" or "hud" has its new native window.
    using HandleSink = std::function<void(const QString& objectName, QWindow* window)>;

    explicit WindowDisplayFilter(DisplayProbe& probe, Timing timing = {}, HandleSink restored = {});
    ~WindowDisplayFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    void onDisplayChange(const QString& label);
    void onDpiChange(const QString& label);
    // Logs the wake source after scheduling.
    void onResume(const QString& label);

    void scheduleDpiResync(const QString& label, std::chrono::milliseconds delay);
    // A verification is scheduled and has not run yet.
    bool resyncPending() const;

    static QQuickWindow* findMainWindow();
    bool isMuxSwitch(QQuickWindow* window);
    void rebuildWindowSurfaces();
    void resyncWindowDpi(QWindow* window);

private:
    void verify(QQuickWindow* window);

    DisplayProbe& probe;
    Timing timing;
    HandleSink restored;
    QPointer<QTimer> resyncTimer;
};
