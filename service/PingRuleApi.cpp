#include "service/AccountEndpoints.h"
#include "service/WebServiceApi.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void installPingRuleApi(Router& router, WebServiceApi& webService)
{
    router.set("POST", pingrule::path, [&webService](const HttpRequestIn& request) {
        const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
        const QJsonObject body = document.object();
        if (!document.isObject() || !body.value("authentication_token").isString() || !body.value("os").isDouble()
            || !body.value("is_mobile_isp").isBool())
            return jsonError(400, "bad_request", "Expected authentication_token, os and is_mobile_isp");
        // The token travels in the body; the sessions are looked up by bearer token.
        HttpRequestIn asSession = request;
        asSession.headers["authorization"] = "Bearer " + body.value("authentication_token").toString().toStdString();
        const Account* account = webService.signedInAccount(asSession);
        if (!account)
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        QJsonObject answer;
        if (account->pingRule)
            answer["pingRule"] = *account->pingRule;
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
    });
}

} // namespace service
