#include "proxy/ProxyContext.h"

#include "app/log/Log.h"
#include "capture/NfAddress.h"

#include <nfapi/nfapi.h>

#include <climits>

namespace {

// The status a driver gives for a call it could not carry out.
constexpr int statusFailed = 1;

} // namespace

[[gnu::hot]] int ProxyContext::postUdpReceive(std::uint64_t endpointId, const RawSocketAddress& remote,
    const std::uint8_t* data, std::size_t length, const UdpOptions& options)
{
    if (length > static_cast<std::size_t>(INT_MAX))
        return statusFailed;
    // The driver answers for itself when it does not run (not initialised) or the socket is gone.
    auto record = recordSocketAddress(remote);
    auto* optionsRecord = options && !options->empty()
        ? reinterpret_cast<nfapi::PNF_UDP_OPTIONS>(const_cast<std::uint8_t*>(options->data()))
        : nullptr;
    const auto status = nfapi::nf_udpPostReceive(
        endpointId, record.data(), reinterpret_cast<const char*>(data), static_cast<int>(length), optionsRecord);
    if (status != nfapi::NF_STATUS_SUCCESS)
        LOG(error, makeFormat("[Proxy] Cannot deliver a datagram to UDP socket #%1%: %2%") % endpointId % int(status));
    return status;
}
