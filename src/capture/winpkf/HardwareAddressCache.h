#pragma once

#include "capture/packet/MacAddress.h"

#include <QHash>
#include <QHostAddress>

#include <optional>
#include <string>

// The machine's own IP addresses and the hardware addresses of the interfaces that carry them,
// as the system lists its interfaces now. Interfaces whose hardware address is not six bytes
// (tunnels, some virtual links) add nothing. One per firewall test; not shared.
class HardwareAddressCache {
public:
    // Rebuilds the map; with `verbose` every entry is logged.
    void refresh(bool verbose);
    bool lookupLocal(const QHostAddress& address, MacAddress& mac) const;

    // Six two-digit hexadecimal fields joined by ':' ("0a:1B:..."); anything else gives none.
    static std::optional<MacAddress> parseMacAddress(const std::string& text);

private:
    QHash<QHostAddress, MacAddress> local;
};
