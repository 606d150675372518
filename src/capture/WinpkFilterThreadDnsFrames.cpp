// Where the WinpkFilter back-end hands DNS frames to the DNS override (queries to the override
// server, answers given back the address the game asked) and inbound answers to the DNS answer
// rewriting. Neither is part of this build yet: every frame goes on unchanged, and the first one
// that would have been rewritten says so in the log.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"

bool WinpkFilterThread::process_dns_frame(
    const ndisapi::CNdisApi&, const ndisapi::ETH_REQUEST&, const IpPacketView& view, bool outbound)
{
    if (dns_override_address.load() == 0 || !view.ipv4)
        return false;
    if (!dns_frames_logged.exchange(true))
        LOG(info,
            std::string("[Proxy] DnsOverride of frames is not available: ") + (outbound ? "queries" : "answers")
                + " go on unchanged");
    return false;
}
