#include "service/AccountEndpoints.h"
#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <map>
#include <memory>
#include <mutex>

namespace service {

namespace {

struct OAuthGrant {
    std::string provider;
    std::string accessToken;
    QString redirectUri;
    QString clientId;
};

struct OAuthGrants {
    std::mutex mutex;
    std::map<QString, OAuthGrant> byCode;
};

// Only a redirect to this machine: the grant's code must not travel anywhere else.
bool isLoopbackRedirect(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host == QLatin1String("localhost") || host == QLatin1String("::1"))
        return true;
    // 127.0.0.0/8 written as four numbers, not a name that merely begins with "127.".
    const auto parts = host.split(QLatin1Char('.'));
    bool numeric = parts.size() == 4;
    for (const auto& part : parts) {
        bool ok = false;
        numeric = numeric && part.toUInt(&ok) <= 255 && ok;
    }
    return numeric && parts.first() == QLatin1String("127");
}

QString escapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

HttpResponseOut oauthError(const char* error, const std::string& message)
{
    return jsonError(400, error, message);
}

const std::string& tokenOf(const Account& account, const std::string& provider)
{
    return provider == "google" ? account.googleToken : account.discordToken;
}

} // namespace

void installOAuthTestApi(Router& router, WebServiceApi& webService)
{
    auto grants = std::make_shared<OAuthGrants>();
    for (const std::string provider : { "google", "discord" }) {
        const std::string base = "/oauth2/" + provider;
        router.set("GET", base + "/authorize", [&webService, grants, provider](const HttpRequestIn& request) {
            const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query(QUrl::FullyEncoded));
            const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
            if (query.queryItemValue("response_type") != QLatin1String("code"))
                return oauthError("unsupported_response_type", "Only the authorization-code grant is offered");
            if (query.queryItemValue("client_id").isEmpty())
                return oauthError("invalid_client", "No client_id");
            if (!isLoopbackRedirect(redirect))
                return oauthError("invalid_request", "The redirect must go to this machine over http");
            // The account: the hint's, else the first that has a token of this provider.
            const std::string hint = query.queryItemValue("login_hint", QUrl::FullyDecoded).toStdString();
            const Account* account = nullptr;
            for (const auto& a : webService.worldPlayed().accounts())
                if (!account && !tokenOf(a, provider).empty() && (hint.empty() || a.email == hint))
                    account = &a;
            if (!account)
                return oauthError("access_denied", "No account of this provider");
            const QString code = QString::number(QRandomGenerator::system()->generate64(), 16);
            {
                std::lock_guard lock(grants->mutex);
                grants->byCode[code] = OAuthGrant { provider, tokenOf(*account, provider),
                    redirect.toString(QUrl::FullyEncoded), query.queryItemValue("client_id", QUrl::FullyDecoded) };
            }
            QUrl target = redirect;
            QUrlQuery back;
            back.addQueryItem("code", code);
            if (query.hasQueryItem("state"))
                back.addQueryItem("state", query.queryItemValue("state", QUrl::FullyEncoded));
            target.setQuery(back);
            // A browser follows the refresh; a test reads the link.
            const QString link = escapeHtml(target.toString(QUrl::FullyEncoded));
            const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                "<meta http-equiv=\"refresh\" content=\"0;url=%1\"></head>"
                                                "<body><a id=\"continue\" href=\"%1\">Continue as %2</a></body></html>")
                                     .arg(link, escapeHtml(QString::fromStdString(account->email)));
            return HttpResponseOut { 200, "text/html; charset=utf-8", page.toStdString() };
        });
        router.set("POST", base + "/token", [grants, provider](const HttpRequestIn& request) {
            const QUrlQuery form(QString::fromStdString(request.body));
            if (form.queryItemValue("grant_type") != QLatin1String("authorization_code"))
                return oauthError("unsupported_grant_type", "Only authorization_code");
            OAuthGrant grant;
            {
                std::lock_guard lock(grants->mutex);
                auto it = grants->byCode.find(form.queryItemValue("code", QUrl::FullyDecoded));
                if (it == grants->byCode.end())
                    return oauthError("invalid_grant", "Unknown or used code");
                grant = it->second;
                grants->byCode.erase(it); // a code is good for one exchange
            }
            const QUrl redirect(form.queryItemValue("redirect_uri", QUrl::FullyDecoded));
            if (grant.provider != provider || redirect.toString(QUrl::FullyEncoded) != grant.redirectUri
                || form.queryItemValue("client_id", QUrl::FullyDecoded) != grant.clientId)
                return oauthError("invalid_grant", "The code was issued for another client or redirect");
            const QJsonObject answer { { "access_token", QString::fromStdString(grant.accessToken) },
                { "token_type", "Bearer" }, { "expires_in", 3600 } };
            return HttpResponseOut { 200, "application/json",
                QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
        });
    }
}

} // namespace service
