#pragma once

#include "account/InitialData.h"
#include "app/storage/AppsTable.h"
#include "capture/packet/UdpPacketFilter.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Continents.h"
#include "catalogue/DiscoveredApp.h"
#include "catalogue/ProxyRuleSet.h"
#include "catalogue/Region.h"
#include "catalogue/SessionStats.h"
#include "routes/network/OptimizedPing.h"

#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class DomainNameServer;
class GameRedirector;
class QTimer;
struct AppDescriptor;
namespace domain_name_server {
struct SniffedRecord;
}
namespace libbrevano {
struct BackgroundPingSmartOptimizationFilter;
}

using FS_ID = libbrevano::FinalServerID;
using CommunityServerID = libbrevano::CommunityServerID;

// An app's pauses and the clock its play sessions are timed by; tests shorten the one and move
// the other.
struct AppTiming {
    // The pause after which a session without connections ends.
    std::chrono::milliseconds sessionGracePeriod { 20000 };
    // How often a running session's record is kept, so that a client that dies mid-session leaves
    // the next start its session, short of at most this much.
    std::chrono::milliseconds sessionRecordPeriod { 5000 };
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// One game or application that the service can boost: its catalogue data, what its proxy rules
// say, its route counts and route choice, its preferences and its enabled flag.
//
// Stored first: each change of the enabled flag, the route choice, the route counts, a
// preference or a reset is handed to the app's keeper (the registry, which keeps it in the table
// "apps") before the app takes it. A change the keeper refuses leaves the app as it was, says so
// by returning false, and emits nothing; so what the app holds is what the next start restores.
//
// Lives on the GUI thread, owned by the apps registry (its QObject parent). The packet and proxy
// threads read the atomics, the data fixed at loading (id, name, capabilities, rules, patterns,
// domain groups, DNS redirections) and the route choice through route_choice().
class App : public QObject, public UdpPacketFilter {
    Q_OBJECT
public:
    enum RouteSelectionMethod : int { None = 0, Automatic = 1, Static = 2, CommunityServerChoice = 3 };
    Q_ENUM(RouteSelectionMethod)

    enum Capability : std::uint8_t { RoutesConfigurable = 1, SupportsTcp = 2, SupportsUdp = 4 };

    // The route choice as the proxy reads it for one connection.
    struct RouteChoice {
        bool automatic = false;
        BREVANO_CONTINENT continent = 0;
        std::optional<std::int32_t> region;
        std::optional<FS_ID> static_fs;
        std::shared_ptr<CommunityServer> community_server;
    };

    using Timing = AppTiming;
    // Keeps a change of the app's stored rows; true when the file took it. An app without one
    // (a tool app, an app being restored) stores nothing and takes every change.
    using Keeper = std::function<bool(const AppRowsChange&)>;

    App(const AppDescriptor& descriptor, std::shared_ptr<const DatacenterTable> datacenters,
        std::optional<ProxyRuleSet> rules, QObject* parent, Timing timing = {});
    ~App() override;

    // --- Identity and what does not change after loading ---
    std::shared_ptr<const libbrevano::AppRecord> m_service_entry;
    const libbrevano::AppID m_id;
    const QString m_name;
    const QString m_tags;
    const QString m_category;
    std::uint8_t m_capabilities = 0;
    std::vector<std::int32_t> m_final_server_ids;
    bool m_any_fs_supports_ipv6 = false;
    std::vector<std::shared_ptr<Datacenter>> m_datacenters;
    std::vector<std::shared_ptr<Region>> m_regions;
    std::vector<std::shared_ptr<Region>> m_game_ping_regions;
    std::vector<std::shared_ptr<CommunityServer>> m_community_servers;
    std::shared_ptr<ProxyRuleList> m_rule_list;
    std::set<std::u16string> m_file_patterns;
    std::vector<DnsRedirection> m_dns_redirections;
    bool m_logs_connections = false;
    std::vector<std::shared_ptr<GameRedirector>> m_cdn_redirectors;
    // What the last game discovery found of the app on this machine; empty when it found nothing.
    std::optional<scanner_helper::DiscoveredApp> m_discovered;
    // The last boosted-ping estimate the application controller stored (no server, 0 before).
    OptimizedPing m_boosted_ping;

    bool is_routes_configurable() const { return m_capabilities & RoutesConfigurable; }
    bool is_installed() const { return m_discovered.has_value(); }
    std::uint32_t created_at() const { return m_created_at; }
    bool has_regions() const { return m_has_regions; }
    bool group_regions_by_continent() const { return m_group_regions_by_continent; }
    BREVANO_CONTINENT default_fs_continent() const { return m_default_fs_continent; }
    bool is_game_ping_supported() const;
    // The service asks the app's connection reports to ping the destination themselves.
    bool direct_rtt() const { return m_service_entry && m_service_entry->direct_rtt; }
    void set_final_server_ids(std::vector<std::int32_t> ids);

