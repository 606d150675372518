#pragma once

#include <QString>

#include <optional>
#include <utility>

// The first and second address of the system's DNS server list (the "nameserver" lines of the
// resolver configuration, in order). The second is empty when the list holds one address; nothing
// is returned when the list is empty or the file cannot be read (logged with its error code).
// Reads the file at the moment of the call, on the calling thread.
std::optional<std::pair<QString, QString>> systemDnsServers(
    const QString& resolverConfig = QStringLiteral("/etc/resolv.conf"));
