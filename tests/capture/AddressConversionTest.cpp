/*
 * Checks the conversions between Qt addresses, Asio addresses, socket structures and plain IPv4
 * numbers, and the prefix matching that works on their results. Byte order matters throughout:
 * some functions take IPv4 numbers in host order and others in network order, and the helpers
 * build the network-order inputs. Where a conversion reports failure, the tests also check that
 * the caller's output keeps its earlier value. The tests share no state and can run in any order.
 */
#include "capture/prefix/AddressConversion.h"

#include <libbrevano/records.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <sys/socket.h>
#include <vector>

using boost::asio::ip::address;
using boost::asio::ip::make_address;

namespace {

// The result of toSockaddr is not checked, so the text must be a valid address. Lengths such as 33
// and 129 fit the 8-bit field unchanged and reach the matcher as given.
IpAddressPrefix prefixOf(const char* text, unsigned length)
{
    IpAddressPrefix prefix {};
    toSockaddr(QHostAddress(QString::fromLatin1(text)), prefix.prefix);
    prefix.prefixLength = std::uint8_t(length);
    return prefix;
}

std::uint32_t networkIpv4(const char* text)
{
    return htonl(QHostAddress(QString::fromLatin1(text)).toIPv4Address());
}

// Throws if the text is malformed or is an IPv4 address, so a bad literal cannot pass as zero
// bytes.
std::array<std::uint8_t, 16> ipv6Bytes(const char* text)
{
    return make_address(text).to_v6().to_bytes();
}

} // namespace

TEST(AddressConversion, PrefixesCoverAddressesUpToTheirLengthAndNothingPastTheFamilyWidth)
{
    struct Case {
        const char* prefix;
        unsigned length;
        const char* address;
        bool covered;
    };
    const std::vector<Case> ipv4 = {
        { "0.0.0.0", 0, "8.8.8.8", true },
        { "203.0.113.9", 0, "198.51.100.1", true }, // length 0 ignores the prefix's bits
        { "0.0.0.0", 1, "8.8.8.8", true },
        { "0.0.0.0", 1, "149.112.112.112", false },
        { "128.0.0.0", 1, "149.112.112.112", true },
        { "8.8.8.0", 24, "8.8.8.8", true },
        { "8.8.8.0", 24, "8.8.9.8", false },
        { "8.8.8.8", 32, "8.8.8.8", true },
        { "8.8.8.8", 32, "8.8.8.9", false },
        { "8.8.8.8", 33, "8.8.8.8", false },
        { "0.0.0.0", 33, "0.0.0.0", false },
        { "10.0.0.0", 8, "8.8.8.8", false },
    };
    for (const auto& c : ipv4)
        EXPECT_EQ(prefixContainsIpv4(prefixOf(c.prefix, c.length), networkIpv4(c.address)), c.covered)
            << c.prefix << "/" << c.length << " " << c.address;

    // In the /33 rows 0x7f and 0x00 both give 0 under the mask and match, while 0x80 against 0x7f
    // gives 0x80 and 0 and does not.
    const std::vector<Case> ipv6 = {
        { "::", 0, "2001:4860:4860::8888", true },
        { "2001:4860::", 32, "2001:4860:4860::8888", true },
        { "2001:4861::", 32, "2001:4860:4860::8888", false },
        // /33: the fifth byte is compared under the mask 0x80 only.
        { "2001:4860:7f00::", 33, "2001:4860:0000::1", true },
        { "2001:4860:8000::", 33, "2001:4860:7fff::1", false },
        { "2606:4700:4700::1111", 128, "2606:4700:4700::1111", true },
        { "2606:4700:4700::1111", 128, "2606:4700:4700::1112", false },
        { "2606:4700:4700::1111", 129, "2606:4700:4700::1111", false },
        { "::", 129, "::", false },
    };
    for (const auto& c : ipv6)
        EXPECT_EQ(prefixContainsIpv6(prefixOf(c.prefix, c.length), ipv6Bytes(c.address)), c.covered)
            << c.prefix << "/" << c.length << " " << c.address;
}

