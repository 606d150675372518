/*
 * Keeps two parallel vectors, the sockets and the cell values last read from them, and serves the
 * table from both. New sockets enter at the front, periodic refreshes copy counters from the live
 * ones, and a closing socket gets one last refresh before its row freezes. The chart side runs
 * beside this: the chosen interface becomes a filter, the filter picks the RTT series fed to an
 * aggregator, and `chartRows` holds the matching row numbers. The same position must mean the same
 * route in `sockets` and `rows`, so both change together.
 */
#include "monitoring/views/RoutesDetailsModel.h"

#include "app/services/NetworkInterfacesModel.h"
#include "monitoring/Socket.h"
#include "monitoring/rtt/RTT_SamplesAggregator.h"
#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/UptimeText.h"
#include "routes/network/BridgeServer.h"

#include <libbrevano/network_map.h>

#include <algorithm>

// The suffix is added whatever the code: 2 with version 6 gives "TCP6", while an unlisted code
// gives an empty text over IPv4 and "6" over IPv6.
QString routeProtocolText(int protocol, int ipVersion)
{
    QString text;
    switch (protocol) {
    case 1: text = QStringLiteral("ICMP"); break;
    case 2: text = QStringLiteral("TCP"); break;
    case 4: text = QStringLiteral("UDP"); break;
    default: break;
    }
    if (ipVersion == 6)
        text += QLatin1Char('6');
    return text;
}

RoutesDetailsModel::RoutesDetailsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Connected first and directly, so the series and row numbers are already rebuilt when slots
    // connected later hear of the new index.
    connect(this, &RoutesDetailsModel::networkInterfaceListIndexChanged, this, &RoutesDetailsModel::rebuildSeries,
        Qt::DirectConnection);
}

int RoutesDetailsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sockets.size());
}

int RoutesDetailsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QHash<int, QByteArray> RoutesDetailsModel::roleNames() const
{
    return { { Qt::DisplayRole, "display" }, { Established, "established" } };
}

QVariant RoutesDetailsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= static_cast<int>(sockets.size()))
        return {};
    const Socket& socket = *sockets[static_cast<std::size_t>(index.row())];
    // Read from the socket itself rather than the cached row, so the state is current even between
    // two refreshes.
    if (role == Established)
        return !socket.closed;
    if (role != Qt::DisplayRole)
        return {};
    const Row& row = rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case 0: return row.serverName;
    case 1: return socket.closed ? tr("Lost") : tr("Established");
    case 2: return row.protocol;
    case 3: return row.networkInterface;
    case 4: return row.duration;
    case 5: return qulonglong(row.bytesSent);
    case 6: return qulonglong(row.bytesReceived);
    case 7: return row.jitter;
    case 8: return row.avgPing;
    case 9: return row.minPing;
    case 10: return row.maxPing;
    case 11: return row.lastPing;
    case 12:
        // Not measured yet: unknown rather than a loss-free "0 %".
        return row.packetLoss < 0 ? QStringLiteral("?") : QStringLiteral("%1 %").arg(row.packetLoss);
    default: return {};
    }
}

QStringList RoutesDetailsModel::networkInterfaces() const
{
    // "All" takes position 0, so entry i of `knownInterfaces` sits at position i + 1. Entries are
    // only appended, which keeps a selected position pointing at the same interface.
    QStringList items { tr("All") };
    for (const auto& [index, name] : knownInterfaces)
        items << name;
    return items;
}

void RoutesDetailsModel::setNetworkInterfaceListIndex(int index)
{
    if (index == listIndex)
        return;
    listIndex = index;
    Q_EMIT networkInterfaceListIndexChanged(index);
}

RTT_SamplesGenerator* RoutesDetailsModel::pingSeries() const
{
    // Null until `rebuildSeries` has run once, as nothing else creates the aggregator.
    return aggregator ? aggregator->minSeries() : nullptr;
}

RTT_SamplesGenerator* RoutesDetailsModel::smaPingSeries() const
{
    return aggregator ? aggregator->smaSeries() : nullptr;
}

QString RoutesDetailsModel::getRouteName(int pos) const
{
    if (pos < 0 || pos >= static_cast<int>(rows.size()))
        return {};
    return rows[static_cast<std::size_t>(pos)].serverName;
}

RTT_SamplesGenerator* RoutesDetailsModel::getRouteSeries(int pos) const
{
    if (pos < 0 || pos >= static_cast<int>(sockets.size()))
        return nullptr;
    return sockets[static_cast<std::size_t>(pos)]->rttSeries.data();
}

bool RoutesDetailsModel::matchesInterfaceFilter(const Socket& socket) const
{
    if (interfaceFilter == 0)
        return true;
    // The library's socket is held weakly. Once it is gone the interface can't be told, so the
    // route matches only when no filter is set.
    const auto library = socket.bridgePoolSocket.lock();
    return library && library->network_interface && static_cast<int>(library->network_interface->id) == interfaceFilter;
}

