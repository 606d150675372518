#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class QQuickWindow;
class QScreen;
class QWindow;

// A graphics adapter's identity: two adapters are the same when both parts are equal.
struct AdapterLuid {
    std::uint32_t lowPart = 0;
    std::int32_t highPart = 0;
    bool operator==(const AdapterLuid&) const = default;
};

// A window's outer rectangle in screen coordinates; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the display filter asks of the window system and the graphics stack: the adapters behind a
// window, its native rectangle, a move that neither resizes nor activates it, and the system's
// record of what woke it. Called on the GUI thread only; no call throws (a lookup that fails
// answers nothing).
class DisplayProbe {
public:
    virtual ~DisplayProbe() = default;

    // The adapter that owns the window's render device; nothing unless the scene graph renders
    // the window with Direct3D 11 and the adapter can be read.
    virtual std::optional<AdapterLuid> renderAdapter(QQuickWindow* window) = 0;
    // The adapter that drives the monitor nearest to the window; nothing when no output of any
    // adapter shows that monitor.
    virtual std::optional<AdapterLuid> monitorAdapter(QWindow* window) = 0;
    // Nothing when the window has no native window.
    virtual std::optional<ScreenRect> windowRect(QWindow* window) = 0;
    virtual void moveWindow(QWindow* window, QPoint topLeft) = 0;
    // The screen that holds the point of screen coordinates, or null.
    virtual QScreen* screenAt(QPoint point) = 0;
    // Logs what woke the machine from its last sleep; may block the caller for up to 5 s.
    virtual void logLastWakeSource() = 0;
};
