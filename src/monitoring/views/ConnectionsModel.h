#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Connection;
class QTimer;

// The live proxied connections as a two-level tree: one row per app with open connections, in
// order of first appearance. An app with one connection has that connection's row; an app with
// several has a row that stands for them all (their protocols, their bytes and rates summed, the
// main (busiest) connection's destination and ping, and their number) and below it one row per
// connection, in order of arrival. Nine columns; QML reads it through roles. Follows the
// application's connection events (ConnectionViewsContext), refreshes its figures once a second
// while it has rows, feeds each app's play-session statistics from that refresh, and decides
// when a closed connection asks for the satisfaction survey. The application makes one, which
// QML reads as the singleton ConnectionsModel. GUI thread.
class ConnectionsModel : public QAbstractItemModel {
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

    static constexpr int columns = 9;
    // The refresh period; tests shorten it before making a model.
    static inline int refreshIntervalMs = 1000;

    explicit ConnectionsModel(QObject* parent = nullptr);
    ~ConnectionsModel() override;

    // The model the in-game overlay reads: the last one made that still exists.
    static ConnectionsModel* current();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool connectionsModelEmpty() const { return groups.empty(); }
    // The app's connection to show its ping: the main one unless it is a launcher's, then its
    // busiest other non-launcher one, else the main one; empty when the app has no row.
    std::shared_ptr<Connection> connectionForApp(int appId) const;

    Q_INVOKABLE void clear();
    Q_INVOKABLE void loadMockedData() { }

    // Destination text: "<location>\n<address>:<port>"; an IPv6 address is bracketed. `location`
    // is the geolocation text, empty meaning unknown.
    static QString destinationText(const Connection& connection, const QString& location);
    // How many of the connection's interfaces the application's interface list knows online; 0
    // without a list.
    static int activeInterfaceCount(const Connection& connection);
    // The connection's Brevano servers: the bridges its routes start at, as the network map names
    // them, each once, in the order the routes came; those of its open routes, or of all once none
    // is open. Empty before its first route, or without a network map.
    static QString bridgeNames(int connectionId);
    // What a row that stands for several connections says of their protocols: each once, sorted
    // ("TCP/UDP"), so that it reads the same from one moment to the next.
    static QString protocolsText(const std::vector<std::shared_ptr<Connection>>& connections);

public Q_SLOTS:
    void addConnection(std::shared_ptr<Connection> connection);
    void removeConnection(std::shared_ptr<Connection> connection);
    // Whether the closed connection should ask for the satisfaction survey, and then asks for it
    // after the survey's delay. Runs before the connection's removal.
    void scheduleCsat(std::shared_ptr<Connection> connection);
    void refresh();

Q_SIGNALS:
    void connectionsModelEmptyChanged();

private:
    struct AppGroup;
    // An index's internal pointer is the AppGroup of an app row or the Item of a child row.
    struct Item {
        AppGroup* group = nullptr;
        std::shared_ptr<Connection> connection;
        QString brevanoServer; // bridgeNames, followed at each refresh
        QString fsCountryCode;
        QString serverText;
        QString geolocationKey;
        std::uint64_t bytesSent = 0;
        std::uint64_t bytesReceived = 0;
        std::int64_t sentRate = 0;
        std::int64_t receivedRate = 0;
        std::int32_t activeInterfaces = 0;
        // The connection's RTT samples already handed to the play session (count, wrapping sum).
        std::uint64_t fedRttCount = 0;
        std::int32_t fedRttSum = 0;
        // Its pool's ping periods already handed over, answered or not.
        std::uint64_t fedPingPeriods = 0;
    };
    struct AppGroup {
        std::int32_t appId = 0;
        std::vector<std::unique_ptr<Item>> items;
        std::int32_t mainIndex = 0;
    };
    AppGroup* groupOf(int appId) const;
    int groupRow(const AppGroup* group) const;
    Item* itemAt(const QModelIndex& index) const;
    AppGroup* groupAt(const QModelIndex& index) const;
    QModelIndex groupIndex(int row, int column) const;
    QModelIndex childIndex(const AppGroup& group, int itemIndex, int column) const;
    // The rows under an app's row: one per connection once it has more than one.
    static int childRows(const AppGroup& group);
    static QString protocolName(const Connection& connection);
    // What the row of an app with several connections says of them all; invalid where it shows
    // its main connection's value.
    QVariant groupData(const AppGroup& group, int column, int role) const;
    // Takes the item out of its group (the main one hands over to the busiest one left) and
    // gives it back; the group stays, even empty.
    std::unique_ptr<Item> takeItem(int groupRowIndex, int itemIndex);
    void appendItem(int groupRowIndex, std::unique_ptr<Item> item);
    std::pair<int, std::int64_t> pickMainCandidate(const AppGroup& group, bool skipMain, bool skipLauncher) const;
    bool updateMainConnection(int groupRowIndex);
    bool refreshItem(Item& item);
    void feedSession(const AppGroup& group) const;
    struct RttSinceLastFeed {
        std::int32_t min = 0, max = 0, jitter = 0; // of all of the connection's samples
        std::uint64_t samples = 0; // those since the last feed
        std::int32_t average = 0; // their mean
        std::uint64_t periods = 0; // the pool's ping periods since the last feed, answered or not
    };
    static RttSinceLastFeed takeFreshRtt(Item& item);
    void updateRefreshTimer();
    void onGeolocation(const QString& key, const QString& text);
    QString serverText(Item& item);

    std::vector<std::unique_ptr<AppGroup>> groups;
    QPointer<QTimer> refreshTimer;
    QHash<int, QByteArray> roles;
};
