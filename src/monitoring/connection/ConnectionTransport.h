#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

// A payload buffer of the local proxy: shared so the server's pool can see which buffers are
// still in use (a buffer held only by the pool is free).
using PayloadBuffer = std::shared_ptr<std::vector<std::uint8_t>>;

// The capture driver's per-socket UDP options record of a game's socket (header and option
// bytes), shared between the control block and the connection, never copied.
using UdpOptions = std::shared_ptr<const std::vector<std::uint8_t>>;

// A socket address in the system's sockaddr_in / sockaddr_in6 layout (16 bytes used for IPv4).
using RawSocketAddress = std::array<std::uint8_t, 28>;

// The app side of a proxied TCP connection. Owned and used only by the local proxy on the
// routing library's I/O thread.
struct TcpPayloadQueue {
    std::shared_ptr<boost::asio::ip::tcp::socket> app_socket;
    bool fin_forwarded = false; // the bridge's FIN was passed on to the app
    bool app_sent_fin = false; // the app ended its stream
    std::deque<PayloadBuffer> downstream; // front: being written to the app
    bool upstream_writable = true;
    std::array<PayloadBuffer, 2> read_buffers;
    std::array<bool, 2> read_slot_busy { false, false };
    // The bridge's FIN came while payload still waited: it follows the last write.
    bool fin_after_downstream = false;
    // The pool closed while payload still waited: the socket closes after the last write, or
    // when this timer gives up waiting for it.
    bool close_after_downstream = false;
    std::shared_ptr<boost::asio::steady_timer> drain_timer;
    // The route's far end refused the connection: the app's socket is reset, not ended, so the
    // app sees a refusal as it would directly and not an empty answer.
    bool reset_app = false;
};

// The app side of a proxied UDP flow.
struct UdpPayloadQueue {
    // WinpkFilter: where datagrams to the app go (the remote address the app sent to, with the
    // app's port), from the flow's first datagram.
    boost::asio::ip::udp::endpoint app_endpoint { boost::asio::ip::address_v4(), 0 };
    // NetFilter: the app socket's options record and id, and the remote socket address that
    // datagrams injected to the app carry.
    UdpOptions udp_options;
    std::uint64_t endpoint_id = 0;
    RawSocketAddress remote_address {};
};

using PayloadQueue = std::variant<TcpPayloadQueue, UdpPayloadQueue>;
