#pragma once

#include "app/services/NetworkInterfacesModel.h"
#include "interfaces/ConnectivitySource.h"
#include "interfaces/InterfaceQueries.h"
#include "interfaces/NetworkInterface.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class ConnectivityProbe;
class InterfacesContext;
class IpInfo;
class NlmConnectivityMonitor;
class QNetworkAddressEntry;
class QTimer;

// The one owner of what the program knows about the machine's network interfaces: one
// `NetworkInterface` record per adapter that can carry traffic, kept current while monitoring
// runs, published as two JSON lists (the active interfaces, which reach the internet, and the
// multi-internet interfaces) with three internet flags.
//
// Contract: the application makes one, a child of itself, and calls `startMonitoring` after the
// apps of a login were loaded and `stopMonitoring` at logout and close. While monitoring, change
// detection runs every `checkInterval` and a discovery pass (new, changed and vanished interfaces)
// runs only when an interface or its usable addresses changed; the connectivity monitor's signal
// and the probes' answers re-evaluate the addresses' online state. Each multi-internet hand-over
// ends with `miInterfacesApplied`. Everything runs on the GUI thread; the model never throws.
// The lists and flags are read through the getters and change signals of the service interface
// (the model is not a QML type).
class NetworkInterfacesModel : public services::NetworkInterfacesModel {
    Q_OBJECT
public:
    using InterfacePtr = std::shared_ptr<NetworkInterface>;

    static constexpr std::chrono::milliseconds checkInterval { 3000 };
    static constexpr std::chrono::milliseconds ipInfoInterval { 5000 };
    static constexpr int defaultMetric = 25;

    // Tests hand in fakes for the system and the connectivity service; the defaults are this
    // machine's.
    explicit NetworkInterfacesModel(std::unique_ptr<InterfacesContext> context, QObject* parent = nullptr,
        std::unique_ptr<InterfaceQueries> queries = std::make_unique<InterfaceQueries>(),
        std::unique_ptr<ConnectivitySource> connectivity = ConnectivitySource::system());
    ~NetworkInterfacesModel() override;

    // services::NetworkInterfacesModel
    void startMonitoring() override;
    void stopMonitoring() override;
    void refresh() override;
    // Since monitoring started.
    bool interfacesApplied() const override { return applied; }
    void setRoutePingAllowed(bool allowed) override { routePingingAllowed = allowed; }
    bool hasInternetConnection() const override { return internet; }
    bool ipv4Online() const override { return ipv4; }
    bool ipv6Online() const override { return ipv6; }
    QJsonArray activeInterfaces() const override { return activeInterfacesModel; }
    std::vector<std::shared_ptr<services::NetworkInterface>> miInterfaces() const override;
    std::shared_ptr<services::NetworkInterface> interfaceByIndex(std::int32_t index) const override;

    QJsonArray miInterfacesJson() const { return miInterfacesModel; }
    const std::vector<InterfacePtr>& records() const { return interfaces; }
    const std::vector<InterfacePtr>& miRecords() const { return miInterfaceList; }
    InterfacePtr recordByIndex(int index) const;
    // Among the online interfaces only; the hardware address compared exactly.
    InterfacePtr interfaceByMac(const QString& mac) const;
    InterfacePtr primaryInterface() const;
    bool isMonitoring() const { return monitoring; }
    bool isDiscoveryRunning() const { return discoveryRunning; }
    bool isRoutePingingAllowed() const { return routePingingAllowed; }
    NlmConnectivityMonitor* connectivityMonitor() const { return nlmMonitor; }

    // Rebuilds the two lists with fresh metrics (after metric or choice changes).
    void refreshModels();
    // The system's interface metrics, read now.
    MetricsTable interfaceMetrics() const { return queries->interfaceMetrics(); }
    // Writes the multi-internet choices of the present records into "mac_addrs"; the addresses
    // of absent adapters stay. False when the store refused them.
    [[nodiscard]] bool saveMiEnabledMacs();
    // Pauses probing and change detection for the time given (adapter restarts).
    void pauseConnectivityCheck(std::chrono::milliseconds duration) override;
    bool isConnectivityCheckPaused() const;

    // The user's multi-internet choice for the interface with that index: false (and logged) when
    // the model does not know it or it is neither chosen nor online; a change is stored, published
    // and handed to the routing library. A change the store refused is not taken (the record
    // keeps the stored choice) and `miChoiceNotStored` says so.
    bool setMiInterfaceEnabled(int index, bool enabled);
    // A network-map run ended (whoever started it): the public addresses it saw are remembered,
    // so that pinging runs again only when they change.
    void onNetworkMapCompleted(bool success);
    // The records handed to the routing library by the last hand-over, in its order.
    const std::vector<InterfacePtr>& handedOverRecords() const { return networkMapInterfaces; }

