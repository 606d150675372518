#pragma once

// The in-process source: processes simulated inside the test program. Each has a process id and
// an image path of the test's choosing and opens real sockets; its connects and datagrams go
// through the driver core exactly as a watched process's would (rules, callbacks, answers
// applied for real). Nothing of other processes is seen through it.

#include <nfapi/source.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nfapi::inprocess {

// "127.0.0.1" / "::1" and a port (host order) as a socket address; an unparsable text gives
// an address of family AF_UNSPEC.
sockaddr_storage endpoint(const std::string& address, std::uint16_t port);
// "127.0.0.1:5000" / "[::1]:5000".
std::string toString(const sockaddr_storage& address);
std::uint16_t portOf(const sockaddr_storage& address);

struct Datagram {
    sockaddr_storage from {};
    std::vector<std::uint8_t> payload;
};

class SimulatedProcess;

// A connected TCP socket of a simulated process; closing it (or destroying it) reports the close.
class SimulatedTcpConnection {
public:
    ~SimulatedTcpConnection();
    SimulatedTcpConnection(const SimulatedTcpConnection&) = delete;
    SimulatedTcpConnection& operator=(const SimulatedTcpConnection&) = delete;

    int fd() const { return socketFd; }
    std::uint64_t id() const { return connectionId; }
    const sockaddr_storage& local() const { return localAddress; }
    // Where the socket really connected.
    const sockaddr_storage& peer() const { return peerAddress; }
    void close();

private:
    friend class SimulatedProcess;
    SimulatedTcpConnection() = default;
    int socketFd = -1;
    std::uint64_t connectionId = 0;
    sockaddr_storage localAddress {};
    sockaddr_storage peerAddress {};
};

// A UDP socket of a simulated process. Sends and arrivals go through the driver; what the
// driver lets through or the handler posts arrives in receive().
class SimulatedUdpSocket {
public:
    ~SimulatedUdpSocket();
    SimulatedUdpSocket(const SimulatedUdpSocket&) = delete;
    SimulatedUdpSocket& operator=(const SimulatedUdpSocket&) = delete;

    std::uint64_t id() const;
    const sockaddr_storage& local() const;
    // As sendto() would: the datagram leaves when the driver (or the handler) lets it.
    void sendTo(const sockaddr_storage& remote, std::span<const std::uint8_t> payload);
    void sendTo(const sockaddr_storage& remote, const std::string& payload);
    // As connect() on a UDP socket: 0, or a negative errno (ECONNREFUSED when blocked).
    int connect(const sockaddr_storage& remote);
    // The next datagram handed to the process, or none within `timeout`.
    std::optional<Datagram> receive(std::chrono::milliseconds timeout);
    void close();

    struct State;

private:
    friend class SimulatedProcess;
    explicit SimulatedUdpSocket(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

// How long a simulated process waits; tests shorten it.
struct SimulatedProcessTiming {
    // How long connects wait for the driver's answer.
    std::chrono::milliseconds answerTimeout { 10000 };
};

// One simulated process; it is the source of its own sockets' events. Outlives its sockets.
class SimulatedProcess final : public source::Source {
public:
    using Timing = SimulatedProcessTiming;

    // Reports the process to the driver.
    SimulatedProcess(std::uint32_t processId, std::string imagePath, Timing timing = {});
    ~SimulatedProcess() override;

    std::uint32_t processId() const { return pid; }

    // Binds a TCP socket to `bindAddress` on a free port, reports the connect and connects where
    // the driver says; null with `error` (a negative errno) when blocked (ECONNREFUSED) or when
    // the connect fails.
    std::unique_ptr<SimulatedTcpConnection> connectTcp(
        const sockaddr_storage& remote, const std::string& bindAddress, int* error = nullptr);
    // A UDP socket bound to `bindAddress` on a free port (or `port`); "::" is dual-stack.
    std::unique_ptr<SimulatedUdpSocket> openUdp(const std::string& bindAddress, std::uint16_t port = 0);
    // The socket `held` names, as this process now uses it (a daemon's child its parent's): a socket
    // of its own to the driver, on the same local address.
    std::unique_ptr<SimulatedUdpSocket> adoptUdp(const SimulatedUdpSocket& held);

    // Source
    bool sendDatagram(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload) override;
    bool deliverDatagram(
        std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload) override;

private:
    std::shared_ptr<SimulatedUdpSocket::State> find(std::uint64_t socketId) const;
    std::unique_ptr<SimulatedUdpSocket> reportUdp(std::shared_ptr<SimulatedUdpSocket::State> state);
    void forget(std::uint64_t socketId);
    friend class SimulatedUdpSocket;

    const std::uint32_t pid;
    const std::string image;
    const Timing timing;
    mutable std::mutex mutex;
    std::map<std::uint64_t, std::shared_ptr<SimulatedUdpSocket::State>> sockets;
};

} // namespace nfapi::inprocess
