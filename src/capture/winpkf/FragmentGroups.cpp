#include "capture/winpkf/FragmentGroups.h"

#include "capture/packet/Checksum.h"
#include "capture/packet/PacketHeaders.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t ipv4At = 14;

} // namespace

FragmentGroups::FragmentGroups(Clock::duration timeout, std::size_t maxGroups)
    : timeout(timeout)
    , maxGroups(maxGroups)
{
}

std::optional<FragmentGroups::Key> FragmentGroups::keyOf(const ndisapi::INTERMEDIATE_BUFFER& frame)
{
    if (frame.length < ipv4At + 20 || loadBigEndian16(frame.buffer + 12) != etherTypeIpv4)
        return std::nullopt;
    const std::uint8_t* ip = frame.buffer + ipv4At;
    if ((ip[0] >> 4) != 4)
        return std::nullopt;
    Key key;
    std::memcpy(key.source.data(), ip + 12, 4);
    std::memcpy(key.destination.data(), ip + 16, 4);
    key.protocol = ip[9];
    key.identification = loadBigEndian16(ip + 4);
    return key;
}

FragmentGroups::Result FragmentGroups::add(const ndisapi::INTERMEDIATE_BUFFER& frame, Clock::time_point now)
{
    const auto key = keyOf(frame);
    if (!key)
        return Result::Rejected;
    Ipv4Header header(const_cast<std::uint8_t*>(frame.buffer + ipv4At));
    const std::size_t headerLength = header.headerLength();
    const std::size_t totalLength = header.totalLength();
    if (headerLength < 20 || totalLength < headerLength || ipv4At + totalLength > frame.length || !header.isFragment())
        return Result::Rejected;
    const std::size_t offset = header.fragmentOffset();
    const std::size_t length = totalLength - headerLength;
    const bool last = !header.moreFragments();
    if (offset + length > maxDatagram || (!last && length % 8 != 0) || (offset == 0 && length < UdpHeader::length))
        return Result::Rejected;

    auto it = groups.find(*key);
    if (it == groups.end()) {
        if (groups.size() >= maxGroups) {
            const auto oldest = std::min_element(groups.begin(), groups.end(),
                [](const auto& a, const auto& b) { return a.second.lastSeen < b.second.lastSeen; });
            groups.erase(oldest);
        }
        it = groups.emplace(*key, Group {}).first;
    }
    Group& group = it->second;
    const auto drop = [&] {
        groups.erase(it);
        return Result::Rejected;
    };
    // Overlapping or repeated fragments are not pieced together: the datagram is given up.
    const auto next = group.frames.lower_bound(std::uint32_t(offset));
    if (next != group.frames.end() && next->first < offset + length)
        return drop();
    if (next != group.frames.begin()) {
        const auto& [previousOffset, previous] = *std::prev(next);
        Ipv4Header previousHeader(const_cast<std::uint8_t*>(previous.buffer + ipv4At));
        if (previousOffset + previousHeader.totalLength() - previousHeader.headerLength() > offset)
            return drop();
    }
    if (last) {
        if (group.total)
            return drop();
        group.total = offset + length;
    }
    if (group.total && offset + length > *group.total)
        return drop();
    if (group.datagram.size() < offset + length)
        group.datagram.resize(offset + length);
    std::memcpy(group.datagram.data() + offset, frame.buffer + ipv4At + headerLength, length);
    group.frames.emplace(std::uint32_t(offset), frame);
    group.received += length;
    group.lastSeen = now;
    return group.total && group.received == *group.total ? Result::Complete : Result::Held;
}

std::optional<FragmentGroups::Group> FragmentGroups::take(const Key& key)
{
    const auto it = groups.find(key);
    if (it == groups.end() || !it->second.total || it->second.received != *it->second.total)
        return std::nullopt;
    Group group = std::move(it->second);
    groups.erase(it);
    return group;
}

std::size_t FragmentGroups::expire(Clock::time_point now)
{
    return std::erase_if(groups, [&](const auto& entry) { return now - entry.second.lastSeen >= timeout; });
}

void FragmentGroups::finish(Group& group, std::uint16_t sourcePort, std::uint16_t destinationPort)
{
    auto first = group.frames.find(0);
    if (first == group.frames.end() || group.datagram.size() < UdpHeader::length)
        return;
    std::uint8_t* udp = group.datagram.data();
    storeBigEndian16(udp, sourcePort);
    storeBigEndian16(udp + 2, destinationPort);
    udp[6] = udp[7] = 0;
    Ipv4Header header(first->second.buffer + ipv4At);
    const std::uint32_t pseudo = header.pseudoHeaderSum(std::uint16_t(group.datagram.size()));
    std::uint16_t sum = internetChecksum(udp, group.datagram.size(), pseudo);
    if (sum == 0)
        sum = 0xFFFF;
    std::memcpy(udp + 6, &sum, 2);
    std::memcpy(first->second.buffer + ipv4At + header.headerLength(), udp, UdpHeader::length);
}
