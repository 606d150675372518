/*
 * Turns the last stored ping result, a JSON object, into the grouped rows of a results table. The
 * sorting and filter setters just store their value; rebuildDisplayData then reads the source,
 * filters servers by city, groups them by continent, sorts both levels and hands the groups to the
 * list model. A changed rule or filter therefore needs a rebuild, but no new ping.
 */
#include "diagnostics/gamesping/PingForGamesModel.h"

#include "diagnostics/gamesping/GamesPingController.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <map>

namespace pingforgames {

// Returns early for an equal list, order included. The best ping is worked out before the signal,
// so a slot finds both in step. Zeros are skipped: pings 0, 40 and 25 give 25, all zeros leave
// INT_MAX.
void GroupedServersData::setServers(const QList<ServerData>& list)
{
    if (list == serverList)
        return;
    best = INT_MAX;
    for (const auto& server : list)
        if (server.minPing > 0)
            best = std::min(best, server.minPing);
    serverList = list;
    Q_EMIT serversChanged();
}

void GroupedServersData::setRegion(const QString& value)
{
    if (value == regionCode)
        return;
    regionCode = value;
    Q_EMIT regionChanged();
}

void GroupedServersData::setUnresponsive(bool value)
{
    if (value == isUnresponsive)
        return;
    isUnresponsive = value;
    Q_EMIT unresponsiveChanged();
}

void GroupedServersData::toggleExpanded()
{
    isExpanded = !isExpanded;
    Q_EMIT expandedChanged();
}

int GroupedServersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(groupList.size());
}

QVariant GroupedServersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= groupList.size())
        return {};
    const auto& group = groupList.at(index.row());
    if (!group)
        return {};
    switch (role) {
    case RegionRole: return group->region();
    // The variant carries a bare pointer, which does not keep the group alive; groupList does.
    case GroupRole: return QVariant::fromValue(static_cast<QObject*>(group.get()));
    default: return {};
    }
}

QHash<int, QByteArray> GroupedServersModel::roleNames() const
{
    return { { RegionRole, "region" }, { GroupRole, "group" } };
}

void GroupedServersModel::setGroups(QList<std::shared_ptr<GroupedServersData>> list)
{
    beginResetModel();
    // Views may hold bare pointers to the old groups until the reset ends, so the old list is
    // parked here instead of being destroyed by the assignment.
    auto previous = std::exchange(groupList, std::move(list));
    endResetModel();
    previous.clear();
}

// A null controller gives an empty source, which rebuilds as an empty result. The lambda keeps the
// bare pointer, so the controller must outlive every rebuild.
PingForGamesModel::PingForGamesModel(GamesPingController* controller, QObject* parent)
    : PingForGamesModel(
        controller ? ResultSource([controller] { return controller->getLastPingResult(); }) : nullptr, parent)
{
}

PingForGamesModel::PingForGamesModel(ResultSource resultSource, QObject* parent)
    : QObject(parent)
    , source(std::move(resultSource))
{
}

void PingForGamesModel::setSortingRule(ServersSortingRule sortingRule)
{
    rule = sortingRule;
}

void PingForGamesModel::setCitySearchFilter(const QString& filter)
{
    // Normalised once here, so that " Par " finds "Paris"; blank text becomes empty and turns the
    // filter off.
    cityFilter = filter.trimmed().toLower();
}