    // --- Storing ---
    void set_keeper(Keeper keeper) { m_keeper = std::move(keeper); }

    // --- Enabling ---
    // False when the app has no final server to route to (logged) or the store refused; true
    // when the app is, or already was, as asked.
    [[nodiscard]] bool enable();
    [[nodiscard]] bool disable();
    bool is_enabled() const { return m_enabled.load(); }
    bool has_fs() const;

    // --- Route counts (any thread may read) ---
    std::uint8_t tcp_routes_for_tcp_connection() const { return m_tcp_routes_for_tcp_connection.load(); }
    std::uint8_t udp_routes_for_tcp_connection() const { return m_udp_routes_for_tcp_connection.load(); }
    std::uint8_t tcp_routes_for_udp_connection() const { return m_tcp_routes_for_udp_connection.load(); }
    std::uint8_t udp_routes_for_udp_connection() const { return m_udp_routes_for_udp_connection.load(); }
    // False for counts out of range (see routeCountsValid) or when the store refused.
    [[nodiscard]] bool set_tcp_connection_routes(int tcp, int udp);
    [[nodiscard]] bool set_udp_connection_routes(int tcp, int udp);
    int max_routes() const;
    std::pair<std::uint8_t, std::uint8_t> routes_for_connection(int protocol, const BridgeCounts& ruleBridges) const;
    void apply_default_route_counts(const RuleSettings& settings);

    // --- Preferences ---
    bool prefer_local_bridges() const { return m_prefer_local_bridges.load(); }
    bool prefer_ipv6_routes() const { return m_prefer_ipv6_routes.load(); }
    // Each setter is false only when the store refused (the app keeps its value); true when the
    // app holds the value, or cannot take it at all (a launcher the rules do not proxy).
    [[nodiscard]] bool set_prefer_local_bridges(bool value);
    [[nodiscard]] bool set_prefer_ipv6_routes(bool value);
    bool enable_overlay() const { return m_enable_overlay; }
    [[nodiscard]] bool set_enable_overlay(bool value);
    bool proxify_launcher() const;
    // The app's rules let its launcher be proxied too.
    bool proxify_launcher_supported() const { return m_launcher_supported; }
    bool default_proxify_launcher() const;
    [[nodiscard]] bool set_proxify_launcher(bool value);
    bool download_from_cdn() const;
    [[nodiscard]] bool set_download_from_cdn(bool value);
    bool has_cdn_rules() const { return !m_cdn_redirectors.empty(); }
    // A further stored property (a dynamic property of the object), stored first.
    [[nodiscard]] bool set_property(const char* name, const QVariant& value);

    // Back to the rules' defaults with no route choice, disabled and without the overlay: every
    // stored row of the app goes first. False when the store refused (nothing changed).
    [[nodiscard]] virtual bool reset();
    virtual bool owns_udp_session(const std::array<std::uint8_t, 16>& remote, int protocol) const { return false; }

    // --- Route selection ---
    RouteSelectionMethod route_selection_method() const;
    // The method as the screens name it: "auto", "manual" or "community_server"; empty for none.
    static QString route_selection_key(RouteSelectionMethod method);
    // Each switch stores the whole choice (and clears the keys of the other choices) first:
    // false when the store refused, and the earlier choice stands, in the app and in the file.
    [[nodiscard]] bool switch_to_static_fs(FS_ID id);
    [[nodiscard]] bool switch_to_dynamic_fs_continent(BREVANO_CONTINENT continent);
    [[nodiscard]] bool switch_to_dynamic_fs_region(const Region& region);
    // False for an unknown region (logged) or a refusal of the store.
    [[nodiscard]] bool select_region(std::int32_t id);
    // False for a community server the app does not have, or a refusal of the store.
    [[nodiscard]] bool change_community_server(CommunityServerID id);
    // Forgets the choice in memory only (what loading does with a choice it cannot restore).
    void reset_route_selection();
    std::optional<FS_ID> static_fs_id() const;
    std::pair<std::uint32_t, bool> community_server_or_app_id() const;
    std::shared_ptr<Region> find_region(std::optional<std::int32_t> id) const;
    bool has_fs_available() const;
    bool is_static_fs_unavailable() const;
    // The final server to name when no server of the app's route choice (its pinned one, or those
    // of its automatic region or continent) has a route in the network map: the first of them the
    // map holds. Null while one has a route, none is in the map, a continent of them has not been
    // pinged yet, or the choice is a community server.
    std::shared_ptr<const FinalServer> unreachable_choice() const;
    // The same for an automatic choice not made yet (the game page's): the region `region` of an
    // app with regions (none or 0: all its servers), else the continent `continent` (0: the world).
    std::shared_ptr<const FinalServer> unreachable_automatic_choice(
        std::optional<std::int32_t> region, BREVANO_CONTINENT continent) const;
    ContinentFlags final_server_continents(BREVANO_CONTINENT continent) const;
    ContinentFlags selected_continents() const;
    void update_background_ping_filter();
    // A consistent copy of the route choice for other threads.
    RouteChoice route_choice() const;
    BREVANO_CONTINENT automatic_fs_continent() const { return m_automatic_fs_continent; }
    std::optional<std::int32_t> automatic_fs_region() const { return m_automatic_fs_region; }
    std::shared_ptr<CommunityServer> community_server() const { return m_community_server; }

