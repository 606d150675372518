// The broker's delivery of a datagram into a program's socket as the server's own: what each kind
// of socket reads of it (bytes and source, as recvfrom and recvmmsg give them), where a datagram
// from a source reaches a socket, and what cannot be written so.
#include "platform/ProgramSocket.h"

#include "nfapi/preload/Delivery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace brokertest;
using nfapi::preload::Address;
using nfapi::preload::Delivery;

namespace {

Address at(const char* host, std::uint16_t port)
{
    return *Address::parse(host, port);
}

// Every byte value, odd and even lengths: the UDP checksum the kernel checks covers them all.
std::vector<std::uint8_t> payloadOf(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> payload(size);
    for (std::size_t i = 0; i < size; ++i)
        payload[i] = static_cast<std::uint8_t>(seed + i * 13);
    return payload;
}

class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(delivery.available()) << delivery.unavailable(); }

    // Delivers as the broker does: to where datagrams from `source` reach the socket.
    bool deliverTo(const ProgramSocket& socket, const Address& source, const std::vector<std::uint8_t>& payload)
    {
        const auto destination = Delivery::destinationFor(socket.local(), source);
        return destination && delivery.deliver(source, *destination, payload);
    }

    Delivery delivery;
};

struct SocketCase {
    const char* name;
    const char* bound; // where the program bound its socket
    Address source; // the server the datagram is from
    Address seen; // the source recvfrom gives
    std::optional<Address> connectedTo;
};

void PrintTo(const SocketCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeliveryIntoASocket : public DeliveryTest, public ::testing::WithParamInterface<SocketCase> { };

// Each datagram arrives whole, byte for byte, from the server's address and port, in the order
// delivered; the empty one too.
TEST_P(DeliveryIntoASocket, ReadsTheServersBytesFromTheServer)
{
    const auto& c = GetParam();
    ProgramSocket socket(c.bound);
    if (c.connectedTo)
        ASSERT_TRUE(socket.connect(*c.connectedTo));
    const std::vector<std::vector<std::uint8_t>> payloads { payloadOf(21, 1), payloadOf(1, 2), {}, payloadOf(1400, 3) };
    for (const auto& payload : payloads)
        ASSERT_TRUE(deliverTo(socket, c.source, payload));
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        const auto got = socket.receive();
        ASSERT_TRUE(got) << "datagram " << i;
        EXPECT_EQ(got->source, c.seen) << "datagram " << i;
        EXPECT_EQ(got->payload, payloads[i]) << "datagram " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sockets, DeliveryIntoASocket,
    ::testing::Values(SocketCase { "Ipv4Specific", "127.0.0.1", at("127.0.0.9", 7777), at("127.0.0.9", 7777) },
        // A server elsewhere: the source is the server's own, not an address of this machine.
        SocketCase { "Ipv4FromAfar", "127.0.0.1", at("192.0.2.7", 27015), at("192.0.2.7", 27015) },
        SocketCase { "Ipv4Wildcard", "0.0.0.0", at("127.0.0.9", 7777), at("127.0.0.9", 7777) },
        SocketCase { "Ipv6Loopback", "::1", at("::1", 7777), at("::1", 7777) },
        SocketCase { "Ipv6FromAfar", "::1", at("2001:db8::7", 27015), at("2001:db8::7", 27015) },
        SocketCase { "DualStackIpv4MappedSource", "::", at("::ffff:127.0.0.9", 7777), at("::ffff:127.0.0.9", 7777) },
        SocketCase { "DualStackIpv4Source", "::", at("127.0.0.9", 7777), at("::ffff:127.0.0.9", 7777) },
        SocketCase { "DualStackIpv6Source", "::", at("::1", 7777), at("::1", 7777) },
        SocketCase {
            "ConnectedToTheServer", "0.0.0.0", at("127.0.0.9", 7777), at("127.0.0.9", 7777), at("127.0.0.9", 7777) },
        SocketCase { "Ipv6ConnectedToTheServer", "::", at("::1", 7777), at("::1", 7777), at("::1", 7777) }),
    [](const auto& info) { return std::string(info.param.name); });

// A socket connected to the server takes the server's datagrams only, as the kernel's connect
// says: what comes from another port of it stays out, what comes from the server is read.
TEST_F(DeliveryTest, AConnectedSocketTakesOnlyItsPeersDatagrams)
{
    ProgramSocket socket("127.0.0.1");
    const Address server = at("127.0.0.9", 7777);
    ASSERT_TRUE(socket.connect(server));
    ASSERT_TRUE(deliverTo(socket, at("127.0.0.9", 7778), bytes("other")));
    ASSERT_TRUE(deliverTo(socket, server, bytes("server")));
    const auto got = socket.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->payload, bytes("server"));
    EXPECT_FALSE(socket.receiveNow());
}

