#include "NfapiTestSupport.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace nfapitest {

void RecordingHandler::add(Event event)
{
    event.thread = std::this_thread::get_id();
    {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(event));
    }
    changed.notify_all();
}

std::vector<Event> RecordingHandler::events() const
{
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
    return changed.wait_for(lock, timeout, [&] {
        std::size_t n = 0;
        for (const auto& event : seen)
            n += event.name == name;
        return n >= wanted;
    });
}

void RecordingHandler::tcpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info)
{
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

// Built by hand so the tests check the driver's own conversion rather than share it.
std::vector<std::uint8_t> record(const std::string& address, std::uint16_t port)
{
    std::vector<std::uint8_t> bytes(nfapi::NF_MAX_ADDRESS_LENGTH);
    const std::uint16_t portNetworkOrder = htons(port);
    std::memcpy(&bytes[2], &portNetworkOrder, 2);
    if (::inet_pton(AF_INET, address.c_str(), &bytes[4]) == 1) {
        bytes[0] = 2;
    } else {
        EXPECT_EQ(::inet_pton(AF_INET6, address.c_str(), &bytes[8]), 1) << address;
        bytes[0] = 23;
    }
    return bytes;
}

sockaddr_storage fromRecord(const unsigned char* bytes)
{
    sockaddr_storage result {};
    std::uint16_t family = 0;
    std::memcpy(&family, bytes, 2);
    if (family == 2) {
        std::memcpy(&result, bytes, sizeof(sockaddr_in));
        result.ss_family = AF_INET;
    } else if (family == 23) {
        std::memcpy(&result, bytes, sizeof(sockaddr_in6));
        result.ss_family = AF_INET6;
    }
    return result;
}

nfapi::NF_RULE_EX rule(std::int32_t protocol, std::uint8_t direction, std::uint32_t flag)
{
    nfapi::NF_RULE_EX result {};
    result.protocol = protocol;
    result.direction = direction;
    result.filteringFlag = flag;
    return result;
}

void setAddress(std::uint8_t* field, const std::string& address)
{
    if (::inet_pton(AF_INET, address.c_str(), field) != 1) {
        ASSERT_EQ(::inet_pton(AF_INET6, address.c_str(), field), 1) << address;
    }
}

bool waitUntilForgotten(nfapi::ENDPOINT_ID id, std::chrono::milliseconds timeout)
{
    // Detaching a socket from flow control has no other effect, and needs the socket.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (nfapi::nf_setUDPFlowCtl(id, 0) != nfapi::NF_STATUS_INVALID_ENDPOINT_ID) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

CaptureSocketOfTest::CaptureSocketOfTest()
{
    if (const char* value = std::getenv(nfapi::preload::kSocketEnvironment))
        before = value;
    ::setenv(nfapi::preload::kSocketEnvironment, path().c_str(), 1);
}

CaptureSocketOfTest::~CaptureSocketOfTest()
{
    if (before)
        ::setenv(nfapi::preload::kSocketEnvironment, before->c_str(), 1);
    else
        ::unsetenv(nfapi::preload::kSocketEnvironment);
}

namespace {

int boundFd(int type, const std::string& address, sockaddr_storage& local)
{
    const auto wanted = endpoint(address, 0);
    const int fd = ::socket(wanted.ss_family, type | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    const socklen_t size = wanted.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&wanted), size), 0);
    socklen_t localSize = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize);
    return fd;
}

bool readable(int fd, std::chrono::milliseconds timeout)
{
    pollfd entry { fd, POLLIN, 0 };
    return ::poll(&entry, 1, int(timeout.count())) == 1;
}

} // namespace

UdpPeer::UdpPeer(const std::string& address)
{
    fd = boundFd(SOCK_DGRAM, address, local);
    const int size = 4 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

UdpPeer::~UdpPeer()
{
    ::close(fd);
}

void UdpPeer::sendTo(const sockaddr_storage& to, const std::string& payload)
{
    const socklen_t size = to.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    ASSERT_EQ(::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to), size),
        ssize_t(payload.size()));
}

std::optional<nfapi::inprocess::Datagram> UdpPeer::receive(std::chrono::milliseconds timeout)
{
    if (!readable(fd, timeout))
        return std::nullopt;
    nfapi::inprocess::Datagram datagram;
    datagram.payload.resize(65536);
    socklen_t size = sizeof datagram.from;
    const auto got = ::recvfrom(
        fd, datagram.payload.data(), datagram.payload.size(), 0, reinterpret_cast<sockaddr*>(&datagram.from), &size);
    if (got < 0)
        return std::nullopt;
    datagram.payload.resize(std::size_t(got));
    return datagram;
}

TcpListener::TcpListener(const std::string& address)
{
    fd = boundFd(SOCK_STREAM, address, local);
    EXPECT_EQ(::listen(fd, 128), 0);
}

TcpListener::~TcpListener()
{
    for (const int connection : accepted)
        ::close(connection);
    ::close(fd);
}

std::optional<sockaddr_storage> TcpListener::accept(std::chrono::milliseconds timeout)
{
    if (!readable(fd, timeout))
        return std::nullopt;
    sockaddr_storage peer {};
    socklen_t size = sizeof peer;
    const int connection = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (connection < 0)
        return std::nullopt;
    accepted.push_back(connection);
    return peer;
}

} // namespace nfapitest
