#pragma once

#include <libbrevano/network_map.h>
#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Result codes of `start` and `send_payload` besides 0 (texts: brevano_get_error_string).
inline constexpr int BREVANO_ERROR_NOT_STARTED = 6;
inline constexpr int BREVANO_ERROR_POOL_CLOSED = 7;
inline constexpr int BREVANO_ERROR_UPSTREAM_FULL = 8;
inline constexpr int BREVANO_ERROR_ALREADY_STARTED = 9;
inline constexpr int BREVANO_ERROR_PAYLOAD_TOO_LARGE = 10;
inline constexpr int BREVANO_ERROR_NOT_TCP = 11;
// `send_datagram_now` sent nothing: the datagram takes the I/O thread's `send_payload`.
inline constexpr int BREVANO_ERROR_NOT_NOW = 13;

// Bridge pools: one proxied connection (a TCP connection or a UDP flow of a game) carried through
// the service's bridges to the game server. A pool has one socket per route; a UDP flow's
// datagrams go over every route and the copies that come back are dropped, a TCP connection takes
// its best route.
//
// Threads: pools are made, used and report on the library's I/O thread. `BridgePool::close`,
// `BridgePool::get_sockets`, `BridgePool::send_datagram_now` and the socket counters may be used
// from any thread.
namespace libbrevano {

class BridgePool;
class BridgePoolSocket;

// The process a connection belongs to.
struct ConnectionOwner {
    std::string executable;
    std::int32_t process_id = 0;
};

struct CreateConnectionArgs {
    struct AppId {
        std::uint32_t id = 0;
        std::uint8_t community_server = 0; // 1: `id` is a community server
    } app;
    std::int32_t protocol = 0; // 2 TCP, 4 UDP
    alignas(4) std::uint8_t tcp_routes = 0;
    alignas(4) std::uint8_t udp_routes = 0;
    struct FinalServerChoice {
        // index 1: a final-server id; 2: a region id of the app; 3: a continent set (low byte);
        // 0: none (any final server of the app)
        std::uint32_t value = 0;
        std::uint8_t index = 0;
    } final_server;
    IpAddressSlot destination; // the game server the game talks to
    Port destination_port = 0;
    std::uint8_t route_flags = 0; // bit 0 prefer local bridges, bit 1 prefer IPv6 routes
    std::shared_ptr<const ConnectionOwner> owner;
};
inline constexpr std::uint8_t FINAL_SERVER_CHOICE_NONE = 0;
inline constexpr std::uint8_t FINAL_SERVER_CHOICE_STATIC = 1;
inline constexpr std::uint8_t FINAL_SERVER_CHOICE_REGION = 2;
inline constexpr std::uint8_t FINAL_SERVER_CHOICE_CONTINENTS = 3;
inline constexpr std::int32_t CONNECTION_PROTOCOL_TCP = 2;
inline constexpr std::int32_t CONNECTION_PROTOCOL_UDP = 4;

// The final server a pool leads to.
struct FinalServer {
    FinalServerID id = 0;
    std::string name;
    std::string alias;
    BREVANO_CONTINENT continent = 0;
    std::uint32_t address = 0; // IPv4, host order; 0 unknown
    std::optional<std::array<std::uint8_t, 16>> ipv6; // the game server's IPv6 address, when known
    // The service's IPv6 flag: its routes reach IPv6 game servers.
    bool carries_ipv6 = false;
};

// One route of a pool. Counters count the game's payload bytes sent and received through it.
class BridgePoolSocket {
public:
    // The interface the route is bound to; null when it uses the default one.
    const std::shared_ptr<const NetworkInterface> network_interface;
    std::atomic<std::uint64_t> bytes_sent { 0 };
    std::atomic<std::uint64_t> bytes_received { 0 };
    // The share of the route's pings over its last `RelayTiming::lossPeriods` periods that no
    // answer met, in percent; -1 until a period has ended. A route loses what it carries as it
    // loses its pings: the same datagrams, the same relay port.
    std::atomic<std::int32_t> packet_loss { -1 };

    const std::array<BridgeServerID, 2> bridges; // in the order traffic passes them; 0 = none
    const std::int32_t protocol; // transport to the first bridge: 2 TCP, 4 UDP
    const std::int64_t start_time; // library steady clock, ms

    BridgePoolSocket(std::shared_ptr<const NetworkInterface> networkInterface, std::array<BridgeServerID, 2> bridges,
        std::int32_t protocol, std::weak_ptr<void> ioContext);
    // Reports the deletion (`brevano_callback_connection_socket_deleted`) on the I/O thread.
    ~BridgePoolSocket();

