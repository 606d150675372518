#pragma once

#include "monitoring/connection/ConnectionTransport.h"
#include "monitoring/connection/ConnectionTuple.h"

#include <libbrevano/relay.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

class App;
class Connection;
struct ProxyConnOwner;
struct ProxyRule;

// The app's side of a redirected TCP connection: its address family and its own port.
struct TcpControlBlockKey {
    std::uint8_t ipv4 = 1; // 1 IPv4, 0 IPv6
    std::uint16_t local_port = 0;

    bool operator==(const TcpControlBlockKey&) const = default;
    struct hash {
        std::size_t operator()(const TcpControlBlockKey& key) const noexcept;
    };
};

// What a redirected TCP connection was before the filter turned it towards the local server.
struct TcpControlBlock {
    App* app = nullptr; // not owned: apps outlive a proxy run
    ConnectionTuple tuple; // protocol 6; local: the app's endpoint, remote: what it asked for
    int handshake_state = 0; // WinpkFilter only
    std::shared_ptr<ProxyConnOwner> owner;
    std::shared_ptr<ProxyRule> rule;
    std::uint64_t endpoint_id = 0; // NetFilter connection id
};

// One UDP flow of an app: its local port, the remote address it sends to and the remote port,
// so that one socket talking to two ports of a server has two flows (each datagram reaches the
// port it was sent to). The remote port is 0 where the driver does not tell it (WinpkFilter's
// rewritten datagrams).
struct UdpFlowKey {
    std::uint16_t port = 0;
    boost::asio::ip::address address = boost::asio::ip::address_v4();
    std::uint16_t remote_port = 0;

    // Ports, family, address bytes and IPv6 scope id.
    bool operator==(const UdpFlowKey& other) const;
};

struct AddressPortHash {
    std::size_t operator()(const UdpFlowKey& key) const noexcept;
};

struct UdpControlBlock {
    App* app = nullptr;
    ConnectionTuple tuple; // protocol 17
    std::shared_ptr<ProxyConnOwner> owner;
    std::shared_ptr<ProxyRule> rule;
    std::weak_ptr<Connection> connection; // empty until the local server made it
    // Held by whoever builds the flow's connection, from before it leaves the UDP lock until the
    // connection is attached; only ever tried under the UDP lock, never waited for.
    std::shared_ptr<std::mutex> creation_lock = std::make_shared<std::mutex>();
    std::optional<std::chrono::steady_clock::time_point> first_seen;
    UdpOptions udp_options; // NetFilter only
    std::uint64_t endpoint_id = 0; // NetFilter only
};

// One outbound datagram the NetFilter back-end hands to the local server: a header followed by
// its payload in one block of the C allocator.
struct QueuedDatagram {
    std::uint16_t version = 4; // 4 or 6
    std::uint16_t local_port = 0; // host order
    RawSocketAddress remote_address {}; // where the app sent it
    std::uint8_t* payload = nullptr; // just behind the header
    std::size_t length = 0;

    struct Free {
        void operator()(QueuedDatagram* datagram) const noexcept { std::free(datagram); }
    };
};
using QueuedDatagramPtr = std::unique_ptr<QueuedDatagram, QueuedDatagram::Free>;

// One block holding the header and a copy of the payload; empty when the payload is longer than
// `ProtocolControlBlocks::maxDatagramPayload` or memory runs out. `remote` is a sockaddr_in
// (version 4, 16 bytes) or sockaddr_in6 (version 6, 28 bytes).
QueuedDatagramPtr makeQueuedDatagram(
    std::uint16_t version, std::uint16_t localPort, const void* remote, const void* payload, std::size_t length);

// An outbound datagram as the NetFilter back-end hands it over: still in the caller's buffers,
// copied only when it must wait in the queue.
struct UpstreamDatagram {
    std::uint16_t version = 4; // 4 or 6
    std::uint16_t local_port = 0; // host order
    const void* remote = nullptr; // sockaddr_in (version 4) or sockaddr_in6 (version 6)
    const std::uint8_t* payload = nullptr;
    std::size_t length = 0;
    // The flow's connection where the caller found it attached (and keeps it alive through the
    // hand-off); else the table tells it.
    Connection* flow = nullptr;
};

// The table through which the packet filter tells the local server what each redirected
// connection was: TCP control blocks, UDP control blocks and the NetFilter datagram queue. Made
// by `Proxy::start` and shared by the filter and the local server for one proxy run.
//
// Every map and the queue are used only under their own lock. The filter records a block
// completely and releases the lock before it rewrites the connection, so a block the local
// server does not find belongs to a connection that was never meant for it. Nested locking:
// the UDP lock may be held while a flow's creation lock is tried.
class ProtocolControlBlocks {
public:
    static constexpr std::size_t maxQueuedDatagrams = 1024;
    // The most one relay datagram carries: a longer datagram cannot be relayed, and is counted
    // and logged once per flow where it is dropped.
    static constexpr std::size_t maxDatagramPayload = libbrevano::relay::maxDatagramPayload;

    // Always taken exclusively, also for look-ups.
    std::shared_mutex tcp_lock;
    std::unordered_map<TcpControlBlockKey, TcpControlBlock, TcpControlBlockKey::hash> tcp_table;

    std::mutex udp_lock;
    std::unordered_map<UdpFlowKey, UdpControlBlock, AddressPortHash> udp_table;

    std::mutex queue_lock;
    std::deque<QueuedDatagramPtr> datagram_queue;
    // Under queue_lock: the I/O thread took a datagram off the queue and has not yet sent it on.
    bool datagram_serving = false;
    // Set once by the local server before the filter starts and never changed after, so the
    // dispatched operation reads it without a lock. It does not keep the server alive.
    std::function<void()> datagram_queued;
    // Set so too (may stay empty): sends a datagram of a flow whose connection runs on from the
    // calling thread; false, nothing sent, where the I/O thread must serve it.
    std::function<bool(const UpstreamDatagram&)> datagram_sent_now;
};

enum class UpstreamHandOff { Sent, Queued, QueueFull, NoMemory };

// The NetFilter back-end's hand-off of one datagram. When nothing waits in the queue or is being
// served from it, the datagram-sent-now function may send it from here (a flow's datagrams keep
// their order, and the I/O thread is not woken for it). Else a copy is appended unless 1024 wait
// already, and when the queue was empty the datagram-queued function is dispatched to the I/O
// context (run at once when the caller is on the I/O thread, else posted). Queue full and no
// memory for the copy lose the datagram; the caller counts and logs them. Any thread.
UpstreamHandOff queueUpstreamDatagram(
    const std::shared_ptr<ProtocolControlBlocks>& table, const UpstreamDatagram& datagram, boost::asio::io_context& io);
