#include "support/qml/FakeConnectionsModel.h"

namespace qmlfakes {

FakeConnectionsModel::FakeConnectionsModel(QObject* parent)
    : QStandardItemModel(0, 9, parent)
{
    setItemRoleNames({
        { Qt::DisplayRole, "display" },
        { Id, "id" },
        { GameName, "gameName" },
        { AppId, "appId" },
        { AppIcon, "appIcon" },
        { CountryCode, "countryCode" },
        { Connections, "connections" },
        { UsesMultiInternet, "usesMultiInternet" },
        { NetworkInterfaces, "networkInterfaces" },
    });
}

void FakeConnectionsModel::clear()
{
    const bool wasEmpty = connectionsModelEmpty();
    added.clear();
    removeRows(0, rowCount());
    if (!wasEmpty)
        Q_EMIT connectionsModelEmptyChanged();
}

QList<QStandardItem*> FakeConnectionsModel::rowOf(const QVariantMap& connection, int connections) const
{
    const int appId = connection.value(QStringLiteral("appId")).toInt();
    const QString game = connection.value(QStringLiteral("gameName")).toString();
    QList<QStandardItem*> row;
    const QVariant texts[] = { game, connection.value(QStringLiteral("fsName")),
        connection.value(QStringLiteral("server")), connection.value(QStringLiteral("protocol")), QVariantList { 0, 0 },
        QVariantList { 0, 0 }, connection.value(QStringLiteral("rtt"), QStringLiteral("?")), QString(), QString() };
    for (const QVariant& text : texts) {
        auto* item = new QStandardItem;
        item->setData(text, Qt::DisplayRole);
        item->setData(connection.value(QStringLiteral("id")), Id);
        item->setData(game, GameName);
        item->setData(appId, AppId);
        item->setData(QStringLiteral("image://appicon/%1").arg(appId), AppIcon);
        item->setData(connection.value(QStringLiteral("countryCode")), CountryCode);
        item->setData(connections, Connections);
        item->setData(false, UsesMultiInternet);
        item->setData(1, NetworkInterfaces);
        row.append(item);
    }
    return row;
}

void FakeConnectionsModel::fakeAddConnection(const QVariantMap& connection)
{
    const int appId = connection.value(QStringLiteral("appId")).toInt();
    auto& ofApp = added[appId];
    ofApp.append(connection);
    // As the model: one connection is its app's row; several make a row that stands for them all
    // (their protocols, the first one's other values) with one row each below it.
    QVariantMap shown = ofApp.first();
    if (ofApp.size() > 1) {
        QStringList protocols;
        QStringList servers;
        for (const QVariantMap& each : std::as_const(ofApp)) {
            if (const QString protocol = each.value(QStringLiteral("protocol")).toString();
                !protocols.contains(protocol))
                protocols.append(protocol);
            if (const QString server = each.value(QStringLiteral("fsName")).toString(); !servers.contains(server))
                servers.append(server);
        }
        protocols.sort();
        shown.insert(QStringLiteral("protocol"), protocols.join(QLatin1Char('/')));
        shown.insert(QStringLiteral("fsName"), servers.join(QStringLiteral(", ")));
    }
    const int connections = ofApp.size() > 1 ? int(ofApp.size()) : 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, 0)->data(AppId).toInt() != appId)
            continue;
        const QList<QStandardItem*> row = rowOf(shown, connections);
        for (int column = 0; column < columnCount(); ++column)
            item(r, column)->setData(row[column]->data(Qt::DisplayRole), Qt::DisplayRole);
        for (int column = 0; column < columnCount(); ++column)
            item(r, column)->setData(connections, Connections);
        qDeleteAll(row);
        QStandardItem* app = item(r, 0);
        if (ofApp.size() == 2)
            app->appendRow(rowOf(ofApp.first(), 0));
        app->appendRow(rowOf(connection, 0));
        return;
    }
    const bool wasEmpty = connectionsModelEmpty();
    appendRow(rowOf(connection, 0));
    if (wasEmpty)
        Q_EMIT connectionsModelEmptyChanged();
}

} // namespace qmlfakes
