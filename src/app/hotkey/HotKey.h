#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class QSocketNotifier;

// A system-wide hot key: registered with the X server of $DISPLAY (a passive key grab on the root
// window, with and without Caps Lock and Num Lock), pressed in any application. Without a
// display, or when another client holds the combination, `bind` fails and says why in the log.
// The hot key is released when the object goes. GUI thread: the X connection's events are read
// there.
class HotKey : public QObject {
    Q_OBJECT
public:
    // The modifier flags of `bind`.
    static constexpr unsigned modAlt = 1;
    static constexpr unsigned modControl = 2;
    static constexpr unsigned modShift = 4;

    explicit HotKey(QObject* parent = nullptr);
    ~HotKey() override;

    // The key of function key F1 for `bind`; F2 to F35 follow it (X's key symbols).
    static constexpr unsigned keyF1 = 0xFFBE;
    static constexpr unsigned functionKeys = 35;

    // Registers `key` (a digit '0'-'9' or a capital 'A'-'Z', as its character code, or a function
    // key from keyF1 on) with the modifiers, replacing an earlier registration; its id (never 0, never reused), or 0 on
    // failure. The same combination again returns the same id. When another program holds the
    // combination, the earlier one is registered again under its own id (so `activated` carries
    // the id its caller kept), and the failure is logged and shown in an error dialog.
    int bind(unsigned modifiers, unsigned key);
    // Whether a display is there to register with at all.
    static bool available();

    // The process that owns the window in front (from the window manager's hints), or 0.
    static std::uint32_t foregroundProcessId();

Q_SIGNALS:
    // The registered combination `id` was pressed.
    void activated(int id);

private:
    void unbind();
    int grab(unsigned modifiers, unsigned key);
    void readEvents();

    struct X11;
    std::unique_ptr<X11> x;
    QSocketNotifier* notifier = nullptr;
};
