#include "service/SurveysApi.h"

#include "service/Http.h"
#include "service/WebServiceApi.h"
#include "service/World.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void installSurveysApi(Router& router, const WebServiceApi& sessions, const World& world)
{
    router.set("GET", "/v1/surveys/desktop", [&sessions, &world](const HttpRequestIn& request) {
        if (!sessions.hasSession(request.header("authorization")))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        const QJsonObject data {
            { "results", world.surveys() },
            { "page", 1 },
            { "page_size", 20 },
            { "row_count", world.surveys().size() },
        };
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact).toStdString() };
    });
}

} // namespace service
