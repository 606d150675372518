#include "service/RemoteConfigApi.h"

#include "service/Http.h"
#include "service/World.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void installRemoteConfigApi(Router& router, const World& world)
{
    router.set("GET", "/v1/remote_config", [&world](const HttpRequestIn& request) {
        if (request.header("x-client-name").empty())
            return jsonError(400, "bad_request", "the client is not named");
        const QJsonObject answer { { "data", world.remoteConfig() } };
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
    });
}

} // namespace service
