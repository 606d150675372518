/*
 * Answers the capture engine from the application's current session and from the stored remote
 * configuration values. Parts of a session that do not exist yet, or no longer, come back as null,
 * nullopt, zero or an empty list, so callers must expect each of these at any call.
 */
#include "app/adapters/AppCaptureContext.h"

#include "analytics/RemoteConfig.h"
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/services/DnsOverride.h"
#include "app/services/ShaperService.h"
#include "capture/EndpointShaper.h"
#include "catalogue/AppsRegistry.h"
#include "diagnostics/dns/DomainNameServer.h"

AppsRegistry* AppCaptureContext::appsRegistry() const
{
    return app.sessionAppsRegistry();
}

// Taken from the registry, so there is no map without one.
std::shared_ptr<const NetworkMap> AppCaptureContext::networkMap() const
{
    const auto* registry = appsRegistry();
    return registry ? registry->network_map : nullptr;
}

bool AppCaptureContext::hasOption(const char* name) const
{
    return hasCommandLineOption(name);
}

void AppCaptureContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

std::shared_ptr<const libbrevano::IpGroups> AppCaptureContext::ipGroups() const
{
    return app.currentIpGroups();
}

std::shared_ptr<ClientBase> AppCaptureContext::clientBase() const
{
    return app.clientBase;
}

// Null when there is no shaper or when it is of another type.
std::shared_ptr<EndpointShaper> AppCaptureContext::trafficShaper() const
{
    // The application holds the engine by its own narrow interface; this build's is the engine.
    return std::dynamic_pointer_cast<EndpointShaper>(app.getTrafficShaper());
}

std::optional<std::chrono::seconds> AppCaptureContext::udpBridgeReuseTimeout(
    std::uint32_t appId, std::uint16_t remotePort) const
{
    // One load serves the whole call: the shared pointer keeps these values alive even if
    // setRemoteConfig stores others meanwhile.
    const auto values = remoteConfig.load();
    int seconds = 0;
    if (!values || !values->udpBridgeReuseTimeout(appId, remotePort, seconds))
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

// Without a server the list is empty, not a list with a null entry.
std::vector<std::shared_ptr<UdpPacketFilter>> AppCaptureContext::udpPacketFilters() const
{
    if (auto server = app.sessionDomainNameServer())
        return { std::move(server) };
    return {};
}

// Watches only the override that exists now, until it or the receiver is destroyed; one made later
// needs a new call. False tells the caller that nothing was connected. The new state is not passed
// on, so the callback has to ask for it.
bool AppCaptureContext::watchDnsOverride(QObject* receiver, std::function<void()> changed) const
{
    auto* dnsOverride = app.sessionDnsOverride();
    if (!dnsOverride)
        return false;
    QObject::connect(dnsOverride, &services::DnsOverride::enabledChanged, receiver,
        [changed = std::move(changed)](bool) { changed(); });
    return true;
}

std::uint32_t AppCaptureContext::dnsOverrideAddress() const
{
    const auto* dnsOverride = app.sessionDnsOverride();
    return dnsOverride ? dnsOverride->redirectAddress() : 0;
}
