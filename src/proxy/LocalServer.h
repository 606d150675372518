#pragma once

#include "app/storage/DivertDriver.h"
#include "proxy/ProcessorFollower.h"
#include "proxy/redirection/ProtocolControlBlocks.h"

#include <libbrevano/bridge_pool.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class App;
class ClientBase;
class Connection;
struct ProxyConnOwner;
struct ProxyRule;

// The local server's pauses and time-outs; tests shorten them.
struct LocalServerTiming {
    // Pauses before listening or receiving again after a failed accept or UDP receive, so that a
    // lasting failure (no file descriptors left) does not keep the I/O thread busy.
    std::chrono::milliseconds acceptRetryPause { 100 };
    std::chrono::milliseconds udpReceiveRetryPause { 100 };
    // How long a closed TCP connection may take to hand its last payload to the app before its
    // socket is closed regardless.
    std::chrono::milliseconds downstreamDrainTimeout { 5000 };
};

// The local proxy server. The packet filter redirects the games' TCP connections to its
// listening sockets and their UDP datagrams to its UDP socket (WinpkFilter) or to the datagram
// queue of the control-block table (NetFilter). For each connection or flow it finds what the
// game asked for in the table, opens a bridge pool of the routing library to the game's final
// server and pumps the payload both ways until one side ends; it reports each connection's life
// through five callbacks.
//
// Threads: construction, `start` and `stop` on the GUI thread; `sendUdpNow` on the packet
// filter's threads; everything else, the library's callbacks and the five callbacks of the
// application, on the client runtime's I/O thread. The
// callbacks are installed before `start` and called without checking them. Always owned by a
// shared pointer.
//
// Sockets listen on loopback only: 127.0.0.1 and ::1 for TCP, and with the WinpkFilter driver
// one dual-stack UDP socket on 127.0.0.1 (as ::ffff:127.0.0.1).
class LocalServer : public std::enable_shared_from_this<LocalServer> {
public:
    using ConnectionCallback = std::function<void(const std::shared_ptr<Connection>&)>;
    using RejectedCallback = std::function<void(const std::shared_ptr<Connection>&, const std::string& reason)>;

    struct Ports {
        std::uint16_t tcp4 = 0;
        std::uint16_t tcp6 = 0;
        std::uint16_t udp = 0; // 0 with the NetFilter driver
    };

    using Timing = LocalServerTiming;

    // Takes the client runtime and the multi-internet switch of `ProxyContext::current()` (so the
    // I/O thread never reads the application's state); throws std::runtime_error
    // "[Proxy] Client base is not available" without a runtime. Opens nothing.
    LocalServer(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table, Timing timing = {});
    ~LocalServer();

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Opens the listening sockets and starts accepting, sets up the UDP side, and installs the
    // library's seven pool callbacks (this server becomes the process's running server). Throws
    // boost::system::system_error for a socket step that fails.
    Ports start();
    // Opens the acceptor of family 4 or 6 on a port the system picks; returns the port.
    std::uint16_t listenTcp(int family);
    // Marks the server stopping and posts the shutdown; returns at once. Once only.
    void stop();
    bool isStopping() const { return stopping.load(); }

    // NetFilter: handles one queued datagram (I/O thread). Installed as the table's
    // datagram-queued function by `start`.
    void drainUdpQueue();
    // NetFilter: sends a datagram of a flow whose connection runs, from the calling thread (any),
    // without waking the I/O thread; false, nothing sent, for anything else (no connection yet,
    // one being reattached, detached or closing, a pool that cannot send it at once), which the
    // queue then takes. The flow's connection is the datagram's when it names one, else the
    // table's. Installed as the table's datagram-sent-now function by `start`.
    bool sendUdpNow(const UpstreamDatagram& datagram);
    // One outbound datagram of flow `key`; `datagramAddress` is the sender of a datagram on the
    // UDP socket (WinpkFilter) or the remote address the app sent a queued one to (NetFilter).
    void serveUdpDatagram(const UdpFlowKey& key, const boost::asio::ip::udp::endpoint& datagramAddress,
        const std::uint8_t* data, std::size_t length);
    // Several outbound datagrams of flow `key`, in order.
    void serveUdpDatagrams(const UdpFlowKey& key, const boost::asio::ip::udp::endpoint& datagramAddress,
        const libbrevano::BridgePool::Datagram* datagrams, std::size_t count);

