#include "support/capture/TestBroker.h"

namespace capturetest {

using namespace nfapi::preload;

TestBroker::TestBroker(const std::string& socketPath, std::chrono::milliseconds keepHold)
    : server(*this,
        BrokerOptions { socketPath,
            [this](BrokerLogLevel level, std::string_view text) {
                std::lock_guard lock(mutex);
                log.emplace_back(text);
                levels.push_back(level);
            },
            keepHold })
{
}

TestBroker::~TestBroker()
{
    server.stop();
}

void TestBroker::answerTcp(TcpAnswer answer)
{
    std::lock_guard lock(mutex);
    onTcp = std::move(answer);
}

void TestBroker::answerUdp(UdpAnswer answer)
{
    std::lock_guard lock(mutex);
    onUdp = std::move(answer);
}

void TestBroker::answerArrivals(ArrivalAnswer answer)
{
    std::lock_guard lock(mutex);
    onArrival = std::move(answer);
}

std::optional<TcpConnectReply> TestBroker::nextTcpReply()
{
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, testsupport::walkStepBound, [this] { return heldTcp.size() > takenTcp; }))
        return std::nullopt;
    return heldTcp[takenTcp++];
}

std::optional<UdpSendReply> TestBroker::nextUdpReply()
{
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, testsupport::walkStepBound, [this] { return heldUdp.size() > takenUdp; }))
        return std::nullopt;
    return heldUdp[takenUdp++];
}

std::vector<std::string> TestBroker::logLines()
{
    std::lock_guard lock(mutex);
    return log;
}

std::optional<BrokerLogLevel> TestBroker::levelOf(const std::string& text)
{
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].find(text) != std::string::npos)
            return levels[i];
    return std::nullopt;
}

void TestBroker::add(Event event)
{
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    changed.notify_all();
}

void TestBroker::processAttached(std::uint32_t pid, const std::string& path)
{
    add(Attached { pid, path });
}

void TestBroker::processDetached(std::uint32_t pid)
{
    add(Detached { pid });
}

void TestBroker::tcpConnectRequest(const TcpConnectEvent& event, TcpConnectReply reply)
{
    add(TcpConnectReported { event });
    TcpAnswer answer;
    {
        std::lock_guard lock(mutex);
        if (hold) {
            heldTcp.push_back(reply);
            changed.notify_all();
            return;
        }
        answer = onTcp;
    }
    if (answer)
        answer(event, reply);
    else
        reply.allow();
}

void TestBroker::tcpClosed(std::uint64_t socketId, std::uint32_t)
{
    add(TcpCloseReported { socketId });
}

void TestBroker::udpCreated(const UdpSocketEvent& event)
{
    add(UdpCreateReported { event });
}

void TestBroker::udpConnected(std::uint64_t socketId, std::uint32_t, const Address& remote)
{
    add(UdpConnectReported { socketId, remote });
}

void TestBroker::udpSend(const UdpDatagramEvent& event, UdpSendReply reply)
{
    add(UdpSendReported { event });
    UdpAnswer answer;
    {
        std::lock_guard lock(mutex);
        if (hold) {
            heldUdp.push_back(reply);
            changed.notify_all();
            return;
        }
        answer = onUdp;
    }
    if (answer)
        answer(event, reply);
    else
        reply.post(event.remote);
}

void TestBroker::udpClosed(std::uint64_t socketId, std::uint32_t)
{
    add(UdpCloseReported { socketId });
}

void TestBroker::udpArrived(const nfapi::preload::UdpDatagramEvent& event, nfapi::preload::ArrivalReply reply)
{
    add(UdpArriveReported {
        event.socketId, event.remote, std::string(event.payload.begin(), event.payload.end()), reply.awaited() });
    if (droppingArrivals)
        return reply.drop();
    ArrivalAnswer answer;
    {
        std::lock_guard lock(mutex);
        answer = onArrival;
    }
    if (answer)
        answer(event, reply);
}

} // namespace capturetest
