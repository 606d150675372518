#include "routes/PingTask.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "routes/RoutesContext.h"
#include "runtime/ClientBase.h"

#include <fmt/format.h>

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace {

PingTask* taskOf(void* user)
{
    return static_cast<PingTask*>(user);
}

// A callback's event is lost when it cannot be handed to the GUI thread; the library's thread
// must not see the exception.
template <class Work> void postOrLog(PingTask* task, const char* prefix, Work work)
{
    try {
        postToMainThread(task, std::move(work));
    } catch (const std::exception& e) {
        LOG(error, std::string(prefix) + e.what());
    }
}

} // namespace

PingTask::PingTask(std::shared_ptr<ClientBase> client, const std::optional<PingRule>* rule, DiskStorage* storage,
    bool quick, QObject* parent, bool send_report, UserPingReport::EventServiceLookup events)
    : QObject(parent)
    , report(new UserPingReport(this, events))
    , client_base(std::move(client))
    , remoteRule(rule)
    , storage(storage)
    , events(std::move(events))
    , quick(quick)
    , send_report(send_report)
{
}

bool PingTask::fail(const char* message)
{
    LOG(error, message);
    Q_EMIT done(false);
    return false;
}

bool PingTask::start()
{
    report->startTime = std::chrono::steady_clock::now();
    if (!report->is_finalizing()) {
        const auto& c = options.continents;
        const bool smart = c.north_america || c.south_america || c.europe || c.asia || c.africa || c.oceania;
        report->header.insert(QStringLiteral("smart_optimization"), smart);
    }
    options.on_ranges_defined = &PingTask::on_ranges_defined;
    options.on_continents_defined = &PingTask::on_continents_defined;
    options.on_ping_measured = &PingTask::on_ping_measured;
    options.on_route_analyzed = &PingTask::on_route_analyzed;
    options.on_ping_limit_reached = &PingTask::on_ping_limit_reached;
    options.on_done = &PingTask::on_done;
    options.user_data = this;

    if (!RoutesContext::isInstalled())
        return fail("Core application is not created");
    if (!remoteRule)
        return fail("Remote rule updater is not created");
    const auto& rule = *remoteRule;
    if (rule && rule->rateLimit) {
        options.rate_limit.value = *rule->rateLimit;
        options.rate_limit.has_value = true;
    }

    int protocol = libbrevano::UpperPingProtocols::m_user_protocols.load();
    if (protocol == 0)
        protocol = libbrevano::UpperPingProtocols::m_remote_protocols.load();
    if (protocol == 0)
        protocol = 1;

    bool readable = false;
    const int accuracy = storage ? storage->routes.optimizationAccuracy.read().toInt(&readable) : 0;
    if (readable) {
        int min = 0;
        int max = 0;
        if (rule && rule->threadsMin && rule->threadsMax) {
            min = *rule->threadsMin;
            max = *rule->threadsMax;
        } else if (protocol == 1) {
            min = 30;
            max = 60;
        } else if (protocol == 2 || protocol == 4) {
            min = 20;
            max = 60;
        } else if (protocol == 3) {
            min = 10;
            max = 20;
        } else {
            return fail("Cannot compute streams number because protocol is undefined");
        }
        // The upper bound has the last word, so swapped bounds from the service give the fewer
        // streams.
        options.threads = std::min(std::max(max - (max - min) * accuracy / 100, min), max);
    }
    if (protocol == 2 || protocol == 3 || protocol == 4) {
        options.transport_pings = 3;
        options.pings_per_bridge = 1;
    } else {
        options.pings_per_bridge = quick ? 1 : 3;
    }

    const auto api = client_base ? client_base->api : nullptr;
    const auto map = api ? api->get_nullable_network_map() : nullptr;
    if (!map)
        return fail("Pointer to the network map is undefined");

    options.target_ids = target_ids.empty() ? nullptr : target_ids.data();
    options.target_count = target_ids.size();
    const auto runOptions = options;
    const auto started = client_base->runAndWait([map, runOptions]() -> bool {
        const auto error = map->ping_routes(runOptions);
        if (error) {
            LOG(error, fmt::format("Cannot start network map update task: {}", error.message()));
            return false;
        }
        LOG(debug, "NetworkMap task started");
        return true;
    });
    if (!started.value_or(false))
        return fail("Posted function failed");
    return true;
}

