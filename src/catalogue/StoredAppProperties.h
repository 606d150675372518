#pragma once

#include <libbrevano/types.h>

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One app's rows of the table "apps", read back into fields.
struct StoredAppProperties {
    bool enabled = false;
    bool prefer_local_bridges = false;
    bool prefer_ipv6_routes = false;
    std::optional<bool> proxify_launcher; // empty without a row: the rules' default stays
    bool overlay = false;
    std::int32_t tcp_connection__tcp_routes = 0;
    std::int32_t tcp_connection__udp_routes = 0;
    std::int32_t udp_connection__tcp_routes = 0;
    std::int32_t udp_connection__udp_routes = 0;
    std::int32_t automatic_fs_region_id = 0;
    std::int32_t community_server_id = 0;
    std::string community_server_name;
    std::string fs_group;
    std::string fs_alias;
    std::string fs_name;
    std::string fs_country;
    bool automatic_fs = false;
    std::string automatic_fs_continent;
    std::string automatic_fs_region_name;
    std::vector<std::pair<QString, QVariant>> further;
};

using StoredAppPropertiesMap = std::unordered_map<libbrevano::AppID, StoredAppProperties>;
