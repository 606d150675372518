#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

// Signs in with a Discord or Google account: an OAuth2 authorization-code flow in the user's
// browser, whose redirect a listener on 127.0.0.1 (port 17860, path "/callback") receives; the
// code is exchanged for an access token, which `finished` hands over. GUI thread only.
class SsoFlow : public QObject {
    Q_OBJECT
public:
    enum Provider { Discord = 0, Google = 1 };

    // What a provider needs at each start; a deployment supplies it (the sign-in settings).
    struct ProviderSettings {
        QUrl authorizationUrl;
        QUrl accessTokenUrl;
        QString clientIdentifier;
        QString clientSharedKey; // empty: none is sent
        QString scope;
    };

    explicit SsoFlow(std::function<ProviderSettings(Provider)> settings, QObject* parent = nullptr);

    // The redirect listener's port; 0 lets the system choose (tests run side by side).
    quint16 listenPort = 17860;
    // Opens the provider's page; the default browser unless replaced.
    std::function<void(const QUrl&)> openBrowser;

    // Starts a flow, stopping a running one first; true once the browser step was asked for.
    // False, with errorOccurred, when the provider has no client registration or the listener
    // cannot listen.
    bool start(Provider provider);
    // Ends the running flow without a signal.
    void stop();
    bool isRunning() const { return flow != nullptr; }
    Provider lastProvider() const { return provider; }
    // The redirect address of the running flow; empty when idle.
    QString redirectUri() const;

Q_SIGNALS:
    void finished(SsoFlow::Provider provider, QString auth_token);
    void errorOccurred(QString error);

private:
    bool createFlow();

    std::function<ProviderSettings(Provider)> settings;
    QOAuth2AuthorizationCodeFlow* flow = nullptr;
    QOAuthHttpServerReplyHandler* replyHandler = nullptr;
    Provider provider = Discord;
};
