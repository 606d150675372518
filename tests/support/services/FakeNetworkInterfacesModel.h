#pragma once

#include "app/services/NetworkInterfacesModel.h"
#include "support/services/ServiceJournal.h"

#include <QJsonArray>

namespace testsupport {

class FakeNetworkInterfacesModel : public services::NetworkInterfacesModel, public JournalEntry {
public:
    FakeNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void startMonitoring() override { monitoring = true; }
    void stopMonitoring() override { monitoring = false; }
    void refresh() override { ++refreshes; }
    bool interfacesApplied() const override { return applied; }
    void setRoutePingAllowed(bool allowed) override { routePingAllowed = allowed; }
    bool hasInternetConnection() const override { return internet; }
    bool ipv4Online() const override { return ipv4; }
    bool ipv6Online() const override { return ipv6; }
    QJsonArray activeInterfaces() const override { return active; }
    // An interface change was applied.
    void apply();
    bool internet = true;
    bool ipv4 = true;
    bool ipv6 = true;
    QJsonArray active;
    bool applied = false;
    bool monitoring = false;
    bool routePingAllowed = true;
    int refreshes = 0;
};

inline FakeNetworkInterfacesModel::FakeNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::NetworkInterfacesModel(parent)
    , JournalEntry(std::move(j), "NetworkInterfacesModel")
{
}

inline void FakeNetworkInterfacesModel::apply()
{
    applied = true;
    Q_EMIT miInterfacesApplied();
}

} // namespace testsupport