    // Runs on every fallback probe before it starts (tests aim the probes at loopback).
    std::function<void(ConnectivityProbe&)> probeSetup;

    // Shortens the periods (tests).
    void setIntervals(std::chrono::milliseconds check, std::chrono::milliseconds ipInfo);

    // Whether an address of an interface counts: not loopback, link-local or unique-local, not a
    // temporary IPv6 address, and of a family the interface routes to the internet.
    static bool isUsableAddress(const QNetworkAddressEntry& entry, const QSet<QString>& randomIpv6, int familyBits);
    // Whether a route's destination covers one of the public probe targets of its family.
    static bool routeReachesInternet(int family, const std::array<std::uint8_t, 16>& destination, int prefixLength);

Q_SIGNALS:
    void miInterfaceDisconnected(const QString& connection_name);
    // The store refused the user's change of the multi-internet choice: the stored one stays.
    void miChoiceNotStored();
    void discoveryStarted();
    void discoveryFinished();
    void interfaceAdded(std::shared_ptr<NetworkInterface> iface);
    void interfaceChanged(std::shared_ptr<NetworkInterface> iface);
    void interfaceRemoved(int ifindex);

private:
    struct InterfaceSnapshot {
        QStringList addresses;
        QString name;
    };
    using SnapshotMap = QHash<int, InterfaceSnapshot>;
    struct NotifiedInterface {
        int index;
        QString name;
    };

    // Discovery and change detection.
    SnapshotMap interfaceSnapshot(
        const std::vector<SystemInterface>& system, const QSet<QString>& randomIpv6, const RouteFamilies& routes) const;
    void checkInterfaceChanges();
    void updateInterfaces(bool force);
    void rebuildAddresses(const InterfacePtr& record, const SystemInterface& system, const QSet<QString>& randomIpv6,
        const RouteFamilies& routes, const OsConnectivity& os);
    void updateModels(const MetricsTable& metrics);

    // Connectivity.
    OsConnectivity osConnectivity();
    ConnectivityProbe* createProbe(const boost::asio::ip::address& address, int interfaceIndex);
    void updateAddressConnectivity(NetworkInterface& record, InterfaceAddress& address, bool systemOnline);
    void checkConnectivity();
    void updateOnlineFlags();
    bool hasPendingChecks() const;
    void resumeConnectivityCheck();

    // End of the IP-information phase and the multi-internet hand-over.
    IpInfo* startIpLookup(const InterfacePtr& record, InterfaceAddress& address);
    void onIpLookupFinished(
        const InterfacePtr& record, IpInfo* lookup, const boost::asio::ip::address& address, bool success);
    void onIpInfoTimeout();
    void checkDiscoveryFinished();
    void completeDiscovery();
    void selectDefaultMiInterfaces();
    void applyMultiInternetInterfaces();
    // Steps after the routing library has the set (or the runtime dropped the task).
    void finishHandOver(bool changed, std::size_t handedOver, bool pingAllowed);

    std::unique_ptr<InterfacesContext> context;
    std::unique_ptr<InterfaceQueries> queries;

    QJsonArray miInterfacesModel;
    QJsonArray activeInterfacesModel;
    bool internet = true;
    bool ipv4 = true;
    bool ipv6 = true;
    QTimer* checkTimer;
    QTimer* ipInfoTimer;
    std::vector<InterfacePtr> interfaces;
    std::vector<InterfacePtr> miInterfaceList;
    std::vector<NotifiedInterface> notifiedMiInterfaces;
    std::vector<InterfacePtr> activeInterfaceList;
    QHash<int, QJsonObject> lastActiveJson;
    bool discoveryRunning = false;
    QTimer* pauseTimer = nullptr;
    bool routePingingAllowed = true;
    bool monitoring = false;
    bool multiInternetEnabled = false;
    bool nlmDisabled = false;
    bool applied = false;
    // The public addresses of the primary interface at the last completed network-map run made
    // without multi-internet interfaces.
    struct MapPublicIps {
        bool known = false;
        QString publicIPv4;
        QString publicIPv6;
    };
    std::vector<InterfacePtr> networkMapInterfaces;
    MapPublicIps networkMapPublicIps;
    SnapshotMap snapshot;
    NlmConnectivityMonitor* nlmMonitor;
};
