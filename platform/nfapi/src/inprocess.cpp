#include <nfapi/inprocess.h>
#include <win/tcp_close.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <thread>

namespace nfapi::inprocess {

namespace {

socklen_t sizeOf(const sockaddr_storage& address)
{
    return address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
}

// The address in the socket's own family: IPv4 for a dual-stack socket becomes v4-mapped, a
// v4-mapped address for an IPv4 socket becomes plain IPv4. False when it cannot be expressed.
bool forFamily(const sockaddr_storage& address, int family, sockaddr_storage& result)
{
    result = address;
    if (address.ss_family == family)
        return true;
    if (family == AF_INET6 && address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        sockaddr_in6 in6 {};
        in6.sin6_family = AF_INET6;
        in6.sin6_port = in.sin_port;
        in6.sin6_addr.s6_addr[10] = 0xff;
        in6.sin6_addr.s6_addr[11] = 0xff;
        std::memcpy(&in6.sin6_addr.s6_addr[12], &in.sin_addr, 4);
        result = {};
        std::memcpy(&result, &in6, sizeof in6);
        return true;
    }
    if (family == AF_INET && address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        if (!IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr))
            return false;
        sockaddr_in in {};
        in.sin_family = AF_INET;
        in.sin_port = in6.sin6_port;
        std::memcpy(&in.sin_addr, &in6.sin6_addr.s6_addr[12], 4);
        result = {};
        std::memcpy(&result, &in, sizeof in);
        return true;
    }
    return false;
}

int boundSocket(int type, const std::string& bindAddress, std::uint16_t port, sockaddr_storage& local)
{
    const auto address = endpoint(bindAddress, port);
    if (address.ss_family == AF_UNSPEC)
        return -EINVAL;
    const int fd = ::socket(address.ss_family, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -errno;
    if (address.ss_family == AF_INET6) {
        const int off = 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    }
    socklen_t size = sizeof local;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeOf(address)) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        const int error = -errno;
        ::close(fd);
        return error;
    }
    return fd;
}

} // namespace

sockaddr_storage endpoint(const std::string& address, std::uint16_t port)
{
    sockaddr_storage result {};
    auto& in = reinterpret_cast<sockaddr_in&>(result);
    auto& in6 = reinterpret_cast<sockaddr_in6&>(result);
    if (::inet_pton(AF_INET, address.c_str(), &in.sin_addr) == 1) {
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
    } else if (::inet_pton(AF_INET6, address.c_str(), &in6.sin6_addr) == 1) {
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(port);
    } else {
        result = {};
    }
    return result;
}

std::string toString(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        return std::string(text) + ":" + std::to_string(ntohs(in.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        return "[" + std::string(text) + "]:" + std::to_string(ntohs(in6.sin6_port));
    }
    return "?";
}

std::uint16_t portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// --- TCP ---

SimulatedTcpConnection::~SimulatedTcpConnection()
{
    close();
}

void SimulatedTcpConnection::close()
{
    if (socketFd < 0)
        return;
    source::eventSink().tcpClosed(connectionId);
    win::forgetSocket(socketFd);
    ::close(socketFd);
    socketFd = -1;
}

// --- UDP ---

struct SimulatedUdpSocket::State {
    SimulatedProcess* process = nullptr;
    int fd = -1;
    int stopFd = -1;
    std::uint64_t id = 0;
    sockaddr_storage local {};
    std::thread reader;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Datagram> inbox;
    std::atomic<bool> closed { false };
    // The peer the process connected the socket to (under `mutex`): its datagrams go where the
    // kernel's connect went, which the handler may have pointed elsewhere.
    std::optional<std::string> peer;

    // Reports every arriving datagram instead of handing it to the process.
    void readLoop()
    {
        // As the capture broker's thread, this one only reports: the handler may run on it.
        const source::ReportingThread reporting;
        std::vector<std::uint8_t> buffer(65536);
        for (;;) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            sockaddr_storage from {};
            socklen_t size = sizeof from;
            const auto got
                = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
            if (got < 0)
                continue;
            source::eventSink().udpReceive(id, from, std::span(buffer.data(), std::size_t(got)));
        }
    }
};

SimulatedUdpSocket::SimulatedUdpSocket(std::shared_ptr<State> state)
    : state(std::move(state))
{
}

SimulatedUdpSocket::~SimulatedUdpSocket()
{
    close();
}

std::uint64_t SimulatedUdpSocket::id() const
{
    return state->id;
}

const sockaddr_storage& SimulatedUdpSocket::local() const
{
    return state->local;
}

