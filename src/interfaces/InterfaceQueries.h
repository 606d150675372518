#pragma once

#include <QHash>
#include <QList>
#include <QNetworkAddressEntry>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace win {
class StandInStore;
}

// One entry of the system's interface list, as discovery reads it.
struct SystemInterface {
    int index = 0;
    QString name; // the system name ("eth0")
    QString humanReadableName;
    QString hardwareAddress;
    bool up = false;
    bool loopback = false;
    unsigned flags = 0; // QNetworkInterface::InterfaceFlags as a number, for the log
    QList<QNetworkAddressEntry> addressEntries;
};

// The IPv4 metric of an interface: the metric written for it through win/ip_interface.h when
// one was (automatic metric off), else the lowest metric of its IPv4 routes to the internet.
// `interfaceGuid` names the interface's registry key for metric writes: this platform has no
// interface GUIDs, so it is one made from the system name (`InterfaceQueries::interfaceGuidOf`).
struct InterfaceMetric {
    std::uint32_t metric = 0;
    QString interfaceGuid;
};

// Interface index -> bits: 1 an IPv4 route to the internet, 2 an IPv6 one.
using RouteFamilies = QHash<int, int>;
using MetricsTable = QHash<int, InterfaceMetric>;

// What the interface model asks the system: the interface list, which interfaces route to the
// internet per family, the temporary IPv6 addresses, the metrics and the adapters' device names.
// Every call builds a fresh answer and keeps nothing; failures are logged and give an empty
// answer, except `adapterDeviceName`, which throws for its caller to log. The model's thread.
// Tests hand the model a fake.
class InterfaceQueries {
public:
    virtual ~InterfaceQueries() = default;

    virtual std::vector<SystemInterface> allInterfaces();
    virtual RouteFamilies internetRouteFamilies();
    virtual QSet<QString> randomIpv6Addresses();
    // `routeMetrics`, with the metrics written for interfaces in `interfaceSettings` in place of
    // theirs (and added for an interface that has no internet route): what the system ranks
    // interfaces by once the user gave them priorities.
    MetricsTable interfaceMetrics();
    virtual MetricsTable routeMetrics();
    virtual void logInterfaceRoutes(int index);
    virtual QString adapterDeviceName(int index);

    // Where the adapters' device facts are read ("/sys/class/net"); tests point it at a fixture.
    QString sysfsNetRoot = QStringLiteral("/sys/class/net");
    // Where written interface metrics are kept; null is the default stand-in store, the one the
    // multi-internet controller writes to.
    std::shared_ptr<win::StandInStore> interfaceSettings;

    // A stable GUID text in braces for an interface's system name (the same name, the same
    // GUID); empty for an empty name.
    static QString interfaceGuidOf(const QString& systemName);
};
