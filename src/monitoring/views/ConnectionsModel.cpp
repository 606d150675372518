/*
 * Turns the application's live connections into a two-level Qt item tree: apps on top and, under
 * an app with several connections, a row for each. addConnection and removeConnection change the
 * groups and announce the rows to the views. A repeating timer, alive only while there are rows,
 * runs refresh, which copies the connections' counters into their Items, picks each app's main
 * connection again and, while a client runs, hands new round-trip samples to the app's session
 * statistics. data() answers mostly from those copies, so views see the figures of the last
 * refresh. Locations arrive later through onGeolocation and are matched to rows by key.
 */
#include "monitoring/views/ConnectionsModel.h"

#include "app/log/Log.h"
#include "app/services/NetworkInterfacesModel.h"
#include "catalogue/App.h"
#include "monitoring/Socket.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/GeolocationCache.h"
#include "routes/network/BridgeServer.h"
#include "routes/network/NetworkMap.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Returns a reference to the one registered pointer, so the constructor and destructor assign
// through the same call that current() reads from.
ConnectionsModel*& currentConnectionsModel()
{
    static ConnectionsModel* model = nullptr;
    return model;
}

} // namespace

ConnectionsModel::ConnectionsModel(QObject* parent)
    : QAbstractItemModel(parent)
    , roles {
        { Qt::DisplayRole, "display" },
        { Id, "id" },
        { GameName, "gameName" },
        { AppId, "appId" },
        { AppIcon, "appIcon" },
        { CountryCode, "countryCode" },
        { Connections, "connections" },
        { UsesMultiInternet, "usesMultiInternet" },
        { NetworkInterfaces, "networkInterfaces" },
    }
{
    auto& context = ConnectionViewsContext::current();
    // The model is subscribed before the connections that are already open are added by the loop
    // below, which goes through the same addConnection as later events.
    context.connectConnectionsModel(*this);
    if (auto* geolocation = context.geolocation())
        connect(geolocation, &GeolocationCache::resolved, this, &ConnectionsModel::onGeolocation);
    for (const auto& connection : context.connections())
        addConnection(connection);
    // Registered last, so current() gives out this model only once its initial rows are in place.
    currentConnectionsModel() = this;
}

ConnectionsModel::~ConnectionsModel()
{
    // Only the registered model clears the pointer: an older model destroyed after a newer one was
    // made leaves the newer one registered.
    if (currentConnectionsModel() == this)
        currentConnectionsModel() = nullptr;
}

ConnectionsModel* ConnectionsModel::current()
{
    return currentConnectionsModel();
}

// --- Tree -------------------------------------------------------------------------------------

ConnectionsModel::AppGroup* ConnectionsModel::groupOf(int appId) const
{
    for (const auto& group : groups)
        if (group->appId == appId)
            return group.get();
    return nullptr;
}

// A linear search by address, since a group's row shifts when an app above it is removed and is
// therefore not stored in the group. Gives -1 for a group that is no longer in the tree.
int ConnectionsModel::groupRow(const AppGroup* group) const
{
    for (std::size_t row = 0; row < groups.size(); ++row)
        if (groups[row].get() == group)
            return static_cast<int>(row);
    return -1;
}

ConnectionsModel::AppGroup* ConnectionsModel::groupAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // An internal pointer can be an AppGroup or an Item and carries no type. Comparing it with the
    // live groups tells which, without dereferencing it.
    for (const auto& group : groups)
        if (group.get() == index.internalPointer())
            return group.get();
    return nullptr;
}

// Whatever index of this model is not a group's is taken to be an Item's, so the cast depends on
// groupIndex and childIndex being the only places that create indexes.
ConnectionsModel::Item* ConnectionsModel::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || groupAt(index))
        return nullptr;
    return static_cast<Item*>(index.internalPointer());
}

// The row must exist; there is no bounds check here. The index carries the group's heap address,
// which stays the same when the vector of unique_ptr grows or shifts, so Item::group also remains
// valid until the group itself is erased.
QModelIndex ConnectionsModel::groupIndex(int row, int column) const
{
    return createIndex(row, column, groups[static_cast<std::size_t>(row)].get());
}

QModelIndex ConnectionsModel::childIndex(const AppGroup& group, int itemIndex, int column) const
{
    return createIndex(itemIndex, column, group.items[static_cast<std::size_t>(itemIndex)].get());
}

