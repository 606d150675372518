#pragma once

// The QML singleton `MultiInternetController`: several interfaces at once, and the interface
// lists of the screens.
#include "support/qml/FakeAsyncController.h"

#include <QAbstractItemModel>
#include <QJsonArray>

namespace qmlfakes {

class FakeMultiInternetController : public FakeAsyncController {
    Q_OBJECT
    Q_PROPERTY(bool enableMultiInternet READ enableMultiInternet WRITE setEnableMultiInternet NOTIFY
            enableMultiInternetChanged)
    Q_PROPERTY(int numActiveInterfaces READ numActiveInterfaces NOTIFY numActiveInterfacesChanged)
    Q_PROPERTY(QJsonArray networkInterfacesModel READ networkInterfacesModel NOTIFY networkInterfacesModelChanged)
    Q_PROPERTY(QAbstractItemModel* gamePageNetworkInterfacesModel READ gamePageNetworkInterfacesModel CONSTANT)
public:
    using FakeAsyncController::FakeAsyncController;

    bool enableMultiInternet() const { return value<bool>("enableMultiInternet"); }
    int numActiveInterfaces() const { return value<int>("numActiveInterfaces"); }
    QJsonArray networkInterfacesModel() const { return value<QJsonArray>("networkInterfacesModel"); }
    QAbstractItemModel* gamePageNetworkInterfacesModel() const
    {
        return value<QAbstractItemModel*>("gamePageNetworkInterfacesModel");
    }

public Q_SLOTS:
    void setEnableMultiInternet(bool value) { store("enableMultiInternet", QVariant::fromValue(value)); }

Q_SIGNALS:
    void enableMultiInternetChanged(bool value);
    void numActiveInterfacesChanged(int value);
    void networkInterfacesModelChanged();
    void interfaceDisconnected(QString name);
};

} // namespace qmlfakes
