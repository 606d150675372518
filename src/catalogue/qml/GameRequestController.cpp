#include "catalogue/qml/GameRequestController.h"

#include "app/log/Log.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/ProcessPicker.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/WebServiceContext.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The standard text of an address; an IPv6 scope as its number after "%".
QString requestAddressText(const boost::asio::ip::address& address)
{
    if (!address.is_v6())
        return QString::fromStdString(address.to_string());
    auto v6 = address.to_v6();
    const unsigned long scope = v6.scope_id();
    v6.scope_id(0);
    QString text = QString::fromStdString(v6.to_string());
    if (scope != 0)
        text += QLatin1Char('%') + QString::number(scope);
    return text;
}

QJsonObject connectionJson(const ProxyConn& conn, const GameRequestController::ObservedConnection& seen)
{
    return QJsonObject {
        { "timestamp", static_cast<qint64>(seen.firstSeen) },
        { "protocol", conn.remoteAddress.is_v6() ? "IPv6" : "IPv4" },
        { "transport",
            conn.protocol == 1        ? "ICMP"
                : conn.protocol == 6  ? "TCP"
                : conn.protocol == 17 ? "UDP"
                                      : "?" },
        { "local_port", conn.localPort },
        { "local_address", requestAddressText(conn.localAddress) },
        { "remote_port", conn.remotePort },
        { "remote_address", requestAddressText(conn.remoteAddress) },
        { "received_bytes", static_cast<qint64>(seen.receivedBytes) },
        { "sent_bytes", static_cast<qint64>(seen.sentBytes) },
        { "received_packets", static_cast<qint64>(seen.receivedPackets) },
        { "sent_packets", static_cast<qint64>(seen.sentPackets) },
    };
}

} // namespace

GameRequestController::GameRequestController(QObject* parent, GameRequestTiming timing)
    : QObject(parent)
    , timing(timing)
    , picker(new ProcessPicker(this))
    , proxy(new QSortFilterProxyModel(this))
{
    proxy->setSourceModel(picker->sourceModel());
    proxy->setFilterRole(Qt::DisplayRole);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(picker, &ProcessPicker::numSelectedProcessesChanged, this,
        [this](uint count) { Q_EMIT numSelectedChanged(static_cast<int>(count)); });
    CatalogueQmlContext& application = CatalogueQmlContext::current();
    CatalogueQmlContext::Watchers watchers;
    watchers.filterThreadStarting = [this](std::shared_ptr<WinpkFilterThread> thread) { attachFilterThread(thread); };
    application.watch(this, std::move(watchers));
    if (const auto thread = application.filterThread())
        attachFilterThread(thread);
}

GameRequestController::~GameRequestController() = default;

QString GameRequestController::filter() const
{
    return proxy->filterRegularExpression().pattern();
}

void GameRequestController::setFilter(QString val)
{
    proxy->setFilterFixedString(val);
    Q_EMIT filterChanged(val);
}

void GameRequestController::resetFilter()
{
    if (!filter().isEmpty())
        setProperty("filter", QString());
}

int GameRequestController::numSelected() const
{
    return static_cast<int>(picker->numSelected());
}

bool GameRequestController::isMonitoring() const
{
    return picker->isMonitoring();
}

void GameRequestController::attachFilterThread(const std::shared_ptr<WinpkFilterThread>& thread)
{
    if (!thread)
        return;
    // The signals come from capture threads: the automatic type queues them here.
    connect(thread.get(), &WinpkFilterThread::outbound_packet_intercepted, this,
        &GameRequestController::onOutboundPacket, Qt::UniqueConnection);
    connect(thread.get(), &WinpkFilterThread::inbound_packet_intercepted, this, &GameRequestController::onInboundPacket,
        Qt::UniqueConnection);
    thread->set_packet_notifications(picker->isMonitoring());
}

GameRequestController::ObservedConnection& GameRequestController::findOrAddConnection(
    const ProxyConn& conn, std::uint32_t processId)
{
    auto it = connections.find(conn);
    if (it == connections.end()) {
        ObservedConnection seen;
        seen.pid = processId;
        seen.imagePath = QString::fromStdWString(processImagePath(processId));
        seen.firstSeen = QDateTime::currentMSecsSinceEpoch();
        it = connections.emplace(conn, seen).first;
    }
    return it->second;
}

void GameRequestController::onOutboundPacket(
    ProxyConn conn, std::shared_ptr<ProxyConnOwner> conn_owner, int payload_size)
{
    // Packets queued before a stop arrive after it: they are not counted.
    if (!picker->isMonitoring() || !conn_owner)
        return;
    auto& seen = findOrAddConnection(conn, conn_owner->processId);
    seen.sentBytes += payload_size;
    seen.sentPackets += 1;
}

