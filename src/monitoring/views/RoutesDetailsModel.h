#pragma once

#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class RTT_SamplesAggregator;
struct Socket;

// The routes of one connection (one row per bridge-pool socket, newest first, never removed)
// and the data of its ping chart: every route's RTT series, their per-stamp minimum and its
// moving average over the routes drawn, and a filter by network interface. Thirteen columns.
// Made by ConnectionDetails, which adds the sockets and refreshes it. GUI thread.
class RoutesDetailsModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(QStringList networkInterfaces READ networkInterfaces NOTIFY networkInterfacesChanged)
    Q_PROPERTY(int networkInterfaceListIndex READ networkInterfaceListIndex WRITE setNetworkInterfaceListIndex NOTIFY
            networkInterfaceListIndexChanged)
    Q_PROPERTY(RTT_SamplesGenerator* pingSeries READ pingSeries NOTIFY pingSeriesChanged)
    Q_PROPERTY(RTT_SamplesGenerator* smaPingSeries READ smaPingSeries NOTIFY smaPingSeriesChanged)
    Q_PROPERTY(QList<int> chartRoutesIndexes READ chartRoutesIndexes NOTIFY chartRoutesIndexesChanged)
public:
    enum ModelRoles { Established = Qt::UserRole };
    Q_ENUM(ModelRoles)

    static constexpr int columns = 13;
    // The moving average of the chart's combined series spans this many stamps.
    static constexpr int averageWindow = 20;

    explicit RoutesDetailsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList networkInterfaces() const;
    int networkInterfaceListIndex() const { return listIndex; }
    void setNetworkInterfaceListIndex(int index);
    RTT_SamplesGenerator* pingSeries() const;
    RTT_SamplesGenerator* smaPingSeries() const;
    QList<int> chartRoutesIndexes() const { return chartRows; }

    Q_INVOKABLE QString getRouteName(int pos) const;
    Q_INVOKABLE RTT_SamplesGenerator* getRouteSeries(int pos) const;

    // For ConnectionDetails.
    void addSocket(const std::shared_ptr<Socket>& socket);
    void socketClosed(const std::shared_ptr<Socket>& socket);
    void updateStats();

public Q_SLOTS:
    void rebuildSeries();

Q_SIGNALS:
    void networkInterfacesChanged(const QStringList& items);
    void networkInterfaceListIndexChanged(int index);
    void pingSeriesChanged(RTT_SamplesGenerator* series);
    void smaPingSeriesChanged(RTT_SamplesGenerator* series);
    void chartRoutesIndexesChanged(const QList<int>& indexes);

private:
    struct Row {
        QString serverName;
        QString protocol;
        QString networkInterface;
        QString duration;
        std::uint64_t bytesSent = 0;
        std::uint64_t bytesReceived = 0;
        int jitter = 0;
        int avgPing = 0;
        int minPing = 0;
        int maxPing = 0;
        int lastPing = 0;
        int packetLoss = -1; // percent of the route's pings over the library's window; -1 unknown
    };

    bool matchesInterfaceFilter(const Socket& socket) const;
    void refreshRow(const Socket& socket, Row& row);
    void updateChartRoutesIndexes();

public:
    // The lowest loss of the live routes (the pool's ping is its best route's), -1 when none
    // has measured one.
    int packetLoss() const;

private:
    std::vector<std::shared_ptr<Socket>> sockets;
    std::vector<Row> rows;
    std::vector<std::pair<int, QString>> knownInterfaces;
    int listIndex = 0;
    int interfaceFilter = 0;
    QPointer<RTT_SamplesAggregator> aggregator;
    QList<int> chartRows;
};

// The text form of a socket's transport: "ICMP", "TCP", "UDP" (empty for another code), with "6"
// appended over IPv6.
QString routeProtocolText(int protocol, int ipVersion);
