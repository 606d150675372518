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

void install(Router& router, const WebServiceApi& sessions)
{
    router.set("POST", linkPath, [&sessions](const HttpRequestIn& r) { return portalLink(r, sessions); });
}

} // namespace portal
} // namespace service