void SimulatedUdpSocket::sendTo(const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
{
    if (!state->closed)
        source::eventSink().udpSend(state->id, remote, payload);
}

void SimulatedUdpSocket::sendTo(const sockaddr_storage& remote, const std::string& payload)
{
    sendTo(remote, std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
}

int SimulatedUdpSocket::connect(const sockaddr_storage& remote)
{
    auto answer = std::make_shared<std::promise<source::UdpConnectAnswer>>();
    auto result = answer->get_future();
    source::eventSink().udpConnect(
        state->id, remote, [answer](const source::UdpConnectAnswer& given) { answer->set_value(given); });
    if (result.wait_for(state->process->timing.answerTimeout) != std::future_status::ready)
        return -ETIMEDOUT;
    const auto given = result.get();
    if (given.blocked)
        return -ECONNREFUSED;
    sockaddr_storage target;
    if (!forFamily(given.target, state->local.ss_family, target))
        return -EAFNOSUPPORT;
    if (::connect(state->fd, reinterpret_cast<const sockaddr*>(&target), sizeOf(target)) != 0)
        return -errno;
    std::lock_guard lock(state->mutex);
    state->peer = toString(remote);
    return 0;
}

std::optional<Datagram> SimulatedUdpSocket::receive(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(state->mutex);
    if (!state->arrived.wait_for(lock, timeout, [this] { return !state->inbox.empty(); }))
        return std::nullopt;
    auto datagram = std::move(state->inbox.front());
    state->inbox.pop_front();
    return datagram;
}

void SimulatedUdpSocket::close()
{
    if (state->closed.exchange(true))
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(state->stopFd, &one, sizeof one);
    state->reader.join();
    source::eventSink().udpClosed(state->id);
    state->process->forget(state->id);
    std::lock_guard lock(state->mutex);
    ::close(state->fd);
    ::close(state->stopFd);
}

// --- Process ---

SimulatedProcess::SimulatedProcess(std::uint32_t processId, std::string imagePath, Timing timing)
    : pid(processId)
    , image(std::move(imagePath))
    , timing(timing)
{
    win::claimProcessId(pid);
    source::eventSink().process(pid, image);
}

SimulatedProcess::~SimulatedProcess()
{
    source::eventSink().detach(*this);
    source::eventSink().processGone(pid);
    win::releaseProcessId(pid);
}

std::unique_ptr<SimulatedTcpConnection> SimulatedProcess::connectTcp(
    const sockaddr_storage& remote, const std::string& bindAddress, int* error)
{
    auto fail = [error](int code) {
        if (error)
            *error = code;
        return nullptr;
    };
    sockaddr_storage local {};
    const int fd = boundSocket(SOCK_STREAM, bindAddress, 0, local);
    if (fd < 0)
        return fail(fd);
    auto answer = std::make_shared<std::promise<source::TcpConnectAnswer>>();
    auto result = answer->get_future();
    const auto id = source::eventSink().tcpConnect(
        *this, pid, local, remote, [answer](const source::TcpConnectAnswer& given) { answer->set_value(given); });
    int code = 0;
    sockaddr_storage target {};
    if (result.wait_for(timing.answerTimeout) != std::future_status::ready) {
        code = -ETIMEDOUT;
    } else {
        const auto given = result.get();
        if (given.blocked)
            code = -ECONNREFUSED;
        else if (!forFamily(given.target, local.ss_family, target))
            code = -EAFNOSUPPORT;
        else if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeOf(target)) != 0)
            code = -errno;
    }
    if (code != 0) {
        source::eventSink().tcpClosed(id);
        ::close(fd);
        return fail(code);
    }
    source::eventSink().tcpConnected(id);
    // The system's connection table lists the socket under the simulated process, as it would
    // list that process's own socket.
    win::attributeSocket(fd, pid);
    std::unique_ptr<SimulatedTcpConnection> connection(new SimulatedTcpConnection);
    connection->socketFd = fd;
    connection->connectionId = id;
    connection->localAddress = local;
    connection->peerAddress = target;
    return connection;
}

std::unique_ptr<SimulatedUdpSocket> SimulatedProcess::openUdp(const std::string& bindAddress, std::uint16_t port)
{
    auto state = std::make_shared<SimulatedUdpSocket::State>();
    state->fd = boundSocket(SOCK_DGRAM, bindAddress, port, state->local);
    return state->fd < 0 ? nullptr : reportUdp(std::move(state));
}

std::unique_ptr<SimulatedUdpSocket> SimulatedProcess::adoptUdp(const SimulatedUdpSocket& held)
{
    auto state = std::make_shared<SimulatedUdpSocket::State>();
    state->fd = ::fcntl(held.state->fd, F_DUPFD_CLOEXEC, 0);
    state->local = held.state->local;
    return state->fd < 0 ? nullptr : reportUdp(std::move(state));
}

std::unique_ptr<SimulatedUdpSocket> SimulatedProcess::reportUdp(std::shared_ptr<SimulatedUdpSocket::State> state)
{
    state->process = this;
    state->stopFd = ::eventfd(0, EFD_CLOEXEC);
    {
        std::lock_guard lock(mutex);
        state->id = source::eventSink().udpSocket(*this, pid, state->local);
        sockets[state->id] = state;
    }
    auto* raw = state.get();
    state->reader = std::thread([raw] { raw->readLoop(); });
    return std::unique_ptr<SimulatedUdpSocket>(new SimulatedUdpSocket(std::move(state)));
}

std::shared_ptr<SimulatedUdpSocket::State> SimulatedProcess::find(std::uint64_t socketId) const
{
    std::lock_guard lock(mutex);
    const auto it = sockets.find(socketId);
    return it == sockets.end() ? nullptr : it->second;
}

void SimulatedProcess::forget(std::uint64_t socketId)
{
    std::lock_guard lock(mutex);
    sockets.erase(socketId);
}

bool SimulatedProcess::sendDatagram(
    std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
{
    const auto state = find(socketId);
    sockaddr_storage target;
    if (!state || !forFamily(remote, state->local.ss_family, target))
        return false;
    // Held across the send: a close waits for it, so the descriptor is never closed (and its number
    // reused) under a driver's worker that is still sending on it.
    std::lock_guard lock(state->mutex);
    if (state->closed)
        return false;
    const bool toPeer = state->peer && *state->peer == toString(remote);
    if (toPeer)
        return ::send(state->fd, payload.data(), payload.size(), 0) == ssize_t(payload.size());
    return ::sendto(
               state->fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeOf(target))
        == ssize_t(payload.size());
}

bool SimulatedProcess::deliverDatagram(
    std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload)
{
    const auto state = find(socketId);
    if (!state || state->closed)
        return false;
    {
        std::lock_guard lock(state->mutex);
        state->inbox.push_back({ from, { payload.begin(), payload.end() } });
    }
    state->arrived.notify_all();
    return true;
}

} // namespace nfapi::inprocess
