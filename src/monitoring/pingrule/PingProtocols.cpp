/*
 * Converts the route-ping protocol settings between their stored texts, integer codes and display
 * labels. Loading is lenient, as unknown text becomes 0, while writing an unknown code throws.
 */
#include "monitoring/pingrule/PingProtocols.h"

#include "app/storage/DiskStorage.h"

#include <array>
#include <stdexcept>

namespace {

// The position in each table is the code, so the order must match the parse functions: "tcp_udp"
// stands at index 4, and parseUpperPingProtocol returns 4 for it.
constexpr std::array<const char*, 5> upperTexts { "auto", "icmp", "tcp", "udp", "tcp_udp" };
constexpr std::array<const char*, 3> lowerTexts { "auto", "ipv4", "ipv4_and_ipv6" };
constexpr std::array<const char*, 5> upperLabels { "Automatic", "ICMP", "TCP", "UDP", "TCP/UDP" };
constexpr std::array<const char*, 3> lowerLabels { "/Automatic", "/IPv4", "/IPv4/IPv6" };

// Both bounds are tested before a code is used as an index, so -1 and, for a table of five, 5 are
// refused.
template <std::size_t N> bool inTable(const std::array<const char*, N>&, int code)
{
    return code >= 0 && code < static_cast<int>(N);
}

} // namespace

int parseUpperPingProtocol(const QString& text)
{
    if (text == QLatin1String("icmp"))
        return 1;
    if (text == QLatin1String("tcp"))
        return 2;
    if (text == QLatin1String("udp"))
        return 3;
    if (text == QLatin1String("tcp_udp"))
        return 4;
    // "auto" has no test of its own and arrives here together with empty or unknown text.
    return 0;
}

int parseLowerPingProtocol(const QString& text)
{
    if (text == QLatin1String("ipv4"))
        return 1;
    if (text == QLatin1String("ipv4_and_ipv6"))
        return 2;
    return 0;
}

std::pair<int, int> loadPingProtocols(DiskStorage* storage)
{
    if (!storage)
        return { 0, 0 };
    return { parseUpperPingProtocol(storage->routes.upperPingProtocols.read().toString()),
        parseLowerPingProtocol(storage->routes.lowerPingProtocols.read().toString()) };
}

QString upperPingProtocolToString(int code)
{
    if (!inTable(upperTexts, code))
        throw std::logic_error("Cannot serialize unknown upper ping protocol");
    return QString::fromLatin1(upperTexts[code]);
}

QString lowerPingProtocolToString(int code)
{
    if (!inTable(lowerTexts, code))
        throw std::logic_error("Cannot serialize unknown lower ping protocol");
    return QString::fromLatin1(lowerTexts[code]);
}

// Each half is checked separately: upper 2 with lower 9 gives just "TCP".
std::string pingProtocolsLabel(int upper, int lower)
{
    std::string label;
    if (inTable(upperLabels, upper))
        label += upperLabels[upper];
    if (inTable(lowerLabels, lower))
        label += lowerLabels[lower];
    return label;
}
