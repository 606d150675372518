#pragma once

#include "service/NetworkPlan.h"

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace service {

// What every bridge of one network shares.
struct RelayContext {
    // Whether a session token is one the web service issued and still honours. Called on the
    // bridges' thread.
    std::function<bool(const std::string&)> sessionValid;
    std::shared_ptr<const NetworkPlan> plan;
    std::function<void(const std::string&)> log;
    // A UDP relay session nothing passed through for this long is forgotten.
    std::chrono::milliseconds idleTimeout { 60'000 };
};

// What tests make a bridge do wrong. Any thread; bridges read it as traffic passes.
class BridgeFaults {
public:
    // Refuse every new route with this reason; nullopt accepts again.
    void refuse(std::optional<std::string> reason);
    std::optional<std::string> refusal() const;

    std::atomic<bool> drop { false }; // lose everything received, pings too
    // Lose everything the relay's UDP port receives, bridge pings too, while the ping port
    // answers (a network that drops the relay's port).
    std::atomic<bool> dropRelay { false };
    // Lose this share (percent) of what the relay's UDP port receives and of what it sends, at
    // random and silently, as a lossy network on the way to the bridge.
    std::atomic<int> loseRelayPercent { 0 };
    std::atomic<bool> ignorePingDatagrams { false }; // answer no bridge ping datagram (a network that blocks them)
    std::atomic<int> extraDelayMs { 0 }; // on top of the world's delay
    std::atomic<bool> stall { false }; // stop reading what clients send over TCP
    std::atomic<int> garbleNext { 0 }; // break the next n Data frames to clients
    std::atomic<int> cutNext { 0 }; // send half of the next TCP Data frame to a client, then close

    // Whether the next datagram through the relay port is one `loseRelayPercent` loses.
    bool losesOne();

private:
    mutable std::mutex mutex;
    std::optional<std::string> reason;
    std::uint64_t draws = 0x9E3779B97F4A7C15ULL;
};

// One bridge of the local service: relays TCP and UDP on its own loopback address and answers the
// bridge ping datagram on each of its UDP ports. Runs on the network's event loop; its TCP
// sessions may run on loops of their own (`runSessionsOn`).
class Bridge {
public:
    Bridge(boost::asio::io_context& io, NetworkPlan::BridgePlan plan, std::shared_ptr<const RelayContext> context);
    ~Bridge();

    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Binds the relay port (TCP and UDP on one number) and the ping port: the world's numbers
    // unless `freePorts` or they are taken, then free ones. Throws std::runtime_error naming the
    // address. Call before the event loop runs.
    void start(bool freePorts);
    // Runs each TCP session on one of `loops` in turn (they outlive the bridge) instead of the
    // network's event loop. Call before `start`.
    void runSessionsOn(std::vector<boost::asio::io_context*> loops);
    // Closes everything; on the event loop's thread or after it ended.
    void stop();
    // After `stop`, listens again on the ports it had, as a new process of the service would (its
    // sessions are gone). On the event loop's thread; throws std::runtime_error when a port is
    // taken meanwhile.
    void reopen();

    const NetworkPlan::BridgePlan& plan() const;
    libbrevano::Port relayPort() const;
    libbrevano::Port pingPort() const;
    BridgeFaults& faults();
    // A game's datagram that reaches the bridge's relay, or waits in its hold, this long after it
    // arrived (the service was stopped meanwhile) is dropped, never passed on: a game server takes
    // stale input as real. The capture's answer time by default; tests shorten it. Any thread.
    void setStaleAfter(std::chrono::milliseconds age);

    struct Counters {
        std::atomic<std::uint64_t> tcpSessions { 0 };
        std::atomic<std::uint64_t> udpSessions { 0 };
        // Datagrams passed on to game servers (the first copy of each).
        std::atomic<std::uint64_t> udpDatagrams { 0 };
        std::atomic<std::uint64_t> refused { 0 };
        std::atomic<std::uint64_t> malformed { 0 };
        std::atomic<std::uint64_t> pongs { 0 };
        // Game servers' datagrams longer than a relay datagram carries, dropped.
        std::atomic<std::uint64_t> oversized { 0 };
        // Game datagrams dropped as older than the stale age.
        std::atomic<std::uint64_t> stale { 0 };
        // The most one direction of a TCP session held at once for the bridge's delay: bytes plus
        // a fixed overhead a held piece, as counted against the limit.
        std::atomic<std::uint64_t> tcpHeldMost { 0 };
    };
    const Counters& counters() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl;
};

} // namespace service
