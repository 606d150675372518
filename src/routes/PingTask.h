#pragma once

#include "monitoring/pingrule/PingRule.h"
#include "monitoring/pingrule/UserPingReport.h"

#include <libbrevano/network_map.h>

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClientBase;
class DiskStorage;

// One ping run of the routing library over the service's network map: fills the run's options
// (streams, pings per bridge, continents, rate limit), starts `ping_routes` on the I/O thread and
// turns the library's callbacks into signals on the GUI thread. Short-lived: the creator
// deletes it after `done`. GUI thread; the library calls the callbacks on its I/O thread.
class PingTask : public QObject {
    Q_OBJECT
public:
    // `rule` (the session's ping rule as its monitor keeps it; null without a monitor, and then
    // the run cannot start) and `storage` (the accuracy setting; may be null) are read by start.
    // With `send_report` the pings measured go to the event service `events` finds at the end.
    PingTask(std::shared_ptr<ClientBase> client, const std::optional<PingRule>* rule, DiskStorage* storage, bool quick,
        QObject* parent, bool send_report = false, UserPingReport::EventServiceLookup events = {});

    // Starts the run; true when the library accepted it. Every failure emits done(false) before
    // false is returned. Once per task.
    bool start();

    // Set by the creator before start.
    libbrevano::PingRoutesOptions options;
    std::vector<std::uint32_t> target_ids;

    // The task's child until the end of the run hands it to the application for sending.
    UserPingReport* const report;

    // Set before `done`: the run pinged and no bridge answered any ping (no server of the service
    // could be reached through it).
    bool heard_no_bridge = false;

Q_SIGNALS:
    void ranges_defined(int total_routes, int total_experiments);
    void continent_defined(BREVANO_CONTINENT continent);
    void route_analyzed(BREVANO_CONTINENT continent);
    void ping_limit_reached();
    // Exactly once: false when the run failed to start, ended with an error, hit the limit or
    // pinged without a single answer.
    void done(bool success);

private:
    bool fail(const char* message);
    void finish(int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC& statistic);

    static void on_ranges_defined(std::size_t routes, std::size_t experiments, std::size_t threads, void* user);
    static void on_continents_defined(BREVANO_CONTINENT continent, void* user);
    static void on_ping_measured(
        std::uint32_t bridge_id, std::uint32_t protocol, std::uint8_t ip_version, std::int32_t ping, void* user);
    static void on_route_analyzed(BREVANO_CONTINENT continent, void* user);
    static void on_ping_limit_reached(void* user);
    static void on_done(int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC* statistic, void* user);

    std::shared_ptr<ClientBase> client_base;
    const std::optional<PingRule>* remoteRule;
    DiskStorage* storage;
    UserPingReport::EventServiceLookup events;
    bool quick;
    bool send_report;
    bool limit_reached = false;
};