void GameRequestController::onInboundPacket(
    ProxyConn conn, std::shared_ptr<ProxyConnOwner> conn_owner, int payload_size)
{
    if (!picker->isMonitoring() || !conn_owner)
        return;
    auto& seen = findOrAddConnection(conn, conn_owner->processId);
    seen.receivedBytes += payload_size;
    seen.receivedPackets += 1;
}

void GameRequestController::startMonitor()
{
    if (picker->isMonitoring())
        return;
    const auto thread = CatalogueQmlContext::current().filterThread();
    if (!thread) {
        LOG(error, "[GameRequest] The proxy is not running, cannot start");
        return;
    }
    clear();
    picker->startMonitor();
    if (picker->isMonitoring()) {
        thread->set_packet_notifications(true);
        LOG(debug, "[GameRequest] Monitoring started");
    } else {
        LOG(error, "[GameRequest] Could not start monitoring");
    }
}

void GameRequestController::stopMonitor()
{
    if (!picker->isMonitoring())
        return;
    if (const auto thread = CatalogueQmlContext::current().filterThread())
        thread->set_packet_notifications(false);
    picker->stopMonitor();
}

void GameRequestController::clear()
{
    connections.clear();
    picker->clear();
}

bool GameRequestController::requestOfficialGame(
    QString official_name, QString official_website, QString regional_block_info, bool withProcesses)
{
    if (official_name.isEmpty() || official_website.isEmpty()) {
        LOG(error, "[GameRequest] Official game request has invalid parameters");
        return false;
    }
    QJsonObject body { { "official_game_name", official_name }, { "official_website_url", official_website } };
    if (!regional_block_info.isEmpty())
        body.insert("regional_block", regional_block_info);
    sendRequest(body, withProcesses);
    return true;
}

bool GameRequestController::requestPrivateServer(
    QString official_name, QString private_server_name, QString private_server_website, QString regional_block_info)
{
    if (official_name.isEmpty() || private_server_name.isEmpty() || private_server_website.isEmpty()) {
        LOG(error, "[GameRequest] Official game request has invalid parameters");
        return false;
    }
    QJsonObject body { { "official_game_name", official_name }, { "private_server_name", private_server_name },
        { "private_server_website", private_server_website } };
    if (!regional_block_info.isEmpty())
        body.insert("regional_block", regional_block_info);
    sendRequest(body);
    return true;
}

QJsonArray GameRequestController::buildProcessesJson() const
{
    // Image path -> process id (ascending) -> that process's connections.
    std::map<QString, std::map<std::uint32_t, std::vector<const std::pair<const ProxyConn, ObservedConnection>*>>>
        groups;
    for (const auto& entry : connections)
        groups[entry.second.imagePath][entry.second.pid].push_back(&entry);

    QJsonArray processes;
    for (const auto& selected : picker->selectedProcessesWithPid()) {
        if (selected.exePath.isEmpty())
            continue;
        const QString name = QFileInfo(selected.exePath).fileName();
        const auto group = groups.find(selected.exePath);
        if (group == groups.end()) {
            processes.append(QJsonObject {
                { "name", name }, { "PID", static_cast<qint64>(selected.firstPid) }, { "connections", QJsonArray() } });
            continue;
        }
        for (const auto& [pid, entries] : group->second) {
            QJsonArray list;
            for (const auto* entry : entries)
                list.append(connectionJson(entry->first, entry->second));
            processes.append(
                QJsonObject { { "name", name }, { "PID", static_cast<qint64>(pid) }, { "connections", list } });
        }
    }
    return processes;
}

void GameRequestController::sendRequest(QJsonObject body, bool withProcesses)
{
    stopMonitor();
    body.insert("processes", withProcesses ? buildProcessesJson() : QJsonArray());
    const QByteArray data = QJsonDocument(body).toJson(QJsonDocument::Compact);
    LOG(debug, "[GameRequest] Send request");
    CatalogueQmlContext& application = CatalogueQmlContext::current();
    QNetworkAccessManager* network = application.networkAccessManager();
    if (!network) {
        Q_EMIT requestCompleted(OtherError, QStringLiteral("No application to send the request"));
        return;
    }
    QNetworkRequest request(QUrl(application.webServiceAddress() + QLatin1String(requestPath)));
    request.setTransferTimeout(static_cast<int>(timing.requestTimeout.count()));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader(tokenHeader, application.accountToken().toUtf8());
    request.setAttribute(Http2RetryAttribute, true);
    QNetworkReply* reply = network->post(WebServiceContext::withServiceTrust(request), data);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
}

void GameRequestController::onReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    Status status = Success;
    QString error;
    if (reply->error() != QNetworkReply::NoError) {
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        status = code == 429 ? TooManyRequests : OtherError;
        error = reply->errorString();
        LOG(debug,
            makeFormat("[GameRequest] Error %1% (HTTP %2%) - %3%") % static_cast<int>(reply->error()) % code
                % error.toStdString());
    } else {
        LOG(debug, "[GameRequest] Success");
    }
    Q_EMIT requestCompleted(status, error);
}
