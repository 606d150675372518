#pragma once

#include <libbrevano/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The records the library hands to the start callbacks. Records passed by reference ("C-style"
// records) are valid only during the callback and carry their texts as a pointer and a length
// into storage the library owns; records passed by shared pointer own their data and may be
// kept as long as the receiver likes.
namespace libbrevano {

// A text inside a C-style record: UTF-8 bytes, not NUL-terminated. A null pointer or a zero
// length is the empty text.
struct Text {
    const char* data = nullptr;
    std::size_t size = 0;

    std::string_view view() const { return data && size ? std::string_view(data, size) : std::string_view(); }
    std::string str() const { return std::string(view()); }
};

// Optional values of the sign-in's ping rule, in this order.
struct PingRuleRecord {
    std::optional<bool> use_icmp;
    std::optional<bool> use_tcp;
    std::optional<bool> use_udp;
    std::optional<bool> use_ipv4;
    std::optional<bool> use_ipv6;
    std::optional<bool> ping_only_bridges_in_fs_continent;
    std::optional<std::int32_t> rate_limit;
    std::optional<std::int32_t> threads_min;
    std::optional<std::int32_t> threads_max;
};

// The service's answer to a sign-in. `error` is empty when the service accepted it; otherwise
// it holds the service's error code or text and the rest is as far as the service filled it.
struct AuthenticationResponse {
    std::uint8_t first_flag = 0;
    std::uint8_t second_flag = 0;
    Text error;
    Text reply_json;
    Text isp_contract_name;
    Text isp_contract_image_url;
    std::uint32_t user_id = 0;
    Text session_id;
    std::uint32_t reply_number = 0;
    bool reply_option = false;
    Text email;
    Text region;
    Text country;
    Text country_code;
    Text city;
    Text asn;
    Text isp;
    Text ip;
    std::optional<PingRuleRecord> ping_rule;
};

struct CityRecord {
    CityID id = 0;
    Text name;
    Text second_text;
    BREVANO_CONTINENT continent = 0;
};

// An address of one family: `version` is 4 (the first four bytes, read as one unsigned 32-bit
// number in host order, are the IPv4 address) or 6 (the 16 bytes are the IPv6 address in network
// order); any other version means that the server has no address of that family.
struct IpAddressSlot {
    std::uint32_t version = 0;
    std::array<std::uint8_t, 16> bytes {};

    std::uint32_t ipv4() const;
    static IpAddressSlot fromIpv4(std::uint32_t hostOrder);
    static IpAddressSlot fromIpv6(const std::array<std::uint8_t, 16>& networkOrder);
};

// A relay server (bridge).
struct BridgeServerRecord {
    BridgeServerID id = 0;
    Text name;
    IpAddressSlot ipv4;
    IpAddressSlot ipv6;
    Port first_port = 0;
    Port second_port = 0;
    Text text;
    std::uint8_t flag = 0; // the bridge's continent
};

// A game-side server.
struct FinalServerRecord {
    FinalServerID id = 0;
    Text name;
    Text alias;
    Text group;
    Text country_code;
    BREVANO_CONTINENT continent = 0;
    std::uint8_t flag = 0; // FINAL_SERVER_FLAG_IPV6: its routes reach IPv6 game servers
};
inline constexpr std::uint8_t FINAL_SERVER_FLAG_IPV6 = 1;

struct DatacenterSubnet {
    std::uint32_t mask = 0; // host order
    std::uint32_t address = 0; // host order
};

struct DatacenterRecord {
    DatacenterID id = 0;
    CityID city_id = 0;
    std::uint64_t subnet_count = 0;
    const DatacenterSubnet* subnets = nullptr;
    std::uint32_t latency_address = 0; // host order
    std::uint32_t latency_protocol = 0;
    Port latency_port = 0;
    const std::uint8_t* latency_payload = nullptr;
    std::size_t latency_payload_size = 0;
    Text name;
};

// The relay servers of one datacenter.
struct DatacenterBridges {
    std::vector<BridgeServerID> bridge_ids;
};
using DatacenterBridgesMap = std::unordered_map<DatacenterID, DatacenterBridges>;

// A named set of address ranges that the apps' proxy rules refer to.
class IpGroup {
public:
    struct Ipv4Range {
        std::uint32_t address = 0; // host order
        std::uint8_t prefix = 32;
    };
    struct Ipv6Range {
        std::array<std::uint8_t, 16> address {}; // network order
        std::uint8_t prefix = 128;
    };

    IpGroupID id = 0;
    std::string name;
    std::vector<Ipv4Range> ipv4;
    std::vector<Ipv6Range> ipv6;