// A single connection is shown by the app row itself, so the count goes 0, 0, 2, 3 for 0, 1, 2 and
// 3 items and is never 1. appendItem and takeItem announce their rows to match this jump.
int ConnectionsModel::childRows(const AppGroup& group)
{
    const int count = static_cast<int>(group.items.size());
    return count > 1 ? count : 0;
}

QModelIndex ConnectionsModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks against rowCount and columnCount, so negative or too large positions, and
    // children asked of a child row, end here.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return groupIndex(row, column);
    const AppGroup* group = groupAt(parent);
    if (!group || row >= childRows(*group))
        return {};
    return childIndex(*group, row, column);
}

// An app row, or an invalid index, has no Item and so gets the invalid root index. A child's
// parent is given in column 0, the column under which rowCount reports children.
QModelIndex ConnectionsModel::parent(const QModelIndex& child) const
{
    const Item* item = itemAt(child);
    if (!item)
        return {};
    const int row = groupRow(item->group);
    if (row < 0) {
        LOG(error, makeFormat("[ConnectionsModel] Invalid group: %1%") % static_cast<const void*>(item->group));
        return {};
    }
    return groupIndex(row, 0);
}

int ConnectionsModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, the usual Qt convention for trees; without this the same rows
    // would appear again below each of the other columns.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return static_cast<int>(groups.size());
    if (const AppGroup* group = groupAt(parent))
        return childRows(*group);
    return 0;
}

int ConnectionsModel::columnCount(const QModelIndex&) const
{
    return columns;
}

Qt::ItemFlags ConnectionsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? QAbstractItemModel::flags(index) : Qt::NoItemFlags;
}

QHash<int, QByteArray> ConnectionsModel::roleNames() const
{
    return roles;
}

QVariant ConnectionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Item* item = nullptr;
    if (const AppGroup* group = groupAt(index)) {
        // A group can be in the tree without items for a moment: addConnection announces a new
        // app's row before it stores the first item, and takeItem can empty a group before
        // removeConnection erases it. A view asking in between gets an empty value.
        if (group->mainIndex < 0 || group->mainIndex >= static_cast<int>(group->items.size()))
            return {};
        // With several connections groupData answers first. An invalid answer means that the value
        // is not a summary, and the main connection's is used below, as for the destination and
        // the ping.
        if (group->items.size() > 1)
            if (auto summary = groupData(*group, index.column(), role); summary.isValid())
                return summary;
        item = group->items[static_cast<std::size_t>(group->mainIndex)].get();
    } else {
        item = itemAt(index);
    }
    if (!item)
        return {};
    // The connection is not null: addConnection, which makes the Items, turns null away. Its app
    // may be null, and the name is then empty.
    const Connection& connection = *item->connection;
    const QString appName = connection.app ? connection.app->m_name : QString();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return appName;
        case 1: return item->brevanoServer;
        case 2: return item->serverText;
        case 3: return protocolName(connection);
        // Total and rate travel together as a two-element list, the same shape that groupData
        // returns for its sums, so a delegate reads both kinds of row alike.
        case 4: return QVariantList { qulonglong(item->bytesSent), qlonglong(item->sentRate) };
        case 5: return QVariantList { qulonglong(item->bytesReceived), qlonglong(item->receivedRate) };
        case 6: {
            // Read from the connection at the time of the call, not from the Item's copy; "?"
            // stands for no round trip known yet.
            const auto rtt = connection.last_rtt();
            return rtt ? QString::number(*rtt) : QStringLiteral("?");
        }
        case 7:
        case 8: return QString();
        default: return {};
        }
    case Id: return connection.id;
    case GameName: return appName;
    case AppId: return item->group->appId;
    case AppIcon: return QStringLiteral("image://appicon/%1").arg(item->group->appId);
    case CountryCode: return item->fsCountryCode;
    // 0 for an app with one connection and for a child row, otherwise the number of connections;
    // rowCount also makes it 0 outside column 0.
    case Connections: return rowCount(index);
    case UsesMultiInternet: return connection.uses_multi_internet;
    case NetworkInterfaces: return item->activeInterfaces;
    default: return {};
    }
}

// Protocol 2 reads as TCP and every other value as UDP.
QString ConnectionsModel::protocolName(const Connection& connection)
{
    return connection.protocol == 2 ? QStringLiteral("TCP") : QStringLiteral("UDP");
}

