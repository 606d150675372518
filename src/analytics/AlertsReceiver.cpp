#include "analytics/AlertsReceiver.h"

#include "app/PostToMainThread.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QString>

AlertsReceiver::AlertsReceiver(std::shared_ptr<libbrevano::API> api, QObject* parent)
    : QObject(parent)
    , api(std::move(api))
{
}

void AlertsReceiver::on_alert_received(std::int64_t alertId, const char* json, std::size_t length)
{
    const QString alert = json ? QString::fromUtf8(json, static_cast<qsizetype>(length)) : QString();
    postToMainThread(QCoreApplication::instance(), [alertId, alert] {
        LOG(info, makeFormat("[AlertsReceiver] Alert #%1% received (%2% characters)") % alertId % alert.size());
    });
}
