#include "bridge_pinger.h"
#include "bridge_pool_impl.h"

#include <libbrevano/log.h>

#include <boost/asio/post.hpp>

#include <algorithm>
#include <array>

std::atomic<brevano_connection_rejected_callback> brevano_callback_connection_rejected { nullptr };
std::atomic<brevano_connection_payload_callback> brevano_callback_connection_payload_received { nullptr };
std::atomic<brevano_connection_state_callback> brevano_callback_connection_upstream_buffer_state_changed { nullptr };
std::atomic<brevano_connection_ping_callback> brevano_callback_connection_ping_measured { nullptr };
std::atomic<brevano_connection_event_callback> brevano_callback_connection_tcp_fin_received { nullptr };
std::atomic<brevano_connection_event_callback> brevano_callback_connection_close_initiated { nullptr };
std::atomic<brevano_connection_event_callback> brevano_callback_connection_closed { nullptr };
std::atomic<brevano_socket_created_callback> brevano_callback_connection_socket_created { nullptr };
std::atomic<brevano_socket_rtt_callback> brevano_callback_connection_socket_rtt_measured { nullptr };
std::atomic<brevano_socket_closed_callback> brevano_callback_connection_socket_closed { nullptr };
std::atomic<brevano_socket_deleted_callback> brevano_callback_connection_socket_deleted { nullptr };

