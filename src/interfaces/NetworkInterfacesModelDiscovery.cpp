// Discovery and change detection of the interface model.

#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "capture/prefix/AddressConversion.h"
#include "interfaces/InterfacesContext.h"
#include "interfaces/NetworkInterfacesModel.h"

#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

bool isEligibleSystemInterface(const SystemInterface& system)
{
    return system.index != 0 && !system.hardwareAddress.isEmpty() && !system.loopback;
}

} // namespace

NetworkInterfacesModel::SnapshotMap NetworkInterfacesModel::interfaceSnapshot(
    const std::vector<SystemInterface>& system, const QSet<QString>& randomIpv6, const RouteFamilies& routes) const
{
    SnapshotMap map;
    for (const auto& s : system) {
        const auto bits = routes.constFind(s.index);
        if (!isEligibleSystemInterface(s) || !s.up || bits == routes.constEnd())
            continue;
        InterfaceSnapshot entry;
        entry.name = s.humanReadableName;
        for (const auto& e : s.addressEntries)
            if (isUsableAddress(e, randomIpv6, *bits))
                entry.addresses.append(e.ip().toString());
        entry.addresses.sort(Qt::CaseSensitive);
        map.insert(s.index, entry);
    }
    return map;
}

void NetworkInterfacesModel::checkInterfaceChanges()
{
    const RouteFamilies routes = queries->internetRouteFamilies();
    const QSet<QString> randomIpv6 = queries->randomIpv6Addresses();
    const SnapshotMap fresh = interfaceSnapshot(queries->allInterfaces(), randomIpv6, routes);

    bool changed = false;
    for (auto it = fresh.constBegin(); it != fresh.constEnd(); ++it) {
        const auto stored = snapshot.constFind(it.key());
        if (stored == snapshot.constEnd()) {
            LOG(info, makeFormat("[NetworkInterfaces] New interface detected: #%1%") % it.key());
            changed = true;
        } else if (stored->addresses != it->addresses) {
            LOG(info, makeFormat("[NetworkInterfaces] IP change detected for interface: #%1%") % it.key());
            changed = true;
        }
    }
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it)
        if (!fresh.contains(it.key())) {
            LOG(info, makeFormat("[NetworkInterfaces] Interface removed: #%1%") % it.key());
            changed = true;
        }

    if (changed) {
        LOG(info, "[NetworkInterfaces] Network interface changes detected");
        updateInterfaces(false);
    } else {
        checkConnectivity();
    }
}

