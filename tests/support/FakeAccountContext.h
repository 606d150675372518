#pragma once

#include "account/AccountContext.h"

#include <memory>
#include <utility>
#include <vector>

class QNetworkInformation;

namespace testsupport {

// An application for the account area's QML controllers: a settings store, an account and a
// network-information object the test sets, and the analytics events they send.
class FakeAccountContext : public AccountContext {
public:
    DiskStorage* storage() const override { return store; }
    std::shared_ptr<Account> account() const override { return current; }
    QNetworkInformation* networkInformation() const override { return network; }
    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override
    {
        events.emplace_back(event, properties);
    }

    DiskStorage* store = nullptr;
    std::shared_ptr<Account> current;
    QNetworkInformation* network = nullptr;
    std::vector<std::pair<services::TrackEvent, QVariantMap>> events;
};

} // namespace testsupport
