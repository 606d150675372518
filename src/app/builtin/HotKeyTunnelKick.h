#pragma once

#include "app/services/TunnelKick.h"

#include <QString>

#include <cstdint>
#include <functional>

class HotKey;

namespace services {

// The connection-restart hot key over the system's global hot keys (`HotKey`): pressed while a
// program is in front, it resets that process's IPv4 TCP connections so that it reconnects at
// once. Only digits and capital letters are registered; without Shift, Ctrl or Alt the
// combination takes Ctrl+Alt. GUI thread: registration, the key's events and the resets.
class HotKeyTunnelKick : public TunnelKick {
    Q_OBJECT
public:
    // `foreground` gives the process in front (the window manager's, by default).
    explicit HotKeyTunnelKick(QObject* parent, std::function<std::uint32_t()> foreground = {});
    ~HotKeyTunnelKick() override;

    bool set_key_sequence(int keyCode, int modifiers) override;
    bool set_enabled(bool on) override;

    bool is_enabled() const { return enabled; }
    // The registered combination's text; empty when nothing is registered.
    QString key_description() const { return description; }

    // Resets the IPv4 TCP connections of the process in front.
    void closeProcessTcpConnections();

Q_SIGNALS:
    void key_sequence_changed(int keyCodes, int modifiers, QString description);

private:
    // Registers the combination in place of the one in force; on failure that one stays.
    bool registerKeys(int keyCode, int keyModifiers);

    std::function<std::uint32_t()> foreground;
    bool enabled = false;
    int key_code = 0x6000051;
    int modifiers = 0x6000000;
    HotKey* hot_key = nullptr;
    int hot_key_id = 0;
    QString description;
};

} // namespace services
