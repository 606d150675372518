#pragma once

#include "app/services/RemoteConfig.h"
#include "support/services/FakeFetcher.h"

#include <algorithm>
#include <vector>

namespace testsupport {

class FakeRemoteConfig : public FakeFetcher<services::RemoteConfig> {
public:
    FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j);
    bool hasValidAnswer() const override { return valid; }
    bool portalApiRequestsViaWsCdn() const override { return viaWsCdn; }
    QString recaptchaSiteKey() const override { return siteKey; }
    QString defaultMethod() const override { return method; }
    bool isOverlayApp(std::int32_t app) const override
    {
        return std::find(overlayApps.begin(), overlayApps.end(), app) != overlayApps.end();
    }
    std::vector<std::int32_t> redirectLoginApps() const override { return redirectLogin; }
    std::vector<std::int32_t> overlayApps;
    std::vector<std::int32_t> redirectLogin;
    bool viaWsCdn = true;
    QString siteKey;
    QString method;
};

inline FakeRemoteConfig::FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteConfig")
{
}

} // namespace testsupport
