// Play sessions: the time an enabled app has proxied connections, with short pauses bridged (and
// any pause while its game goes on directly), the ping statistics gathered meanwhile, kept as they
// go, and the quality-measurement check of a connection.
#include "catalogue/App.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"

#include <QTimer>

#include <algorithm>

void App::connection_opened(CommunityServerID communityServer)
{
    if (m_active_connections == 0)
        start_session(communityServer);
    ++m_active_connections;
}

void App::connection_closed()
{
    if (m_active_connections == 0)
        return;
    if (--m_active_connections == 0) {
        pause_session();
        LOG(debug, makeFormat("App %1%: no more active connections") % m_id);
    }
}

bool App::start_session(CommunityServerID communityServer)
{
    if (!is_enabled() || !has_fs() || m_session_running)
        return false;
    const bool resumed = m_session_open;
    m_session_timer->stop();
    if (!m_session_open) {
        m_session_before = {};
        m_session_open = true;
        m_session_record_timer->start(m_timing.sessionRecordPeriod);
    }
    m_session_start = m_timing.now();
    m_session_running = true;
    Q_EMIT session_started(m_session_start, communityServer);
    LOG(debug,
        makeFormat("[App session] %1%: %2% (#%3%)") % (resumed ? "resume" : "start") % m_name.toStdString() % m_id);
    return true;
}

void App::pause_session()
{
    if (!m_session_running)
        return;
    // Kept whole, so that many short stretches do not each lose their part of a second.
    m_session_before += m_timing.now() - m_session_start;
    m_session_running = false;
    if (!m_goes_directly)
        m_session_timer->start(m_timing.sessionGracePeriod);
    LOG(debug, makeFormat("[App session] pause: %1% (#%2%)") % m_name.toStdString() % m_id);
    keep_session_record();
}

void App::set_goes_directly(bool direct)
{
    if (m_goes_directly == direct)
        return;
    m_goes_directly = direct;
    if (!m_session_open || m_session_running)
        return;
    if (direct)
        m_session_timer->stop();
    else
        m_session_timer->start(m_timing.sessionGracePeriod);
}

SessionStats App::session_record() const
{
    // A session whose routes never answered a ping was played all the same: its record has the
    // app and the time, and no ping figures.
    SessionStats record = m_session_stats ? *m_session_stats : SessionStats {};
    record.app_id = m_id;
    record.duration = session_duration_seconds();
    return record;
}

void App::keep_session_record()
{
    if (m_session_open)
        CatalogueContext::current().keepRunningSession(session_record());
}

void App::stop_session()
{
    if (!m_session_open)
        return;
    const SessionStats ended = session_record();
    const std::int64_t duration = ended.duration;
    m_session_stats.reset();
    CatalogueContext::current().updateLastSessionData(ended);
    LOG(debug,
        makeFormat("[App session] stop: %1% (#%2%) - duration: %3% sec") % m_name.toStdString() % m_id % duration);
    m_session_running = false;
    m_session_open = false;
    m_session_timer->stop();
    m_session_record_timer->stop();
    Q_EMIT session_stopped();
}

std::int64_t App::session_duration_seconds() const
{
    if (!m_session_open)
        return 0;
    auto played = m_session_before;
    if (m_session_running)
        played += m_timing.now() - m_session_start;
    return std::chrono::duration_cast<std::chrono::seconds>(played).count();
}

void App::accumulate_session_stats(std::int32_t minimum, std::int32_t average, std::int32_t maximum,
    std::int32_t jitter, const std::shared_ptr<const CommunityServer>& communityServer, const QString& connectionId,
    std::uint64_t samples, std::uint64_t periods)
{
    if (!m_session_running || maximum == 0)
        return;
    if (!m_session_stats) {
        m_session_stats.emplace();
        m_session_stats->app_id = m_id;
    }
    auto& stats = *m_session_stats;
    if (communityServer)
        stats.community_server_name = QString::fromStdString(communityServer->name);
    if (!connectionId.isEmpty())
        stats.connection_id = connectionId;
    // A minimum of 0 is a refresh without a measured minimum, not a ping of 0 ms.
    if (minimum > 0 && (stats.min_ping == 0 || minimum < stats.min_ping))
        stats.min_ping = minimum;
    stats.max_ping = std::max(stats.max_ping, maximum);
    stats.avg_ping.count += samples;
    stats.avg_ping.sum += static_cast<std::uint64_t>(std::max(average, 0)) * samples;
    stats.ping_periods += periods;
    ++stats.jitter.count;
    stats.jitter.sum += static_cast<std::uint64_t>(jitter);
}

bool App::has_quality_measurement_rule(int kind, std::uint16_t port) const
{
    if (!m_quality_measurement_enabled)
        return false;
    for (const auto& rule : m_quality_measurement_rules) {
        const bool applies = (rule.protocol == 0 && kind == 2) || (rule.protocol == 1 && kind == 4)
            || (rule.protocol != 0 && rule.protocol != 1);
        if (!applies)
            continue;
        for (const auto& [first, last] : rule.portRanges)
            if (first <= port && port <= last)
                return true;
    }
    LOG(debug, makeFormat("[QualityMeasurement] No rules matching app #%1% (%2%)") % m_id % m_name.toStdString());
    return false;
}
