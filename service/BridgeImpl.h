#pragma once

#include "service/Bridge.h"

#include <libbrevano/relay.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace service {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;

// The reason an exit gives when it cannot reach the game server: the final server is offline.
inline constexpr const char* finalServerOffline = "{DEA74309-7A32-4EAA-B3CB-1FC1883C0C30}";

struct UdpExitFlow;
struct UdpSession;

// What a bridge relayed of one flow in one direction, logged at the flow's end.
struct Relayed {
    std::uint64_t datagrams = 0;
    std::uint64_t bytes = 0; // payload
    void add(std::size_t size)
    {
        ++datagrams;
        bytes += size;
    }
};

// The address of an endpoint on the wire.
inline asio::ip::address addressOf(const libbrevano::relay::Endpoint& endpoint)
{
    if (endpoint.version == 6)
        return asio::ip::address_v6(endpoint.address);
    return asio::ip::address_v4(libbrevano::relay::ipv4Of(endpoint));
}

struct Bridge::Impl : std::enable_shared_from_this<Bridge::Impl> {
    Impl(asio::io_context& io, NetworkPlan::BridgePlan plan, std::shared_ptr<const RelayContext> context);

    asio::io_context& io;
    // Where TCP sessions run, in turn; none: on `io`. Set before the bridge starts.
    std::vector<asio::io_context*> sessionContexts;
    std::size_t nextSessionContext = 0;
    asio::io_context& sessionIo()
    {
        return sessionContexts.empty() ? io : *sessionContexts[nextSessionContext++ % sessionContexts.size()];
    }
    const NetworkPlan::BridgePlan plan;
    const std::shared_ptr<const RelayContext> context;
    BridgeFaults faults;
    Counters counters;
    std::atomic<std::int64_t> staleAfterMs { 3000 };
    bool stale(std::chrono::nanoseconds age) const { return age > std::chrono::milliseconds(staleAfterMs.load()); }
    bool stopped = false;

    std::shared_ptr<udp::socket> relaySocket;
    std::shared_ptr<udp::socket> pingSocket;
    tcp::acceptor acceptor;
    libbrevano::Port relayPort = 0;
    libbrevano::Port pingPort = 0;
    // While stopped, the bridge keeps its numbers: a program of this machine that binds a free
    // port could otherwise take one, and the bridge could not take it up again (its clients have
    // the numbers from their sign-in). A holder answers nothing: a connected UDP socket takes no
    // datagram of anyone else's, which the kernel refuses as at a closed port, and a TCP socket
    // that does not listen resets every connect.
    std::vector<udp::socket> heldUdp;
    std::optional<tcp::socket> heldTcp;
    void holdPorts();

    // Binds the relay's UDP socket and TCP acceptor to `port` (0: a free one); false, with the
    // system's text, when it cannot. Binds the ping socket to `port`, or to a free one when that
    // fails and `orAnyPort`; throws std::runtime_error otherwise.
    bool bindRelay(libbrevano::Port port, std::string& error);
    void bindPings(libbrevano::Port port, bool orAnyPort);

