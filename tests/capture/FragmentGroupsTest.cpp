// Held IPv4 fragments of UDP datagrams: placed by offset in any order, kept apart by source,
// destination, protocol and identification, timed out when stale, and finished with ports and a
// checksum valid for the whole datagram.
#include "capture/winpkf/FragmentGroups.h"
#include "ndisapi/FrameBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace std::chrono_literals;

namespace {

ndisapi::INTERMEDIATE_BUFFER bufferOf(const frames::Bytes& frame)
{
    ndisapi::INTERMEDIATE_BUFFER buffer {};
    buffer.length = std::uint32_t(frame.size());
    std::memcpy(buffer.buffer, frame.data(), frame.size());
    return buffer;
}

frames::FrameSpec datagramSpec(const char* source, std::uint8_t fill)
{
    frames::FrameSpec spec;
    spec.source = source;
    spec.destination = "198.41.0.4";
    spec.identification = 0x1234;
    spec.payload.assign(3000, fill);
    for (std::size_t i = 0; i < spec.payload.size(); ++i)
        spec.payload[i] = std::uint8_t(fill + i * 7);
    return spec;
}

} // namespace

TEST(FragmentGroups, AnyOrderCompletesOnceWithAValidChecksum)
{
    const frames::FrameSpec spec = datagramSpec("10.1.0.2", 1);
    const auto fragments = frames::buildUdpFragments(spec, 1500);
    ASSERT_EQ(fragments.size(), 3u);
    const std::vector<std::vector<int>> orders = { { 0, 1, 2 }, { 2, 1, 0 }, { 1, 2, 0 }, { 0, 2, 1 } };
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        FragmentGroups groups;
        const auto now = FragmentGroups::Clock::now();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto result = groups.add(bufferOf(fragments[order[i]]), now);
            EXPECT_EQ(result, i + 1 < order.size() ? FragmentGroups::Result::Held : FragmentGroups::Result::Complete);
        }
        auto group = groups.take(*FragmentGroups::keyOf(bufferOf(fragments[0])));
        ASSERT_TRUE(group);
        EXPECT_EQ(groups.size(), 0u);
        ASSERT_EQ(group->frames.size(), 3u);
        EXPECT_EQ(group->datagram.size(), 8 + spec.payload.size());
        EXPECT_TRUE(std::equal(spec.payload.begin(), spec.payload.end(), group->datagram.begin() + 8));

        FragmentGroups::finish(*group, 40000, 5002);
        EXPECT_TRUE(frames::udpDatagramChecksumValid(group->datagram, fragments[0]));
        const auto& first = group->frames.at(0);
        const frames::Bytes firstCopy(first.buffer, first.buffer + first.length);
        EXPECT_EQ(frames::sourcePort(firstCopy), 40000);
        EXPECT_EQ(frames::destinationPort(firstCopy), 5002);
        EXPECT_TRUE(std::equal(group->datagram.begin(), group->datagram.begin() + 8,
            firstCopy.begin() + long(frames::transportOffset(firstCopy))));
    }
}

// Two datagrams of different sources with the same identification, interleaved: each comes out
// whole and unmixed.
TEST(FragmentGroups, SameIdentificationFromTwoSourcesStaysApart)
{
    const auto a = frames::buildUdpFragments(datagramSpec("10.1.0.2", 1), 1500);
    const auto b = frames::buildUdpFragments(datagramSpec("10.1.0.3", 9), 1500);
    FragmentGroups groups;
    const auto now = FragmentGroups::Clock::now();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto expected = i + 1 < a.size() ? FragmentGroups::Result::Held : FragmentGroups::Result::Complete;
        EXPECT_EQ(groups.add(bufferOf(a[i]), now), expected);
        EXPECT_EQ(groups.add(bufferOf(b[i]), now), expected);
    }
    for (const auto* fragments : { &a, &b }) {
        auto group = groups.take(*FragmentGroups::keyOf(bufferOf(fragments->front())));
        ASSERT_TRUE(group);
        EXPECT_TRUE(frames::udpDatagramChecksumValid(group->datagram, fragments->front()))
            << "the datagram is the one its fragments carried";
    }
}

// Incomplete groups go after the time-out, the oldest first when too many are open; overlapping
// or repeated fragments give the datagram up.
TEST(FragmentGroups, StaleCrowdedAndOverlappingGroupsGo)
{
    const auto fragments = frames::buildUdpFragments(datagramSpec("10.1.0.2", 1), 1500);
    const auto t0 = FragmentGroups::Clock::now();
    {
        FragmentGroups groups(10s);
        ASSERT_EQ(groups.add(bufferOf(fragments[0]), t0), FragmentGroups::Result::Held);
        EXPECT_EQ(groups.expire(t0 + 9s), 0u);
        EXPECT_EQ(groups.expire(t0 + 10s), 1u);
        // The rest of that datagram no longer completes anything.
        EXPECT_EQ(groups.add(bufferOf(fragments[1]), t0 + 11s), FragmentGroups::Result::Held);
        EXPECT_EQ(groups.add(bufferOf(fragments[2]), t0 + 11s), FragmentGroups::Result::Held);
    }
    {
        FragmentGroups groups(10s, 2);
        auto spec = datagramSpec("10.1.0.2", 1);
        for (std::uint16_t id = 1; id <= 3; ++id) {
            spec.identification = id;
            const auto first = frames::buildUdpFragments(spec, 1500).front();
            groups.add(bufferOf(first), t0 + std::chrono::seconds(id));
        }
        EXPECT_EQ(groups.size(), 2u);
        spec.identification = 1;
        const auto rest = frames::buildUdpFragments(spec, 1500);
        EXPECT_EQ(groups.add(bufferOf(rest[1]), t0 + 5s), FragmentGroups::Result::Held);
        EXPECT_EQ(groups.add(bufferOf(rest[2]), t0 + 5s), FragmentGroups::Result::Held)
            << "the first fragment of the oldest group was dropped";
    }
    {
        FragmentGroups groups;
        ASSERT_EQ(groups.add(bufferOf(fragments[0]), t0), FragmentGroups::Result::Held);
        EXPECT_EQ(groups.add(bufferOf(fragments[0]), t0), FragmentGroups::Result::Rejected);
        EXPECT_EQ(groups.size(), 0u);
        EXPECT_EQ(groups.add(bufferOf(frames::build({})), t0), FragmentGroups::Result::Rejected)
            << "a whole datagram is no fragment";
    }
}
