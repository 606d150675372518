#pragma once

#include <QString>

// The public hosts the program probes or asks without the service naming them, in one place:
// the connectivity probe's resolvers, the game page's IPv6 test server and the DNS pinger's
// query name. Users copy the values when they are made; tests point them at loopback with `set`
// before making them. GUI thread.
struct PublicTargets {
    QString ipv4Resolver = QStringLiteral("8.8.8.8");
    QString ipv6Resolver = QStringLiteral("2001:4860:4860::8888");
    quint16 resolverPort = 443;
    QString ipv6TestHost = QStringLiteral("ipv6.google.com");
    quint16 ipv6TestPort = 80;
    QString dnsQueryName = QStringLiteral("example.com");

    static const PublicTargets& current() { return stored(); }
    // Replaces the targets for users made from now on; `set({})` brings the defaults back.
    static void set(PublicTargets targets) { stored() = std::move(targets); }

private:
    static PublicTargets& stored()
    {
        static PublicTargets targets;
        return targets;
    }
};
