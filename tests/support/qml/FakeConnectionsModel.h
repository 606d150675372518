#pragma once

// The singleton ConnectionsModel: the live connections as a two-level tree, one row per
// app (its one connection, or a row that stands for its several with one row each below it),
// nine columns, the roles of the real model. A test adds connections with `fakeAddConnection`;
// `clear` empties it.
#include <QHash>
#include <QList>
#include <QStandardItemModel>
#include <QVariantMap>

#include <memory>

class Connection;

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
    // ("TCP" or "UDP"), "rtt" (text). The first of an app becomes its row; with the second the
    // app's row stands for them all and each has its row below it.
    Q_INVOKABLE void fakeAddConnection(const QVariantMap& connection);

public Q_SLOTS:
    // The application's connection events; the screens' tests give rows through the above.
    void addConnection(std::shared_ptr<Connection>) { }
    void removeConnection(std::shared_ptr<Connection>) { }
    void scheduleCsat(std::shared_ptr<Connection>) { }
    void refresh() { }

Q_SIGNALS:
    void connectionsModelEmptyChanged();

private:
    QList<QStandardItem*> rowOf(const QVariantMap& connection, int connections) const;
    // The connections added, by app.
    QHash<int, QList<QVariantMap>> added;
};

} // namespace qmlfakes
