#pragma once

#include <QString>

#include <optional>
#include <utility>

// The first and second address of the system's DNS server list (the "nameserver" lines of the
// resolver configuration, in order). Where that list names only the local stub resolver
// (127.0.0.53), the stub's own upstream list is read instead, since the stub says nothing of
// where queries go. The second is empty when the list holds one address; nothing is returned
// when no list names a server or the configuration cannot be read (logged with its error code).
// Reads the files at the moment of the call, on the calling thread.
std::optional<std::pair<QString, QString>> systemDnsServers(
    const QString& resolverConfig = QStringLiteral("/etc/resolv.conf"),
    const QString& stubUpstreamConfig = QStringLiteral("/run/systemd/resolve/resolv.conf"));
