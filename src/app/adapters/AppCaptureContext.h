#pragma once

#include "capture/CaptureContext.h"

class BrevanoApp;

// What the capture engine asks of the application, answered from the application object: the
// login's registry and its network map, the command line, the error dialog, the service's
// address groups, the client runtime, the session's DNS server and the DNS override. The traffic shaper and the bridge reuse stay the
// defaults' (this build has neither).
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
    std::vector<std::shared_ptr<UdpPacketFilter>> udpPacketFilters() const override;
    bool watchDnsOverride(QObject* receiver, std::function<void()> changed) const override;
    std::uint32_t dnsOverrideAddress() const override;

private:
    BrevanoApp& app;
};
