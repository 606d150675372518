#include "service/AlertsApi.h"

#include "service/Http.h"
#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <utility>

namespace service {

AlertsApi::AlertsApi(const WebServiceApi& webService, std::function<void(const std::string&)> log)
    : webService(webService)
    , log(std::move(log))
{
}

void AlertsApi::push(std::int64_t time, std::string script)
{
    {
        std::lock_guard lock(mutex);
        alerts.push_back({ time, std::move(script) });
    }
    if (log)
        log("alert pushed for time " + std::to_string(time));
}

std::vector<AlertsApi::ReadMark> AlertsApi::readMarks() const
{
    std::lock_guard lock(mutex);
    return marks;
}

void AlertsApi::install(Router& router)
{
    router.set("GET", alertsPath, [this](const HttpRequestIn& request) {
        if (!webService.signedInAccount(request))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        QJsonArray list;
        {
            std::lock_guard lock(mutex);
            for (const auto& alert : alerts)
                list.append(QJsonObject {
                    { "time", static_cast<qint64>(alert.time) },
                    { "script", QString::fromStdString(alert.script) },
                });
        }
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString() };
    });
    router.set("POST", readPath, [this](const HttpRequestIn& request) {
        const Account* account = webService.signedInAccount(request);
        if (!account)
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        const QJsonValue time = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value("time");
        if (!time.isDouble())
            return jsonError(400, "bad_request", "Expected {\"time\": <seconds>}");
        {
            std::lock_guard lock(mutex);
            marks.push_back({ account->email, time.toInteger() });
        }
        if (log)
            log("alerts read up to " + std::to_string(time.toInteger()));
        return HttpResponseOut { 200, "application/json", "{}" };
    });
}

} // namespace service
