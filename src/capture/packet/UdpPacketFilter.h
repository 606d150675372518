#pragma once

#include <boost/asio/ip/address.hpp>

#include <cstdint>
#include <optional>
#include <span>

// What a UDP filter tells the packet filter to do with one datagram.
enum class UdpVerdict : std::uint8_t { Pass = 0, Drop = 1, SendModified = 3, Replace = 4 };

// What the packet filter tells a UDP filter of a datagram's flow. The remote end is the
// destination of an outbound datagram and the source of an inbound one.
struct UdpFlow {
    std::uint8_t protocol = 17;
    boost::asio::ip::address remote;
    std::uint16_t remote_port = 0; // host order
    std::uint16_t local_port = 0; // host order: the application's own port
};

// Objects that inspect intercepted UDP datagrams; the defaults give no verdict, which leaves the
// packet filter to its usual decision. Called on the packet threads.
class UdpPacketFilter {
public:
    virtual ~UdpPacketFilter() = default;
    virtual std::optional<UdpVerdict> filter_outbound(const UdpFlow& flow, std::span<const std::uint8_t> payload)
    {
        return std::nullopt;
    }
    virtual std::optional<UdpVerdict> filter_inbound(const UdpFlow& flow, std::span<std::uint8_t> payload)
    {
        return std::nullopt;
    }
};
