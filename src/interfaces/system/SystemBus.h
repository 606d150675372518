#pragma once

#include <QString>

// Why no system bus listens on this machine (no $DBUS_SYSTEM_BUS_ADDRESS and no socket where
// D-Bus looks for one), or empty when one may. NetworkManager, which answers for the machine's
// connectivity here (ours and Qt's network information), is reached over that bus. Qt's bus
// machinery runs a thread of its own from its first connection to the program's end, when it is
// still leaving as the process ends, and what Qt keeps for it was left unfreed (leaks at exit
// under load): where no bus listens the connection could only fail, so it is not tried.
QString missingSystemBus(const QString& socket = QStringLiteral("/var/run/dbus/system_bus_socket"));