void NetworkInterfacesModel::updateInterfaces(bool force)
{
    const std::vector<SystemInterface> system = queries->allInterfaces();
    const QSet<QString> randomIpv6 = queries->randomIpv6Addresses();
    const RouteFamilies routes = queries->internetRouteFamilies();
    const OsConnectivity os = osConnectivity();

    if (auto* controller = context->networkMapController())
        connect(controller, &services::NetworkMapController::networkMapCompleted, this,
            &NetworkInterfacesModel::onNetworkMapCompleted, Qt::UniqueConnection);

    const bool multiInternet = context->enableMultiInternet();
    bool changed = multiInternet != multiInternetEnabled;
    multiInternetEnabled = multiInternet;

    const SnapshotMap fresh = interfaceSnapshot(system, randomIpv6, routes);
    QHash<int, InterfacePtr> remaining;
    for (const auto& record : interfaces)
        remaining.insert(record->systemIndex, record);

    std::optional<QStringList> enabledMacs;
    for (const auto& s : system) {
        if (!isEligibleSystemInterface(s))
            continue;
        const auto existing = remaining.constFind(s.index);
        if (existing == remaining.constEnd()) {
            if (!enabledMacs)
                enabledMacs = context->enabledMacAddresses().split(QLatin1Char(','), Qt::SkipEmptyParts);
            const bool chosen = enabledMacs->contains(s.hardwareAddress);
            if (Log::exists()) {
                LOG(debug,
                    makeFormat("[NetworkInterfaces] New interface: #%1% | %2% | %3% | %4% | %5% | %6%") % s.index
                        % s.name.toStdString() % s.hardwareAddress.toStdString() % s.humanReadableName.toStdString()
                        % s.flags % (chosen ? 1 : 0));
                queries->logInterfaceRoutes(s.index);
            }
            auto record = std::make_shared<NetworkInterface>();
            record->id = record->systemIndex = s.index;
            record->macAddress = s.hardwareAddress;
            record->connectionName = s.humanReadableName;
            record->setMiEnabled(chosen);
            try {
                record->device = queries->adapterDeviceName(s.index);
            } catch (const std::exception& e) {
                LOG(error,
                    makeFormat("[NetworkInterfaces] Cannot fill description for network interface #%1%: %2%") % s.index
                        % e.what());
            }
            rebuildAddresses(record, s, randomIpv6, routes, os);
            interfaces.push_back(record);
            changed = true;
            continue;
        }
        const InterfacePtr shared = *existing;
        NetworkInterface& record = *shared;
        if (record.connectionName != s.humanReadableName) {
            record.connectionName = s.humanReadableName;
            changed = true;
        }
        const QStringList before = snapshot.value(s.index).addresses;
        const QStringList after = fresh.value(s.index).addresses;
        if (before != after)
            LOG(info, makeFormat("[NetworkInterfaces] Interface #%1% changed, rebuilding addresses") % s.index);
        if (before != after || force) {
            rebuildAddresses(shared, s, randomIpv6, routes, os);
            changed = true;
        }
        remaining.remove(s.index);
    }

    if (!remaining.isEmpty()) {
        interfaces.erase(std::remove_if(interfaces.begin(), interfaces.end(),
                             [&](const InterfacePtr& r) { return remaining.contains(r->systemIndex); }),
            interfaces.end());
        for (const auto& record : std::as_const(remaining)) {
            LOG(info, makeFormat("[NetworkInterfaces] Interface removed: #%1%") % record->systemIndex);
            record->releaseIpLookups();
            record->deleteProbes();
        }
        changed = true;
    }
    snapshot = fresh;

    const bool wasRunning = discoveryRunning;
    discoveryRunning = hasPendingChecks() && monitoring;
    if (discoveryRunning && !wasRunning) {
        LOG(info, "[NetworkInterfaces] Discovery started");
        Q_EMIT discoveryStarted();
    }
    if (changed) {
        if (discoveryRunning)
            updateModels(queries->interfaceMetrics());
        else
            completeDiscovery();
    }
    if (wasRunning && discoveryRunning)
        ipInfoTimer->start();
    else if (wasRunning && !discoveryRunning)
        Q_EMIT discoveryFinished();
    else if (!wasRunning && discoveryRunning)
        ipInfoTimer->start();
}

void NetworkInterfacesModel::rebuildAddresses(const InterfacePtr& shared, const SystemInterface& system,
    const QSet<QString>& randomIpv6, const RouteFamilies& routes, const OsConnectivity& os)
{
    NetworkInterface& record = *shared;
    record.addresses.clear();
    if (!system.up) {
        LOG(debug, makeFormat("[NetworkInterfaces] Skip interface #%1% because it's not up") % record.systemIndex);
        return;
    }
    const auto bits = routes.constFind(record.systemIndex);
    if (bits == routes.constEnd()) {
        LOG(info,
            makeFormat("[NetworkInterfaces] Skip interface #%1% because it has no Internet routes")
                % record.systemIndex);
        return;
    }
    const InterfaceConnectivity reported = os.value(record.systemIndex);
    for (const auto& entry : system.addressEntries) {
        QHostAddress ip = entry.ip();
        if (!isUsableAddress(entry, randomIpv6, *bits)) {
            if (Log::exists() && !ip.isLoopback() && ip.protocol() != QAbstractSocket::UnknownNetworkLayerProtocol)
                LOG(debug,
                    makeFormat("[NetworkInterfaces] Ignore address %1% for network interface #%2%")
                        % ip.toString().toStdString() % record.systemIndex);
            continue;
        }
        boost::asio::ip::address converted;
        std::string error;
        if (!toAsioAddress(ip, converted, &error)) {
            LOG(error,
                makeFormat("[NetworkInterfaces] Cannot convert QHostAddress '%1%' to Boost.ASIO-address: %2%")
                    % ip.toString().toStdString() % error);
            continue;
        }
        const bool online = converted.is_v4() ? reported.ipv4Internet : reported.ipv6Internet;
        record.addresses.emplace_back(converted, online);
        InterfaceAddress& address = record.addresses.back();
        if (!online)
            address.probe = createProbe(converted, record.systemIndex);
        LOG(debug,
            makeFormat("[NetworkInterfaces] Found IP for interface #%1%: %2% (online: %3%)") % record.systemIndex
                % converted.to_string() % online);
        if (online)
            address.ipLookup = startIpLookup(shared, address);
    }
}
