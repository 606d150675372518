#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What a UDP filter tells the packet filter to do with one datagram.
enum class UdpVerdict : std::uint8_t { Pass = 0, Drop = 1, SendModified = 3, Replace = 4 };

struct UdpFlow;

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
