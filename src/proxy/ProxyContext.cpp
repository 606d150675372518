#include "proxy/ProxyContext.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"

#include <atomic>

namespace {

ProxyContext fromApplication;
std::atomic<ProxyContext*> installed { nullptr };

// The status a driver gives for a call it could not carry out.
constexpr int statusFailed = 1;

} // namespace

std::shared_ptr<ClientBase> ProxyContext::clientBase() const
{
    return appInstance ? appInstance->clientBase : nullptr;
}

int ProxyContext::postUdpReceive(
    std::uint64_t endpointId, const RawSocketAddress&, const std::uint8_t*, std::size_t, const UdpOptions&)
{
    // No capture driver is attached to this context: the datagram cannot reach the app.
    if (Log::exists())
        Log::error(makeFormat("[Proxy] No packet driver to deliver a datagram to UDP socket #%1%") % endpointId);
    return statusFailed;
}

ProxyContext& ProxyContext::current()
{
    auto* context = installed.load();
    return context ? *context : fromApplication;
}

void ProxyContext::setCurrent(ProxyContext* context)
{
    installed.store(context);
}
