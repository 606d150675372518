#include "service/AccountEndpoints.h"
#include "service/WebServiceApi.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void installPortalApi(Router& router, WebServiceApi& webService)
{
    router.set("POST", portal::changePasswordPath, [&webService](const HttpRequestIn& request) {
        const Account* account = webService.signedInAccount(request);
        if (!account)
            return jsonError(401, "unauthorized", "Unknown or missing session token");
        const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
        const auto body = document.object();
        if (!document.isObject() || !body.value("oldPassword").isString() || !body.value("newPassword").isString())
            return jsonError(400, "bad_request", "Expected oldPassword and newPassword");
        const auto newPassword = body.value("newPassword").toString().toStdString();
        if (body.value("oldPassword").toString().toStdString() != webService.passwordOf(*account))
            return jsonError(403, "wrong_password", "The old password is wrong");
        if (newPassword.size() < 8)
            return jsonError(422, "weak_password", "The new password needs at least 8 characters");
        webService.accounts().setPassword(account->email, newPassword);
        return HttpResponseOut { 201, "application/json", "{\"changed\":true}" };
    });
}

} // namespace service
