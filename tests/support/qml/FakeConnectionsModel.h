#pragma once

// The context property "connectionsModel": the live connections as a two-level tree, one row per
// app (its busiest connection) with its other connections below, nine columns, the roles of the
// real model. A test adds connections with `fakeAddConnection`; `clear` empties it.
#include <QStandardItemModel>
#include <QVariantMap>

namespace qmlfakes {

class FakeConnectionsModel : public QStandardItemModel {
    Q_OBJECT
    Q_PROPERTY(bool connectionsModelEmpty READ connectionsModelEmpty NOTIFY connectionsModelEmptyChanged)
public:
    enum ModelRoles {
        Id = Qt::UserRole,
        GameName,
        AppId,
        AppIcon,
        CountryCode,
        Connections,
        UsesMultiInternet,
        NetworkInterfaces,
    };
    Q_ENUM(ModelRoles)

    explicit FakeConnectionsModel(QObject* parent = nullptr);

    bool connectionsModelEmpty() const { return rowCount() == 0; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void loadMockedData() { }
    // One connection: "id", "appId", "gameName", "fsName", "countryCode", "server", "protocol"
    // ("TCP" or "UDP"), "rtt" (text). The first of an app becomes its row; later ones its children.
    Q_INVOKABLE void fakeAddConnection(const QVariantMap& connection);

Q_SIGNALS:
    void connectionsModelEmptyChanged();
};

} // namespace qmlfakes
