/*
 * Takes batches of analytics events over POST, answers each event with a fresh id or an empty
 * text, and keeps the raw body together with those ids. A bad event does not fail its batch; only
 * a missing session or a wrong outer shape does. The handler appends under the mutex and received
 * copies the list under the same one, so a caller can look while requests arrive.
 */
#include "service/AnalyticsApi.h"

#include "service/Http.h"
#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace service {
namespace {

bool isAnalyticsEvent(const QJsonValue& value)
{
    // toObject gives an empty object for a value of another type, so the lookups below need no
    // guard of their own.
    const QJsonObject event = value.toObject();
    return value.isObject() && event.value("group_name").isString() && event.value("name").isString()
        && event.value("timestamp").isDouble() && event.value("props").isObject();
}

} // namespace

AnalyticsApi::AnalyticsApi(const WebServiceApi& sessions, std::function<void(const std::string&)> log)
    : sessions(sessions)
    , log(std::move(log))
{
}

void AnalyticsApi::install(Router& router)
{
    router.set("POST", path, [this](const HttpRequestIn& request) {
        const std::string header = request.header("authorization");
        const std::string prefix = "Bearer ";
        // rfind from position 0 matches only at the very start, so "Bearer abc" gives the token
        // "abc" and "bearer abc" is refused. substr is reached only once the prefix matched.
        if (header.rfind(prefix, 0) != 0 || !sessions.hasSession(header.substr(prefix.size())))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
        if (!document.isObject() || !document.object().value("events").isArray())
            return jsonError(400, "bad_request", "Expected {\"events\": [...]}");
        Batch batch { request.body, {} };
        QJsonArray uuids;
        for (const QJsonValue& event : document.object().value("events").toArray()) {
            // A refused event still gets its place, so the id at index i belongs to the event at
            // index i in both the answer and the kept batch.
            const QString id = isAnalyticsEvent(event) ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
            uuids.append(id);
            batch.uuids.push_back(id.toStdString());
        }
        if (log)
            log("analytics batch of " + std::to_string(uuids.size()) + " events");
        {
            std::lock_guard lock(mutex);
            batches.push_back(std::move(batch));
        }
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(QJsonObject { { "uuids", uuids } }).toJson(QJsonDocument::Compact).toStdString() };
    });
}

std::vector<AnalyticsApi::Batch> AnalyticsApi::received() const
{
    std::lock_guard lock(mutex);
    return batches;
}

} // namespace service
