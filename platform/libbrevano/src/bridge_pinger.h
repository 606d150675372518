#pragma once

#include "routing.h"

#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace libbrevano::detail {

// Measures round trips to bridges with the bridge ping datagram: one UDP socket per interface,
// bound to its address, pongs matched by sender and sequence number. I/O thread.
class BridgePinger : public std::enable_shared_from_this<BridgePinger> {
public:
    using Done = std::function<void(std::optional<Ping>)>;

    BridgePinger(boost::asio::io_context& io, std::chrono::milliseconds timeout);
    ~BridgePinger();

    // Which of the bridge's UDP ports a ping goes to: both answer it, but only the relay port
    // shows that the bridge's relay takes datagrams.
    enum class At { PingPort, RelayPort };

    // One ping through `networkInterface` (null: the default route); `done` gets the round trip
    // in whole milliseconds, or nothing when no pong came within `timeout` (nullopt: the
    // pinger's own).
    void ping(const std::shared_ptr<const NetworkInterface>& networkInterface, const NetworkData::Bridge& bridge,
        Done done, std::optional<std::chrono::milliseconds> timeout = std::nullopt, At at = At::PingPort);

    // Closes the sockets; pending pings end without calling back.
    void stop();

private:
    struct Channel {
        explicit Channel(boost::asio::io_context& io)
            : socket(io)
        {
        }
        boost::asio::ip::udp::socket socket;
        std::array<std::uint8_t, 64> buffer {};
        boost::asio::ip::udp::endpoint sender;
        std::map<boost::asio::ip::udp::endpoint, std::uint8_t> nextSequence;
        bool usable = false;
    };
    using Key = std::tuple<NetworkInterfaceID, boost::asio::ip::udp::endpoint, std::uint8_t>;
    struct Pending {
        explicit Pending(boost::asio::io_context& io)
            : timer(io)
        {
        }
        std::chrono::steady_clock::time_point sent;
        boost::asio::steady_timer timer;
        Done done;
    };

    Channel& channel(const std::shared_ptr<const NetworkInterface>& networkInterface);
    void receive(NetworkInterfaceID id, Channel& channel);
    void finish(const Key& key);

    boost::asio::io_context& io;
    const std::chrono::milliseconds timeout;
    std::map<NetworkInterfaceID, std::unique_ptr<Channel>> channels;
    std::map<Key, std::shared_ptr<Pending>> pending;
    bool stopped = false;
};

} // namespace libbrevano::detail