// Several delivered datagrams are each one of a recvmmsg's messages, whole and with its source.
TEST_F(DeliveryTest, RecvmmsgReadsSeveralDeliveredDatagramsEachWhole)
{
    for (const char* host : { "127.0.0.1", "::" }) {
        SCOPED_TRACE(host);
        ProgramSocket socket(host);
        const std::vector<Address> sources { at("127.0.0.9", 1), at("::1", 2), at("127.0.0.10", 3) };
        std::vector<ProgramSocket::Datagram> expected;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (sources[i].family == Address::kIpv6 && socket.family() == AF_INET)
                continue;
            const auto payload = payloadOf(10 + i, static_cast<std::uint8_t>(i));
            ASSERT_TRUE(deliverTo(socket, sources[i], payload));
            expected.push_back({ *sources[i].forSocketFamily(socket.family()), payload });
        }
        // The kernel may queue the last ones a moment after the first: as many calls as that takes.
        std::vector<ProgramSocket::Datagram> got;
        while (got.size() < expected.size()) {
            const auto some = socket.receiveMany(8);
            ASSERT_FALSE(some.empty()) << "after " << got.size();
            got.insert(got.end(), some.begin(), some.end());
        }
        EXPECT_EQ(got, expected);
    }
}

// A queue that is full drops what comes, as the network would: the delivery is not refused for it,
// and what the socket holds is what came first, in order.
TEST_F(DeliveryTest, AFullQueueDropsWhatComesAsTheNetworkWould)
{
    ProgramSocket socket("127.0.0.1");
    socket.setReceiveBuffer(1);
    constexpr int kDelivered = 200;
    for (int i = 0; i < kDelivered; ++i)
        ASSERT_TRUE(deliverTo(socket, at("127.0.0.9", 7777), bytes(std::to_string(i))));
    const auto first = socket.receive();
    ASSERT_TRUE(first);
    std::vector<std::uint8_t> previous = first->payload;
    EXPECT_EQ(previous, bytes("0"));
    while (const auto next = socket.receiveNow()) {
        EXPECT_LT(std::stoi(std::string(previous.begin(), previous.end())),
            std::stoi(std::string(next->payload.begin(), next->payload.end())));
        previous = next->payload;
    }
}

// The largest datagram of each family arrives whole; one byte more does not fit a packet (IPv4's
// length field, the loopback's MTU for IPv6) and is refused, as are families that do not meet.
TEST_F(DeliveryTest, WhatDoesNotFitAPacketOrTheSocketsFamilyIsRefused)
{
    struct Case {
        const char* bound;
        Address source;
        std::size_t largest;
    };
    for (const Case& c : { Case { "127.0.0.1", at("127.0.0.9", 7777), 65535 - 20 - 8 },
             Case { "::1", at("::1", 7777), 65536 - 40 - 8 } }) {
        SCOPED_TRACE(c.bound);
        ProgramSocket socket(c.bound);
        const auto destination = socket.local();
        EXPECT_FALSE(delivery.deliver(c.source, destination, payloadOf(c.largest + 1, 5)));
        const auto largest = payloadOf(c.largest, 6);
        ASSERT_TRUE(delivery.deliver(c.source, destination, largest));
        const auto got = socket.receive();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->payload.size(), largest.size());
        EXPECT_EQ(got->payload, largest);
    }
    EXPECT_FALSE(delivery.deliver(at("::1", 7777), at("127.0.0.1", 4000), bytes("x")));
    EXPECT_FALSE(delivery.deliver(at("127.0.0.9", 7777), at("::1", 4000), bytes("x")));
}

struct DestinationCase {
    const char* name;
    Address local; // where the socket is bound
    Address source;
    std::optional<Address> expected;
};

void PrintTo(const DestinationCase& c, std::ostream* os)
{
    *os << c.name;
}

class DestinationFor : public ::testing::TestWithParam<DestinationCase> { };

// A socket bound to an address takes datagrams there; one bound to the wildcard takes them at the
// address this machine would send to the server from, in the family the datagram travels in.
TEST_P(DestinationFor, IsWhereTheSocketTakesTheServersDatagrams)
{
    const auto& c = GetParam();
    EXPECT_EQ(Delivery::destinationFor(c.local, c.source), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sockets, DestinationFor,
    ::testing::Values(
        DestinationCase { "Ipv4Specific", at("127.0.0.1", 4000), at("192.0.2.7", 53), at("127.0.0.1", 4000) },
        DestinationCase { "Ipv4Wildcard", at("0.0.0.0", 4000), at("127.0.0.9", 53), at("127.0.0.1", 4000) },
        DestinationCase { "Ipv6Specific", at("::1", 4000), at("2001:db8::7", 53), at("::1", 4000) },
        DestinationCase { "Ipv6Wildcard", at("::", 4000), at("::1", 53), at("::1", 4000) },
        DestinationCase { "DualStackIpv4Source", at("::", 4000), at("127.0.0.9", 53), at("127.0.0.1", 4000) },
        DestinationCase {
            "DualStackIpv4MappedSource", at("::", 4000), at("::ffff:127.0.0.9", 53), at("127.0.0.1", 4000) },
        DestinationCase {
            "Ipv4MappedBinding", at("::ffff:127.0.0.1", 4000), at("127.0.0.9", 53), at("127.0.0.1", 4000) },
        DestinationCase { "Ipv4SocketIpv6Source", at("127.0.0.1", 4000), at("::1", 53), std::nullopt },
        DestinationCase { "Ipv4WildcardIpv6Source", at("0.0.0.0", 4000), at("::1", 53), std::nullopt },
        DestinationCase { "Ipv6SpecificIpv4Source", at("::1", 4000), at("127.0.0.9", 53), std::nullopt },
        DestinationCase { "NoFamily", Address {}, at("127.0.0.9", 53), std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
