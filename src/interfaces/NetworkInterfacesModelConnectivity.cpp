// The online state of the interfaces' addresses: the system's report, with a fallback probe for
// an address whose family the system does not report online.

#include "app/log/Log.h"
#include "capture/prefix/AddressConversion.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "interfaces/NlmConnectivityMonitor.h"
#include "runtime/http/IpInfo.h"
#include "runtime/net/ConnectivityProbe.h"

#include <QTimer>

OsConnectivity NetworkInterfacesModel::osConnectivity()
{
    return nlmDisabled ? OsConnectivity() : nlmMonitor->interfaceConnectivity();
}

ConnectivityProbe* NetworkInterfacesModel::createProbe(const boost::asio::ip::address& address, int interfaceIndex)
{
    auto* probe = new ConnectivityProbe(address.is_v6() ? 1 : 0, this);
    probe->setAddress(toQHostAddress(address));
    // The address alone picks the source, not the way out: the probe must judge this interface.
    probe->setInterface(interfaceIndex);
    connect(probe, &ConnectivityProbe::onlineChanged, this, &NetworkInterfacesModel::checkConnectivity,
        Qt::QueuedConnection);
    if (probeSetup)
        probeSetup(*probe);
    if (!isConnectivityCheckPaused())
        probe->start();
    return probe;
}

void NetworkInterfacesModel::updateAddressConnectivity(
    NetworkInterface& record, InterfaceAddress& address, bool systemOnline)
{
    const std::string text = address.address.to_string();
    if (systemOnline) {
        address.deleteProbe();
    } else if (!address.probe) {
        LOG(debug,
            makeFormat("[NetworkInterfaces] OS reports interface #%1% offline via %2%, starting fallback probe")
                % record.systemIndex % text);
        address.probe = createProbe(address.address, record.systemIndex);
    }
    bool value = systemOnline;
    if (address.probe) {
        if (!address.probe->online.has_value())
            return;
        value = *address.probe->online;
    }
    if (value == address.online)
        return;
    address.online = value;
    LOG(debug,
        makeFormat(value ? "[NetworkInterfaces] Interface #%1% has internet via %2%"
                         : "[NetworkInterfaces] Interface #%1% lost internet via %2%")
            % record.systemIndex % text);
}

void NetworkInterfacesModel::checkConnectivity()
{
    if (!monitoring || isConnectivityCheckPaused())
        return;
    const OsConnectivity os = osConnectivity();
    if (interfaces.empty()) {
        checkDiscoveryFinished();
        return;
    }
    bool changed = false, wentOnline = false;
    for (const auto& record : interfaces) {
        bool v4Before = false, v6Before = false;
        record->onlineFamilies(v4Before, v6Before);
        const InterfaceConnectivity reported = os.value(record->systemIndex);
        for (auto& address : record->addresses)
            updateAddressConnectivity(
                *record, address, address.address.is_v4() ? reported.ipv4Internet : reported.ipv6Internet);
        bool v4After = false, v6After = false;
        record->onlineFamilies(v4After, v6After);
        if (v4Before == v4After && v6Before == v6After)
            continue;
        changed = true;
        record->clearOfflinePublicInfo();
        LOG(info,
            makeFormat("[NetworkInterfaces] Interface %1% connectivity changed: ipv4=%2%, ipv6=%3%")
                % record->connectionName.toStdString() % (v4After ? 1 : 0) % (v6After ? 1 : 0));
        if ((!v4Before && v4After) || (!v6Before && v6After)) {
            wentOnline = true;
            LOG(debug, "[NetworkInterfaces] Interface went online, restarting ip info check");
            for (auto& address : record->addresses)
                if (address.online && !address.ipLookup)
                    address.ipLookup = startIpLookup(record, address);
        }
    }
    if (!changed || discoveryRunning) {
        checkDiscoveryFinished();
        return;
    }
    if (wentOnline && hasPendingChecks()) {
        LOG(info, "[NetworkInterfaces] Discovery started");
        discoveryRunning = true;
        Q_EMIT discoveryStarted();
        ipInfoTimer->start();
    }
    updateModels(queries->interfaceMetrics());
    if (!discoveryRunning)
        applyMultiInternetInterfaces();
}

void NetworkInterfacesModel::updateOnlineFlags()
{
    bool anyV4 = false, anyV6 = false;
    for (const auto& record : interfaces)
        for (const auto& address : record->addresses) {
            // Until every probe has answered the flags keep their last values.
            if (address.probe && !address.probe->online.has_value())
                return;
            if (address.online)
                (address.address.is_v4() ? anyV4 : anyV6) = true;
        }
    if (anyV4 != ipv4) {
        ipv4 = anyV4;
        Q_EMIT ipv4OnlineChanged(ipv4);
    }
    if (anyV6 != ipv6) {
        ipv6 = anyV6;
        Q_EMIT ipv6OnlineChanged(ipv6);
    }
    if ((anyV4 || anyV6) != internet) {
        internet = anyV4 || anyV6;
        Q_EMIT hasInternetConnectionChanged(internet);
    }
}

bool NetworkInterfacesModel::hasPendingChecks() const
{
    for (const auto& record : interfaces)
        for (const auto& address : record->addresses)
            if ((address.probe && !address.probe->online.has_value()) || address.ipLookup)
                return true;
    return false;
}

void NetworkInterfacesModel::pauseConnectivityCheck(std::chrono::milliseconds duration)
{
    if (duration <= std::chrono::milliseconds::zero() || !monitoring)
        return;
    if (!pauseTimer) {
        pauseTimer = new QTimer(this);
        pauseTimer->setSingleShot(true);
        connect(pauseTimer, &QTimer::timeout, this, &NetworkInterfacesModel::resumeConnectivityCheck);
        checkTimer->stop();
        for (const auto& record : interfaces)
            record->pauseProbes();
    }
    LOG(debug, "[NetworkInterfaces] Connectivity check paused");
    pauseTimer->start(duration);
}

void NetworkInterfacesModel::resumeConnectivityCheck()
{
    if (!monitoring || !pauseTimer)
        return;
    std::exchange(pauseTimer, nullptr)->deleteLater();
    checkTimer->start();
    for (const auto& record : interfaces)
        record->resumeProbes();
    checkConnectivity();
    LOG(debug, "[NetworkInterfaces] Connectivity check resumed");
}

bool NetworkInterfacesModel::isConnectivityCheckPaused() const
{
    return pauseTimer && pauseTimer->isActive();
}
