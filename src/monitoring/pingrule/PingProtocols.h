#pragma once

#include <QString>

#include <string>
#include <utility>

class DiskStorage;

// The route-ping protocol codes of the routing library. Upper: "icmp" 1, "tcp" 2, "udp" 3,
// "tcp_udp" 4; lower: "ipv4" 1, "ipv4_and_ipv6" 2; anything else 0 (automatic). Exact words only.
int parseUpperPingProtocol(const QString& text);
int parseLowerPingProtocol(const QString& text);

// The settings texts of the codes; a code outside its table throws std::logic_error.
QString upperPingProtocolToString(int code);
QString lowerPingProtocolToString(int code);

// The upper label followed by the lower one ("TCP/UDP" + "/IPv4/IPv6"); a code outside its table
// adds nothing.
std::string pingProtocolsLabel(int upper, int lower);

// {upper, lower} from the settings "upper_ping_protocols" and "lower_ping_protocols"; both 0
// without a store.
std::pair<int, int> loadPingProtocols(DiskStorage* storage);
