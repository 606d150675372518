// Play sessions: the time an enabled app has proxied connections, with short pauses bridged.
#include "catalogue/App.h"

#include "app/log/Log.h"

#include <QTimer>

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
        if (Log::exists())
            Log::debug(makeFormat("App %1%: no more active connections") % m_id);
    }
}

bool App::start_session(CommunityServerID communityServer)
{
    if (!is_enabled() || !has_fs() || m_session_running)
        return false;
    const bool resumed = m_session_timer->isActive();
    m_session_timer->stop();
    if (!m_session_open) {
        m_session_seconds = 0;
        m_session_open = true;
    }
    m_session_start = std::chrono::steady_clock::now();
    m_session_running = true;
    Q_EMIT session_started(m_session_start, communityServer);
    if (Log::exists())
        Log::debug(makeFormat("[App session] %1%: %2% (#%3%)") % (resumed ? "resume" : "start") % m_name.toStdString() % m_id);
    return true;
}

void App::pause_session()
{
    if (!m_session_running)
        return;
    m_session_seconds
        += std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_session_start).count();
    m_session_running = false;
    m_session_timer->start(sessionGracePeriod);
    if (Log::exists())
        Log::debug(makeFormat("[App session] pause: %1% (#%2%)") % m_name.toStdString() % m_id);
}

void App::stop_session()
{
    if (!m_session_open)
        return;
    if (Log::exists())
        Log::debug(makeFormat("[App session] stop: %1% (#%2%) - duration: %3% sec") % m_name.toStdString() % m_id % 0);
    m_session_running = false;
    m_session_open = false;
    m_session_timer->stop();
    Q_EMIT session_stopped();
}

std::int64_t App::session_duration_seconds() const
{
    if (!m_session_open)
        return 0;
    auto seconds = m_session_seconds;
    if (m_session_running)
        seconds
            += std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_session_start).count();
    return seconds;
}
