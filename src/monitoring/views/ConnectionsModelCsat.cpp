// Whether a closed connection asks for the satisfaction survey.
#include "monitoring/views/ConnectionsModel.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/services/RemoteSurveys.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionViewsContext.h"

#include <QDebug>
#include <QTimer>

void ConnectionsModel::scheduleCsat(std::shared_ptr<Connection> connection)
{
    if (!connection || !connection->app)
        return;
    App& app = *connection->app;
    const QString name = app.m_name;
    if (!connection->is_top) {
        qDebug() << "[CSAT] skip: not top |" << name;
        return;
    }
    if (connection->launcher) {
        qDebug() << "[CSAT] skip: launcher |" << name;
        return;
    }
    const auto* surveys = ConnectionViewsContext::current().remoteSurveys();
    if (!surveys) {
        qDebug() << "[CSAT] skip: no remote_surveys";
        return;
    }
    const auto settings = surveys->csatSettings();
    if (!settings.available) {
        qDebug() << "[CSAT] skip: survey not available (cooldown or not fetched)";
        return;
    }
    const QString category = app.m_category.toLower();
    if (!settings.appCategories.contains(category)) {
        qDebug() << "[CSAT] skip: category" << category << "not in" << settings.appCategories;
        return;
    }
    const std::int64_t seconds = connection->closed_at
        ? std::chrono::duration_cast<std::chrono::seconds>(*connection->closed_at - connection->created_at).count()
        : app.session_duration_seconds();
    if (seconds < settings.minSessionSeconds) {
        qDebug() << "[CSAT] skip: session" << seconds << "s < min" << settings.minSessionSeconds << "s";
        return;
    }
    qDebug() << "[CSAT] scheduling for" << name << "| delay_ms=" << settings.delayMs << "| session_s=" << seconds;
    const int appId = static_cast<int>(app.m_id);
    QTimer::singleShot(
        settings.delayMs, this, [uuid = connection->uuid, name, appId, defer = settings.deferWhenBackgrounded] {
            ErrorInterface::instance()->displayCsat(
                uuid, name, QStringLiteral("image://appicon/%1").arg(appId), appId, defer);
        });
}
