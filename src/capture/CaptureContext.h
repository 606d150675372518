#pragma once

#include "app/context/InstalledContext.h"
#include "capture/prefix/IpPrefixSet.h"

#include <libbrevano/records.h>

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppsRegistry;
class ClientBase;
class NetworkMap;
class EndpointShaper;
class QObject;
class UdpPacketFilter;

// What the capture engine needs of the application: the apps, the network map, the service's
// address groups, command-line options, error dialogs, the client runtime, the traffic shaper,
// the remote configuration's bridge reuse and the driver file's version. Without an installed
// context it answers as a process without an application: no registry, no map, no groups, no
// options, no runtime; the special-purpose blocks and the driver file's version stay what this
// machine has. The engine takes the current context when it is constructed, on the GUI thread.
class CaptureContext : public InstalledContext<CaptureContext> {
public:
    virtual ~CaptureContext() = default;

    // GUI thread.
    virtual AppsRegistry* appsRegistry() const { return nullptr; }
    virtual std::shared_ptr<const NetworkMap> networkMap() const { return nullptr; }
    virtual bool hasOption(const char* name) const { return false; }
    virtual void showError(const QString& title, const QString& message) { }
    // Every address group of the service; any thread.
    virtual std::shared_ptr<const libbrevano::IpGroups> ipGroups() const { return nullptr; }
    // The client runtime whose I/O thread receives the engine's work; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The traffic shaper; empty while the client has none (this build has none).
    virtual std::shared_ptr<EndpointShaper> trafficShaper() const { return nullptr; }
    // How long a closed socket's UDP flow of `appId` to `remotePort` is kept for reuse, when the
    // remote configuration names reuse for them; none without a remote configuration. Any thread.
    virtual std::optional<std::chrono::seconds> udpBridgeReuseTimeout(
        std::uint32_t appId, std::uint16_t remotePort) const
    {
        return std::nullopt;
    }
    // The objects that inspect intercepted UDP datagrams (the session's DNS server); taken when
    // the engine is constructed.
    virtual std::vector<std::shared_ptr<UdpPacketFilter>> udpPacketFilters() const { return {}; }
    // The DNS override: false when the application has none. Otherwise `changed` runs on the GUI
    // thread, with `receiver` as context, whenever it is switched on or off.
    virtual bool watchDnsOverride(QObject* receiver, std::function<void()> changed) const { return false; }
    // The address DNS is sent to (IPv4, network order); 0 while the override is off.
    virtual std::uint32_t dnsOverrideAddress() const { return 0; }
    // The destinations that always pass: the special-purpose blocks (192.168.0.0/16 only when
    // asked, the unique-local fc00::/7 unless left out). Loopback is one of them, so a game server
    // on this machine is never redirected; a test that plays one there leaves loopback out.
    virtual IpPrefixSet specialPurposeRanges(bool include192168, bool includeUniqueLocal) const;
    // The fixed version of the file's version resource as "a.b.c.d"; empty when it has none.
    // Here only the interception driver's file has one: the version of the driver the stand-in
    // plays.
    virtual std::string fileVersion(const std::string& path) const;
};
