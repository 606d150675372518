#include "account/SsoFlow.h"

#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>

namespace {

// The token request trusts what the client's web service requests trust (the explicit
// certificate setting of a local service), and nothing more.
class ServiceTrustingAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        return QNetworkAccessManager::createRequest(operation, WebServiceContext::withServiceTrust(request), data);
    }
};

} // namespace

SsoFlow::SsoFlow(std::function<ProviderSettings(Provider)> settings, QObject* parent)
    : QObject(parent)
    , openBrowser([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , settings(std::move(settings))
{
    qRegisterMetaType<SsoFlow::Provider>();
    // Before anyone else's connection: an error closes the listener before it is reported on.
    connect(this, &SsoFlow::errorOccurred, this, &SsoFlow::stop, Qt::DirectConnection);
}

bool SsoFlow::start(Provider which)
{
    if (flow)
        stop();
    provider = which;
    const ProviderSettings chosen = settings ? settings(which) : ProviderSettings {};
    const char* name = which == Google ? "Google" : "Discord";
    if (chosen.clientIdentifier.isEmpty() || !chosen.authorizationUrl.isValid() || !chosen.accessTokenUrl.isValid()) {
        LOG(error, makeFormat("[OAuth2] No client registration for %1%") % name);
        Q_EMIT errorOccurred(tr("Sign-in with %1 is not available").arg(QLatin1String(name)));
        return false;
    }
    createFlow();
    if (!replyHandler->isListening()) {
        LOG(error, makeFormat("[OAuth2] Cannot listen on port %1%") % listenPort);
        Q_EMIT errorOccurred(tr("Unable to start local server"));
        return false;
    }
    flow->setAuthorizationUrl(chosen.authorizationUrl);
    flow->setAccessTokenUrl(chosen.accessTokenUrl);
    flow->setClientIdentifier(chosen.clientIdentifier);
    if (!chosen.clientSharedKey.isEmpty())
        flow->setClientIdentifierSharedKey(chosen.clientSharedKey);
    flow->setScope(chosen.scope);
    LOG(debug, "[OAuth2] Start authentication flow");
    flow->grant();
    return true;
}

bool SsoFlow::createFlow()
{
    // Loopback only: the code in the redirect must not be offered to the network.
    replyHandler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, listenPort, this);
    replyHandler->setCallbackPath(QStringLiteral("/callback"));
    replyHandler->setCallbackText(
        tr("Authentication successful. You may close this page and go back to the Brevano app"));
    flow = new QOAuth2AuthorizationCodeFlow(this);
    flow->setNetworkAccessManager(new ServiceTrustingAccessManager(flow));
    flow->setReplyHandler(replyHandler);
    connect(flow, &QOAuth2AuthorizationCodeFlow::authorizeWithBrowser, this, [this](const QUrl& url) {
        if (openBrowser)
            openBrowser(url);
    });
    connect(flow, &QOAuth2AuthorizationCodeFlow::granted, this, [this] {
        const QString token = flow ? flow->token() : QString();
        stop();
        Q_EMIT finished(provider, token);
    });
    connect(flow, &QOAuth2AuthorizationCodeFlow::error, this,
        [this](const QString& error, const QString& description, const QUrl& uri) {
            LOG(error,
                makeFormat("[OAuth2] Error: %1% - %2% - %3%") % error.toStdString() % description.toStdString()
                    % uri.toString().toStdString());
            Q_EMIT errorOccurred(error);
            Q_EMIT finished(provider, QString());
        });
    return true;
}

void SsoFlow::stop()
{
    if (!flow)
        return;
    LOG(debug, "[OAuth2] Stop flow");
    if (replyHandler) {
        replyHandler->close();
        replyHandler->deleteLater();
        replyHandler = nullptr;
    }
    flow->deleteLater();
    flow = nullptr;
}

QString SsoFlow::redirectUri() const
{
    return replyHandler && replyHandler->isListening() ? replyHandler->callback() : QString();
}
