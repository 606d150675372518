#pragma once

#include "analytics/SimpleWsClient.h"
#include "app/services/RemoteBanners.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class Account;
class DiskStorage;

// The home page's banners for the interface language, fetched from the web service and resolved
// into the form the carousel reads (every locale's texts, the default entry and the converted
// button action). The last good set is kept in the setting "remote_banners", so that a failed
// fetch and a restart still show it; a reply of the wrong shape never replaces it. May refetch,
// which a language change does. GUI thread.
class RemoteBanners : public SimpleWsClient<services::RemoteBanners> {
    Q_OBJECT
public:
    // What the banners need of the application, each optional: the current account (its token
    // authorises the fetch) and the settings store (the stored copy and the interface language).
    struct Hooks {
        std::function<std::shared_ptr<const Account>()> account;
        std::function<DiskStorage*()> storage;
    };

    // Clears a stored copy that is empty or not of the resolved form; does not load it.
    explicit RemoteBanners(QObject* parent, Hooks hooks = {});

    QString bannersJson() const override { return resolved; }

    // Whether stored banners (UTF-8 JSON) have the resolved form.
    static bool isValidBannerConfig(const std::string& text);
    static bool validateStoredBanners(const QString& text);
    // Whether a reply body has the service's banner list shape; one bad banner fails it all.
    static bool validateBannersReply(const QByteArray& body);
    // The resolved banners of a checked reply body for the language, in reply order, without
    // those that have no usable entry for it.
    static QJsonDocument parseBannersReply(const QByteArray& body, const QString& language);
    // One banner in the resolved form; an empty object when it is to be left out.
    static QJsonObject resolveBanner(const QJsonValue& banner, const QString& language);

    // The path is the pattern with its two pieces, followed by the language code.
    static constexpr const char* pathPattern = "/v1/%1/%2/";
    static constexpr const char* firstPathValue = "content";
    static constexpr const char* secondPathValue = "home-banners";
    static QString pathFor(const QString& language);

protected:
    bool handleReply(QNetworkReply* reply) override;
    WsRequest buildRequest() override;
    std::string name() const override { return "RemoteBanners"; }
    bool canRefetch() const override { return true; }

private:
    QString language() const;
    QString storedCopy() const;

    Hooks hooks;
    QString resolved;
};