TEST(AddressConversion, QtAndAsioAddressesConvertBothWaysWithoutScope)
{
    address out = make_address("1.2.3.4");
    std::string error = "untouched";
    EXPECT_TRUE(toAsioAddress(QHostAddress(), out, &error));
    EXPECT_EQ(out, make_address("0.0.0.0"));
    EXPECT_EQ(error, "untouched");

    EXPECT_TRUE(toAsioAddress(QHostAddress(QHostAddress::LocalHostIPv6), out, &error));
    EXPECT_EQ(out, make_address("::1"));
    EXPECT_EQ(out.to_v6().scope_id(), 0u);

    QHostAddress scoped(QStringLiteral("fe80::1%2"));
    EXPECT_TRUE(toAsioAddress(scoped, out));
    EXPECT_EQ(out.to_v6().scope_id(), 0u);

    // Of the three wildcards only Any has no single family, so it alone is refused; the other two
    // report IPv4 or IPv6 as their protocol.
    for (const auto wildcard : { QHostAddress::Any, QHostAddress::AnyIPv4, QHostAddress::AnyIPv6 }) {
        const QHostAddress any(wildcard);
        address kept = make_address("9.9.9.9");
        error.clear();
        const bool converted = toAsioAddress(any, kept, &error);
        if (any.protocol() == QAbstractSocket::AnyIPProtocol) {
            EXPECT_FALSE(converted);
            EXPECT_EQ(error, "Unknown type of source address");
            EXPECT_EQ(kept, make_address("9.9.9.9"));
        } else {
            EXPECT_TRUE(converted) << any.toString().toStdString();
        }
    }
    // A failing conversion must also accept a null error pointer.
    EXPECT_FALSE(toAsioAddress(QHostAddress(QHostAddress::Any), out, nullptr));

    address linkLocal = make_address("fe80::1");
    // The parsed address has scope 0, so it is rebuilt with scope 3; otherwise the check for a
    // dropped scope would prove nothing.
    linkLocal = boost::asio::ip::address_v6(linkLocal.to_v6().to_bytes(), 3);
    EXPECT_EQ(toQHostAddress(linkLocal).scopeId(), QString());
    EXPECT_EQ(toQHostAddress(linkLocal), QHostAddress(QStringLiteral("fe80::1")));
    EXPECT_EQ(toQHostAddress(make_address("127.0.0.1")), QHostAddress(QHostAddress::LocalHost));
}

TEST(AddressConversion, SocketStructuresCarryFamilyAndAddressOnly)
{
    SockaddrInet in {};
    // Set before the conversion, to show that filling in the address does not clear the port.
    in.ipv4.sin_port = htons(4242);
    ASSERT_TRUE(toSockaddr(QHostAddress(QStringLiteral("192.168.0.1")), in));
    EXPECT_EQ(in.family, AF_INET);
    // Reading the field byte by byte checks network order on any host: 192.168 must appear as C0
    // A8.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&in.ipv4.sin_addr);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char> { 0xC0, 0xA8, 0x00, 0x01 }));
    EXPECT_EQ(ntohs(in.ipv4.sin_port), 4242) << "the port belongs to the caller";

    QHostAddress back;
    ASSERT_TRUE(fromSockaddr(in, back));
    EXPECT_EQ(back, QHostAddress(QStringLiteral("192.168.0.1")));

    SockaddrInet six {};
    ASSERT_TRUE(toSockaddr(QHostAddress(QStringLiteral("2001:db8::7")), six));
    EXPECT_EQ(six.family, AF_INET6);
    ASSERT_TRUE(fromSockaddr(six, back));
    EXPECT_EQ(back, QHostAddress(QStringLiteral("2001:db8::7")));

    SockaddrInet other {};
    EXPECT_FALSE(toSockaddr(QHostAddress(), other));
    EXPECT_EQ(other.family, 0);
    // A known value replaces the earlier result, so the failed conversion can be seen to leave it
    // as it was.
    const QHostAddress kept(QStringLiteral("10.0.0.1"));
    back = kept;
    EXPECT_FALSE(fromSockaddr(other, back));
    EXPECT_EQ(back, kept);

    in_addr v4 {};
    toInAddr(QHostAddress(QStringLiteral("2001:db8::7")), v4);
    EXPECT_EQ(v4.s_addr, 0u);
    toInAddr(QHostAddress(QStringLiteral("1.2.3.4")), v4);
    EXPECT_EQ(v4.s_addr, networkIpv4("1.2.3.4"));
    in6_addr v6 {};
    toIn6Addr(QHostAddress(QStringLiteral("2001:db8::7")), v6);
    EXPECT_EQ(std::memcmp(v6.s6_addr, ipv6Bytes("2001:db8::7").data(), 16), 0);
}

TEST(AddressConversion, Ipv4NumbersAndRoutingSlots)
{
    EXPECT_EQ(ipv4ToString(0x7F000001u), "127.0.0.1");
    const unsigned char memory[4] = { 1, 2, 3, 4 };
    std::uint32_t networkOrder = 0;
    // Copying the bytes gives the network-order value whatever the host's endianness; on a
    // little-endian machine the number is 0x04030201.
    std::memcpy(&networkOrder, memory, 4);
    EXPECT_EQ(networkIpv4ToString(networkOrder), "1.2.3.4");
    EXPECT_EQ(hostToNetworkIpv4(0x01020304u), networkOrder);

    address out = make_address("9.9.9.9");
    // The slot takes its IPv4 number in host order: 0x0A000001 is 10.0.0.1.
    ASSERT_TRUE(routingAddressToAsio(libbrevano::IpAddressSlot::fromIpv4(0x0A000001u), out));
    EXPECT_EQ(out, make_address("10.0.0.1"));
    ASSERT_TRUE(routingAddressToAsio(libbrevano::IpAddressSlot::fromIpv6(ipv6Bytes("2001:db8::1")), out));
    EXPECT_EQ(out, make_address("2001:db8::1"));
    libbrevano::IpAddressSlot none;
    // A version that is neither 4 nor 6 is refused, and out keeps the IPv6 address from the
    // conversion before.
    none.version = 5;
    EXPECT_FALSE(routingAddressToAsio(none, out));
    EXPECT_EQ(out, make_address("2001:db8::1"));
}
