#pragma once

#include "capture/prefix/IpPrefixSet.h"
#include "proxy/rules/FilePattern.h"
#include "proxy/rules/RuleTables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Bridges named in a proxify header ("via 2 udp and 1 tcp").
struct BridgeCounts {
    enum Presence : std::uint8_t { Tcp = 1, Udp = 2, Icmp = 4 };
    std::uint8_t presence = 0;
    std::uint8_t tcp = 0;
    std::uint8_t udp = 0;
    std::uint8_t icmp = 0;

    // 8-bit sum of the counts that are present.
    std::uint8_t total() const;
};

// One "remote_port" / "local_port" range with its excepted ports.
struct PortRangeValue {
    std::uint16_t from = 0;
    std::uint16_t to = 65535;
    std::vector<std::uint16_t> excepted;

    bool contains(std::uint16_t port) const;
    bool operator==(const PortRangeValue&) const = default;
};

// Bridge and route numbers of a rule body, and "semi_auto_fs".
struct RuleSettings {
    enum Presence : std::uint8_t { TcpBridges = 1, UdpBridges = 2, TcpConnectionRoutes = 4, UdpConnectionRoutes = 8 };
    std::uint8_t presence = 0;
    std::uint8_t tcp_bridges = 0;
    std::uint8_t udp_bridges = 0;
    std::uint8_t tcp_routes_over_tcp = 0; // "tcp_connection_routes": routes of a TCP connection
    std::uint8_t tcp_routes_over_udp = 0;
    std::uint8_t udp_routes_over_tcp = 0; // "udp_connection_routes": routes of a UDP connection
    std::uint8_t udp_routes_over_udp = 0;
    std::optional<std::uint8_t> icmp_bridges;
    std::optional<bool> semi_auto_fs;
};

// The record one statement of a rules text becomes. Built by parse_proxy_rules and not changed
// afterwards except by the app's rule-set builder, which may drop `problems`; shared between the
// threads that decide on connections, each holding its own reference to the list.
struct ProxyRule {
    enum Kind : std::uint8_t {
        Default = 0,
        Define = 1,
        Proxify = 2,
        Drop = 3,
        Pass = 4,
        Redirect = 5,
        LogConnection = 6,
        LogError = 7,
        ForceRegion = 8,
        Undefined = 9, // a statement word the language does not know; never acts on connections
    };

    // A record starts as Undefined: a trailing attribute clause with no statement after it keeps
    // that kind, so the rule-set builder drops it like any other non-acting record.
    std::uint8_t kind = Undefined;

    // Header bits.
    bool allows_ipv4 : 1 = true;
    bool allows_ipv6 : 1 = true;
    bool all_datacenters : 1 = false;
    bool all_ip_groups : 1 = false;
    bool has_protocol : 1 = false;
    std::uint8_t protocol = 0; // 6 or 17, valid with has_protocol

    // Attribute bits.
    bool off : 1 = false;
    bool cdn : 1 = false;
    bool dns : 1 = false;
    bool launcher : 1 = false;
    bool launcher_enabled : 1 = false;

    BridgeCounts bridges;
    std::vector<FilePattern> files;
    std::optional<std::vector<std::string>> domain_names; // UTF-8
    std::optional<IpPrefixSet> remote_ips;
    std::vector<std::shared_ptr<Datacenter>> remote_datacenters;
    std::vector<std::shared_ptr<libbrevano::IpGroup>> ip_groups;
    std::vector<PortRangeValue> remote_ports;
    std::optional<std::vector<PortRangeValue>> local_ports;
    std::optional<std::uint64_t> duration; // seconds
    std::optional<std::string> name;
    std::optional<std::string> alias;
    std::optional<RuleSettings> settings;
    std::optional<std::pair<std::string, std::string>> redirect; // (source, destination)
    std::optional<std::vector<std::string>> problems; // "Unknown key: ..." / "Unknown rule: ..."

    // "default", "define", "proxify", "drop", "pass", "redirect", "log_conn", "log_err", else "unknown".
    const char* type_name() const;
    static const char* type_name(std::uint8_t kind);

    RuleSettings& settingsForWrite();
    void addProblem(std::string problem);
};

using ProxyRuleList = std::vector<std::shared_ptr<ProxyRule>>;
