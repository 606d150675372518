#pragma once

#include "app/context/InstalledContext.h"
#include "diagnostics/speedtest/Speedtest.h"
#include "diagnostics/tools/DnsTest.h"
#include "diagnostics/tools/Mtr.h"
#include "diagnostics/tools/PingTest.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

class DiskStorage;

// What the analyzer's on-demand tools (the tests, the speed test, the scanner) need of the
// application. The application installs its adapter and removes it before it goes; without one,
// current() answers as a process with nothing stored, no interface model and nobody signed in.
// GUI thread, except `storage`, which any thread may call.
class DiagnosticToolsContext : public InstalledContext<DiagnosticToolsContext> {
public:
    // A network interface as the scanner reads it, copied at the time of the call.
    struct Interface {
        QString name;
        QString macAddress;
        QHostAddress bindAddress; // first online IPv4 address, else first online IPv6, else null
        QString publicIPv4;
        QString publicIPv6;
        QString isp;
        QString city;
        QString country;
        QJsonObject json; // the interface record's JSON
    };
    // Where the signed-in user is, as the service saw the sign-in; also what the analyzer shows of
    // an interface's public side.
    struct Location {
        QString ip;
        QString isp;
        QString city;
        QString country;
    };

    virtual ~DiagnosticToolsContext() = default;

    // The settings store; null without an application (settings then read as their defaults
    // and writes are dropped).
    virtual DiskStorage* storage() const { return nullptr; }

    // Whether the application has a network-interfaces model at all.
    virtual bool hasInterfacesModel() const { return false; }
    // The primary interface (the first active one); none when there is none.
    virtual std::optional<Interface> primaryInterface() const { return std::nullopt; }
    // The active interfaces, as the interface model lists them.
    virtual std::vector<Interface> activeInterfaces() const { return {}; }
    // The interface whose MAC address text is exactly `mac`; none when there is none.
    virtual std::optional<Interface> interfaceByMac(const QString& mac) const { return std::nullopt; }
    // The signed-in user's location; none while nobody is signed in.
    virtual std::optional<Location> accountLocation() const { return std::nullopt; }

    // The public side of the interface whose MAC address text is `macAddress`, as every screen of
    // the analyzer names it: what its own look-up found (`own`), and for the primary interface,
    // which carries the account's traffic, what the sign-in saw where the look-up found nothing.
    // Another interface may reach a different provider, so it keeps its own.
    Location publicSide(const QString& macAddress, Location own) const;

    // The targets and probes of the tests the scanner starts: the program's own; tests point
    // them at loopback.
    virtual DnsTest::Targets dnsTargets() const { return DnsTest::Targets::system(); }
    virtual PingTest::PingerMaker pingerMaker() const { return PingTest::makePinger; }
    virtual Mtr::PingerMaker mtrPingerMaker() const { return {}; }
    virtual Speedtest::Endpoints speedtestEndpoints() const { return Speedtest::Endpoints::defaults(); }
    virtual Speedtest::Timing speedtestTiming() const { return {}; }
};