    BridgePoolSocket(const BridgePoolSocket&) = delete;
    BridgePoolSocket& operator=(const BridgePoolSocket&) = delete;

private:
    std::weak_ptr<void> ioContext;
};

// What `brevano_callback_connection_socket_created` receives, valid during the call.
struct BridgePoolSocketStartupInfo {
    std::shared_ptr<BridgePool> pool;
    std::shared_ptr<BridgePoolSocket> socket;
    struct Route {
        std::uint32_t first_bridge_id = 0;
        std::uint32_t second_bridge_id = 0; // 0: the route has one bridge
        std::uint32_t reserved[2] = {};
    } route;
    std::int64_t start_time = 0; // library steady clock, ms
    std::int32_t protocol = 0; // 2 TCP, 4 UDP
    std::uint8_t ip_version = 4;
};
static_assert(sizeof(BridgePoolSocketStartupInfo::Route) == 16);

// Periods, time-outs and sizes of pools and ping runs; tests shorten them
// (`API::set_relay_timing__threadsafe`).
struct RelayTiming {
    // Each route is pinged this often; the pool reports its ping as often.
    std::chrono::milliseconds socketPingPeriod { 1000 };
    // A route whose pongs stay away this many periods in a row is given up.
    int missedPongs = 5;
    // A UDP route that brought nothing back (an answer, a pong, its Accept) for this long does not
    // carry the game and is given up too, judged eight times a time-out. Silent for half of it
    // while the game sends, the final server's other bridges are asked at once: one that answers
    // takes the game then, and one that does not is given up as soon as its ping times out, so a
    // switch costs at most the time-out and an eighth of it however many bridges of the service
    // went silent, within the capture's answer time (3 s). A look that comes late by more than a
    // ping period (the client itself was stopped) judges no route until a whole time-out later.
    std::chrono::milliseconds carryTimeout { 2000 };
    // A route must be accepted by its bridges within this time.
    std::chrono::milliseconds openTimeout { 5000 };
    // A UDP route repeats its Open this often until it is answered.
    std::chrono::milliseconds udpOpenRepeat { 250 };
    // A bridge ping of a ping run gets no answer after this long.
    std::chrono::milliseconds bridgePingTimeout { 1000 };
    // A bridge a route could not reach is asked again with a bridge ping this long after it was
    // found so, and after each ping it left unanswered: the pace at which a bridge that has gone
    // is tried, however long it stays away.
    std::chrono::milliseconds unreachableRetry { 2000 };
    // A route's loss is its pings' over this many periods; one that loses `lossyPercent` or more
    // over them is said so in the log once, and again once it no longer does.
    int lossPeriods = 10;
    int lossyPercent = 10;
    // Background route updates re-ping the bridges this often.
    std::chrono::milliseconds backgroundPingPeriod { 30'000 };
    // `suspend_downstream` pauses reading for `step` times the queue length, doubled for every
    // buffer queued beyond two, at most `longest`: a queue that just formed (the game reads as
    // fast as the bridge sends) costs a few tens of microseconds, one that keeps growing (the
    // game stopped reading) reaches the longest pause after a few buffers.
    std::chrono::microseconds downstreamSuspendStep { 25 };
    std::chrono::microseconds downstreamSuspendLongest { 50'000 };
    // Bytes a TCP route holds for the bridge: the upstream buffer state turns false above the
    // high mark and true again below the low one; `send_payload` refuses beyond the limit. The UDP
    // routes on one socket gather at most the high mark for the end of the I/O thread's turn:
    // beyond it (or while the socket refuses) a datagram is refused, the state false until the
    // socket took what waited.
    std::size_t upstreamHighWater = 256 * 1024;
    std::size_t upstreamLowWater = 64 * 1024;
    std::size_t upstreamLimit = 16 * 1024 * 1024;
    // TCP routes open at a time whose connection stays on the I/O thread, where a lone stream
    // loses nothing to hand-overs; the others run theirs on the library's route threads.
    std::size_t tcpRoutesOnIoThread = 4;
    // A ping run that sees this many failures in a row after a success concludes that pings are
    // being limited.
    int rateLimitFailures = 10;
};

// One proxied connection. Made by `API::create_bridge_pool`; the library keeps it until it has
// reported it closed.
//
// Callbacks, each with the pool first, on the I/O thread: socket created for each route at
// `start`; then payload received, upstream buffer state, ping measured (about once a period), TCP
// FIN received and socket RTTs as they happen; connection rejected when the bridges refused every
// route; close initiated once; socket closed for each route; closed once and last. Nothing is
// reported after closed.
class BridgePool {
public:
    const std::uint32_t id; // unique in the process, from 1
    const std::array<std::uint8_t, 16> uuid;

    virtual ~BridgePool() = default;

    // Opens the routes; a UDP pool sends `data` as the flow's first datagram (an empty one when
    // `length` is 0; none when `data` is null), a TCP pool passes none. 0 when started, else an
    // error code.
    virtual int start(const void* data, std::size_t length) = 0;
    // Sends the game's payload (a datagram, or stream bytes). 0 when accepted; `data` may be
    // reused after the call.
    virtual int send_payload(const void* data, std::size_t length) = 0;
    // Several of the game's datagrams, in order: each gets in `results` what its own
    // `send_payload` would have returned. A UDP pool hands them to each route's socket in one
    // system call.
    struct Datagram {
        const void* data;
        std::size_t length;
    };
    virtual void send_datagrams(const Datagram* datagrams, std::size_t count, int* results)
    {
        for (std::size_t i = 0; i < count; ++i)
            results[i] = send_payload(datagrams[i].data, datagrams[i].length);
    }
    // One of the game's datagrams sent from the calling thread, any thread, without waking the I/O
    // thread: 0 when it left on every route (counted as `send_payload` counts it). Only where that
    // is plain: a started UDP pool, not closing, whose every route's socket has nothing waiting and
    // refused nothing. Otherwise BREVANO_ERROR_NOT_NOW, nothing sent: the caller hands it to the
    // I/O thread's `send_payload`, which answers as it always does. Datagrams sent so stay in
    // order with those `send_payload` sent before the call.
    virtual int send_datagram_now(const void*, std::size_t) { return BREVANO_ERROR_NOT_NOW; }
    // Pass on the game's end of stream or reset (TCP); a reset ends the pool.
    virtual void send_tcp_fin() = 0;
    virtual void send_tcp_rst() = 0;
    // The game side has `queue_length` payloads waiting; downstream pauses for a while.
    virtual void suspend_downstream(int queue_length) = 0;
    // Ends the pool; the closed callback follows later. Any thread; later calls do nothing.
    virtual void close(const std::string& reason) = 0;

    virtual std::shared_ptr<const FinalServer> get_fs() const = 0;
    virtual std::vector<std::shared_ptr<BridgePoolSocket>> get_sockets() const = 0;

    // 2 TCP, 4 UDP.
    virtual std::int32_t protocol() const = 0;
    // Why the pool ended; empty while it runs. Any thread.
    virtual std::string close_reason() const = 0;
    // The ping periods that ended since `start`, whether the pool's ping was reported for them (a
    // route answered) or not: beside the reported pings, the share of periods without an answer.
    // 0 where nothing was measured. Any thread.
    virtual std::uint64_t ping_periods() const { return 0; }

protected:
    BridgePool(std::uint32_t id, std::array<std::uint8_t, 16> uuid)
        : id(id)
        , uuid(uuid)
    {
    }
};

} // namespace libbrevano

// The program's callbacks for pools, process-wide, assigned by the program and read by the
// library on its I/O thread. Null entries drop the event.
using brevano_connection_rejected_callback
    = void (*)(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& reason);
using brevano_connection_payload_callback
    = void (*)(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::uint8_t* data, std::size_t length);
using brevano_connection_state_callback = void (*)(const std::shared_ptr<libbrevano::BridgePool>& pool, bool writable);
using brevano_connection_ping_callback
    = void (*)(const std::shared_ptr<libbrevano::BridgePool>& pool, libbrevano::Ping ping);
using brevano_connection_event_callback = void (*)(const std::shared_ptr<libbrevano::BridgePool>& pool);

extern std::atomic<brevano_connection_rejected_callback> brevano_callback_connection_rejected;
extern std::atomic<brevano_connection_payload_callback> brevano_callback_connection_payload_received;
extern std::atomic<brevano_connection_state_callback> brevano_callback_connection_upstream_buffer_state_changed;
extern std::atomic<brevano_connection_ping_callback> brevano_callback_connection_ping_measured;
extern std::atomic<brevano_connection_event_callback> brevano_callback_connection_tcp_fin_received;
extern std::atomic<brevano_connection_event_callback> brevano_callback_connection_close_initiated;
extern std::atomic<brevano_connection_event_callback> brevano_callback_connection_closed;

// Socket callbacks: the startup information is valid during the call; the RTT is in whole
// milliseconds; deleted receives the address of a socket that no longer exists, a key only.
using brevano_socket_created_callback = void (*)(const libbrevano::BridgePoolSocketStartupInfo* info);
using brevano_socket_rtt_callback
    = void (*)(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket, std::uint16_t rtt);
using brevano_socket_closed_callback = void (*)(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket);
using brevano_socket_deleted_callback = void (*)(const libbrevano::BridgePoolSocket* socket);

extern std::atomic<brevano_socket_created_callback> brevano_callback_connection_socket_created;
extern std::atomic<brevano_socket_rtt_callback> brevano_callback_connection_socket_rtt_measured;
extern std::atomic<brevano_socket_closed_callback> brevano_callback_connection_socket_closed;
extern std::atomic<brevano_socket_deleted_callback> brevano_callback_connection_socket_deleted;
