#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <climits>
#include <functional>
#include <memory>

class GamesPingController;

// What the "Ping for games" results table shows of the last result: the interfaces as columns
// and the pinged servers grouped by continent, filtered by a city text and sorted by one of four
// rules. The model never pings and never reads the store: each rebuild asks its source (the
// controller) for the last result. GUI thread only.
namespace pingforgames {

// One interface of the result: a column of the table.
struct NetworkInterface {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    bool operator==(const NetworkInterface&) const = default;
};

// The pings of one server over one interface, in milliseconds.
struct PingPerInterface {
    Q_GADGET
    Q_PROPERTY(int avgPing MEMBER avgPing)
    Q_PROPERTY(int maxPing MEMBER maxPing)
    Q_PROPERTY(int minPing MEMBER minPing)
public:
    int avgPing = 0;
    int maxPing = 0;
    int minPing = 0;
    bool operator==(const PingPerInterface&) const = default;
};

// One pinged server: where it is and its pings per interface; `minPing` is its best ping over
// every interface (0 when none answered), `responsive` whether some interface had a reply.
struct ServerData {
    Q_GADGET
    Q_PROPERTY(QString alias MEMBER alias)
    Q_PROPERTY(QString continent MEMBER continent)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(int minPing MEMBER minPing)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(int dcId MEMBER dcId)
    Q_PROPERTY(QList<pingforgames::PingPerInterface> pingsPerInterface MEMBER pingsPerInterface)
public:
    QString alias;
    QString continent;
    QString country;
    int minPing = 0;
    QString city;
    int dcId = 0;
    QList<PingPerInterface> pingsPerInterface;
    bool responsive = false;
    bool operator==(const ServerData&) const = default;
};

// The servers of one continent. Created without a parent, held by shared pointer.
class GroupedServersData : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(QList<pingforgames::ServerData> servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(QString region READ region NOTIFY regionChanged)
    Q_PROPERTY(bool unresponsive READ unresponsive NOTIFY unresponsiveChanged)
public:
    bool expanded() const { return isExpanded; }
    QList<ServerData> servers() const { return serverList; }
    QString region() const { return regionCode; }
    bool unresponsive() const { return isUnresponsive; }
    // The group's sort key: the smallest non-zero `minPing` of its servers, else the largest int.
    int bestPing() const { return best; }

    void setServers(const QList<ServerData>& list);
    void setRegion(const QString& value);
    void setUnresponsive(bool value);

    Q_INVOKABLE void toggleExpanded();

Q_SIGNALS:
    void serversChanged();
    void regionChanged();
    void expandedChanged();
    void unresponsiveChanged();

private:
    bool isExpanded = true;
    QList<ServerData> serverList;
    QString regionCode;
    bool isUnresponsive = false;
    int best = INT_MAX;
};

// The groups, one row each.
class GroupedServersModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { RegionRole = Qt::UserRole + 1, GroupRole };
    Q_ENUM(Roles)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every group; the previous ones are released after the reset has ended.
    void setGroups(QList<std::shared_ptr<GroupedServersData>> list);
    const QList<std::shared_ptr<GroupedServersData>>& groups() const { return groupList; }

private:
    QList<std::shared_ptr<GroupedServersData>> groupList;
};

class PingForGamesModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int appId READ appId NOTIFY displayDataChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY displayDataChanged)
    Q_PROPERTY(int duration READ duration NOTIFY displayDataChanged)
    Q_PROPERTY(qlonglong timestamp READ timestamp NOTIFY displayDataChanged)
    Q_PROPERTY(QList<pingforgames::NetworkInterface> interfaces READ interfaces NOTIFY displayDataChanged)
    Q_PROPERTY(pingforgames::GroupedServersModel* groupedServers READ groupedServers CONSTANT)
public:
    enum ServersSortingRule { BestPingFirst = 0, BestPingLast = 1, ServerRegionAsc = 2, ServerRegionDesc = 3 };
    Q_ENUM(ServersSortingRule)

    // What a rebuild reads: the last stored result, an empty object for none.
    using ResultSource = std::function<QJsonObject()>;

    PingForGamesModel(GamesPingController* source, QObject* parent);
    PingForGamesModel(ResultSource source, QObject* parent);

    int appId() const { return id; }
    QString appName() const { return name; }
    int duration() const { return durationMs; }
    qlonglong timestamp() const { return startedAt; }
    QList<NetworkInterface> interfaces() const { return interfaceList; }
    GroupedServersModel* groupedServers() { return &groups; }

    Q_INVOKABLE void setSortingRule(pingforgames::PingForGamesModel::ServersSortingRule sortingRule);
    Q_INVOKABLE void setCitySearchFilter(const QString& filter);
    Q_INVOKABLE void rebuildDisplayData();

Q_SIGNALS:
    void displayDataChanged();

private:
    const ResultSource source;
    int id = 0;
    QString name;
    int durationMs = 0;
    qlonglong startedAt = 0;
    QList<NetworkInterface> interfaceList;
    GroupedServersModel groups;
    ServersSortingRule rule = BestPingFirst;
    QString cityFilter;
};

} // namespace pingforgames
