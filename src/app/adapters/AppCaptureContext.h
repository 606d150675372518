#pragma once

#include "capture/CaptureContext.h"

#include <atomic>
#include <memory>

class BrevanoApp;
struct RemoteConfigValues;

// What the capture engine asks of the application, answered from the application object: the
// login's registry and its network map, the command line, the error dialog, the service's
// address groups, the client runtime, the remote configuration's UDP bridge reuse, the session's
// DNS server, the DNS override and the client run's traffic shaper.
class AppCaptureContext : public CaptureContext {
public:
    explicit AppCaptureContext(BrevanoApp& app)
        : app(app)
    {
    }

    AppsRegistry* appsRegistry() const override;
    std::shared_ptr<const NetworkMap> networkMap() const override;
    bool hasOption(const char* name) const override;
    void showError(const QString& title, const QString& message) override;
    std::shared_ptr<const libbrevano::IpGroups> ipGroups() const override;
    std::shared_ptr<ClientBase> clientBase() const override;
    std::shared_ptr<EndpointShaper> trafficShaper() const override;
    std::optional<std::chrono::seconds> udpBridgeReuseTimeout(
        std::uint32_t appId, std::uint16_t remotePort) const override;

    // The login's received remote configuration; null before it and after the logout. The filter
    // threads keep the values they took, so a logout never frees what they read.
    void setRemoteConfig(std::shared_ptr<const RemoteConfigValues> values) { remoteConfig.store(std::move(values)); }
    std::vector<std::shared_ptr<UdpPacketFilter>> udpPacketFilters() const override;
    bool watchDnsOverride(QObject* receiver, std::function<void()> changed) const override;
    std::uint32_t dnsOverrideAddress() const override;

private:
    BrevanoApp& app;
    std::atomic<std::shared_ptr<const RemoteConfigValues>> remoteConfig;
};
