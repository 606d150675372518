#include "service/AccountEndpoints.h"
#include "service/WebServiceApi.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void installPublicIpApi(Router& router, WebServiceApi& webService)
{
    router.set("GET", "/public_ip", [&webService](const HttpRequestIn& request) {
        QJsonObject answer;
        for (const auto& account : webService.worldPlayed().accounts())
            if (!account.location.isEmpty()) {
                answer = account.location;
                break;
            }
        // Where the request came from is this machine's public address as far as the service sees.
        if (!request.remoteAddress.empty())
            answer["ip"] = QString::fromStdString(request.remoteAddress);
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
    });
}

} // namespace service