QString ConnectionsModel::protocolsText(const std::vector<std::shared_ptr<Connection>>& connections)
{
    QStringList protocols;
    for (const auto& connection : connections)
        if (const QString name = protocolName(*connection); !protocols.contains(name))
            protocols.append(name);
    protocols.sort();
    return protocols.join(QLatin1Char('/'));
}

QVariant ConnectionsModel::groupData(const AppGroup& group, int column, int role) const
{
    if (role == Qt::DisplayRole) {
        switch (column) {
        case 1: {
            QStringList bridges;
            // An item's text may already hold several names joined by ", ", so it is split before
            // duplicates are dropped: "A, B" and "B, C" give "A, B, C", in order of first
            // appearance.
            for (const auto& item : group.items)
                for (const auto& name : item->brevanoServer.split(QStringLiteral(", "), Qt::SkipEmptyParts))
                    if (!bridges.contains(name))
                        bridges.append(name);
            return bridges.join(QStringLiteral(", "));
        }
        case 3: {
            std::vector<std::shared_ptr<Connection>> connections;
            for (const auto& item : group.items)
                connections.push_back(item->connection);
            return protocolsText(connections);
        }
        case 4:
        case 5: {
            std::uint64_t bytes = 0;
            std::int64_t rate = 0;
            for (const auto& item : group.items) {
                // Column 4 sums what was sent and column 5 what was received: items with 1000 and
                // 500 bytes at rates 20 and 5 give the list 1500, 25.
                bytes += column == 4 ? item->bytesSent : item->bytesReceived;
                rate += column == 4 ? item->sentRate : item->receivedRate;
            }
            return QVariantList { qulonglong(bytes), qlonglong(rate) };
        }
        default: return {};
        }
    }
    if (role == UsesMultiInternet)
        return std::any_of(group.items.begin(), group.items.end(),
            [](const auto& item) { return item->connection->uses_multi_internet; });
    return {};
}

// --- Rows -------------------------------------------------------------------------------------

void ConnectionsModel::addConnection(std::shared_ptr<Connection> connection)
{
    if (!connection)
        return;
    // Connections without an app share the group with id 0. removeConnection derives the id the
    // same way, and the two must agree for a row to be found again.
    const int appId = connection->app ? static_cast<int>(connection->app->m_id) : 0;
    AppGroup* group = groupOf(appId);
    const bool newGroup = !group;
    if (!group) {
        const int row = static_cast<int>(groups.size());
        beginInsertRows({}, row, row);
        auto added = std::make_unique<AppGroup>();
        added->appId = appId;
        group = added.get();
        groups.push_back(std::move(added));
        endInsertRows();
    }
    const int row = groupRow(group);

    auto item = std::make_unique<Item>();
    item->group = group;
    item->connection = connection;
    // serverText reads the item's connection and may set its geolocationKey, so the connection is
    // assigned first.
    item->serverText = serverText(*item);
    item->brevanoServer = bridgeNames(connection->id);
    // The country code is looked up once, here; without a network map, or with a server the map
    // does not know, it stays empty.
    if (const auto map = ConnectionViewsContext::current().networkMap())
        if (const auto server = map->finalServer(static_cast<libbrevano::FinalServerID>(connection->fs_id)))
            item->fsCountryCode = QString::fromStdString(server->country_code);
    // The first connection adds no child row, because the app row stands for it, so nothing is
    // inserted below. It becomes the main one, matching mainIndex 0.
    if (group->items.empty()) {
        connection->is_top = true;
        group->items.push_back(std::move(item));
    } else {
        appendItem(row, std::move(item));
    }
    // The model has just gone from empty to having one app, which is when the property
    // connectionsModelEmpty changes.
    if (newGroup && groups.size() == 1)
        Q_EMIT connectionsModelEmptyChanged();
    // Column 0 is announced here because appendItem covers only columns 1 and up. Its Connections
    // value goes from 0 to 2 with the second connection.
    const QModelIndex appRow = groupIndex(row, 0);
    Q_EMIT dataChanged(appRow, appRow);
    updateRefreshTimer();
}

