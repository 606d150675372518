#pragma once

#include "analytics/SimpleWsClient.h"
#include "app/services/RemoteConfig.h"

#include <libbrevano/types.h>

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct UdpBridgeReuseRule {
    int appId = 0;
    std::vector<std::int32_t> remotePorts; // each 1..65535
    int timeoutSeconds = 10;
};

// The switches of one remote-configuration reply. Built once on the GUI thread and then only read,
// from any thread: readers hold it by shared pointer, so a packet-filter thread that still reads it
// after the logout released the fetcher reads valid data. Countries compare as exact texts.
struct RemoteConfigValues {
    QString defaultMethod;
    QString homepageNewsblog;
    QString recaptchaSiteKey;
    bool portalApiViaWsCdn = true;
    QHash<QString, std::vector<int>> redirectLoginApps;
    std::vector<int> overlayApps; // in arrival order, duplicates kept
    std::unordered_map<int, UdpBridgeReuseRule> udpBridgeReuse;
    std::map<QString, QString> dnsOverrides; // country -> IPv4 address
    bool received = false;

    bool isOverlayApp(libbrevano::AppID app) const;
    bool isRedirectLoginApp(const QString& country, libbrevano::AppID app) const;
    // True, with the rule's timeout in `timeoutSeconds`, when the app's bridge may be reused for
    // that remote port; false leaves `timeoutSeconds` alone.
    bool udpBridgeReuseTimeout(libbrevano::AppID app, int remotePort, int& timeoutSeconds) const;
    std::optional<QString> dnsOverrideForCountry(const QString& country) const;

    // The values of a reply body, and the report of every key received (the news shown as "...").
    // A body that is not the expected JSON gives no entries; a malformed entry contributes nothing.
    static RemoteConfigValues fromReply(const QByteArray& body, QJsonObject& report);
};

// The service's remote configuration for one sign-in: fetched once (never refetched) from the web
// service, then offered through the accessors. GUI thread; values() from any thread.
class RemoteConfig : public SimpleWsClient<services::RemoteConfig> {
    Q_OBJECT
public:
    // What the configuration needs of the application, each optional: the signed-in user's
    // country (empty while signed out) and the analytics event of a failed fetch.
    struct Hooks {
        std::function<std::optional<QString>()> userCountry;
        std::function<void()> fetchFailed;
    };

    explicit RemoteConfig(QObject* parent, Hooks hooks = {});

    bool hasValidAnswer() const override { return values()->received; }
    bool isReceived() const { return values()->received; }
    bool portalApiRequestsViaWsCdn() const override { return values()->portalApiViaWsCdn; }
    QString recaptchaSiteKey() const override { return values()->recaptchaSiteKey; }
    QString defaultMethod() const override { return values()->defaultMethod; }
    QString homepageNewsblog() const override { return values()->homepageNewsblog; }
    QJsonObject diagnosticsReport() const override { return report; }

    bool isOverlayApp(libbrevano::AppID app) const override { return values()->isOverlayApp(app); }
    std::vector<std::int32_t> redirectLoginApps() const override;
    bool udpBridgeReuseTimeout(libbrevano::AppID app, int remotePort, int& timeoutSeconds) const
    {
        return values()->udpBridgeReuseTimeout(app, remotePort, timeoutSeconds);
    }
    std::optional<QString> dnsOverrideForCountry() const override;

    // The current values, for a reader that may outlive the fetcher. Any thread.
    std::shared_ptr<const RemoteConfigValues> values() const { return current.load(); }

    // The request: its path and its two headers (the client's name and system).
    static constexpr const char* path = "/v1/remote_config";
    static constexpr const char* clientHeader = "X-Client-Name";
    static constexpr const char* clientHeaderValue = "brevano-desktop";
    static constexpr const char* systemHeader = "X-Os";
    static constexpr const char* systemHeaderValue = "linux";

protected:
    bool handleReply(QNetworkReply* reply) override;
    WsRequest buildRequest() override;
    std::string name() const override { return "RemoteConfig"; }

private:
    Hooks hooks;
    QJsonObject report;
    std::atomic<std::shared_ptr<const RemoteConfigValues>> current { std::make_shared<const RemoteConfigValues>() };
};
