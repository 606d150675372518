#pragma once

#include <QString>

#include <vector>

// The public hosts the program probes or asks without the service naming them: the connectivity
// probe's resolvers, the game page's IPv6 test server, the DNS pinger's query name, the DNS test's
// public resolvers and the speed-test service. Users copy the values when they are made; tests
// point them at loopback with `set` before making them. GUI thread.
//
// Two tables stay with their users: the ten public resolvers the DNS optimizer offers and the
// real-time monitoring probes (src/diagnostics/dns/PublicResolvers.cpp; its tests inject their
// pingers instead), and the hosts whose coverage makes a route an internet route, which are only
// compared, never probed (src/interfaces/InterfaceQueries.cpp).
struct PublicTargets {
    // A public resolver the DNS test measures beside the system's.
    struct Resolver {
        QString description;
        QString address;
        QString address2;
        QString location;
    };

    QString ipv4Resolver = QStringLiteral("8.8.8.8");
    QString ipv6Resolver = QStringLiteral("2001:4860:4860::8888");
    quint16 resolverPort = 443;
    QString ipv6TestHost = QStringLiteral("ipv6.google.com");
    quint16 ipv6TestPort = 80;
    QString dnsQueryName = QStringLiteral("example.com");
    std::vector<Resolver> dnsTestResolvers = {
        { QStringLiteral("Cloudflare DNS"), QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1"),
            QStringLiteral("Australia (APNIC)") },
        { QStringLiteral("Google Public DNS"), QStringLiteral("8.8.8.8"), QStringLiteral("8.8.4.4"),
            QStringLiteral("California (Google LLC)") },
        { QStringLiteral("OpenDNS"), QStringLiteral("208.67.222.222"), QStringLiteral("208.67.220.220"),
            QStringLiteral("California (Cisco)") },
        { QStringLiteral("Quad9"), QStringLiteral("9.9.9.9"), QStringLiteral("149.112.112.112"),
            QStringLiteral("Berkeley") },
    };
    // The speed-test service's base address (its configuration and server lists are under it).
    // The service is the deployment's to name: this placeholder of the reserved domain leads
    // nowhere, and BREVANO_SPEEDTEST_URL, when set, names the deployment's.
    QString speedtestBaseUrl = QStringLiteral("https://speedtest.brevano.example/");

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