void ConnectionsModel::appendItem(int groupRowIndex, std::unique_ptr<Item> item)
{
    AppGroup& group = *groups[static_cast<std::size_t>(groupRowIndex)];
    item->group = &group;
    // A second connection makes the app row the two's, with a row for each below it.
    const int first = group.items.size() == 1 ? 0 : static_cast<int>(group.items.size());
    // The second connection announces rows 0 to 1, as the first one gets a row of its own only
    // now; the third announces row 2 alone.
    const int last = static_cast<int>(group.items.size());
    // Called before push_back, since childRows follows the size of items and views must still see
    // the old count at this point.
    beginInsertRows(groupIndex(groupRowIndex, 0), first, last);
    group.items.push_back(std::move(item));
    endInsertRows();
    Q_EMIT dataChanged(groupIndex(groupRowIndex, 1), groupIndex(groupRowIndex, columns - 1));
}

std::unique_ptr<ConnectionsModel::Item> ConnectionsModel::takeItem(int groupRowIndex, int itemIndex)
{
    AppGroup& group = *groups[static_cast<std::size_t>(groupRowIndex)];
    const auto position = group.items.begin() + itemIndex;
    const QModelIndex appRow = groupIndex(groupRowIndex, 0);
    // Worked out before the erase, after which the same index would mean another item.
    const bool wasMain = itemIndex == group.mainIndex;
    if (wasMain)
        group.items[static_cast<std::size_t>(itemIndex)]->connection->is_top = false;
    // The last but one going leaves the app row to the one left, without rows below it.
    const int rows = childRows(group);
    if (rows > 0) {
        // With two child rows both go, 0 to 1, because a single connection has none; with three or
        // more only the item's own row goes.
        const int first = rows == 2 ? 0 : itemIndex;
        const int last = rows == 2 ? 1 : itemIndex;
        beginRemoveRows(appRow, first, last);
    }
    auto taken = std::move(*position);
    group.items.erase(position);
    // Items after the erased one move up by one, and the main index follows: with main 2, removing
    // item 0 makes it 1, still the same connection.
    if (itemIndex < group.mainIndex)
        --group.mainIndex;
    if (rows > 0)
        endRemoveRows();
    if (group.items.empty()) {
        group.mainIndex = 0;
        return taken;
    }
    if (wasMain) {
        // The old main index no longer means anything here, so nothing is skipped. If all that are
        // left are idle, the first of them becomes the main one.
        group.mainIndex = pickMainCandidate(group, false, false).first;
        group.items[static_cast<std::size_t>(group.mainIndex)]->connection->is_top = true;
    }
    Q_EMIT dataChanged(groupIndex(groupRowIndex, 1), groupIndex(groupRowIndex, columns - 1));
    return taken;
}

void ConnectionsModel::removeConnection(std::shared_ptr<Connection> connection)
{
    if (!connection)
        return;
    AppGroup* group = groupOf(connection->app ? static_cast<int>(connection->app->m_id) : 0);
    if (!group)
        return;
    // Matched by id, not by pointer.
    const auto found = std::find_if(group->items.begin(), group->items.end(),
        [&](const auto& item) { return item->connection->id == connection->id; });
    if (found == group->items.end())
        return;
    const int row = groupRow(group);
    // The returned Item is dropped and destroyed here; the connection lives on at least through
    // the parameter. The group stays in the vector even when emptied, so the pointer to it is
    // still good for the check below.
    takeItem(row, static_cast<int>(found - group->items.begin()));
    if (group->items.empty()) {
        beginRemoveRows({}, row, row);
        // Destroys the group, so neither the group pointer nor indexes made from it may be used
        // after this.
        groups.erase(groups.begin() + row);
        endRemoveRows();
        if (groups.empty())
            Q_EMIT connectionsModelEmptyChanged();
    } else {
        // Only a row that still exists: the row the app had may hold another app now, or none.
        const QModelIndex appRow = groupIndex(row, 0);
        Q_EMIT dataChanged(appRow, appRow);
    }
    updateRefreshTimer();
}

void ConnectionsModel::clear()
{
    // A reset tells views to drop all their indexes at once, so no row removals are announced one
    // by one.
    beginResetModel();
    groups.clear();
    endResetModel();
    Q_EMIT connectionsModelEmptyChanged();
    updateRefreshTimer();
}

// --- Main connection and refresh ------------------------------------------------------------------

