#pragma once

#include <QObject>

#include <cstdint>

// What the system monitor relays of the in-game overlay controller to the overlay's window: where
// the game's screen is, the game's ping, the process whose frames to read, and when to show or
// hide. The overlay controller derives from it; this base answers as an overlay that follows no
// game (nothing shown, every figure 0).
//
// GUI thread: the getters, `raiseOverlayWindow` and every signal. Each change signal is emitted
// only when its value changed; `show` and `hide` on every request.
class OverlaySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int appPing() const { return 0; }
    virtual int screenX() const { return 0; }
    virtual int screenY() const { return 0; }
    virtual int screenWidth() const { return 0; }
    virtual std::uint32_t appPid() const { return 0; }
    // The last request was `show`, not `hide`.
    virtual bool isVisible() const { return false; }
    // Puts the overlay's window back on top of the game's.
    virtual void raiseOverlayWindow() { }

Q_SIGNALS:
    void appPingChanged(int value);
    void screenXChanged(int value);
    void screenYChanged(int value);
    void screenWidthChanged(int value);
    void appPidChanged(std::uint32_t value);
    void show();
    void hide();
};
