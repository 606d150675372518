#pragma once

#include "interfaces/InterfaceQueries.h"

#include <win/StandInStore.h>

#include <QHostAddress>
#include <QTemporaryDir>

#include <stdexcept>

// The system as a test describes it: an interface list, route families, temporary IPv6
// addresses, route metrics and device names it edits between passes. Counts the list reads, so a
// test sees change detection run. Written interface metrics come from a store of its own (a test
// may hand it the store its controller writes to).
class FakeInterfaceQueries : public InterfaceQueries {
public:
    FakeInterfaceQueries()
    {
        interfaceSettings = std::make_shared<win::StandInStore>(settingsFolder.path().toStdString());
    }
    QTemporaryDir settingsFolder;
    std::vector<SystemInterface> system;
    RouteFamilies routes;
    QSet<QString> temporaryIpv6;
    MetricsTable metrics;
    QHash<int, QString> devices; // an index without an entry throws
    int listReads = 0;

    std::vector<SystemInterface> allInterfaces() override
    {
        ++listReads;
        return system;
    }
    RouteFamilies internetRouteFamilies() override { return routes; }
    QSet<QString> randomIpv6Addresses() override { return temporaryIpv6; }
    MetricsTable routeMetrics() override { return metrics; }
    void logInterfaceRoutes(int) override { }
    QString adapterDeviceName(int index) override
    {
        if (!devices.contains(index))
            throw std::runtime_error("no such adapter");
        return devices.value(index);
    }

    // An up, non-loopback interface with the given addresses.
    static SystemInterface makeInterface(int index, const QString& name, const QString& mac, const QStringList& ips)
    {
        SystemInterface s;
        s.index = index;
        s.name = name;
        s.humanReadableName = name;
        s.hardwareAddress = mac;
        s.up = true;
        for (const auto& ip : ips) {
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress(ip));
            s.addressEntries.append(entry);
        }
        return s;
    }
    SystemInterface* find(int index)
    {
        for (auto& s : system)
            if (s.index == index)
                return &s;
        return nullptr;
    }
};