std::pair<int, std::int64_t> ConnectionsModel::pickMainCandidate(
    const AppGroup& group, bool skipMain, bool skipLauncher) const
{
    // -1 as the index means that every item was skipped or there are none; callers check for it
    // where that can happen.
    int best = -1;
    std::int64_t bestScore = 0;
    for (int i = 0; i < static_cast<int>(group.items.size()); ++i) {
        const Item& item = *group.items[static_cast<std::size_t>(i)];
        if ((skipMain && i == group.mainIndex) || (skipLauncher && item.connection->launcher))
            continue;
        const std::int64_t score = item.receivedRate + item.sentRate;
        // The first candidate is taken even at score 0, and later ones must be strictly busier, so
        // the earliest wins a tie: scores 0, 300, 300 give index 1.
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return { best, bestScore };
}

bool ConnectionsModel::updateMainConnection(int groupRowIndex)
{
    AppGroup& group = *groups[static_cast<std::size_t>(groupRowIndex)];
    const auto [best, score] = pickMainCandidate(group, false, false);
    const bool mainValid = group.mainIndex >= 0 && group.mainIndex < static_cast<int>(group.items.size());
    // Items always have a valid main index. Only a strictly busier item moves it: an earlier item
    // with the main one's score is picked first, and equal scores never swap.
    if (best < 0 || !mainValid || best == group.mainIndex || score <= 0)
        return false;
    const Item& main = *group.items[static_cast<std::size_t>(group.mainIndex)];
    // With the main connection at index 1 and rates of 500 for both items, index 0 is picked as
    // best, but 500 is not more than 500 and the main one stays. Without this the app row's ping
    // and destination could flip between equals.
    if (score <= main.receivedRate + main.sentRate)
        return false;
    // The rows stay where they are: the app row's ping and destination become the busiest one's.
    group.items[static_cast<std::size_t>(group.mainIndex)]->connection->is_top = false;
    group.mainIndex = best;
    group.items[static_cast<std::size_t>(best)]->connection->is_top = true;
    Q_EMIT dataChanged(groupIndex(groupRowIndex, 1), groupIndex(groupRowIndex, columns - 1));
    return true;
}

int ConnectionsModel::activeInterfaceCount(const Connection& connection)
{
    const auto* interfaces = ConnectionViewsContext::current().networkInterfaces();
    if (!interfaces)
        return 0;
    int count = 0;
    // An index that the list does not know, or an interface without an online address, is not
    // counted.
    for (const auto index : connection.interface_indices)
        if (const auto found = interfaces->interfaceByIndex(index); found && found->hasOnlineAddress())
            ++count;
    return count;
}

QString ConnectionsModel::bridgeNames(int connectionId)
{
    const auto& context = ConnectionViewsContext::current();
    const auto map = context.networkMap();
    if (!map)
        return {};
    QStringList open;
    QStringList all;
    for (const auto& socket : context.socketsOfConnection(connectionId)) {
        if (!socket)
            continue;
        // The socket's own bridge is preferred; its bridgeId is looked up in the map only when it
        // has none. Sockets for which neither gives a named bridge are left out.
        const auto bridge = socket->bridgeServer ? socket->bridgeServer : map->bridgeServer(socket->bridgeId);
        if (!bridge || bridge->name.isEmpty())
            continue;
        if (!all.contains(bridge->name))
            all.append(bridge->name);
        if (!socket->closed && !open.contains(bridge->name))
            open.append(bridge->name);
    }
    // With open routes through A and B and a closed one through C the text is "A, B"; once all
    // three are closed it is "A, B, C", so the row keeps its servers until it goes.
    return (open.isEmpty() ? all : open).join(QStringLiteral(", "));
}

bool ConnectionsModel::refreshItem(Item& item)
{
    const Connection& connection = *item.connection;
    const QString brevanoServer = bridgeNames(connection.id);
    const std::uint64_t sent = connection.bytes_sent.load();
    const std::uint64_t received = connection.bytes_received.load();
    const std::int64_t sentRate = connection.sent_meter.rate();
    const std::int64_t receivedRate = connection.received_meter.rate();
    const std::int32_t interfaces = activeInterfaceCount(connection);
    // Compared before the copies below are overwritten. The result decides whether refresh
    // announces the row.
    const bool changed = sent != item.bytesSent || received != item.bytesReceived || sentRate != item.sentRate
        || receivedRate != item.receivedRate || interfaces != item.activeInterfaces
        || brevanoServer != item.brevanoServer;
    item.brevanoServer = brevanoServer;
    item.bytesSent = sent;
    item.bytesReceived = received;
    item.sentRate = sentRate;
    item.receivedRate = receivedRate;
    item.activeInterfaces = interfaces;
    return changed;
}

void ConnectionsModel::feedSession(const AppGroup& group) const
{
    if (group.mainIndex < 0 || group.mainIndex >= static_cast<int>(group.items.size()))
        return;
    // The session's average is the mean of the main connection's round trips, each counted once:
    // a mean of the running averages of every refresh weighed the first samples (a slow first
    // round trip, a frozen client) over and over. The other connections' samples are marked as
    // seen, so one that becomes the main connection brings only what it measured from then on.
    Item& mainItem = *group.items[static_cast<std::size_t>(group.mainIndex)];
    RttSinceLastFeed fresh;
    for (const auto& item : group.items) {
        // Called for every item, not just the main one, because the call itself moves the item's
        // marks forward.
        const auto since = takeFreshRtt(*item);
        if (item.get() == &mainItem)
            fresh = since;
    }
    const Connection& main = *mainItem.connection;
    // Checked after the loop, so the marks move on even for connections without an app, which have
    // no session to feed.
    if (!main.app)
        return;
    std::shared_ptr<const CommunityServer> communityServer;
    // The community server is passed on only if the app's currently chosen one is the one this
    // connection was made with; after another choice the statistics get none.
    if (main.community_server_id != 0)
        if (auto chosen = main.app->community_server();
            chosen && static_cast<std::int64_t>(chosen->id) == main.community_server_id)
            communityServer = std::move(chosen);
    main.app->accumulate_session_stats(
        fresh.min, fresh.average, fresh.max, fresh.jitter, communityServer, main.uuid, fresh.samples, fresh.periods);
}

ConnectionsModel::RttSinceLastFeed ConnectionsModel::takeFreshRtt(Item& item)
{
    const auto snapshot = item.connection->rtt_snapshot();
    RttSinceLastFeed fresh;
    fresh.min = snapshot.min;
    fresh.max = snapshot.max;
    fresh.jitter = snapshot.jitter;
    // A count of 12 with 10 already fed gives 2 fresh samples. Should the count be lower than what
    // was fed, the minimum makes the result 0 instead of a huge unsigned number.
    fresh.samples = snapshot.count - std::min(item.fedRttCount, snapshot.count);
    // Unsigned subtraction gives the right difference even when the running sum has wrapped: from
    // -16 to 16 it is 32, and with 2 fresh samples the average is 16. Signed subtraction could
    // overflow.
    const auto sum = static_cast<std::uint32_t>(snapshot.sum) - static_cast<std::uint32_t>(item.fedRttSum);
    if (fresh.samples > 0)
        fresh.average
            = static_cast<std::int32_t>(std::llround(static_cast<double>(sum) / static_cast<double>(fresh.samples)));
    item.fedRttCount = snapshot.count;
    item.fedRttSum = snapshot.sum;
    // Read after the samples: a period is counted before its ping is reported, so no sample comes
    // without its period.
    const auto& pool = item.connection->bridge_pool;
    // Without a pool the count is 0, which also sets the mark back to 0, so a pool that appears
    // later has its periods counted from its start.
    const std::uint64_t periods = pool ? pool->ping_periods() : 0;
    fresh.periods = periods - std::min(item.fedPingPeriods, periods);
    item.fedPingPeriods = periods;
    return fresh;
}

void ConnectionsModel::refresh()
{
    // Without a client runtime nothing is fed and the marks stay put, so samples taken meanwhile
    // are included in the next feed.
    const bool feedSessions = ConnectionViewsContext::current().clientBase() != nullptr;
    for (int row = 0; row < static_cast<int>(groups.size()); ++row) {
        AppGroup& group = *groups[static_cast<std::size_t>(row)];
        // The app row sums its connections' figures: any change is its change too.
        bool appRowChanged = false;
        for (int i = 0; i < static_cast<int>(group.items.size()); ++i) {
            if (!refreshItem(*group.items[static_cast<std::size_t>(i)]))
                continue;
            appRowChanged = true;
            if (childRows(group) > 0)
                Q_EMIT dataChanged(childIndex(group, i, 1), childIndex(group, i, 6));
        }
        // updateMainConnection comes first because it announces the app row itself when the main
        // connection changes; a second signal is sent only if it did not. The session feed after
        // it then uses the new main connection.
        if (!updateMainConnection(row) && appRowChanged)
            Q_EMIT dataChanged(groupIndex(row, 1), groupIndex(row, columns - 1));
        // One statistics sample per app and refresh, from the connection the app row shows.
        if (feedSessions)
            feedSession(group);
    }
}

void ConnectionsModel::updateRefreshTimer()
{
    // Safe to call after any change of rows: it acts only when having rows and having a timer
    // disagree. The interval is read when a timer is made, so a changed refreshIntervalMs applies
    // from the next one.
    if (!groups.empty() && !refreshTimer) {
        refreshTimer = new QTimer(this);
        connect(refreshTimer, &QTimer::timeout, this, &ConnectionsModel::refresh);
        refreshTimer->start(refreshIntervalMs);
    } else if (groups.empty() && refreshTimer) {
        refreshTimer->stop();
        // Deletion is left to the event loop, and the pointer is cleared at once so that the next
        // connection makes a new timer.
        refreshTimer->deleteLater();
        refreshTimer = nullptr;
    }
}

// --- Destination text -------------------------------------------------------------------------

QString ConnectionsModel::destinationText(const Connection& connection, const QString& location)
{
    // Whole: a view cuts it at its column's edge and shows it whole on hover (the middle cut
    // "fd00:19...:77::17" lost the part of the address a user compares).
    const auto address = connection.game_server_address();
    QString text = QString::fromStdString(address.to_string());
    if (address.is_v6())
        text = QLatin1Char('[') + text + QLatin1Char(']');
    return QStringLiteral("%1\n%2:%3").arg(location, text).arg(connection.remote_port);
}

QString ConnectionsModel::serverText(Item& item)
{
    const auto& context = ConnectionViewsContext::current();
    const auto client = context.clientBase();
    if (!client) {
        LOG(error, "[Connections] Client base not defined");
        return {};
    }
    // While the location is looked up the first line stays empty; the row is redrawn when it comes.
    QString location;
    // The key marks the item as waiting for a location. It stays set while the cache has no
    // answer, so onGeolocation can find the item, and is cleared below once there is one.
    item.geolocationKey = GeolocationCache::keyOf(item.connection->remote_address);
    if (auto* geolocation = context.geolocation()) {
        if (const auto known = geolocation->text(item.connection->remote_address, client)) {
            // An empty answer means the lookup is over without a place and reads "Unknown"; no
            // answer at all leaves the line empty for now.
            location = known->isEmpty() ? tr("Unknown") : *known;
            item.geolocationKey.clear();
        }
    }
    return destinationText(*item.connection, location);
}

void ConnectionsModel::onGeolocation(const QString& key, const QString&)
{
    for (int row = 0; row < static_cast<int>(groups.size()); ++row) {
        AppGroup& group = *groups[static_cast<std::size_t>(row)];
        for (int i = 0; i < static_cast<int>(group.items.size()); ++i) {
            Item& item = *group.items[static_cast<std::size_t>(i)];
            // An item without a key is not waiting. The loop goes on after a match, as several
            // connections may share one address.
            if (item.geolocationKey.isEmpty() || item.geolocationKey != key)
                continue;
            // The text is built again from the cache, which also clears the key, so a later signal
            // with the same key leaves this item alone.
            item.serverText = serverText(item);
            if (childRows(group) > 0) {
                const QModelIndex cell = childIndex(group, i, 2);
                Q_EMIT dataChanged(cell, cell);
            }
            // The app row shows the main connection's destination, so its cell changes too; with a
            // single connection it is the only cell there is.
            if (i == group.mainIndex) {
                const QModelIndex cell = groupIndex(row, 2);
                Q_EMIT dataChanged(cell, cell);
            }
        }
    }
}

std::shared_ptr<Connection> ConnectionsModel::connectionForApp(int appId) const
{
    const AppGroup* group = groupOf(appId);
    if (!group)
        return nullptr;
    std::shared_ptr<Connection> main;
    if (group->mainIndex >= 0 && group->mainIndex < static_cast<int>(group->items.size()))
        main = group->items[static_cast<std::size_t>(group->mainIndex)]->connection;
    if (main && !main->launcher)
        return main;
    // Reached when the main connection is a launcher's. If a launcher at 900 is the main one
    // beside games at 40 and 70, the one at 70 is returned; if only launchers are left the index
    // is -1 and the main one is returned after all.
    const int other = pickMainCandidate(*group, true, true).first;
    if (other >= 0)
        return group->items[static_cast<std::size_t>(other)]->connection;
    return main;
}
