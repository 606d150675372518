#include "monitoring/connection/ConnectionTuple.h"
#include "app/Countable.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <cstring>

namespace {

using boost::asio::ip::address_v6;
using boost::asio::ip::make_address;

sockaddr_in6 v6SocketAddress(const char* text, std::uint16_t port, std::uint32_t scope)
{
    sockaddr_in6 a {};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    const auto bytes = make_address(text).to_v6().to_bytes();
    std::memcpy(&a.sin6_addr, bytes.data(), bytes.size());
    a.sin6_scope_id = scope;
    return a;
}

sockaddr_in v4SocketAddress(const char* text, std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    const auto bytes = make_address(text).to_v4().to_bytes();
    std::memcpy(&a.sin_addr, bytes.data(), bytes.size());
    return a;
}

TEST(ConnectionTupleTest, SocketAddressesGiveBothPortOrdersAndDropTheScope)
{
    const auto local = v4SocketAddress("10.0.0.2", 50432);
    const auto remote = v4SocketAddress("10.0.0.9", 3074);
    const ConnectionTuple v4(
        2, 17, reinterpret_cast<const sockaddr*>(&local), reinterpret_cast<const sockaddr*>(&remote));
    EXPECT_EQ(v4.localPort, 50432);
    EXPECT_EQ(v4.remotePortNetworkOrder, htons(3074));
    EXPECT_EQ(v4.toString(), "[UDP] 10.0.0.2:50432 -> 10.0.0.9:3074");

    // The capture driver's IPv6 family number differs from this system's: anything but 2 is IPv6.
    const auto local6 = v6SocketAddress("fe80::1", 1000, 7);
    const auto remote6 = v6SocketAddress("::ffff:10.1.1.1", 443, 7);
    const ConnectionTuple v6(
        23, 6, reinterpret_cast<const sockaddr*>(&local6), reinterpret_cast<const sockaddr*>(&remote6));
    EXPECT_EQ(v6.localAddress.to_v6().scope_id(), 0u);
    EXPECT_EQ(v6.remoteAddressUnmapped, make_address("10.1.1.1"));
    EXPECT_EQ(v6.destination(), make_address("10.1.1.1"));
}

TEST(ConnectionTupleTest, UnmappedFormOnlyForMappedAddresses)
{
    const auto plain = ConnectionTuple::fromAddresses(6, 1, 2, make_address("10.0.0.1"), make_address("10.1.1.1"));
    EXPECT_TRUE(plain.remoteAddressUnmapped.is_unspecified());
    EXPECT_EQ(plain.destination(), make_address("10.1.1.1"));
    const auto unspecified = ConnectionTuple::fromAddresses(17, 1, 0, make_address("::1"), make_address("::"));
    EXPECT_EQ(unspecified.destination(), make_address("0.0.0.0"));
}

TEST(ConnectionTupleTest, EqualityAndHashAgree)
{
    const auto base = ConnectionTuple::fromAddresses(17, 5, 6, make_address("fe80::1"), make_address("fe80::2"));
    auto otherScope = base;
    otherScope.remoteAddress = address_v6(base.remoteAddress.to_v6().to_bytes(), 3);
    auto icmp = base;
    icmp.protocol = 1;
    auto otherPort = base;
    otherPort.remotePort = 7;

    const ConnectionTuple::hash hash;
    EXPECT_FALSE(base == otherScope);
    EXPECT_EQ(hash(base), hash(otherScope));
    EXPECT_FALSE(base == icmp);
    EXPECT_EQ(hash(base), hash(icmp));
    EXPECT_FALSE(base == otherPort);
    EXPECT_NE(hash(base), hash(otherPort));
    auto tcp = base;
    tcp.protocol = 6;
    EXPECT_NE(hash(base), hash(tcp));
    EXPECT_TRUE(base == ConnectionTuple::fromAddresses(17, 5, 6, make_address("fe80::1"), make_address("fe80::2")));
}

TEST(ConnectionTupleTest, UnknownProtocolPrintsQuestionMark)
{
    const auto t = ConnectionTuple::fromAddresses(58, 1, 2, make_address("::1"), make_address("::2"));
    EXPECT_EQ(t.toString(), "[?] ::1:1 -> ::2:2");
}

struct Counted : Countable<Counted> { };

TEST(CountableTest, CountsLiveInstancesAndNamesThem)
{
    const auto before = Counted::liveCount();
    {
        Counted a;
        Counted b;
        EXPECT_EQ(Counted::liveCount(), before + 2);
        EXPECT_EQ(b.serial(), a.serial() + 1);
        EXPECT_NE(a.instanceName().find("Counted #"), std::string::npos);
    }
    EXPECT_EQ(Counted::liveCount(), before);
}

} // namespace
