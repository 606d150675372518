#pragma once

#include <cstddef>
#include <cstdint>

// The capture's quick tests of a UDP payload for DNS, on the header alone.
namespace dns_packets {

constexpr std::uint16_t port = 53;

// Sent to port 53: at least a header, QR clear, opcode 0, questions and no answers.
inline bool isQuery(const std::uint8_t* payload, std::size_t length, std::uint16_t remotePort)
{
    if (remotePort != port || length < 12)
        return false;
    const std::uint8_t flags = payload[2];
    const unsigned questions = (unsigned(payload[4]) << 8) | payload[5];
    const unsigned answers = (unsigned(payload[6]) << 8) | payload[7];
    return (flags & 0x80) == 0 && (flags & 0x78) == 0 && questions != 0 && answers == 0;
}

// From port 53: at least a header, QR set, opcode 0, questions.
inline bool isResponse(const std::uint8_t* payload, std::size_t length, std::uint16_t remotePort)
{
    if (remotePort != port || length < 12)
        return false;
    const std::uint8_t flags = payload[2];
    const unsigned questions = (unsigned(payload[4]) << 8) | payload[5];
    return (flags & 0x80) != 0 && (flags & 0x78) == 0 && questions != 0;
}

} // namespace dns_packets