    // --- Optimized ping (AppOptimizedPing.cpp); GUI thread ---
    // The snapshot an estimate of the boosted ping runs on; `fallback` is the account's continent.
    OptimizedPingParams boosted_ping_targets(std::optional<BREVANO_CONTINENT> fallback) const;
    // The continent the estimate keeps to; empty when none applies or it cannot be told.
    std::optional<BREVANO_CONTINENT> optimized_ping_continent(std::optional<BREVANO_CONTINENT> fallback) const;

    // --- Rules ---
    void collect_cdn_rules(const std::shared_ptr<DomainNameServer>& server);
    std::shared_ptr<domain_name_server::SniffedRecord> find_ip_group(const std::string& domainTemplate) const;
    void add_community_server(const std::shared_ptr<CommunityServer>& server, const ProxyRuleSet& rules,
        const std::shared_ptr<const DatacenterTable>& datacenters);

    // --- Play sessions (AppSession.cpp) ---
    // A proxied connection of the app opened (the first starts or resumes the session) or went.
    void connection_opened(CommunityServerID communityServer);
    void connection_closed();
    bool start_session(CommunityServerID communityServer);
    void pause_session();
    // A flow of the app goes on over its direct connection while no route carries it (its bridge
    // or the service gone): the game is still played, so a pause meanwhile does not end its
    // session; the pause counts from when none goes directly any more.
    void set_goes_directly(bool direct);
    // Ends the session, which becomes the last-session summary: its time, and its ping figures
    // when any ping was measured.
    void stop_session();
    std::pair<std::chrono::steady_clock::time_point, bool> session_start() const
    {
        return { m_session_start, m_session_running };
    }
    std::int64_t session_duration_seconds() const;
    bool session_open() const { return m_session_open; }
    bool session_running() const { return m_session_running; }
    std::uint32_t active_connections() const { return m_active_connections; }
    // One refresh of a connection's RTT statistics (ms) while the session runs; `connectionId`
    // is that connection's uuid (the session keeps the last one given). `average` is the mean of
    // the `samples` round trips measured since the last refresh: the session's average ping is
    // the mean of its round trips, each counted once (0 samples: only the extremes and jitter).
    // `periods` are the ping periods those samples were answers of, with those left unanswered.
    void accumulate_session_stats(std::int32_t minimum, std::int32_t average, std::int32_t maximum, std::int32_t jitter,
        const std::shared_ptr<const CommunityServer>& communityServer = {}, const QString& connectionId = {},
        std::uint64_t samples = 1, std::uint64_t periods = 0);
    const std::optional<SessionStats>& session_stats() const { return m_session_stats; }
    // Whether a connection of this kind (2 TCP, 4 UDP) on `port` falls under a quality-measurement
    // rule of the app.
    bool has_quality_measurement_rule(int kind, std::uint16_t port) const;

