#include "service/PortalApi.h"

#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace service {
namespace {

std::string portalTicket()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex().toStdString();
}

HttpResponseOut portalLink(const HttpRequestIn& request, const WebServiceApi& sessions)
{
    const std::string header = request.header("authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) != 0 || !sessions.hasSession(header.substr(prefix.size())))
        return jsonError(401, "authentication_expired", "Unknown or missing session token");
    const QUrl target(QString::fromStdString(request.target));
    const QString page = QUrlQuery(target.query()).queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
    if (!page.startsWith(QLatin1Char('/')) || page.startsWith(QLatin1String("//")))
        return jsonError(400, "bad_request", "The page must be an absolute path");
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setAuthority(QString::fromStdString(request.header("host")));
    link.setPath(QStringLiteral("/portal") + page);
    link.setQuery(QStringLiteral("ticket=") + QString::fromStdString(portalTicket()));
    const QJsonObject answer { { "url", link.toString() } };
    return HttpResponseOut { 200, "application/json",
        QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
}

} // namespace

namespace portal {

void install(Router& router, WebServiceApi& webService)
{
    router.set("POST", linkPath, [&webService](const HttpRequestIn& r) { return portalLink(r, webService); });
    router.set("POST", changePasswordPath, [&webService](const HttpRequestIn& request) {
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

} // namespace portal
} // namespace service