    void say(const std::string& text) const;
    std::string name() const { return "[Bridge #" + std::to_string(plan.id) + "] "; }
    // The round trip the bridge adds, which its pings show. What it passes on waits half of it
    // each way, so that a game's round trip through the bridge costs what a ping of it does; an
    // answer of its own (a pong, Accept, Reject, Close) waits the whole: the way in and the way
    // out.
    std::chrono::milliseconds delay() const
    {
        return plan.delay + std::chrono::milliseconds(faults.extraDelayMs.load());
    }
    std::chrono::microseconds passingHold() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(delay()) / 2;
    }
    enum class Hold { Passing, Answer };

    // Whether a route may be opened; the refusal's reason otherwise.
    std::optional<std::string> admit(const libbrevano::relay::OpenRequest& open) const;

    // Sends a datagram now or, with a delay, a copy of it later: `hold` says which share of the
    // delay. `to` is empty for a connected socket.
    void sendDatagram(const std::shared_ptr<udp::socket>& socket, const std::optional<udp::endpoint>& to,
        const std::uint8_t* data, std::size_t size, Hold hold = Hold::Passing);

    // UDP relay (Bridge.cpp).
    void startUdp();
    void waitRelay();
    void receivePings();
    // `handle` gets each datagram with how long it waited since the system received it (zero
    // when the socket does not say).
    boost::system::error_code takeWaiting(udp::socket& socket, bool withSenders, std::size_t room,
        const std::function<void(std::uint8_t*, std::size_t, const udp::endpoint*, std::chrono::nanoseconds)>& handle);
    void handleRelayDatagram(const udp::endpoint& sender, const std::uint8_t* data, std::size_t size);
    void openUdp(const udp::endpoint& sender, const libbrevano::relay::Header& header, const std::uint8_t* payload);
    void sweep();
    void stopUdp();

    // TCP relay (BridgeTcp.cpp).
    void startTcp();
    void stopTcp();

    // UDP state.
    // Slots for the datagrams taken by one recvmmsg once a socket is readable.
    struct RelaySlots;
    std::unique_ptr<RelaySlots> relaySlots;
    std::array<std::uint8_t, 64> pingBuffer {};
    udp::endpoint pingSender;
    struct SessionKey {
        udp::endpoint peer;
        std::uint32_t flow = 0;
        bool operator==(const SessionKey&) const = default;
    };
    struct SessionHash {
        std::size_t operator()(const SessionKey& k) const;
    };
    std::unordered_map<SessionKey, std::shared_ptr<UdpSession>, SessionHash> udpSessions;
    std::map<std::array<std::uint8_t, 16>, std::shared_ptr<UdpExitFlow>> exitFlows;
    std::optional<asio::steady_timer> sweepTimer;

    // Delayed datagrams of one hold, in the order they are due (each hold its own line, so that
    // a datagram never waits behind one held longer).
    struct Delayed {
        std::shared_ptr<udp::socket> socket;
        std::optional<udp::endpoint> to;
        std::vector<std::uint8_t> bytes;
        std::chrono::steady_clock::time_point due;
    };
    struct DelayLine {
        std::deque<Delayed> held;
        std::optional<asio::steady_timer> timer;
    };
    std::array<DelayLine, 2> delayLines; // by Hold
    std::vector<std::vector<std::uint8_t>> spare; // buffers of sent delayed datagrams, reused
    void sendDue(DelayLine& line);
    void waitDue(DelayLine& line);

    // The relay socket's datagrams of one turn of the bridges' thread: the first goes at once, the
    // later ones wait for the turn's end and leave with one sendmmsg (a system call per datagram
    // was a third of the thread's time with many routes).
    struct Gathered;
    std::unique_ptr<Gathered> gathered;
    bool turnOpen = false;
    void sendOnRelay(const udp::endpoint& to, const std::uint8_t* data, std::size_t size);
    void sendGathered();

    // TCP state: live sessions, so that stop can end them.
    std::vector<std::weak_ptr<void>> tcpSessions;
    std::function<void()> closeTcpSessions;
};

// A UDP route through this bridge, known by its sender and flow.
struct UdpSession : std::enable_shared_from_this<UdpSession> {
    Bridge::Impl::SessionKey key;
    std::chrono::steady_clock::time_point lastSeen;
    // Middle: the socket to the next bridge and its receive buffer.
    std::shared_ptr<udp::socket> next;
    std::unique_ptr<std::array<std::uint8_t, 65536>> nextBuffer;
    std::vector<std::uint8_t> onwardOpen; // sent again when the client repeats its Open
    Relayed up, down; // Data frames passed on in the middle
    // Exit: the flow it belongs to.
    std::shared_ptr<UdpExitFlow> flow;
    bool closed = false;
};

// The game-server side of a pool's UDP routes at their exit: one socket to the game server,
// shared by every route of the pool, with the copies of upstream datagrams dropped.
struct UdpExitFlow : std::enable_shared_from_this<UdpExitFlow> {
    std::array<std::uint8_t, 16> uuid {};
    libbrevano::relay::Endpoint destination;
    std::shared_ptr<udp::socket> game;
    std::vector<Bridge::Impl::SessionKey> members;
    std::uint64_t highestUp = 0;
    std::uint64_t seenUp = 0;
    std::uint64_t downSequence = 0;
    Relayed up, down; // to the game server (first copies) and from it
    // The game server's datagrams too long for a relay datagram, dropped (logged once a flow).
    std::uint64_t oversized = 0;
    bool closed = false;

    bool firstCopy(std::uint64_t sequence);
};

} // namespace service
