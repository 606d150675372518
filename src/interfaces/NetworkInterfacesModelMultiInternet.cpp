// The end of a discovery: the public address of every online address, the multi-internet
// default selection, and the hand-over of the multi-internet set to the routing library with a
// route ping when the public addresses it was measured with changed.

#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "capture/prefix/AddressConversion.h"
#include "catalogue/Continents.h"
#include "interfaces/InterfacesContext.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "runtime/ClientBase.h"
#include "runtime/http/IpInfo.h"

#include <libbrevano/network_map.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <boost/asio/post.hpp>

#include <algorithm>

namespace {

// The reason of a ping run that follows changed interfaces.
constexpr int interfacesChangedReason = 4;

// Brings the end of a hand-over back to the model's thread, once: when the library's thread ran
// the task, or when the runtime dropped it unrun (it is stopping), as if it had run.
class HandOverDone {
public:
    HandOverDone(NetworkInterfacesModel* model, std::function<void()> finish)
        : model(model)
        , finish(std::move(finish))
    {
    }
    HandOverDone(HandOverDone&& other) noexcept
        : model(std::move(other.model))
        , finish(std::exchange(other.finish, nullptr))
    {
    }
    HandOverDone(const HandOverDone&) = delete;
    ~HandOverDone() { fire(); }

