#pragma once

#include "network_map_impl.h"

#include <libbrevano/relay.h>

#include <boost/asio/steady_timer.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace libbrevano::detail {

// Traffic class of expedited forwarding, for routes with quality of service.
inline constexpr int expeditedTos = 0xB8;

class BridgePoolImpl;
struct RoutePlace;

// A datagram's number, taken from its pool's count when the first route's socket takes the
// datagram, under the lock of the sockets' sends: numbers then leave in the order they are taken,
// whichever thread sends. (One taken before waiting for that lock could fall behind the exit's
// window of 64 and be dropped there.) `value` set beforehand is the number.
struct DatagramNumber {
    std::atomic<std::uint64_t>* count = nullptr;
    std::uint64_t value = 0;
    std::uint64_t take()
    {
        if (!value && count)
            value = ++*count;
        return value;
    }
};

// One route of a pool: the connection to its first bridge and the relay session through it.
// Transports report to their pool through the `on...` calls below; a transport never calls the
// program's callbacks itself. The pool calls a transport, and hears from it, on the I/O thread; a
// TCP transport's connection runs on a route thread of its own (transport_loop.h).
class RouteTransport : public std::enable_shared_from_this<RouteTransport> {
public:
    RouteTransport(std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket,
        std::vector<relay::Endpoint> bridges, const RelayTiming& timing, const RouteSwitches& switches);
    virtual ~RouteTransport() = default;

    // Connects and sends Open (`open` is its payload); a UDP route then sends `first` (empty when
    // `size` is 0; none when null) as datagram number `sequence`.
    virtual void open(
        std::vector<std::uint8_t> openPayload, const std::uint8_t* first, std::size_t size, std::uint64_t sequence)
        = 0;
    // The game's payload: a datagram (with its number) or stream bytes. 0 or an error code.
    virtual int send(const std::uint8_t* data, std::size_t size, DatagramNumber& number) = 0;
    // Datagrams in order, each with its number; each result as `send` would give it.
    virtual void sendDatagrams(
        const BridgePool::Datagram* datagrams, std::size_t count, DatagramNumber* numbers, int* results)
    {
        for (std::size_t i = 0; i < count; ++i)
            results[i] = send(static_cast<const std::uint8_t*>(datagrams[i].data), datagrams[i].length, numbers[i]);
    }
    virtual void sendFin() { }
    virtual void sendRst() { }
    // A Ping through the route's relay session. In a TCP stream it waits behind the data, so the
    // pool also times a TCP route with the bridge ping datagram, beside the stream.
    virtual void ping(std::uint64_t sequence) = 0;
    // Stop reading from the bridge for this long.
    virtual void suspend(std::chrono::microseconds pause) = 0;
    // Tells the bridge the session ends (when it still can) and lets go of the connection.
    virtual void shut(const std::string& reason) = 0;

    const std::shared_ptr<BridgePoolSocket>& socket() const { return librarySocket; }
    // "BS #n" of the first bridge, for texts.
    std::string bridgeName() const;

    bool accepted = false;
    int missedPongs = 0;
    std::uint64_t lastPing = 0;
    std::chrono::steady_clock::time_point lastPingSent;
    std::optional<Ping> rttSinceReport;
    // Something came back through the route since the pool's last look (a flag: set for every
    // answer of the game server), and when that was last seen at a look.
    bool heard = false;
    std::chrono::steady_clock::time_point lastHeard;
    // The route has been silent for half the carry time-out while the game sent: the final
    // server's other bridges have been asked whether they answer.
    bool suspected = false;
    std::chrono::steady_clock::time_point suspectedAt;
    // Its pings of the last periods, a bit each (1: unanswered), the newest lowest, and how many
    // of those bits count; the last ping that was answered.
    std::uint32_t unansweredPings = 0;
    int countedPings = 0;
    std::uint64_t answeredPing = 0;
    bool saidLossy = false;
    // A TCP route's ping datagram was answered: from then on its in-stream Pong only shows it alive.
    bool answeredBeside = false;

protected:
    std::weak_ptr<BridgePoolImpl> pool;
    std::shared_ptr<BridgePoolSocket> librarySocket;
    std::vector<relay::Endpoint> bridges;
    RelayTiming timing;
    bool highUdpPorts = false;
    bool qos = false;
    bool done = false; // shut or failed: no more reports
};

class BridgePoolImpl final : public BridgePool, public std::enable_shared_from_this<BridgePoolImpl> {
public:
    BridgePoolImpl(std::uint32_t id, std::array<std::uint8_t, 16> uuid, std::shared_ptr<Routing> routing,
        std::shared_ptr<NetworkMapImpl> map, const CreateConnectionArgs& args,
        std::shared_ptr<const FinalServer> finalServer, std::vector<PlannedRoute> routes);
    ~BridgePoolImpl() override;

    int start(const void* data, std::size_t length) override;
    int send_payload(const void* data, std::size_t length) override;
    void send_datagrams(const Datagram* datagrams, std::size_t count, int* results) override;
    int send_datagram_now(const void* data, std::size_t length) override;
    void send_tcp_fin() override;
    void send_tcp_rst() override;
    void suspend_downstream(int queue_length) override;
    void close(const std::string& reason) override;
    std::shared_ptr<const FinalServer> get_fs() const override { return finalServer; }
    std::vector<std::shared_ptr<BridgePoolSocket>> get_sockets() const override;
    std::int32_t protocol() const override { return connectionProtocol; }
    std::string close_reason() const override;
    std::uint64_t ping_periods() const override { return endedPingPeriods.load(std::memory_order_relaxed); }

