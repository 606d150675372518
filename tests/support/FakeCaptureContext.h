#pragma once

// The capture engine's view of the application, as a test sets it: the registry, the network
// map, options, dialogs, the service's address groups, the client runtime, a traffic shaper,
// the bridge reuse of the remote configuration, the driver file's version and the destinations
// that always pass.
#include "capture/CaptureContext.h"
#include "capture/EndpointShaper.h"
#include "capture/packet/UdpPacketFilter.h"

#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace capturetest {

class FakeCaptureContext : public CaptureContext {
public:
    AppsRegistry* appsRegistry() const override { return registry; }
    std::shared_ptr<const NetworkMap> networkMap() const override { return map; }
    bool hasOption(const char* name) const override { return options.count(name) != 0; }
    void showError(const QString& title, const QString& message) override { errors.push_back({ title, message }); }
    std::shared_ptr<const libbrevano::IpGroups> ipGroups() const override { return groups; }
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    std::shared_ptr<EndpointShaper> trafficShaper() const override { return shaper; }
    std::optional<std::chrono::seconds> udpBridgeReuseTimeout(std::uint32_t appId, std::uint16_t port) const override
    {
        std::lock_guard lock(mutex);
        const auto it = reuse.find({ appId, port });
        return it == reuse.end() ? std::nullopt : std::optional(it->second);
    }
    std::string fileVersion(const std::string& path) const override
    {
        return driverVersion ? *driverVersion : CaptureContext::fileVersion(path);
    }
    std::vector<std::shared_ptr<UdpPacketFilter>> udpPacketFilters() const override { return filters; }
    bool watchDnsOverride(QObject*, std::function<void()> changed) const override
    {
        if (!hasDnsOverride)
            return false;
        std::lock_guard lock(mutex);
        overrideWatchers.push_back(std::move(changed));
        return true;
    }
    std::uint32_t dnsOverrideAddress() const override { return overrideAddress.load(); }
    // Switches the DNS override as the application's would (GUI thread): the new address, then
    // the engines that watch it are told.
    void setDnsOverride(std::uint32_t networkOrder)
    {
        overrideAddress = networkOrder;
        std::vector<std::function<void()>> watchers;
        {
            std::lock_guard lock(mutex);
            watchers = overrideWatchers;
        }
        for (const auto& changed : watchers)
            changed();
    }
    std::pair<QString, std::uint16_t> firewallTestHost() const override
    {
        ++firewallTestsPrepared;
        return firewallHost;
    }
    OwnerTables& ownerTables() const override { return owners ? *owners : CaptureContext::ownerTables(); }
    IpPrefixSet specialPurposeRanges(bool include192168, bool includeUniqueLocal) const override
    {
        if (!loopbackIsGameServer)
            return CaptureContext::specialPurposeRanges(include192168, includeUniqueLocal);
        // Only the private block: the game servers of these tests live on loopback.
        IpPrefixSet ranges;
        ranges.add("10.0.0.0/8");
        return ranges;
    }

    AppsRegistry* registry = nullptr;
    std::shared_ptr<const NetworkMap> map;
    std::set<std::string> options;
    std::vector<std::pair<QString, QString>> errors;
    std::shared_ptr<libbrevano::IpGroups> groups = std::make_shared<libbrevano::IpGroups>();
    std::shared_ptr<ClientBase> client;
    std::shared_ptr<EndpointShaper> shaper;
    std::optional<std::string> driverVersion;
    bool loopbackIsGameServer = false;
    std::vector<std::shared_ptr<UdpPacketFilter>> filters;
    bool hasDnsOverride = false;
    std::atomic<std::uint32_t> overrideAddress { 0 };
    mutable std::vector<std::function<void()>> overrideWatchers;
    OwnerTables* owners = nullptr; // the system's when not set
    // Nothing leaves the machine: the loopback interface carries no adapter of the driver.
    std::pair<QString, std::uint16_t> firewallHost { QStringLiteral("127.0.0.1"), 443 };
    // How often a firewall detector was prepared (its test host asked for), from any thread.
    mutable std::atomic<int> firewallTestsPrepared { 0 };
    mutable std::mutex mutex;
    std::map<std::pair<std::uint32_t, std::uint16_t>, std::chrono::seconds> reuse;
};

} // namespace capturetest