void PingTask::finish(int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC& statistic)
{
    LOG(debug, "NetworkMap task done");
    if (error != 0)
        LOG(error, std::string("Task to update network map completed with error: ") + brevano_error_to_string(error));
    // A run that pinged and heard nothing measured no route: not a success to report.
    const bool silent = error == 0 && statistic.total_attempts > 0 && statistic.success_attempts == 0;
    heard_no_bridge = silent;
    if (silent)
        LOG(warning,
            makeFormat("Task to update network map: no bridge answered any of %1% pings") % statistic.total_attempts);
    Q_EMIT done(error == 0 && !limit_reached && !silent);

    if (!send_report || !report->has_samples())
        return;
    if (!report->is_finalizing() && statistic.total_attempts != 0) {
        report->header.insert(QStringLiteral("ping_attempts__total"), static_cast<qint64>(statistic.total_attempts));
        report->header.insert(
            QStringLiteral("ping_attempts__success"), static_cast<qint64>(statistic.success_attempts));
        if (statistic.ratelimit_at.has_value)
            report->header.insert(QStringLiteral("ratelimit_at"), static_cast<qint64>(statistic.ratelimit_at.value));
    }
    auto* service = events ? events() : nullptr;
    if (!service) {
        LOG(error, "Cannot send the report because event service is not defined");
        return;
    }
    connect(report, &UserPingReport::finished, report, &QObject::deleteLater);
    report->finalize_and_send(service);
    // The body comes back after the task is gone.
    report->setParent(QCoreApplication::instance());
}

void PingTask::on_ranges_defined(std::size_t routes, std::size_t experiments, std::size_t threads, void* user)
{
    auto* task = taskOf(user);
    postOrLog(task, "Cannot handle defined ranges: ", [task, routes, experiments, threads] {
        if (!task->report->is_finalizing()) {
            task->report->header.insert(QStringLiteral("threads"), static_cast<qint64>(threads));
            task->report->header.insert(QStringLiteral("pings_per_bridge"), static_cast<qint64>(experiments));
        }
        Q_EMIT task->ranges_defined(static_cast<int>(routes), static_cast<int>(experiments));
    });
}

void PingTask::on_continents_defined(BREVANO_CONTINENT continent, void* user)
{
    auto* task = taskOf(user);
    postOrLog(
        task, "Cannot handle defined continents: ", [task, continent] { Q_EMIT task->continent_defined(continent); });
}

void PingTask::on_ping_measured(
    std::uint32_t bridge_id, std::uint32_t protocol, std::uint8_t ip_version, std::int32_t ping, void* user)
{
    // The report's own lock guards it; the task's report pointer never changes.
    try {
        taskOf(user)->report->add_sample(bridge_id, protocol, ip_version, ping);
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot handle measured ping: ") + e.what());
    }
}

void PingTask::on_route_analyzed(BREVANO_CONTINENT continent, void* user)
{
    auto* task = taskOf(user);
    postOrLog(task, "Cannot handle analyzed route: ", [task, continent] { Q_EMIT task->route_analyzed(continent); });
}

void PingTask::on_ping_limit_reached(void* user)
{
    auto* task = taskOf(user);
    postOrLog(task, "Cannot handle detected ping limit: ", [task] {
        task->limit_reached = true;
        Q_EMIT task->ping_limit_reached();
    });
}

void PingTask::on_done(int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC* statistic, void* user)
{
    auto* task = taskOf(user);
    // Copied: the pointer is valid only during the call.
    const auto copy = statistic ? *statistic : BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC {};
    postOrLog(task, "Cannot handle completed task: ", [task, error, copy] { task->finish(error, copy); });
}
