#pragma once

// The QML singleton `MultiInternetController`: several interfaces at once, and the interface
// lists of the screens.
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/NetworkInterfacesModel.h"
#include "support/qml/FakeAsyncController.h"

#include <QJsonArray>
#include <QStringList>

namespace qmlfakes {

// The route diagram's interface choices as the real list gives them: one role, `connectionName`
// (the first user role), "All" first and then the names a test sets.
class FakeInterfaceNamesModel : public services::GamePageNetworkInterfacesModel {
    Q_OBJECT
public:
    using services::GamePageNetworkInterfacesModel::GamePageNetworkInterfacesModel;

    // "All" first; the named rows stand for no interface of this machine.
    std::optional<Entry> entryAt(int row) const override
    {
        if (row < 0 || row >= names.size())
            return std::nullopt;
        return row == 0 ? Entry(AllInterfaces {}) : Entry(std::weak_ptr<services::NetworkInterface>());
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(names.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= names.size() || role != Qt::UserRole + 1)
            return {};
        return names.at(index.row());
    }
    QHash<int, QByteArray> roleNames() const override { return { { Qt::UserRole + 1, "connectionName" } }; }

    // A model reset onto these rows.
    void reset(const QStringList& rows)
    {
        beginResetModel();
        names = rows;
        endResetModel();
    }

private:
    QStringList names { QStringLiteral("All") };
};

class FakeMultiInternetController : public FakeAsyncController {
    Q_OBJECT
public:
    enum PriorityOutcome { PriorityRefused = 0, PrioritySet = 1, PrioritySetUntilRestart = 2 };
    Q_ENUM(PriorityOutcome)

private:
    Q_PROPERTY(bool enableMultiInternet READ enableMultiInternet WRITE setEnableMultiInternet RESET
            resetEnableMultiInternet NOTIFY enableMultiInternetChanged)
    Q_PROPERTY(int numEnabledInterfaces READ numEnabledInterfaces NOTIFY numEnabledInterfacesChanged)
    Q_PROPERTY(int numActiveInterfaces READ numActiveInterfaces NOTIFY numActiveInterfacesChanged)
    Q_PROPERTY(QJsonArray networkInterfacesModel READ networkInterfacesModel NOTIFY networkInterfacesModelChanged)
    Q_PROPERTY(bool interfacesDiscoveryRunning READ interfacesDiscoveryRunning NOTIFY interfacesDiscoveryRunningChanged)
    Q_PROPERTY(services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel READ
            gamePageNetworkInterfacesModel CONSTANT)
    Q_PROPERTY(bool ipAddressRenewNeeded READ ipAddressRenewNeeded WRITE setIpAddressRenewNeeded NOTIFY
            ipAddressRenewNeededChanged)
public:
    using FakeAsyncController::FakeAsyncController;

    bool enableMultiInternet() const { return value<bool>("enableMultiInternet"); }
    int numEnabledInterfaces() const { return value<int>("numEnabledInterfaces"); }
    int numActiveInterfaces() const { return value<int>("numActiveInterfaces"); }
    // The answer set for it; none by default.
    Q_INVOKABLE QStringList getEnabledInterfaces() const
    {
        return const_cast<FakeMultiInternetController*>(this)->answer<QStringList>(
            QStringLiteral("getEnabledInterfaces"), {}, QStringList());
    }
    QJsonArray networkInterfacesModel() const { return value<QJsonArray>("networkInterfacesModel"); }
    bool interfacesDiscoveryRunning() const { return value<bool>("interfacesDiscoveryRunning"); }
    Q_INVOKABLE void enableNetworkInterface(int ifindex, bool enable)
    {
        record(QStringLiteral("enableNetworkInterface"), { ifindex, enable });
    }
    Q_INVOKABLE void restartInterfacesDiscovery() { record(QStringLiteral("restartInterfacesDiscovery")); }
    bool ipAddressRenewNeeded() const { return value<bool>("ipAddressRenewNeeded"); }
    // The answer set for it, a PriorityOutcome (true: PrioritySet; refused by default); a
    // priority set raises `ipAddressRenewNeeded` during the call, as the real controller does once
    // it has applied the ranks.
    Q_INVOKABLE int setNetworkInterfacesPriorities(const QVariantMap& priorities)
    {
        const int outcome = answer<int>(QStringLiteral("setNetworkInterfacesPriorities"), { priorities }, 0);
        if (outcome != 0)
            store("ipAddressRenewNeeded", QVariant::fromValue(true), true);
        return outcome;
    }
    Q_INVOKABLE void renewIpAddresses() { record(QStringLiteral("renewIpAddresses")); }
    services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel() const { return &interfaceNames; }
    // The default interface list becomes "All" followed by these names (a model reset).
    Q_INVOKABLE void fakeSetInterfaceNames(const QStringList& names)
    {
        interfaceNames.reset(QStringList { QStringLiteral("All") } + names);
    }

    void setIpAddressRenewNeeded(bool value) { store("ipAddressRenewNeeded", QVariant::fromValue(value)); }

public Q_SLOTS:
    void setEnableMultiInternet(bool value) { store("enableMultiInternet", QVariant::fromValue(value)); }
    void resetEnableMultiInternet()
    {
        record(QStringLiteral("resetEnableMultiInternet"));
        forget("enableMultiInternet");
    }

Q_SIGNALS:
    void enableMultiInternetChanged(bool value);
    void offForThisRunOnly();
    void numEnabledInterfacesChanged(int value);
    void numActiveInterfacesChanged(int value);
    void networkInterfacesModelChanged(QJsonArray value);
    void interfacesDiscoveryRunningChanged(bool value);
    void finished();
    void interfaceDisconnected(QString name);
    void ipAddressRenewNeededChanged(bool value);

private:
    mutable FakeInterfaceNamesModel interfaceNames;
};

} // namespace qmlfakes
