#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace services {

// The service's remote configuration. At most one exists; made once web-service endpoints are
// known, a child of the application object, deleted later by the logout. GUI thread.
class RemoteConfig : public SimpleWsClientBase {
    Q_OBJECT
public:
    using SimpleWsClientBase::SimpleWsClientBase;

    // A valid answer has been received.
    virtual bool hasValidAnswer() const = 0;
    // "win_portal_api_requests_via_wscdn" of the last answer.
    virtual bool portalApiRequestsViaWsCdn() const = 0;
    // "win_recaptcha_site_key" of the last answer; empty when absent.
    virtual QString recaptchaSiteKey() const = 0;
    // "win_default_method"; empty until an answer carrying it was processed.
    virtual QString defaultMethod() const = 0;
    // "win_homepage_newsblog" of the last answer; empty when absent.
    virtual QString homepageNewsblog() const { return {}; }
    // Every key of the last answer with its value (the news shown as "..."), for the diagnostics
    // collector; empty before an answer.
    virtual QJsonObject diagnosticsReport() const { return {}; }
    // The DNS server "win_dns_override" names for the user's country; none when it names none.
    virtual std::optional<QString> dnsOverrideForCountry() const { return std::nullopt; }
    // Whether "win_overlay_apps" of the last answer lists the app; none before an answer.
    virtual bool isOverlayApp(std::int32_t app) const { return false; }
    // The apps "win_redirect_login" of the last answer lists for the user's country; none before
    // an answer or without a signed-in user.
    virtual std::vector<std::int32_t> redirectLoginApps() const { return {}; }
};

} // namespace services