void PingForGamesModel::rebuildDisplayData()
{
    interfaceList.clear();
    const QJsonObject last = source ? source() : QJsonObject();
    id = last.value(QStringLiteral("appId")).toInt();
    name = last.value(QStringLiteral("appName")).toString();
    durationMs = last.value(QStringLiteral("duration")).toInt();
    startedAt = last.value(QStringLiteral("timestamp")).toInteger();
    for (const auto& entry : last.value(QStringLiteral("interfaces")).toArray())
        interfaceList.append(NetworkInterface { entry.toObject().value(QStringLiteral("name")).toString() });

    // The map's key order puts the groups in continent order before any sorting; servers without a
    // continent share the empty key.
    std::map<QString, QList<ServerData>> byContinent;
    for (const auto& entry : last.value(QStringLiteral("servers")).toArray()) {
        const QJsonObject object = entry.toObject();
        ServerData server;
        server.alias = object.value(QStringLiteral("alias")).toString();
        server.continent = object.value(QStringLiteral("continent")).toString();
        server.country = object.value(QStringLiteral("country")).toString();
        server.city = object.value(QStringLiteral("city")).toString();
        server.dcId = object.value(QStringLiteral("dcId")).toInt();
        if (!cityFilter.isEmpty() && !server.city.toLower().contains(cityFilter))
            continue;
        for (const auto& value : object.value(QStringLiteral("pingPerInterface")).toArray()) {
            // Pings match interfaces by position, so those beyond the last column are dropped.
            // With no interfaces listed, no server counts as responsive.
            if (server.pingsPerInterface.size() >= interfaceList.size())
                break;
            const QJsonObject ping = value.toObject();
            const PingPerInterface one { ping.value(QStringLiteral("avgPing")).toInt(),
                ping.value(QStringLiteral("maxPing")).toInt(), ping.value(QStringLiteral("minPing")).toInt() };
            server.pingsPerInterface.append(one);
            if (one.minPing > 0 && (server.minPing == 0 || one.minPing < server.minPing))
                server.minPing = one.minPing;
            if (one.maxPing > 0)
                server.responsive = true;
        }
        byContinent[server.continent].append(server);
    }

    const bool descendingServers = rule == BestPingLast;
    QList<std::shared_ptr<GroupedServersData>> list;
    for (auto& [continent, servers] : byContinent) {
        const bool responsive = std::any_of(servers.begin(), servers.end(), [](const auto& s) { return s.responsive; });
        // One answering server is enough to remove the continent's silent ones; if none answered,
        // the first one stays to represent it, unless a city filter is set.
        if (responsive)
            servers.removeIf([](const ServerData& s) { return !s.responsive; });
        else if (!servers.isEmpty())
            servers = { servers.first() };
        if (servers.isEmpty() || (!cityFilter.isEmpty() && !responsive))
            continue;
        // New objects at each rebuild, so every group starts expanded again.
        auto group = std::make_shared<GroupedServersData>();
        group->setUnresponsive(!responsive);
        // Both region rules still sort the servers by rising ping; a rule outside the enum keeps
        // the result's order.
        if (rule >= BestPingFirst && rule <= ServerRegionDesc)
            std::sort(servers.begin(), servers.end(), [descendingServers](const ServerData& a, const ServerData& b) {
                return descendingServers ? a.minPing > b.minPing : a.minPing < b.minPing;
            });
        group->setServers(servers);
        group->setRegion(continent);
        list.append(group);
    }
    // A group without a positive ping ranks as INT_MAX: keys 60, INT_MAX and 25 become 25, 60,
    // INT_MAX with BestPingFirst and the reverse with BestPingLast.
    auto byKey = [this](const std::shared_ptr<GroupedServersData>& a, const std::shared_ptr<GroupedServersData>& b) {
        switch (rule) {
        case BestPingFirst: return a->bestPing() < b->bestPing();
        case BestPingLast: return a->bestPing() > b->bestPing();
        case ServerRegionAsc: return a->region() < b->region();
        case ServerRegionDesc: return a->region() > b->region();
        }
        return false;
    };
    if (rule >= BestPingFirst && rule <= ServerRegionDesc)
        std::sort(list.begin(), list.end(), byKey);
    // Views may reread during this reset, so the interfaces and the other result fields have to be
    // set before it.
    groups.setGroups(std::move(list));
    Q_EMIT displayDataChanged();
}

} // namespace pingforgames
