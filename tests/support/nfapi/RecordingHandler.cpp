/*
 * Turns each recorded driver callback into an `Event`, appends it to one mutex-guarded list and
 * wakes waiters, then runs the test's scripted reaction if there is one. The driver's threads
 * write while the test thread reads copies or blocks in `waitFor`.
 */
#include "support/nfapi/RecordingHandler.h"

namespace nfapitest {

void RecordingHandler::add(Event event)
{
    // Taken here because `add` runs on the thread that delivered the callback.
    event.thread = std::this_thread::get_id();
    {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(event));
    }
    changed.notify_all();
}

std::vector<Event> RecordingHandler::events() const
{
    // Returns a copy, so callers can iterate while callbacks keep arriving.
    std::lock_guard lock(mutex);
    return seen;
}

std::vector<std::string> RecordingHandler::names(nfapi::ENDPOINT_ID id) const
{
    std::vector<std::string> result;
    for (const auto& event : events())
        if (event.id == id)
            result.push_back(event.name);
    return result;
}

int RecordingHandler::count(const std::string& name) const
{
    int result = 0;
    for (const auto& event : events())
        result += event.name == name;
    return result;
}

bool RecordingHandler::waitFor(const std::string& name, std::size_t wanted, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    // Counts from the handler's construction, so events seen before the call satisfy it too. It
    // reads `seen` directly because `count` would lock the already held mutex again.
    return changed.wait_for(lock, timeout, [&] {
        std::size_t n = 0;
        for (const auto& event : seen)
            n += event.name == name;
        return n >= wanted;
    });
}

void RecordingHandler::tcpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info)
{
    // Recorded before the reaction runs, so `waitFor` may return while `onConnect` is still busy.
    // The lock is released by then, which lets the reaction query this handler.
    add({ "tcpConnectRequest", id, {}, {}, fromRecord(info->remoteAddress), info->processId });
    if (onConnect)
        onConnect(id, info);
}

void RecordingHandler::tcpConnected(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info)
{
    add({ "tcpConnected", id, {}, {}, fromRecord(info->remoteAddress), info->processId });
}

void RecordingHandler::tcpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info)
{
    add({ "tcpClosed", id, {}, {}, fromRecord(info->remoteAddress), info->processId });
}

void RecordingHandler::udpCreated(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info)
{
    add({ "udpCreated", id, {}, {}, fromRecord(info->localAddress), info->processId });
}

void RecordingHandler::udpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_REQUEST request)
{
    add({ "udpConnectRequest", id, {}, {}, fromRecord(request->remoteAddress), request->processId });
    if (onUdpConnect)
        onUdpConnect(id, request);
}

void RecordingHandler::udpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info)
{
    add({ "udpClosed", id, {}, {}, fromRecord(info->localAddress), info->processId });
}

void RecordingHandler::udpReceive(
    nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len, nfapi::PNF_UDP_OPTIONS)
{
    // Copies exactly `len` bytes, embedded zeros included, so the event outlives the driver's
    // buffer. The callback carries no process id, hence 0.
    add({ "udpReceive", id, {}, std::string(buf, std::size_t(len)), fromRecord(remote), 0 });
    if (onUdpReceive)
        onUdpReceive(id, remote, buf, len);
}

void RecordingHandler::udpSend(
    nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len, nfapi::PNF_UDP_OPTIONS)
{
    add({ "udpSend", id, {}, std::string(buf, std::size_t(len)), fromRecord(remote), 0 });
    if (onUdpSend)
        onUdpSend(id, remote, buf, len);
}

} // namespace nfapitest
