#pragma once

#include "app/core/Countable.h"
#include "monitoring/connection/BytesPerSecondMeter.h"
#include "monitoring/connection/ConnectionTransport.h"
#include "monitoring/connection/RttStatistics.h"
#include "monitoring/connection/SpikeDetector.h"

#include <libbrevano/api.h>
#include <libbrevano/bridge_pool.h>

#include <boost/asio/ip/address.hpp>

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

class App;
struct ConnectionTuple;
struct ProxyConnOwner;

// The IPv4 address inside a v4-mapped IPv6 address (::ffff:a.b.c.d), else the address unchanged.
boost::asio::ip::address unmapAddress(const boost::asio::ip::address& address);

// "<country code> <city>" of a geolocation answer; empty for an error.
QString geolocationText(const std::variant<libbrevano::Error, libbrevano::Geolocation>& answer);

// One proxied app connection: a TCP connection or a UDP flow of a game that the local proxy
// carries through one bridge pool. Made by the local proxy on the routing library's I/O thread
// (make_shared only), then shared with the application, the models and the reports.
//
// Threads: the I/O thread writes the transport state, the flags, the counters, the meters and
// the RTT statistics (a UDP flow's sent bytes and meter also the capture threads that send its
// datagrams at once, one thread at a time under the control-block table's queue lock); the
// capture threads set `detached` and `reattach_pending`; the GUI thread
// owns `is_top`, `interface_indices`, `start_report_sent` and `closed_at`. The fields set at
// construction and the endpoints copied right after are read-only once the record is shared.
// The live records are counted (and logged) by the Countable base.
class Connection : public Countable<Connection> {
public:
    // `usesMultiInternet`: the feature was on when the local server started (copied there on the
    // GUI thread; the record itself is made on the I/O thread).
    Connection(const libbrevano::CreateConnectionArgs& args, std::shared_ptr<libbrevano::BridgePool> pool, App* app,
        std::shared_ptr<ProxyConnOwner> owner, bool remoteIsIpv6, bool launcher,
        std::optional<std::int64_t> reportLifetime, bool usesMultiInternet = false);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Copies the flow's endpoints (addresses and host-order ports) from its tuple; right after
    // construction, before the record is shared.
    void copyEndpoints(const ConnectionTuple& tuple);

    // One bridge RTT sample; I/O thread.
    void add_rtt_sample(std::int32_t rtt);

    struct RttSnapshot {
        std::int32_t min = 0;
        std::int32_t avg = 0;
        std::int32_t max = 0;
        std::int32_t jitter = 0;
        std::int32_t last = 0;
        // All samples so far and their sum, which wraps (32-bit): what came between two
        // snapshots is their difference.
        std::uint64_t count = 0;
        std::int32_t sum = 0;
    };
    std::optional<std::int32_t> last_rtt() const;
    RttSnapshot rtt_snapshot() const;
    // False, outputs untouched, without a sample.
    bool rtt_summary(std::int32_t& min, std::int32_t& max, std::int32_t& avg) const;
    double jitter_ms() const;

    // "<country code> <city>" of the game server's address (a v4-mapped address counts as IPv4;
    // an IPv6 server is placed as well, so one server reads alike over both), asked of the
    // routing library on its I/O thread through the client runtime (`ClientBase`, a later layer:
    // hence the template); empty for a library error or a runtime that stops meanwhile. Blocks
    // the caller; never on the I/O thread.
    template <class Runtime> QString geolocation_text(Runtime& clientBase) const;

    // The game server: the remote address in its IPv4 form when it is a v4-mapped one, else as
    // recorded. Read-only once the record is shared, so any thread.
    boost::asio::ip::address game_server_address() const
    {
        return remote_address_unmapped.is_unspecified() ? remote_address : remote_address_unmapped;
    }

    // The live records; any thread.
    static std::int64_t instanceCount() { return liveCount(); }

    App* const app;
    const std::int32_t id;
    const std::shared_ptr<libbrevano::BridgePool> bridge_pool;
    const QString uuid;
    const std::int32_t protocol; // 2 TCP, 4 UDP
    const std::shared_ptr<ProxyConnOwner> owner;
    const std::chrono::steady_clock::time_point created_at;
    const bool remote_is_ipv6;
    const bool launcher;
    const std::optional<std::int64_t> report_lifetime;

    std::atomic<bool> closed { false };
    std::atomic<bool> detached { false };
    std::atomic<bool> reattach_pending { false };
    bool is_top = false;
    std::vector<std::int32_t> interface_indices; // sorted, unique
    const std::int32_t fs_id;
    const std::int32_t community_server_id;
    const std::int32_t fs_selection_mode; // 1 static, 2 automatic, 3 within a continent, 4 within a region

    boost::asio::ip::address local_address = boost::asio::ip::address_v4();
    boost::asio::ip::address remote_address = boost::asio::ip::address_v4();
    boost::asio::ip::address remote_address_unmapped = boost::asio::ip::address_v4();
    std::uint16_t local_port = 0;
    std::uint16_t remote_port = 0;

    std::atomic<std::uint64_t> bytes_sent { 0 };
    std::atomic<std::uint64_t> bytes_received { 0 };
    BytesPerSecondMeter sent_meter;
    BytesPerSecondMeter received_meter;

    bool start_report_sent = false;
    std::optional<std::chrono::steady_clock::time_point> closed_at;

    PayloadQueue payload_queue; // the local proxy's; starts as an empty TCP state
    std::optional<SpikeDetector> spike_detector;
    bool announced = false;
    bool close_initiated = false;

    const bool uses_multi_internet;

private:
    mutable std::mutex stats_mutex;
    RttStatistics rtt_stats; // under stats_mutex
};

template <class Runtime> QString Connection::geolocation_text(Runtime& clientBase) const
{
    const auto address = unmapAddress(remote_address);
    const auto answer = clientBase.runAndWait([api = clientBase.api, address] {
        return address.is_v4() ? api->get_ip_geolocation(address.to_v4()) : api->get_ip_geolocation(address.to_v6());
    });
    if (!answer)
        return {};
    return geolocationText(*answer);
}