    bool owns_ipv4(std::uint32_t hostOrder) const;
    bool owns_ipv6(const std::array<std::uint8_t, 16>& networkOrder) const;
};
using IpGroups = std::unordered_map<IpGroupID, std::shared_ptr<IpGroup>>;

struct RegionRecord {
    std::int32_t id = 0;
    std::string name;
    std::uint8_t flag = 0; // the region's continent
    std::vector<FinalServerID> final_server_ids;
    std::vector<std::int32_t> datacenter_ids;
};

struct PortRangeRecord {
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
};

struct QualityRuleRecord {
    std::optional<std::int32_t> protocol; // 0 TCP, any other value UDP
    std::vector<PortRangeRecord> port_ranges;
};

// One app (game or application) of the service.
struct AppRecord {
    AppID id = 0;
    std::string tags;
    std::string name;
    std::string category;
    std::string icon_url; // first extra text
    std::string icon_hash; // second extra text
    std::string image_url;
    bool routes_configurable = false;
    bool supports_tcp = false;
    bool supports_udp = false;
    bool worldwide_selection = false;
    bool game_ping = false;
    bool direct_rtt = false; // connection reports ping the destination themselves
    std::vector<FinalServerID> final_server_ids;
    std::vector<DatacenterID> datacenter_ids;
    std::vector<RegionRecord> regions;
    std::string rules;
    std::uint64_t created_at = 0;
    bool has_quality_rules = false;
    std::vector<QualityRuleRecord> quality_rules;
};

struct CommunityFinalServer {
    FinalServerID id = 0;
};
struct CommunityDatacenter {
    DatacenterID id = 0;
};
struct CommunityExtra {
    std::int32_t id = 0;
    std::string text;
};
struct ImageReference {
    std::string address;
    std::string hash;
};

// A game server run by players or a third party that the service can route to.
struct CommunityServerEntry {
    CommunityServerID id = 0;
    std::int32_t app_id = 0;
    std::vector<std::shared_ptr<CommunityFinalServer>> final_servers;
    std::vector<std::shared_ptr<CommunityDatacenter>> servers_b;
    std::vector<std::shared_ptr<CommunityExtra>> servers_c;
    std::string rules;
    std::string name;
    std::string game_description;
    std::string game_name;
    std::optional<std::int64_t> created_at;
    std::string category;
    std::vector<std::string> genres;
    std::optional<ImageReference> image;
    std::string provider;
    std::optional<ImageReference> provider_image;
    std::string website;
    std::optional<std::int32_t> online;
    std::uint32_t address = 0; // IPv4, network order
    std::uint16_t number_a = 0;
    std::uint32_t number_b = 0;
};

// A list that readers borrow shared and writers borrow exclusively; a borrow that conflicts
// with one already taken throws instead of blocking.
template <class T> class BorrowedList {
public:
    class Reader {
    public:
        explicit Reader(const BorrowedList* owner)
            : owner(owner)
        {
        }
        Reader(Reader&& other) noexcept
            : owner(std::exchange(other.owner, nullptr))
        {
        }
        ~Reader()
        {
            if (owner) {
                std::lock_guard lock(owner->mutex);
                --owner->readers;
            }
        }
        const std::vector<T>& operator*() const { return owner->items; }
        const std::vector<T>* operator->() const { return &owner->items; }

    private:
        const BorrowedList* owner;
    };

    class Writer {
    public:
        explicit Writer(BorrowedList* owner)
            : owner(owner)
        {
        }
        Writer(Writer&& other) noexcept
            : owner(std::exchange(other.owner, nullptr))
        {
        }
        ~Writer()
        {
            if (owner) {
                std::lock_guard lock(owner->mutex);
                owner->writing = false;
            }
        }
        std::vector<T>& operator*() const { return owner->items; }
        std::vector<T>* operator->() const { return &owner->items; }

    private:
        BorrowedList* owner;
    };

    Reader borrow() const
    {
        std::lock_guard lock(mutex);
        if (writing)
            throw std::logic_error("Mutable reference has been already taken.");
        ++readers;
        return Reader(this);
    }
    Writer borrow_mut()
    {
        std::lock_guard lock(mutex);
        if (writing || readers)
            throw std::logic_error("Reference has been already taken.");
        writing = true;
        return Writer(this);
    }

private:
    mutable std::mutex mutex;
    mutable int readers = 0;
    bool writing = false;
    std::vector<T> items;
};

// Pings measured by the service from a datacenter to final servers: `pings[i]` is the ping to
// `final_server_ids[i]`.
struct RemotePingsEntry {
    DatacenterID datacenter_id = 0;
    std::vector<Ping> pings;
    std::vector<FinalServerID> final_server_ids;
};

struct RemotePings {
    BorrowedList<RemotePingsEntry> entries;
};

// The service's latency from final servers to one datacenter: (final server, latency in ms),
// ascending by final server.
struct DatacenterLatenciesEntry {
    DatacenterID datacenter_id = 0;
    std::vector<std::pair<FinalServerID, std::int32_t>> latencies;
};

struct DatacenterLatencies {
    BorrowedList<DatacenterLatenciesEntry> entries;
};

// The password as the library encrypted it for the service; opaque to the client.
struct EncryptedPassword {
    std::string bytes;
};

// A web-service endpoint with the round-trip time the library measured to it.
struct PingedWebService {
    std::string host;
    Port port = 0;
    std::int32_t ping = 0;
};

} // namespace libbrevano
