// Whether a closed connection asks for the satisfaction survey.
#include "monitoring/views/ConnectionsModel.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/services/RemoteSurveys.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionViewsContext.h"

#include <QDebug>
#include <QTimer>

namespace {

// A debug line of the program's log, its items as Qt's debug stream writes them (blank between
// items, texts quoted): with the other debug lines in client.log, not on the terminal, where a
// closing connection wrote one each time.
template <typename... Items> void csatLine(const Items&... items)
{
    if (!Log::exists())
        return;
    QString text;
    {
        QDebug line(&text);
        (line << ... << items);
    }
    Log::debug(text.trimmed().toStdString());
}

} // namespace

void ConnectionsModel::scheduleCsat(std::shared_ptr<Connection> connection)
{
    if (!connection || !connection->app)
        return;
    App& app = *connection->app;
    const QString name = app.m_name;
    if (!connection->is_top) {
        csatLine("[CSAT] skip: not top |", name);
        return;
    }
    if (connection->launcher) {
        csatLine("[CSAT] skip: launcher |", name);
        return;
    }
    const auto* surveys = ConnectionViewsContext::current().remoteSurveys();
    if (!surveys) {
        csatLine("[CSAT] skip: no remote_surveys");
        return;
    }
    const auto settings = surveys->csatSettings();
    if (!settings.available) {
        csatLine("[CSAT] skip: survey not available (cooldown or not fetched)");
        return;
    }
    const QString category = app.m_category.toLower();
    if (!settings.appCategories.contains(category)) {
        csatLine("[CSAT] skip: category", category, "not in", settings.appCategories);
        return;
    }
    const std::int64_t seconds = connection->closed_at
        ? std::chrono::duration_cast<std::chrono::seconds>(*connection->closed_at - connection->created_at).count()
        : app.session_duration_seconds();
    if (seconds < settings.minSessionSeconds) {
        csatLine("[CSAT] skip: session", seconds, "s < min", settings.minSessionSeconds, "s");
        return;
    }
    csatLine("[CSAT] scheduling for", name, "| delay_ms=", settings.delayMs, "| session_s=", seconds);
    const int appId = static_cast<int>(app.m_id);
    QTimer::singleShot(
        settings.delayMs, this, [uuid = connection->uuid, name, appId, defer = settings.deferWhenBackgrounded] {
            ErrorInterface::instance()->displayCsat(
                uuid, name, QStringLiteral("image://appicon/%1").arg(appId), appId, defer);
        });
}
