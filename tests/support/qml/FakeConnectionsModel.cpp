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
    removeRows(0, rowCount());
    if (!wasEmpty)
        Q_EMIT connectionsModelEmptyChanged();
}

void FakeConnectionsModel::fakeAddConnection(const QVariantMap& connection)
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
        item->setData(0, Connections);
        item->setData(false, UsesMultiInternet);
        item->setData(1, NetworkInterfaces);
        row.append(item);
    }
    for (int r = 0; r < rowCount(); ++r) {
        QStandardItem* app = item(r, 0);
        if (app->data(AppId).toInt() != appId)
            continue;
        app->appendRow(row);
        for (int column = 0; column < columnCount(); ++column)
            item(r, column)->setData(app->rowCount(), Connections);
        return;
    }
    const bool wasEmpty = connectionsModelEmpty();
    appendRow(row);
    if (wasEmpty)
        Q_EMIT connectionsModelEmptyChanged();
}

} // namespace qmlfakes
