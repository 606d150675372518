#pragma once

#include "app/services/AppsModel.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeAppsModel : public services::AppsModel, public JournalEntry {
public:
    FakeAppsModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadApps(AppsRegistry*) override { ++loads; }
    void updateAppEnabled(App*) override { ++updates; }
    void updateInstalled() override { ++installedUpdates; }
    bool hasEnabledApps() const override { return enabledApps; }
    int rowCount(const QModelIndex& = {}) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    // Sets the flag and tells it, as the model does when an app is enabled or disabled.
    void setHasEnabledApps(bool value);
    int loads = 0;
    int updates = 0;
    int installedUpdates = 0;
    bool enabledApps = false;
};

inline FakeAppsModel::FakeAppsModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::AppsModel(parent)
    , JournalEntry(std::move(j), "AppsModel")
{
}

inline void FakeAppsModel::setHasEnabledApps(bool value)
{
    enabledApps = value;
    Q_EMIT hasEnabledAppsChanged(value);
}

} // namespace testsupport