    // From the routes.
    void onAccepted(RouteTransport& route);
    void onRefused(RouteTransport& route, const std::string& reason);
    void onFailed(RouteTransport& route, const std::string& reason);
    // The route could not reach its first bridge: its port refused, its connection broke, it
    // stopped answering. No new route passes that bridge until it answers again.
    void onUnreachable(RouteTransport& route, const std::string& reason);
    void onEnded(RouteTransport& route, const std::string& reason);
    // The route's bridge closed it with this reason.
    void onClose(RouteTransport& route, const std::string& text);
    void onPayload(RouteTransport& route, const std::uint8_t* data, std::size_t size, std::uint64_t sequence);
    void onFin(RouteTransport& route);
    void onReset(RouteTransport& route);
    void onPong(RouteTransport& route, std::uint64_t sequence);
    // The round trip of the route's ping `sequence`, however it was measured.
    void onRoundTrip(RouteTransport& route, std::uint64_t sequence, Ping rtt);
    void onWritable(RouteTransport& route, bool writable);

    // The routing found `bridge` silent to a bridge ping sent at `askedAt`: a UDP route through it
    // that has brought nothing back since (or nothing at all, made meanwhile) is given up now, not
    // a carry time-out later.
    void bridgeAnswersNot(BridgeServerID bridge, std::chrono::steady_clock::time_point askedAt);
    // A bridge answered a bridge ping: a route in doubt leaves for it where it leads to the same
    // final server.
    void leaveDoubtfulRoutes();

    std::string logPrefix() const { return "[BridgePool #" + std::to_string(id) + "] "; }

private:
    enum class State { Created, Started, Closing, Closed };

    void closeNow(std::string reason);
    void removeRoute(RouteTransport& route, const std::string& reason);
    // The route's bridge `hop` (0 the first) could not be reached, by the client or by the bridge
    // before it.
    void lostBridge(RouteTransport& route, std::size_t hop, const std::string& reason);
    void schedulePing();
    void pingTick();
    // A UDP pool looks at what its routes carry eight times a carry time-out (`watchTick`).
    void scheduleWatch();
    void watchTick();
    // `tick` runs `after` from now on the I/O thread (`due` says when), unless the pool went.
    void arm(std::optional<boost::asio::steady_timer>& timer, std::chrono::milliseconds after,
        std::chrono::steady_clock::time_point& due, void (BridgePoolImpl::*tick)());
    // A route the choice ranks before this pool's first one, through bridges that answer: the
    // pool's route lost a switch it no longer needs. Empty when the pool's is the best.
    std::string betterRoute() const;
    // The route's pings answered since the last period, counted into its loss.
    void countPing(RouteTransport& route);
    void pingBesideTheStream(const std::shared_ptr<RouteTransport>& route, std::uint64_t sequence);
    bool firstCopy(std::uint64_t sequence);
    std::shared_ptr<BridgePool> self() { return shared_from_this(); }

    const std::shared_ptr<Routing> routing;
    const std::shared_ptr<NetworkMapImpl> map;
    const std::int32_t connectionProtocol;
    const std::shared_ptr<const FinalServer> finalServer;
    const CreateConnectionArgs args;
    const RelayTiming timing;
    std::vector<PlannedRoute> plan;

    State state = State::Created;
    // Guards the changes of `routes` (read without it on the I/O thread, its only writer),
    // `sendsNow` and `reason`: a thread that holds it sees routes that are not shut.
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<RouteTransport>> routes;
    bool sendsNow = false; // started over UDP and not closing: send_datagram_now may send
    std::string reason;
    std::string refusal; // the first reason a bridge refused a route for
    bool anyAccepted = false;
    bool writable = true;
    std::atomic<std::uint64_t> upstreamSequence { 0 };
    std::uint64_t pingSequence = 0;
    std::atomic<std::uint64_t> endedPingPeriods { 0 };
    // Downstream copies already delivered: the highest number and a window of 64 below it.
    std::uint64_t highestDown = 0;
    std::uint64_t seenDown = 0;
    std::optional<boost::asio::steady_timer> pingTimer;
    std::chrono::steady_clock::time_point pingDue;
    std::optional<boost::asio::steady_timer> watchTimer;
    std::chrono::steady_clock::time_point watchDue;
    // Set by every send, taken at each look: when the game last sent.
    std::atomic<bool> sentSinceWatch { false };
    std::chrono::steady_clock::time_point lastSent;
};

// Sends one datagram on every route of a UDP pool from the calling thread, numbered from
// `sequence`, when no route waits for its socket and each route's socket has nothing waiting to
// be sent; else false, nothing sent or numbered. The caller holds the pool's lock.
bool sendUdpDatagramNow(const std::vector<std::shared_ptr<RouteTransport>>& routes, const std::uint8_t* data,
    std::size_t size, std::atomic<std::uint64_t>& sequence);

// Transports, made by the pool for each planned route. A UDP route shares a socket of `uplinks`.
std::shared_ptr<RouteTransport> makeUdpTransport(boost::asio::io_context& io, std::shared_ptr<UdpUplinks> uplinks,
    std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges,
    const RelayTiming& timing, const RouteSwitches& switches);
// A TCP route's connection runs at `place`; it reports on `io`.
std::shared_ptr<RouteTransport> makeTcpTransport(std::weak_ptr<boost::asio::io_context> io, RoutePlace place,
    std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges,
    const RelayTiming& timing, const RouteSwitches& switches);

} // namespace libbrevano::detail
