#pragma once

#include <ndisapi/ndisapi.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// IPv4 fragments of UDP datagrams held until the whole datagram is there, for rewriting ports
// and a checksum that covers the whole datagram. A datagram is known by source, destination,
// protocol and identification together, so two flows that happen to share an identification
// never mix; fragments are placed by their offset, whatever order they come in; a group that
// stays incomplete past the time-out is dropped, and so is the oldest when too many are open.
// Packet-thread only.
class FragmentGroups {
public:
    using Clock = std::chrono::steady_clock;

    struct Key {
        std::array<std::uint8_t, 4> source {};
        std::array<std::uint8_t, 4> destination {};
        std::uint8_t protocol = 0;
        std::uint16_t identification = 0;
        auto operator<=>(const Key&) const = default;
    };

    struct Group {
        // The datagram (UDP header and payload) as the fragments fill it in.
        std::vector<std::uint8_t> datagram;
        // Copies of the fragments' driver buffers, by offset: the first carries the UDP header.
        std::map<std::uint32_t, ndisapi::INTERMEDIATE_BUFFER> frames;
        std::size_t received = 0; // payload bytes in place
        std::optional<std::size_t> total; // known from the last fragment
        Clock::time_point lastSeen;
    };

    enum class Result {
        Held, // more fragments to come
        Complete, // `take` gives the whole group
        Rejected, // not a well-formed IPv4 fragment, or one that overlaps or overflows the datagram
    };

    static constexpr std::size_t maxDatagram = 65535 - 20;

    explicit FragmentGroups(Clock::duration timeout = std::chrono::seconds(30), std::size_t maxGroups = 256);

    static std::optional<Key> keyOf(const ndisapi::INTERMEDIATE_BUFFER& frame);
    Result add(const ndisapi::INTERMEDIATE_BUFFER& frame, Clock::time_point now);
    std::optional<Group> take(const Key& key);
    // Drops the groups not seen for the time-out; how many went.
    std::size_t expire(Clock::time_point now);
    std::size_t size() const { return groups.size(); }

    // Writes the ports into the datagram, a UDP checksum over the whole of it with the pseudo
    // header of the copies' addresses, and the same ports and checksum into the UDP header of
    // the first copy. Ports in host order.
    static void finish(Group& group, std::uint16_t sourcePort, std::uint16_t destinationPort);

private:
    Clock::duration timeout;
    std::size_t maxGroups;
    std::map<Key, Group> groups;
};