    DivertDriver driver() const { return divertDriver; }

    // Why the routing library would refuse the bridge pool of this connection, proxified by
    // `rule` for `app`; empty when it would make it. Any thread (the packet filter asks before it
    // redirects).
    std::string relayRefusal(App* app, const std::shared_ptr<ProxyRule>& rule, const ConnectionTuple& tuple) const;

    ConnectionCallback on_connection_created;
    ConnectionCallback on_close_initiated;
    ConnectionCallback on_connection_closed;
    RejectedCallback on_connection_rejected;
    std::function<void()> on_high_rtt;

private:
    using tcp = boost::asio::ip::tcp;
    using udp = boost::asio::ip::udp;

    // Closes a pool with "Exception in Client" unless its connection's life took it over.
    class PoolGuard {
    public:
        explicit PoolGuard(std::shared_ptr<libbrevano::BridgePool> pool)
            : pool(std::move(pool))
        {
        }
        ~PoolGuard()
        {
            if (pool)
                pool->close("Exception in Client");
        }
        PoolGuard(const PoolGuard&) = delete;
        PoolGuard& operator=(const PoolGuard&) = delete;
        void release() { pool.reset(); }

    private:
        std::shared_ptr<libbrevano::BridgePool> pool;
    };

    struct UdpSlot {
        std::vector<std::uint8_t> buffer;
        udp::endpoint sender;
    };

    // A connection's byte counts and rates: every count of the local server goes through these,
    // so that a rate meter only ever sees the seconds of one clock.
    static void countSent(Connection& connection, std::size_t bytes);
    static void countReceived(Connection& connection, std::size_t bytes);

    // Library callbacks: the running server and the connection of `pool`, or nothing.
    static std::shared_ptr<LocalServer> runningServer();
    std::shared_ptr<Connection> connectionOf(const std::shared_ptr<libbrevano::BridgePool>& pool) const;
    static void onRejected(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& reason);
    static void onPayload(
        const std::shared_ptr<libbrevano::BridgePool>& pool, const std::uint8_t* data, std::size_t size);
    static void onUpstreamState(const std::shared_ptr<libbrevano::BridgePool>& pool, bool writable);
    static void onPing(const std::shared_ptr<libbrevano::BridgePool>& pool, libbrevano::Ping ping);
    static void onFin(const std::shared_ptr<libbrevano::BridgePool>& pool);
    static void onCloseInitiated(const std::shared_ptr<libbrevano::BridgePool>& pool);
    static void onClosed(const std::shared_ptr<libbrevano::BridgePool>& pool);

    void pingMeasured(const std::shared_ptr<Connection>& connection, libbrevano::Ping ping);
    void closed(const std::shared_ptr<Connection>& connection);
    void shutdown();

    // TCP path (LocalServerTcp.cpp).
    // Handles a failed accept or receive: false when there was none. Otherwise logs it (unless
    // the server is stopping) and, since one failure (no descriptors left, say) must not end
    // proxying for the run, runs `again` after `pause`.
    bool failed(const boost::system::error_code& error, const char* message, std::chrono::milliseconds pause,
        std::function<void(LocalServer&)> again);
    void postAccept(int family);
    void accepted(int family, const boost::system::error_code& error, tcp::socket socket);
    void serveTcp(tcp::socket socket);
    void postRead(const std::shared_ptr<Connection>& connection);
    void readDone(const std::shared_ptr<Connection>& connection, int slot, const boost::system::error_code& error,
        std::size_t size);
    void tcpDownstream(const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t size);
    void writeFront(const std::shared_ptr<Connection>& connection);
    void writeDone(const std::shared_ptr<Connection>& connection, const boost::system::error_code& error);
    void finReceived(const std::shared_ptr<Connection>& connection);
    void closeAppSocket(const std::shared_ptr<Connection>& connection);
    void finishDraining(const std::shared_ptr<Connection>& connection);

