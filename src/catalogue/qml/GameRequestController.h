#pragma once

#include "monitoring/connection/ConnectionTuple.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>

class ProcessPicker;
class QNetworkReply;
class WinpkFilterThread;
struct ProxyConnOwner;

// The pause a test shortens.
struct GameRequestTiming {
    // The whole transfer of one request.
    std::chrono::milliseconds requestTimeout { 5000 };
};

// The games library's request for a game the catalogue lacks (an official game or a private
// server of one). While the form is open (monitoring) it lists the programs that start (a private
// ProcessPicker) and counts, connection by connection, the packets the capture engine reports
// while its packet notifications are on. Submitting stops the watch and posts the form with the
// ticked programs and their connections to the web service; `requestCompleted` tells the outcome.
//
// The QML singleton `GameRequestController` of the module "brevano", made by the engine (which
// owns it) on the GUI thread. The engine's packet signals come from capture threads and arrive
// queued. The notifications follow the monitoring state: on at the start, off at the stop, and set
// to the current state for each capture engine about to start. Several requests may be in flight;
// each answers once.
class GameRequestController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter WRITE setFilter RESET resetFilter NOTIFY filterChanged)
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(int numSelected READ numSelected NOTIFY numSelectedChanged)
public:
    enum Status { Success = 0, TooManyRequests = 1, OtherError = 2 };
    Q_ENUM(Status)

    // One connection seen while monitoring; its owner, path and first sight never change.
    struct ObservedConnection {
        std::uint32_t pid = 0;
        QString imagePath; // empty when it could not be read: it then matches no ticked row
        std::int64_t firstSeen = 0; // milliseconds since the epoch
        std::int64_t sentPackets = 0;
        std::int64_t receivedPackets = 0;
        std::int64_t sentBytes = 0;
        std::int64_t receivedBytes = 0;
    };

    // The header that carries the account token and the request's path on the web service.
    static constexpr const char* tokenHeader = "x-auth-token";
    static constexpr const char* requestPath = "/v1/game_requests";

    explicit GameRequestController(QObject* parent = nullptr, GameRequestTiming timing = {});
    ~GameRequestController() override;

    QString filter() const;
    QAbstractItemModel* model() const { return proxy; }
    int numSelected() const;
    bool isMonitoring() const;

    Q_INVOKABLE void startMonitor();
    Q_INVOKABLE void stopMonitor();
    Q_INVOKABLE void clear();
    // True when the request was sent; false (logged) when a required text is empty. The ticked
    // programs travel with a request only when the sheet shows them (`withProcesses`): a game
    // "not installed" sends none, whatever was ticked before.
    Q_INVOKABLE bool requestOfficialGame(QString official_name, QString official_website,
        QString regional_block_info = QString(), bool withProcesses = true);
    Q_INVOKABLE bool requestPrivateServer(QString official_name, QString private_server_name,
        QString private_server_website, QString regional_block_info = QString());

    // The value of "processes": for each ticked executable, one object per process id that had
    // traffic under it (ascending), else one with its first process id and no connections.
    QJsonArray buildProcessesJson() const;
    // The capture engine whose packets are counted; its notifications are set to the monitoring
    // state at once.
    void attachFilterThread(const std::shared_ptr<WinpkFilterThread>& thread);

public Q_SLOTS:
    void setFilter(QString val);
    void resetFilter();

Q_SIGNALS:
    void filterChanged(QString value);
    void requestCompleted(GameRequestController::Status status, QString error);
    void numSelectedChanged(int val);

private:
    void onOutboundPacket(ProxyConn conn, std::shared_ptr<ProxyConnOwner> conn_owner, int payload_size);
    void onInboundPacket(ProxyConn conn, std::shared_ptr<ProxyConnOwner> conn_owner, int payload_size);
    ObservedConnection& findOrAddConnection(const ProxyConn& conn, std::uint32_t processId);
    void sendRequest(QJsonObject body, bool withProcesses = true);
    void onReplyFinished(QNetworkReply* reply);

    const GameRequestTiming timing;
    ProcessPicker* picker;
    QSortFilterProxyModel* proxy;
    std::unordered_map<ProxyConn, ObservedConnection, ConnectionTuple::hash> connections;
};
