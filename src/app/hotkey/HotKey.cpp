#include "app/hotkey/HotKey.h"

#include "app/BrevanoApp.h"
#include "app/builtin/ForegroundWindows.h"
#include "app/log/Log.h"

#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>

namespace {

// Set by the error handler while a grab is checked.
int lastGrabError = 0;

// The ids of every record, process-wide.
std::atomic<int> nextHotKeyId { 0 };

int recordGrabError(Display*, XErrorEvent* event)
{
    lastGrabError = event->error_code;
    return 0;
}

// The lock keys a press may come with; a grab is made for each so that they do not matter.
constexpr unsigned lockMasks[] = { 0, LockMask, Mod2Mask, LockMask | Mod2Mask };

unsigned x11Modifiers(unsigned modifiers)
{
    unsigned mask = 0;
    if (modifiers & HotKey::modShift)
        mask |= ShiftMask;
    if (modifiers & HotKey::modControl)
        mask |= ControlMask;
    if (modifiers & HotKey::modAlt)
        mask |= Mod1Mask;
    return mask;
}

} // namespace

struct HotKey::X11 {
    Display* display = nullptr;
    Window root = 0;
    int keycode = 0;
    unsigned mask = 0;
    int id = 0;
    // The combination of the last successful registration.
    unsigned modifiers = 0;
    unsigned key = 0;

    ~X11()
    {
        if (display)
            XCloseDisplay(display);
    }
};

HotKey::HotKey(QObject* parent)
    : QObject(parent)
{
}

HotKey::~HotKey()
{
    unbind();
}

bool HotKey::available()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

static_assert(HotKey::keyF1 == XK_F1 && HotKey::keyF1 + HotKey::functionKeys - 1 == XK_F35);

int HotKey::bind(unsigned modifiers, unsigned key)
{
    // The same combination again costs nothing.
    if (x && x->id != 0 && x->modifiers == modifiers && x->key == key)
        return x->id;
    // Checked before the earlier combination is released, which a refusal keeps.
    const bool digit = key >= '0' && key <= '9';
    const bool letter = key >= 'A' && key <= 'Z';
    const bool function = key >= keyF1 && key < keyF1 + functionKeys;
    if (!digit && !letter && !function) {
        LOG(warning,
            makeFormat("Cannot register hot key: key code %1% is no digit, capital letter or function key") % key);
        return 0;
    }
    // The caller keeps this id until a bind succeeds: a failed rebind restores it.
    const int earlierId = x ? x->id : 0;
    unbind();
    if (!x) {
        const char* name = std::getenv("DISPLAY");
        Display* display = name && *name ? XOpenDisplay(nullptr) : nullptr;
        if (!display) {
            LOG(warning, "Global hot keys are unavailable: no X display");
            return 0;
        }
        x = std::make_unique<X11>();
        x->display = display;
        x->root = DefaultRootWindow(display);
        notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
    // Ids are never reused, not even by the same record.
    const int id = ++nextHotKeyId;
    const int error = grab(modifiers, key);
    if (error == 0) {
        x->id = id;
        x->modifiers = modifiers;
        x->key = key;
        LOG(info, makeFormat("Registered HotKey #%1%: vk=%2%, mods=%3%") % id % key % modifiers);
        return id;
    }
    // The earlier combination, released above, comes back under its own id, the one its caller
    // still listens for.
    const int rollback = earlierId != 0 ? grab(x->modifiers, x->key) : error;
    if (rollback == 0)
        x->id = earlierId;
    const QString message = QObject::tr("Failed to rebind to hot key {%1, %2}, GLE=%3")
                                .arg(modifiers)
                                .arg(key)
                                .arg(rollback != 0 ? rollback : error);
    LOG(error, message.toStdString());
    if (appInstance)
        appInstance->showError(QObject::tr("HotKey error"), message);
    return 0;
}

// Grabs the combination on the root window; the X error code, 0 when it holds.
int HotKey::grab(unsigned modifiers, unsigned key)
{
    // The keysyms of digits and capital letters are their character codes; function keys are
    // given as their keysyms.
    const int keycode = XKeysymToKeycode(x->display, static_cast<KeySym>(key));
    if (keycode == 0) {
        LOG(warning, makeFormat("Cannot register hot key: the keyboard has no key %1%") % key);
        return BadValue;
    }
    const unsigned mask = x11Modifiers(modifiers);
    XSync(x->display, False);
    lastGrabError = 0;
    const auto previous = XSetErrorHandler(recordGrabError);
    for (const unsigned lock : lockMasks)
        XGrabKey(x->display, keycode, mask | lock, x->root, False, GrabModeAsync, GrabModeAsync);
    XSync(x->display, False);
    XSetErrorHandler(previous);
    if (lastGrabError != 0) {
        const int error = lastGrabError;
        for (const unsigned lock : lockMasks)
            XUngrabKey(x->display, keycode, mask | lock, x->root);
        XFlush(x->display);
        LOG(warning, makeFormat("Cannot register hot key: X error %1% (held by another program?)") % error);
        return error;
    }
    XSelectInput(x->display, x->root, KeyPressMask);
    XFlush(x->display);
    x->keycode = keycode;
    x->mask = mask;
    return 0;
}

void HotKey::unbind()
{
    if (!x || x->id == 0)
        return;
    for (const unsigned lock : lockMasks)
        XUngrabKey(x->display, x->keycode, x->mask | lock, x->root);
    XFlush(x->display);
    LOG(info, makeFormat("Unregistered HotKey #%1%") % x->id);
    x->id = 0;
}

void HotKey::readEvents()
{
    if (!x)
        return;
    const unsigned relevant = ShiftMask | ControlMask | Mod1Mask;
    while (XPending(x->display) > 0) {
        XEvent event;
        XNextEvent(x->display, &event);
        if (event.type != KeyPress || x->id == 0)
            continue;
        if (static_cast<int>(event.xkey.keycode) == x->keycode && (event.xkey.state & relevant) == x->mask)
            Q_EMIT activated(x->id);
    }
}

std::uint32_t HotKey::foregroundProcessId()
{
    const auto windows = systemForegroundWindows();
    return windows->owner(windows->foreground());
}