    // The process-wide region of "no region chosen".
    static const std::shared_ptr<Region>& defaultRegion();

Q_SIGNALS:
    void enabled();
    void disabled();
    void tcp_routes_for_tcp_connection_changed(int number);
    void udp_routes_for_tcp_connection_changed(int number);
    void tcp_routes_for_udp_connection_changed(int number);
    void udp_routes_for_udp_connection_changed(int number);
    void icmp_bridges_number_changed(int number);
    void proxify_launcher_changed(bool is_enabled);
    void prefer_local_bridges_changed(bool is_preferred);
    void prefer_ipv6_routes_changed(bool is_preferred);
    void switched_to_static_fs(FS_ID fs_id);
    void switched_to_dynamic_fs_continent(BREVANO_CONTINENT continent_or_null);
    void switched_to_dynamic_fs_region(Region region);
    void changed_community_server(CommunityServerID cs_id, std::string cs_name);
    void route_selection_method_changed(App::RouteSelectionMethod method);
    void reset_done();
    void enable_overlay_changed(bool is_enabled);
    void new_property_from_disk_created(QString name, QVariant value);
    void session_started(std::chrono::steady_clock::time_point start_time, CommunityServerID cs_id);
    void session_stopped();

protected:
    void take_rules(ProxyRuleSet&& rules);
    std::shared_ptr<const NetworkMap> network_map() const;
    // Hands a change to the keeper; true without one.
    [[nodiscard]] bool keep(const AppRowsChange& change) const { return !m_keeper || m_keeper(change); }
    // Several further properties stored in one change, then set.
    [[nodiscard]] bool set_properties(std::initializer_list<std::pair<const char*, QVariant>> values);

private:
    // The session's record so far: its statistics, its app and its time.
    SessionStats session_record() const;
    // Hands the running session's record to the context, which keeps it in case the client dies.
    void keep_session_record();
    struct BackgroundPingRegistration {
        std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> filter;
        ContinentFlags continents;
        ~BackgroundPingRegistration();
    };

    void build_regions(const AppDescriptor& descriptor, const DatacenterTable* datacenters);
    void build_game_ping_regions(const AppDescriptor& descriptor, const DatacenterTable* datacenters);
    void compute_ipv6_support();
    ContinentFlags continents_of(const std::vector<std::int32_t>& ids) const;
    // The first of `ids` the map holds when none of them has a route; see unreachable_choice.
    std::shared_ptr<const FinalServer> unreachable_among(
        const NetworkMap& map, const std::vector<std::int32_t>& ids) const;
    void clear_choice_locked();
    // The in-memory halves of the stored changes, once the store took them.
    void take_enabled();
    void take_disabled();
    void take_static_fs(FS_ID id);
    // The rows of a route choice: `written` for the choice, the keys of every other choice erased.
    AppRowsChange static_fs_rows(FS_ID id) const;

    std::unordered_map<std::string, std::shared_ptr<domain_name_server::SniffedRecord>> m_domain_groups;
    std::optional<RuleSettings> m_default_rule;
    std::atomic<std::uint8_t> m_tcp_routes_for_tcp_connection { 0 };
    std::atomic<std::uint8_t> m_udp_routes_for_tcp_connection { 0 };
    std::atomic<std::uint8_t> m_tcp_routes_for_udp_connection { 0 };
    std::atomic<std::uint8_t> m_udp_routes_for_udp_connection { 0 };
    std::atomic<bool> m_prefer_local_bridges { false };
    std::atomic<bool> m_prefer_ipv6_routes { false };
    BREVANO_CONTINENT m_default_fs_continent = 0;
    // The rules ask for a semi-automatic final-server choice and the app has no regions: the
    // continent follows the account's own.
    bool m_semi_automatic_fs = false;
    bool m_has_regions = false;
    bool m_group_regions_by_continent = false;
    std::atomic<bool> m_enabled { false };
    std::uint32_t m_created_at = 0;
    bool m_enable_overlay = false;
    bool m_game_ping_capable = false;
    bool m_quality_measurement_enabled = false;
    std::vector<QualityMeasurementRule> m_quality_measurement_rules;

    // The route choice; written on the GUI thread under m_route_lock, read elsewhere through
    // route_choice().
    mutable std::mutex m_route_lock;
    bool m_automatic_fs = false;
    BREVANO_CONTINENT m_automatic_fs_continent = 0;
    std::optional<std::int32_t> m_automatic_fs_region;
    std::shared_ptr<CommunityServer> m_community_server;
    std::optional<FS_ID> m_static_fs;
    std::optional<BackgroundPingRegistration> m_background_ping_registration;

    std::chrono::steady_clock::time_point m_session_start;
    bool m_session_running = false;
    std::chrono::steady_clock::duration m_session_before {}; // the session's stretches before the current one
    bool m_session_open = false;
    bool m_goes_directly = false;
    std::optional<SessionStats> m_session_stats;
    QTimer* m_session_timer = nullptr;
    QTimer* m_session_record_timer = nullptr;
    const Timing m_timing;
    std::uint32_t m_active_connections = 0;

    bool m_constructing = true;
    bool m_launcher_supported = false;
    bool m_launcher_default = false;
    bool m_launcher_user = false;
    bool m_launcher_use_default = true;
    Keeper m_keeper;
};

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::chrono::steady_clock::time_point)

// TCP ≤ 4, UDP ≤ 4 and 1 ≤ TCP + UDP ≤ 4, compared unsigned so negative counts fail.
bool routeCountsValid(int tcp, int udp);
