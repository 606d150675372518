#pragma once

#include "app/services/RemoteConfig.h"
#include "support/services/FakeFetcher.h"

namespace testsupport {

class FakeRemoteConfig : public FakeFetcher<services::RemoteConfig> {
public:
    FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j);
    bool hasValidAnswer() const override { return valid; }
    bool portalApiRequestsViaWsCdn() const override { return viaWsCdn; }
    QString recaptchaSiteKey() const override { return siteKey; }
    QString defaultMethod() const override { return method; }
    bool viaWsCdn = true;
    QString siteKey;
    QString method;
};

inline FakeRemoteConfig::FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteConfig")
{
}

} // namespace testsupport