void RoutesDetailsModel::addSocket(const std::shared_ptr<Socket>& socket)
{
    if (!socket)
        return;
    // Inserting at the front moves each existing route one row down, so row numbers kept from
    // before are stale afterwards.
    beginInsertRows({}, 0, 0);
    Row row;
    if (socket->bridgeServer)
        row.serverName = socket->bridgeServer->name;
    const auto library = socket->bridgePoolSocket.lock();
    const auto* interfaces = ConnectionViewsContext::current().networkInterfaces();
    if (library && library->network_interface && interfaces) {
        const auto index = static_cast<std::int32_t>(library->network_interface->id);
        const auto found = interfaces->interfaceByIndex(index);
        if (found && !found->name().isEmpty()) {
            row.networkInterface = found->name();
            const bool known = std::any_of(knownInterfaces.begin(), knownInterfaces.end(),
                [&](const auto& entry) { return entry.first == index; });
            // An interface is offered in the filter from the first route that uses it, and listed
            // once however many routes share it.
            if (!known) {
                knownInterfaces.emplace_back(index, found->name());
                Q_EMIT networkInterfacesChanged(networkInterfaces());
            }
        }
    }
    row.protocol = routeProtocolText(socket->protocol, socket->ipVersion);
    sockets.insert(sockets.begin(), socket);
    rows.insert(rows.begin(), std::move(row));
    // A running aggregator takes the new series in place; without one, the next `rebuildSeries`
    // collects it from `sockets`.
    if (aggregator && socket->rttSeries && matchesInterfaceFilter(*socket))
        aggregator->addSource(socket->rttSeries);
    // Renumbers the drawn routes after the shift: 0 and 2 become 1 and 3, joined by 0 if the new
    // route is live and passes the filter.
    updateChartRoutesIndexes();
    endInsertRows();
}

void RoutesDetailsModel::socketClosed(const std::shared_ptr<Socket>& socket)
{
    const auto found = std::find(sockets.begin(), sockets.end(), socket);
    if (!socket || found == sockets.end())
        return;
    const int row = static_cast<int>(found - sockets.begin());
    // The last refresh this row gets, as `updateStats` passes over closed sockets; the duration
    // stops here. The socket must already be marked closed for the next call to drop it from the
    // chart's rows.
    refreshRow(*socket, rows[static_cast<std::size_t>(row)]);
    updateChartRoutesIndexes();
    Q_EMIT dataChanged(index(row, 1), index(row, columns - 1));
}

void RoutesDetailsModel::updateStats()
{
    // Without rows the last index below would be row -1.
    if (sockets.empty())
        return;
    for (std::size_t i = 0; i < sockets.size(); ++i)
        if (!sockets[i]->closed)
            refreshRow(*sockets[i], rows[i]);
    // Starts at column 4 because name, state, protocol and interface are not touched by a refresh.
    Q_EMIT dataChanged(index(0, 4), index(static_cast<int>(rows.size()) - 1, columns - 1));
}

void RoutesDetailsModel::refreshRow(const Socket& socket, Row& row)
{
    row.duration = formatUptime(brevano_steady_clock_elapsed_ms(socket.startTime) / 1000);
    // When the library's socket is gone the counters keep their last values instead of falling to
    // zero.
    if (const auto library = socket.bridgePoolSocket.lock()) {
        row.bytesSent = library->bytes_sent.load();
        row.bytesReceived = library->bytes_received.load();
    }
    row.jitter = static_cast<int>(socket.rtt.jitter);
    // Before the first sample there is no average or extreme to copy, so the cells stay at 0.
    if (socket.rtt.totals.count > 0) {
        row.avgPing = static_cast<int>(socket.rtt.totals.average());
        row.minPing = socket.rtt.totals.min;
        row.maxPing = socket.rtt.totals.max;
    }
    if (socket.rtt.last)
        row.lastPing = *socket.rtt.last;
    // A closed route keeps the loss it last had.
    if (const auto library = socket.bridgePoolSocket.lock())
        row.packetLoss = library->packet_loss.load(std::memory_order_relaxed);
}

int RoutesDetailsModel::packetLoss() const
{
    // -1 marks "none yet" and must not win the minimum: live routes with 4, -1 and 2 give 2.
    int lowest = -1;
    for (std::size_t i = 0; i < sockets.size(); ++i)
        if (!sockets[i]->closed && rows[i].packetLoss >= 0)
            lowest = lowest < 0 ? rows[i].packetLoss : std::min(lowest, rows[i].packetLoss);
    return lowest;
}

void RoutesDetailsModel::updateChartRoutesIndexes()
{
    QList<int> shown;
    for (std::size_t i = 0; i < sockets.size(); ++i)
        if (!sockets[i]->closed && matchesInterfaceFilter(*sockets[i]))
            shown << static_cast<int>(i);
    // Called on each added or closed socket, so an unchanged list is not announced again.
    if (shown == chartRows)
        return;
    chartRows = shown;
    Q_EMIT chartRoutesIndexesChanged(chartRows);
}

void RoutesDetailsModel::rebuildSeries()
{
    chartRows.clear();
    interfaceFilter = 0;
    // Position 2 selects `knownInterfaces[1]`. Position 0, or one outside the list, leaves the
    // filter at 0, which lets each route through.
    if (listIndex > 0 && listIndex - 1 < static_cast<int>(knownInterfaces.size()))
        interfaceFilter = knownInterfaces[static_cast<std::size_t>(listIndex - 1)].first;
    if (aggregator) {
        // Deletion waits for the event loop, because users of the old series keep their pointers
        // until the signals below hand them the new ones.
        aggregator->deleteLater();
        aggregator = nullptr;
    }
    QList<RTT_SamplesGenerator*> sources;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const Socket& socket = *sockets[i];
        if (socket.closed || !matchesInterfaceFilter(socket) || !socket.rttSeries)
            continue;
        sources << socket.rttSeries.data();
        chartRows << static_cast<int>(i);
    }
    aggregator = new RTT_SamplesAggregator(sources, averageWindow, this);
    Q_EMIT pingSeriesChanged(aggregator->minSeries());
    Q_EMIT smaPingSeriesChanged(aggregator->smaSeries());
    // Emitted even if the rows are the same as before, since the series behind them were
    // regrouped.
    Q_EMIT chartRoutesIndexesChanged(chartRows);
}
