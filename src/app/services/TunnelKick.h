#pragma once

#include <QObject>

namespace services {

// The hot key that kicks the game's tunnel. Made after login, a child of the application object,
// deleted later by the logout. GUI thread. Either setter may throw a std::exception.
class TunnelKick : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Each is true when the shortcut is as asked: the combination registered while on, or kept for
    // the next switch-on while off. On false the combination in force before stays in force.
    virtual bool set_key_sequence(int keyCode, int modifiers) = 0;
    virtual bool set_enabled(bool enabled) = 0;
};

} // namespace services
