#pragma once

#include <QMetaType>

// Failures of the packet filter that the application answers with a dialog of its own; the
// capture engine raises them, the proxy relays them, the application maps each to its dialog.
enum class ProxyErrorCode : int {
    DriverNotLoaded = 0, // the driver is not installed, failed to load, or its back-end cannot start
    FirewallBlocked = 1, // packet redirection is blocked by a firewall
    BadDriverVersion = 2, // the driver's version is missing or not the expected one
};
Q_DECLARE_METATYPE(ProxyErrorCode)