    void fire()
    {
        if (!finish || !QCoreApplication::instance())
            return;
        // The pointer is only read on the GUI thread, where the model may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [model = model, finish = std::exchange(finish, nullptr)] {
                if (model)
                    finish();
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<NetworkInterfacesModel> model;
    std::function<void()> finish;
};

} // namespace

IpInfo* NetworkInterfacesModel::startIpLookup(const InterfacePtr& record, InterfaceAddress& address)
{
    IpInfo* lookup = IpInfo::create(this, toQHostAddress(address.address), record->systemIndex);
    if (!lookup)
        return nullptr;
    LOG(debug,
        makeFormat("[NetworkInterfaces] Check ip info for interface #%1% - address %2%") % record->systemIndex
            % address.address.to_string());
    connect(lookup, &IpInfo::finished, this, [this, record, lookup, local = address.address](bool success) {
        onIpLookupFinished(record, lookup, local, success);
    });
    return lookup;
}

void NetworkInterfacesModel::onIpLookupFinished(
    const InterfacePtr& record, IpInfo* lookup, const boost::asio::ip::address& local, bool success)
{
    // Matched by the lookup itself: a released lookup's late reply must not stand in for the newer
    // lookup of the same address.
    const auto entry = std::find_if(record->addresses.begin(), record->addresses.end(),
        [&](const InterfaceAddress& a) { return a.ipLookup == lookup; });
    if (entry == record->addresses.end()) {
        LOG(warning,
            makeFormat("[NetworkInterfaces] No ip info match for interface #%1% address %2%") % record->systemIndex
                % local.to_string());
        return;
    }
    if (success) {
        (lookup->isIpv6 ? record->publicIPv6 : record->publicIPv4) = lookup->ip;
        LOG(debug,
            makeFormat("[NetworkInterfaces] Public IP of #%1%: %2%") % record->systemIndex % lookup->ip.toStdString());
        record->isp = lookup->isp;
        record->city = lookup->city;
        record->country = lookup->country;
    } else {
        LOG(debug,
            makeFormat("[NetworkInterfaces] Getting ip info for interface #%1% address %2% - failed")
                % record->systemIndex % local.to_string());
    }
    entry->releaseIpLookup();
    checkDiscoveryFinished();
}

void NetworkInterfacesModel::onIpInfoTimeout()
{
    LOG(info, "[NetworkInterfaces] IpInfo timed out");
    for (const auto& record : interfaces)
        record->releaseIpLookups();
    checkDiscoveryFinished();
}

void NetworkInterfacesModel::checkDiscoveryFinished()
{
    if (!discoveryRunning || hasPendingChecks())
        return;
    LOG(info, "[NetworkInterfaces] Discovery finished");
    completeDiscovery();
    Q_EMIT discoveryFinished();
}

void NetworkInterfacesModel::completeDiscovery()
{
    LOG(debug, "[NetworkInterfaces] All interface info resolved");
    discoveryRunning = false;
    ipInfoTimer->stop();
    for (const auto& record : interfaces) {
        record->releaseIpLookups();
        record->clearOfflinePublicInfo();
    }
    if (multiInternetEnabled)
        selectDefaultMiInterfaces();
    updateModels(queries->interfaceMetrics());
    applyMultiInternetInterfaces();
}

void NetworkInterfacesModel::selectDefaultMiInterfaces()
{
    const bool anyMiActive
        = std::any_of(interfaces.begin(), interfaces.end(), [](const InterfacePtr& r) { return r->isMiActive(); });
    const bool anyOnline = std::any_of(
        interfaces.begin(), interfaces.end(), [](const InterfacePtr& r) { return r->hasOnlineAddress(); });
    if (!anyMiActive && anyOnline) {
        LOG(info, "[NetworkInterfaces] No multi-internet interface was enabled, enabling all");
        for (const auto& record : interfaces)
            if (record->hasOnlineAddress())
                record->setMiEnabled(true);
        // Not kept, the next start finds none enabled again and makes the same choice.
        if (!saveMiEnabledMacs())
            LOG(info, "[NetworkInterfaces] The default multi-internet interfaces are chosen again at the next start");
    }
    if (!anyOnline)
        LOG(warning, "[NetworkInterfaces] No interfaces available for multi-internet");
}

void NetworkInterfacesModel::applyMultiInternetInterfaces()
{
    networkMapInterfaces.clear();
    std::vector<std::shared_ptr<libbrevano::NetworkInterface>> list;
    bool changed = false;
    if (multiInternetEnabled) {
        for (const auto& record : interfaces) {
            if (!record->isMiActive())
                continue;
            const auto [v4, v6] = record->onlineAddressPair();
            if (v4.is_unspecified() && v6.is_unspecified())
                continue;
            auto entry = std::make_shared<libbrevano::NetworkInterface>();
            entry->id = libbrevano::NetworkInterfaceID(record->id);
            entry->ipv4 = v4.to_bytes();
            entry->ipv6 = v6.to_bytes();
            entry->ipv6_scope_id = v6.scope_id();
            list.push_back(std::move(entry));
            if (!record->mapIpsKnown || record->mapPublicIPv4 != record->publicIPv4
                || record->mapPublicIPv6 != record->publicIPv6)
                changed = true;
            networkMapInterfaces.push_back(record);
        }
    }

    const std::shared_ptr<ClientBase> client = context->clientBase();
    if (!client) {
        LOG(error, "[NetworkInterfaces] Multi-internet: cannot copy interfaces, client base undefined");
        return;
    }
    std::shared_ptr<libbrevano::NetworkMap> map = context->networkMap();
    if (!map) {
        LOG(error, "[NetworkInterfaces] Pointer to network map is undefined");
        return;
    }
    if (networkMapInterfaces.empty()) {
        const InterfacePtr primary = primaryInterface();
        if (!networkMapPublicIps.known)
            changed = true;
        else if (primary
            && (primary->publicIPv4 != networkMapPublicIps.publicIPv4
                || primary->publicIPv6 != networkMapPublicIps.publicIPv6))
            changed = true;
    }

    // The GUI thread does not wait for the library's thread: the rest follows when the task ran.
    const std::size_t handedOver = networkMapInterfaces.size();
    // Whether the change may ping is decided now, as a waiting GUI thread would see it: the login's
    // map can end while the task waits for the library's thread.
    HandOverDone done(this, [this, changed, handedOver, pingAllowed = routePingingAllowed] {
        finishHandOver(changed, handedOver, pingAllowed);
    });
    if (client->isStopping())
        return; // done fires now, as if the library had the set
    boost::asio::post(*client->ioContext,
        [map = std::move(map), enabled = multiInternetEnabled, list = std::move(list),
            done = std::move(done)]() mutable {
            try {
                if (enabled)
                    LOG(debug, makeFormat("[NetworkInterfaces] Use %1% interfaces for multi-internet") % list.size());
                map->set_multi_internet_interfaces(list);
            } catch (const std::exception& e) {
                LOG(error, makeFormat("[NetworkInterfaces] Multi-internet hand-over failed: %1%") % e.what());
            } catch (...) {
                LOG(error, "[NetworkInterfaces] Multi-internet hand-over failed: unknown error");
            }
            done.fire();
        });
}

void NetworkInterfacesModel::finishHandOver(bool changed, std::size_t handedOver, bool pingAllowed)
{
    if (changed) {
        services::NetworkMapController* controller = context->networkMapController();
        if (!pingAllowed)
            LOG(debug, "[NetworkInterfaces] Omit pinging routes, as it's currently inhibited");
        else if (multiInternetEnabled && handedOver == 1)
            LOG(info, "[NetworkInterfaces] Skipping network map: fewer than 2 active multi-internet interfaces");
        else if (controller)
            controller->schedule_ping_for_selection(interfacesChangedReason, ContinentFlags {});
        else
            LOG(error, "[NetworkInterfaces] Network map controller is not defined");
    }
    applied = true;
    Q_EMIT miInterfacesApplied();
}

bool NetworkInterfacesModel::setMiInterfaceEnabled(int index, bool enabled)
{
    const InterfacePtr record = recordByIndex(index);
    if (!record || !record->isMiEnabledOrOnline()) {
        LOG(debug, makeFormat("[NetworkInterfaces] Unknown multi-internet interface: %1%") % index);
        return false;
    }
    if (record->miEnabled() != enabled) {
        LOG(debug,
            makeFormat("[NetworkInterfaces] Multi-internet interface changed: %1%, enabled=%2%")
                % record->macAddress.toStdString() % (enabled ? 1 : 0));
        record->setMiEnabled(enabled);
        // Stored first: a choice the store refused is not taken, so the list, the routing library
        // and the next start all keep the stored one.
        if (!saveMiEnabledMacs()) {
            record->setMiEnabled(!enabled);
            Q_EMIT miChoiceNotStored();
            return true;
        }
        updateModels(queries->interfaceMetrics());
        applyMultiInternetInterfaces();
    }
    return true;
}

void NetworkInterfacesModel::onNetworkMapCompleted(bool)
{
    LOG(debug, makeFormat("[NetworkInterfaces] Network map completed - %1% interfaces") % networkMapInterfaces.size());
    if (!networkMapInterfaces.empty()) {
        for (const auto& record : networkMapInterfaces) {
            record->mapIpsKnown = true;
            record->mapPublicIPv4 = record->publicIPv4;
            record->mapPublicIPv6 = record->publicIPv6;
        }
        return;
    }
    networkMapPublicIps = { true, {}, {} };
    if (const InterfacePtr primary = primaryInterface()) {
        networkMapPublicIps.publicIPv4 = primary->publicIPv4;
        networkMapPublicIps.publicIPv6 = primary->publicIPv6;
    }
}