    // UDP path (LocalServerUdp.cpp).
    std::uint16_t openUdpSocket();
    void postUdpReceive(int slot);
    void udpReceived(int slot, const boost::system::error_code& error, std::size_t size);
    // Serves the datagrams already waiting on the UDP socket: failed (stopping, or a failed
    // receive whose retry is set up), drained (the socket was found empty) or more may wait.
    enum class UdpWaiting { Failed, Drained, More };
    // `served` datagrams of this turn were taken already.
    UdpWaiting serveWaitingUdp(int served);
    // Takes what waits, then receives again on `nextSlot`: at once, or once the socket is readable.
    void takeWaitingUdp(int nextSlot, int served);
    // Once the socket is readable, takes what waits (then receives on `slot`).
    void waitUdpReadable(int slot);
    void udpDownstream(const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t size);
    // The flow's queue takes the endpoint its control block names now (another socket of the
    // flow's port took it over, or the socket closed in one of two processes that held it). I/O
    // thread, under the UDP lock.
    void reattach(const std::shared_ptr<Connection>& connection, const UdpControlBlock& block);
    void createUdpConnection(const UdpControlBlock& block, const UdpFlowKey& key,
        const boost::asio::ip::udp::endpoint& datagramAddress, const std::uint8_t* data, std::size_t length);
    void sendUpstream(const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t length);
    void sendUpstream(const std::shared_ptr<Connection>& connection, const libbrevano::BridgePool::Datagram* datagrams,
        std::size_t count);

    // Both paths (LocalServerArgs.cpp).
    std::optional<libbrevano::CreateConnectionArgs> connectionArgs(App* app, const std::shared_ptr<ProxyRule>& rule,
        int ipProtocol, const ConnectionTuple& tuple, const std::shared_ptr<ProxyConnOwner>& owner) const;
    // The connection's bridge pool, or null with the reason logged; kind is "TCP" or "UDP".
    std::shared_ptr<libbrevano::BridgePool> createBridgePool(
        const libbrevano::CreateConnectionArgs& args, const char* kind) const;
    PayloadBuffer takeBuffer(const std::uint8_t* data, std::size_t size);

    const DivertDriver divertDriver;
    const Timing timing;
    const std::shared_ptr<ClientBase> clientBase;
    const bool usesMultiInternet;
    const std::shared_ptr<ProtocolControlBlocks> table;
    const std::shared_ptr<boost::asio::io_context> io;
    std::atomic<bool> stopping { false };
    std::optional<tcp::acceptor> acceptor4;
    std::optional<tcp::acceptor> acceptor6;
    std::optional<udp::socket> udpSocket;
    std::array<UdpSlot, 2> udpSlots;
    // Room for the datagrams taken together after a receive; made on first use.
    std::unique_ptr<std::uint8_t[]> udpBatch;
    // Answers handed to asynchronous sends that have not completed.
    int udpSendsWaiting = 0;
    // NetFilter: the I/O thread answers on the processor a flow's datagrams were last sent from.
    ProcessorFollower processors;
    std::vector<PayloadBuffer> bufferPool;
    std::unordered_map<std::uint32_t, std::shared_ptr<Connection>> connections;
    // Closed TCP connections whose last payload is still being written to the app.
    std::unordered_map<std::uint32_t, std::shared_ptr<Connection>> draining;
};

// The `duration` of the app's first `logconnection` rule that matches the connection (IP version
// of the destination, protocol, remote and local port ranges, file patterns against the owner's
// executable name), when the app has such rules; else none. Rules are tried in list order.
std::optional<std::int64_t> loggingDuration(const App& app, const ConnectionTuple& tuple, const ProxyConnOwner* owner);