namespace libbrevano {

namespace asio = boost::asio;

BridgePoolSocket::BridgePoolSocket(std::shared_ptr<const NetworkInterface> networkInterface,
    std::array<BridgeServerID, 2> bridges, std::int32_t protocol, std::weak_ptr<void> ioContext)
    : network_interface(std::move(networkInterface))
    , bridges(bridges)
    , protocol(protocol)
    , start_time(detail::steadyNowMs())
    , ioContext(std::move(ioContext))
{
}

BridgePoolSocket::~BridgePoolSocket()
{
    auto callback = brevano_callback_connection_socket_deleted.load();
    auto io = std::static_pointer_cast<asio::io_context>(ioContext.lock());
    if (!callback || !io)
        return;
    // The address is only a key from now on.
    asio::post(*io, [callback, key = this] { callback(key); });
}

namespace detail {

namespace {

relay::Endpoint endpointOf(const NetworkData::Bridge& bridge)
{
    relay::Endpoint e;
    e.version = 4;
    const auto bytes = bridgeAddress(bridge).to_bytes();
    std::copy(bytes.begin(), bytes.end(), e.address.begin());
    e.port = bridge.relayPort;
    return e;
}

Ping clampPing(std::chrono::steady_clock::duration d)
{
    return static_cast<Ping>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// A reason the route's bridge gives when the bridge after it could not be reached.
bool nextBridgeLost(const std::string& why)
{
    return why.rfind(relay::nextBridgeUnreachable, 0) == 0;
}

} // namespace

RouteTransport::RouteTransport(std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket,
    std::vector<relay::Endpoint> bridges, const RelayTiming& timing, const RouteSwitches& switches)
    : pool(std::move(pool))
    , librarySocket(std::move(socket))
    , bridges(std::move(bridges))
    , timing(timing)
    , highUdpPorts(switches.highUdpPorts.load())
    , qos(switches.qualitativeQos.load())
{
}

std::string RouteTransport::bridgeName() const
{
    return "BS #" + std::to_string(librarySocket->bridges[0]);
}

BridgePoolImpl::BridgePoolImpl(std::uint32_t id, std::array<std::uint8_t, 16> uuid, std::shared_ptr<Routing> r,
    std::shared_ptr<NetworkMapImpl> m, const CreateConnectionArgs& a, std::shared_ptr<const FinalServer> fs,
    std::vector<PlannedRoute> routes)
    : BridgePool(id, uuid)
    , routing(std::move(r))
    , map(std::move(m))
    , connectionProtocol(a.protocol)
    , finalServer(std::move(fs))
    , args(a)
    , timing(routing->timing())
    , plan(std::move(routes))
{
}

BridgePoolImpl::~BridgePoolImpl() = default;

std::vector<std::shared_ptr<BridgePoolSocket>> BridgePoolImpl::get_sockets() const
{
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<BridgePoolSocket>> out;
    out.reserve(routes.size());
    for (const auto& r : routes)
        out.push_back(r->socket());
    return out;
}

std::string BridgePoolImpl::close_reason() const
{
    std::lock_guard lock(mutex);
    return reason;
}

int BridgePoolImpl::start(const void* data, std::size_t length)
{
    if (state == State::Started)
        return BREVANO_ERROR_ALREADY_STARTED;
    if (state != State::Created)
        return BREVANO_ERROR_POOL_CLOSED;
    if (connectionProtocol == CONNECTION_PROTOCOL_UDP && length > relay::maxDatagramPayload)
        return BREVANO_ERROR_PAYLOAD_TOO_LARGE;
    auto io = routing->ioContext.lock();
    if (!io || routing->stopper->stopped())
        return 1;
    state = State::Started;

    relay::OpenRequest open;
    open.protocol = connectionProtocol == CONNECTION_PROTOCOL_TCP ? relay::protocolTcp : relay::protocolUdp;
    open.poolUuid = uuid;
    open.finalServerId = static_cast<std::uint32_t>(finalServer->id);
    if (args.destination.version == 6) {
        open.destination.version = 6;
        open.destination.address = args.destination.bytes;
    } else {
        open.destination.version = 4;
        const auto destination = asio::ip::address_v4(args.destination.ipv4()).to_bytes();
        std::copy(destination.begin(), destination.end(), open.destination.address.begin());
    }
    open.destination.port = args.destination_port;
    open.token = map->data().token;

    const auto transport = connectionProtocol;
    auto created = brevano_callback_connection_socket_created.load();
    std::vector<std::shared_ptr<RouteTransport>> made;
    for (const auto& route : plan) {
        std::array<BridgeServerID, 2> ids { route.bridges.front()->id,
            route.bridges.size() > 1 ? route.bridges[1]->id : 0 };
        auto socket = std::make_shared<BridgePoolSocket>(route.networkInterface, ids, transport, routing->ioContext);
        std::vector<relay::Endpoint> hops;
        for (const auto* bridge : route.bridges)
            hops.push_back(endpointOf(*bridge));
        auto t = transport == CONNECTION_PROTOCOL_TCP
            ? makeTcpTransport(
                io, routing->placeTcpRoute(*io), weak_from_this(), socket, hops, timing, routing->switches)
            : makeUdpTransport(*io, routing->udpUplinks(), weak_from_this(), socket, hops, timing, routing->switches);
        made.push_back(t);
        if (created) {
            BridgePoolSocketStartupInfo info;
            info.pool = self();
            info.socket = socket;
            info.route.first_bridge_id = static_cast<std::uint32_t>(ids[0]);
            info.route.second_bridge_id = static_cast<std::uint32_t>(ids[1]);
            info.start_time = socket->start_time;
            info.protocol = transport;
            info.ip_version = 4;
            created(&info);
        }
    }
    const auto startedAt = std::chrono::steady_clock::now();
    for (auto& t : made)
        t->lastHeard = startedAt;
    {
        std::lock_guard lock(mutex);
        routes = made;
    }
    log::debug((logPrefix() + "Started with " + std::to_string(made.size()) + " route(s) to FS #"
        + std::to_string(finalServer->id))
                   .c_str());
    // An empty datagram is a datagram: only a pool started without one has none to send.
    const bool firstDatagram = transport == CONNECTION_PROTOCOL_UDP && data;
    const std::uint64_t first = firstDatagram ? ++upstreamSequence : 0;
    for (auto& t : made) {
        // Each route's Open lists the bridges after the first.
        relay::OpenRequest own = open;
        const auto& hops = plan[static_cast<std::size_t>(&t - made.data())].bridges;
        for (std::size_t i = 1; i < hops.size(); ++i)
            own.nextBridges.push_back(endpointOf(*hops[i]));
        t->open(
            relay::encodeOpen(own), firstDatagram ? static_cast<const std::uint8_t*>(data) : nullptr, length, first);
    }
    if (transport == CONNECTION_PROTOCOL_UDP) {
        // Only now: each route has joined its socket and numbered its flow.
        std::lock_guard lock(mutex);
        sendsNow = true;
        lastSent = startedAt;
        scheduleWatch();
    }
    schedulePing();
    return 0;
}

int BridgePoolImpl::send_payload(const void* data, std::size_t length)
{
    if (state == State::Created)
        return BREVANO_ERROR_NOT_STARTED;
    if (state != State::Started)
        return BREVANO_ERROR_POOL_CLOSED;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (connectionProtocol == CONNECTION_PROTOCOL_TCP) {
        if (routes.empty())
            return BREVANO_ERROR_POOL_CLOSED;
        DatagramNumber none;
        return length ? routes.front()->send(bytes, length, none) : 0;
    }
    if (length > relay::maxDatagramPayload)
        return BREVANO_ERROR_PAYLOAD_TOO_LARGE;
    sentSinceWatch.store(true, std::memory_order_relaxed);
    DatagramNumber number { &upstreamSequence };
    int result = routes.empty() ? BREVANO_ERROR_POOL_CLOSED : BREVANO_ERROR_UPSTREAM_FULL;
    // A route may fail inside send; iterate over a stable index range.
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (routes[i]->send(bytes, length, number) == 0)
            result = 0;
    return result;
}

void BridgePoolImpl::send_datagrams(const Datagram* datagrams, std::size_t count, int* results)
{
    if (state != State::Started || connectionProtocol == CONNECTION_PROTOCOL_TCP) {
        BridgePool::send_datagrams(datagrams, count, results);
        return;
    }
    sentSinceWatch.store(true, std::memory_order_relaxed);
    constexpr std::size_t chunk = 16;
    std::array<Datagram, chunk> taken {};
    std::array<DatagramNumber, chunk> numbers {};
    std::array<std::size_t, chunk> index {};
    std::array<int, chunk> routeResults {};
    for (std::size_t first = 0; first < count; first += chunk) {
        const std::size_t end = std::min(count, first + chunk);
        std::size_t n = 0;
        for (std::size_t i = first; i < end; ++i) {
            if (datagrams[i].length > relay::maxDatagramPayload) {
                results[i] = BREVANO_ERROR_PAYLOAD_TOO_LARGE;
                continue;
            }
            results[i] = routes.empty() ? BREVANO_ERROR_POOL_CLOSED : BREVANO_ERROR_UPSTREAM_FULL;
            taken[n] = datagrams[i];
            numbers[n] = DatagramNumber { &upstreamSequence };
            index[n++] = i;
        }
        // Each route takes the whole run, so order per route holds; a route may fail inside
        // sendDatagrams, hence the index range read anew.
        for (std::size_t r = 0; r < routes.size(); ++r) {
            routes[r]->sendDatagrams(taken.data(), n, numbers.data(), routeResults.data());
            for (std::size_t k = 0; k < n; ++k)
                if (routeResults[k] == 0)
                    results[index[k]] = 0;
        }
    }
}

int BridgePoolImpl::send_datagram_now(const void* data, std::size_t length)
{
    if (connectionProtocol != CONNECTION_PROTOCOL_UDP || length > relay::maxDatagramPayload)
        return BREVANO_ERROR_NOT_NOW;
    // Held through the send: a route leaves the list under it before it is shut.
    std::lock_guard lock(mutex);
    if (!sendsNow || routes.empty()
        || !sendUdpDatagramNow(routes, static_cast<const std::uint8_t*>(data), length, upstreamSequence))
        return BREVANO_ERROR_NOT_NOW;
    sentSinceWatch.store(true, std::memory_order_relaxed);
    return 0;
}

void BridgePoolImpl::send_tcp_fin()
{
    if (state == State::Started && connectionProtocol == CONNECTION_PROTOCOL_TCP && !routes.empty())
        routes.front()->sendFin();
}

void BridgePoolImpl::send_tcp_rst()
{
    if (state != State::Started || connectionProtocol != CONNECTION_PROTOCOL_TCP)
        return;
    // The close is queued before the reset leaves: the bridge's end of the connection, which
    // answers the reset on the route's thread, must not reach the pool first with its own reason.
    close("The app reset the connection");
    if (!routes.empty())
        routes.front()->sendRst();
}

void BridgePoolImpl::suspend_downstream(int queueLength)
{
    if (state != State::Started || queueLength <= 0)
        return;
    // Past 20 doublings every step reaches any sensible longest pause.
    const auto pause = queueLength >= 20
        ? timing.downstreamSuspendLongest
        : std::min(timing.downstreamSuspendLongest,
            timing.downstreamSuspendStep * queueLength * (1 << std::max(0, queueLength - 2)));
    for (auto& r : routes)
        r->suspend(pause);
}

void BridgePoolImpl::close(const std::string& why)
{
    auto io = routing->ioContext.lock();
    if (!io)
        return;
    asio::post(*io, [self = shared_from_this(), why] { self->closeNow(why); });
}

void BridgePoolImpl::closeNow(std::string why)
{
    if (state == State::Closing || state == State::Closed)
        return;
    const bool wasStarted = state == State::Started;
    state = State::Closing;
    {
        std::lock_guard lock(mutex);
        reason = why.empty() ? "Closed" : why;
        sendsNow = false; // as send_payload refuses from here on
    }
    log::debug((logPrefix() + "Closing: " + why).c_str());
    // Gone here, on the I/O thread: the pool itself may be released after the I/O context.
    pingTimer.reset();
    watchTimer.reset();
    if (auto callback = brevano_callback_connection_close_initiated.load())
        callback(self());
    std::vector<std::shared_ptr<RouteTransport>> ending;
    {
        std::lock_guard lock(mutex);
        ending.swap(routes);
    }
    auto closedSocket = brevano_callback_connection_socket_closed.load();
    for (auto& r : ending) {
        r->shut(why);
        if (closedSocket && wasStarted)
            closedSocket(r->socket());
    }
    ending.clear();
    // Reports of work already queued for this pool come before the last one.
    auto io = routing->ioContext.lock();
    auto finish = [self = shared_from_this()] {
        self->state = State::Closed;
        self->routing->forgetPool(self->id);
        if (auto callback = brevano_callback_connection_closed.load())
            callback(self->self());
    };
    if (io)
        asio::post(*io, std::move(finish));
    else
        finish();
}

void BridgePoolImpl::removeRoute(RouteTransport& route, const std::string& why)
{
    auto keep = route.shared_from_this();
    {
        std::lock_guard lock(mutex);
        routes.erase(std::remove_if(routes.begin(), routes.end(), [&](const auto& r) { return r.get() == &route; }),
            routes.end());
    }
    log::debug((logPrefix() + "Route through " + route.bridgeName() + " ended: " + why).c_str());
    route.shut(why);
    if (auto callback = brevano_callback_connection_socket_closed.load())
        callback(route.socket());
}

void BridgePoolImpl::onAccepted(RouteTransport& route)
{
    if (state != State::Started || route.accepted)
        return;
    route.accepted = true;
    route.heard = true;
    anyAccepted = true;
    log::debug((logPrefix() + "Route through " + route.bridgeName() + " accepted").c_str());
}

void BridgePoolImpl::lostBridge(RouteTransport& route, std::size_t hop, const std::string& why)
{
    const auto bridge = route.socket()->bridges[hop];
    if (bridge)
        routing->routeUnreachable(map, bridge, finalServer->id, why);
}

void BridgePoolImpl::onRefused(RouteTransport& route, const std::string& why)
{
    if (state != State::Started)
        return;
    if (why == relay::notSignedIn)
        routing->sessionRefused(map, route.bridgeName());
    else if (nextBridgeLost(why))
        lostBridge(route, 1, why);
    if (refusal.empty())
        refusal = why;
    removeRoute(route, "refused: " + why);
    if (!routes.empty())
        return;
    if (!anyAccepted) {
        if (auto callback = brevano_callback_connection_rejected.load())
            callback(self(), refusal);
        closeNow("Rejected: " + refusal);
    } else {
        closeNow(why);
    }
}

void BridgePoolImpl::onFailed(RouteTransport& route, const std::string& why)
{
    if (state != State::Started)
        return;
    removeRoute(route, why);
    if (routes.empty())
        closeNow(why);
}

void BridgePoolImpl::onUnreachable(RouteTransport& route, const std::string& why)
{
    if (state != State::Started)
        return;
    // Before the pool ends: the program, told of the end, asks at once whether a new pool would
    // get a route.
    lostBridge(route, 0, why);
    onFailed(route, why);
}

void BridgePoolImpl::onEnded(RouteTransport& route, const std::string& why)
{
    onFailed(route, why);
}

void BridgePoolImpl::onClose(RouteTransport& route, const std::string& text)
{
    if (state != State::Started)
        return;
    const bool bridgeLost = nextBridgeLost(text);
    if (bridgeLost)
        lostBridge(route, 1, text);
    const auto why = route.bridgeName() + " ended the route: " + text;
    onFailed(route, why);
    // A game that keeps sending would otherwise have a pool made for every datagram.
    if (state != State::Started && connectionProtocol == CONNECTION_PROTOCOL_UDP && !bridgeLost)
        routing->routeEnded(map, args, why);
}

[[gnu::hot]] bool BridgePoolImpl::firstCopy(std::uint64_t sequence)
{
    if (sequence > highestDown) {
        const auto shift = sequence - highestDown;
        seenDown = shift >= 64 ? 0 : seenDown << shift;
        seenDown |= 1;
        highestDown = sequence;
        return true;
    }
    const auto age = highestDown - sequence;
    if (age >= 64)
        return false;
    const std::uint64_t bit = std::uint64_t(1) << age;
    if (seenDown & bit)
        return false;
    seenDown |= bit;
    return true;
}

[[gnu::hot]] void BridgePoolImpl::onPayload(
    RouteTransport& route, const std::uint8_t* data, std::size_t size, std::uint64_t sequence)
{
    if (state != State::Started)
        return;
    // Whatever comes from a route shows it alive, also when its pongs wait behind payload.
    route.missedPongs = 0;
    route.heard = true;
    route.socket()->bytes_received.fetch_add(size, std::memory_order_relaxed);
    if (connectionProtocol == CONNECTION_PROTOCOL_UDP && !firstCopy(sequence))
        return;
    if (auto callback = brevano_callback_connection_payload_received.load())
        callback(self(), data, size);
}

void BridgePoolImpl::onFin(RouteTransport&)
{
    if (state != State::Started)
        return;
    if (auto callback = brevano_callback_connection_tcp_fin_received.load())
        callback(self());
}

void BridgePoolImpl::onReset(RouteTransport&)
{
    if (state == State::Started)
        closeNow("The game server reset the connection");
}

void BridgePoolImpl::onPong(RouteTransport& route, std::uint64_t sequence)
{
    if (connectionProtocol == CONNECTION_PROTOCOL_TCP && route.answeredBeside) {
        // A sign of life only: the round trip is measured beside the stream. Where nothing answers
        // there (a network that blocks the datagram), the in-stream figure is all there is.
        if (state == State::Started) {
            route.missedPongs = 0;
            route.heard = true;
        }
        return;
    }
    onRoundTrip(route, sequence, clampPing(std::chrono::steady_clock::now() - route.lastPingSent));
}

void BridgePoolImpl::onRoundTrip(RouteTransport& route, std::uint64_t sequence, Ping rtt)
{
    if (state != State::Started || sequence != route.lastPing)
        return;
    route.missedPongs = 0;
    route.heard = true;
    route.answeredPing = sequence;
    route.rttSinceReport = route.rttSinceReport ? std::min(*route.rttSinceReport, rtt) : rtt;
    if (auto callback = brevano_callback_connection_socket_rtt_measured.load())
        callback(route.socket(), static_cast<std::uint16_t>(std::clamp<Ping>(rtt, 0, 0xFFFF)));
}

void BridgePoolImpl::onWritable(RouteTransport&, bool nowWritable)
{
    if (state != State::Started || writable == nowWritable)
        return;
    writable = nowWritable;
    if (auto callback = brevano_callback_connection_upstream_buffer_state_changed.load())
        callback(self(), writable);
}

void BridgePoolImpl::schedulePing()
{
    arm(pingTimer, timing.socketPingPeriod, pingDue, &BridgePoolImpl::pingTick);
}

void BridgePoolImpl::arm(std::optional<boost::asio::steady_timer>& timer, std::chrono::milliseconds after,
    std::chrono::steady_clock::time_point& due, void (BridgePoolImpl::*tick)())
{
    auto io = routing->ioContext.lock();
    if (!io)
        return;
    if (!timer)
        timer.emplace(*io);
    timer->expires_after(after);
    due = std::chrono::steady_clock::now() + after;
    timer->async_wait([weak = weak_from_this(), tick](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (!ec && self)
            (self.get()->*tick)();
    });
}

void BridgePoolImpl::pingTick()
{
    if (state != State::Started)
        return;
    // The pool's ping is its best route's round trip since the last tick.
    std::optional<Ping> best;
    if (pingSequence > 0)
        endedPingPeriods.fetch_add(1, std::memory_order_relaxed);
    for (auto& r : routes) {
        if (r->rttSinceReport)
            best = best ? std::min(*best, *r->rttSinceReport) : *r->rttSinceReport;
        r->rttSinceReport.reset();
    }
    if (best)
        if (auto callback = brevano_callback_connection_ping_measured.load())
            callback(self(), *best);
    if (state != State::Started)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Late by more than a period: this client was stopped, and what its routes brought meanwhile
    // is still unread.
    const bool late = now - pingDue > timing.socketPingPeriod;
    std::vector<std::shared_ptr<RouteTransport>> silent;
    for (auto& r : routes) {
        if (r->lastPing && !late)
            countPing(*r);
        if (late)
            r->missedPongs = 0;
        if (r->lastPing && ++r->missedPongs >= timing.missedPongs)
            silent.push_back(r);
    }
    for (auto& r : silent) {
        onUnreachable(*r, r->bridgeName() + " does not answer");
        if (state != State::Started)
            return;
    }
    // Once the faults are over the game goes where the choice would send it: a better route
    // that answers again takes it within a period. Closed, the pool is made again by the
    // program's next datagram; what was in flight on this route is all a move costs.
    if (connectionProtocol == CONNECTION_PROTOCOL_UDP && anyAccepted && !late)
        if (const auto better = betterRoute(); !better.empty()) {
            closeNow(better);
            return;
        }
    ++pingSequence;
    for (auto& r : routes) {
        r->lastPing = pingSequence;
        r->lastPingSent = std::chrono::steady_clock::now();
        r->ping(pingSequence);
        if (connectionProtocol == CONNECTION_PROTOCOL_TCP)
            pingBesideTheStream(r, pingSequence);
    }
    schedulePing();
}

void BridgePoolImpl::pingBesideTheStream(const std::shared_ptr<RouteTransport>& route, std::uint64_t sequence)
{
    // A Ping in the stream waits behind everything the route holds for a game that reads slowly
    // (the bridge's queue, both sockets' buffers, the paused reading here) and would measure that
    // wait. The bridge ping datagram goes to the route's first bridge beside the stream, as the
    // network map's pings do; the leg on to a second bridge is the service's measurement.
    const auto& socket = *route->socket();
    const auto* first = map->data().bridge(socket.bridges[0]);
    auto pinger = routing->routePinger();
    if (!first || !pinger)
        return;
    Ping beyond = 0;
    if (socket.bridges[1])
        beyond = map->data().bridgePing(socket.bridges[0], socket.bridges[1]).value_or(0);
    pinger->ping(
        socket.network_interface, *first,
        [weak = weak_from_this(), weakRoute = std::weak_ptr(route), sequence, beyond](std::optional<Ping> rtt) {
            auto self = weak.lock();
            auto r = weakRoute.lock();
            if (!self || !r || !rtt)
                return;
            r->answeredBeside = true;
            self->onRoundTrip(*r, sequence, *rtt + beyond);
        },
        timing.socketPingPeriod);
}

} // namespace detail
} // namespace libbrevano
