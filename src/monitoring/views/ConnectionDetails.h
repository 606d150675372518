#pragma once

#include "monitoring/views/RoutesDetailsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Connection;
class QTimer;
struct Socket;

// The details view of one proxied connection: which Brevano servers (the bridges of its routes,
// as the route list names them) and which game server it goes to,
// protocol and port, how long it has lasted, its RTT figures and loss, traffic and rates, its use of
// several interfaces, and its routes (`routes`). QML creates it and writes `connectionId` once;
// from then on it refreshes itself each second for as long as it lives, also after the
// connection closed (its figures then stay, its rates read 0 and `ended` holds). With `wholeApp`
// it stands for the app's row of the connections table instead: every live connection of the
// connection's app, those that come later too, with their protocols, Brevano servers, bytes and
// rates together and all their routes, the connection's own destination, duration and pings. The
// QML type "ConnectionDetailsModel" 1.0.
// GUI thread.
class ConnectionDetails : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        int connectionId READ connectionId WRITE setConnectionId RESET resetConnectionId NOTIFY connectionIdChanged)
    Q_PROPERTY(bool wholeApp READ wholeApp WRITE setWholeApp NOTIFY wholeAppChanged)
    Q_PROPERTY(QString brevanoServer READ brevanoServer NOTIFY brevanoServerChanged)
    Q_PROPERTY(QString gameServer READ gameServer NOTIFY gameServerChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString protocol READ protocol NOTIFY protocolChanged)
    Q_PROPERTY(int port READ port NOTIFY portChanged)
    Q_PROPERTY(int minPing READ minPing NOTIFY minPingChanged)
    Q_PROPERTY(int maxPing READ maxPing NOTIFY maxPingChanged)
    Q_PROPERTY(int avgPing READ avgPing NOTIFY avgPingChanged)
    Q_PROPERTY(int lastPing READ lastPing NOTIFY lastPingChanged)
    Q_PROPERTY(qulonglong bytesSent READ bytesSent NOTIFY bytesSentChanged)
    Q_PROPERTY(qulonglong bytesReceived READ bytesReceived NOTIFY bytesReceivedChanged)
    Q_PROPERTY(qulonglong bytesSentPerSecond READ bytesSentPerSecond NOTIFY bytesSentPerSecondChanged)
    Q_PROPERTY(qulonglong bytesReceivedPerSecond READ bytesReceivedPerSecond NOTIFY bytesReceivedPerSecondChanged)
    Q_PROPERTY(int packetLoss READ packetLoss NOTIFY packetLossChanged)
    Q_PROPERTY(int jitter READ jitter NOTIFY jitterChanged)
    Q_PROPERTY(bool usesMultiInternet READ usesMultiInternet NOTIFY usesMultiInternetChanged)
    Q_PROPERTY(int numActiveNetworkInterfaces READ numActiveNetworkInterfaces NOTIFY numActiveNetworkInterfacesChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
    Q_PROPERTY(RoutesDetailsModel* routes READ routes CONSTANT)
public:
    // Neither its routes nor its ping periods have measured the loss yet: the view shows it as
    // unknown.
    static constexpr int packetLossUnknown = -1;
    // The refresh period; tests shorten it before tracking starts.
    static inline int refreshIntervalMs = 1000;

    explicit ConnectionDetails(QObject* parent = nullptr);
    ~ConnectionDetails() override;

    int connectionId() const;
    bool wholeApp() const { return m_wholeApp; }
    QString brevanoServer() const { return m_brevanoServer; }
    QString gameServer() const { return m_gameServer; }
    QString duration() const { return m_duration; }
    QString protocol() const { return m_protocol; }
    int port() const { return m_port; }
    int minPing() const { return m_minPing; }
    int maxPing() const { return m_maxPing; }
    int avgPing() const { return m_avgPing; }
    int lastPing() const { return m_lastPing; }
    qulonglong bytesSent() const { return m_bytesSent; }
    qulonglong bytesReceived() const { return m_bytesReceived; }
    qulonglong bytesSentPerSecond() const { return m_bytesSentPerSecond; }
    qulonglong bytesReceivedPerSecond() const { return m_bytesReceivedPerSecond; }
    int packetLoss() const { return m_packetLoss; }
    int jitter() const { return m_jitter; }
    bool usesMultiInternet() const { return m_usesMultiInternet; }
    int numActiveNetworkInterfaces() const { return m_numActiveNetworkInterfaces; }
    bool ended() const { return m_ended; }
    RoutesDetailsModel* routes() const { return m_routes; }

    Q_INVOKABLE void loadMockedData() { }

public Q_SLOTS:
    void setConnectionId(int id);
    void resetConnectionId();
    void setWholeApp(bool wholeApp);
    // The application's socket events (ConnectionViewsContext::connectConnectionDetails).
    void onSocketCreated(std::shared_ptr<Socket> socket);
    void onSocketClosed(std::shared_ptr<Socket> socket);
    void updateStats();

Q_SIGNALS:
    void connectionIdChanged(int connectionId);
    void wholeAppChanged(bool wholeApp);
    void brevanoServerChanged(const QString& brevanoServer);
    void gameServerChanged(const QString& gameServer);
    void durationChanged(const QString& duration);
    void protocolChanged(const QString& protocol);
    void portChanged(int port);
    void minPingChanged(int minPing);
    void maxPingChanged(int maxPing);
    void avgPingChanged(int avgPing);
    void lastPingChanged(int lastPing);
    void bytesSentChanged(qulonglong bytesSent);
    void bytesReceivedChanged(qulonglong bytesReceived);
    void bytesSentPerSecondChanged(qulonglong bytesSentPerSecond);
    void bytesReceivedPerSecondChanged(qulonglong bytesReceivedPerSecond);
    void packetLossChanged(int packetLoss);
    void jitterChanged(int jitter);
    void usesMultiInternetChanged(bool usesMultiInternet);
    void numActiveNetworkInterfacesChanged(int numActiveNetworkInterfaces);
    void endedChanged(bool ended);

private:
    void startTracking();
    void showGameServer();
    void onGeolocation(const QString& key, const QString& text);
    bool ownsSocket(const Socket& socket) const;
    // With `wholeApp`, takes in the app's connections not followed yet, with the routes they
    // have; true when there was one.
    bool followAppConnections();
    void showProtocols();

    QString m_brevanoServer;
    QString m_gameServer;
    QString m_duration;
    QString m_protocol;
    std::int32_t m_port = 0;
    std::int32_t m_minPing = 0;
    std::int32_t m_maxPing = 0;
    std::int32_t m_avgPing = 0;
    std::int32_t m_lastPing = 0;
    std::uint64_t m_bytesSent = 0;
    std::uint64_t m_bytesReceived = 0;
    std::uint64_t m_bytesSentPerSecond = 0;
    std::uint64_t m_bytesReceivedPerSecond = 0;
    std::int32_t m_packetLoss = packetLossUnknown;
    std::int32_t m_jitter = 0;
    bool m_usesMultiInternet = false;
    std::int32_t m_numActiveNetworkInterfaces = 0;
    bool m_ended = false;
    QPointer<QTimer> refreshTimer;
    RoutesDetailsModel* m_routes;
    std::shared_ptr<Connection> connection;
    bool m_wholeApp = false;
    // The connections shown: `connection` first, then, with `wholeApp`, its app's others as
    // they came; kept once closed, as `connection` is.
    std::vector<std::shared_ptr<Connection>> followed;
    QString geolocationKey; // of a location still being looked up
};
