#pragma once

#include "app/services/PingMonitor.h"
#include "diagnostics/pingers/PingerFactory.h"
#include "monitoring/pingmonitor/PingStats.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

class Connection;
class GatewayFinder;
class Pinger;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What to ping for one connection: ICMP (protocol 1) to an address, or TCP (6) or the bridge
// ping datagram over UDP (17) to a port of it.
struct PingTarget {
    QHostAddress address;
    int protocol = 1;
    std::uint16_t port = 0; // 0: none
};

// One connection being pinged. Holds the connection weakly; its timer and pinger are children of
// the monitor that the entry releases (stops, deletes later) when it goes.
struct MonitoredConnection {
    MonitoredConnection() = default;
    MonitoredConnection(MonitoredConnection&& other) noexcept;
    MonitoredConnection& operator=(MonitoredConnection&& other) noexcept;
    MonitoredConnection(const MonitoredConnection&) = delete;
    MonitoredConnection& operator=(const MonitoredConnection&) = delete;
    ~MonitoredConnection();

    void release();

    std::weak_ptr<Connection> connection;
    QHostAddress target_address;
    int protocol = 1;
    std::uint16_t port = 0;
    QPointer<QTimer> timer;
    QPointer<Pinger> pinger;
    std::int64_t sent_at = 0; // system clock, 100-ns ticks since 1970; 0 before the first ping
    PingStats direct_stats;
    PingStats proxy_stats;
};

class DetectionAttempt;

// Watches every proxied connection from outside its route: learns what to ping for it (the
// service's probe of the game server's datacenter, else the game server by ICMP), pings that once
// a second, samples the RTT the route itself measured, and pings the default gateway beside it.
// Each result of a connection's pinger goes to the service as one sample record. Nothing is shown
// to the user; the records and the log lines are its only traces.
//
// Contract: made after sign-in (option "enable-ping-monitoring") as a child of the application
// object, which announces connections as they open and close; deleted later at logout, which ends
// every ping, detection and upload. GUI thread only: timers, pinger, finder and reply signals all
// arrive there; the only cross-thread read is Connection::last_rtt, under the connection's lock.
// Connections are held weakly, so the proxy's release of one is never delayed here.
//
// Files: PingMonitor.cpp (entries, pings, gateway), PingMonitorDetection.cpp (what to ping),
// PingMonitorReport.cpp (the sample records and their upload).
class PingMonitor : public services::PingMonitor {
    Q_OBJECT
public:
    // Every period and time-out, at its default; tests shorten them.
    struct Timing {
        std::chrono::milliseconds pingPeriod { 1000 };
        std::chrono::milliseconds probeTimeout { 500 };
        std::chrono::milliseconds gatewayRetry { 5000 };
        std::chrono::milliseconds detectionDelay { 1000 };
        std::chrono::milliseconds detectionTimeout { 5000 };
        std::chrono::milliseconds detectionPause { 1000 };
        std::chrono::milliseconds uploadRetryPause { 500 };
        // Of one upload; an unanswered post then counts as a failed attempt.
        std::chrono::milliseconds uploadTimeout { 5000 };
    };
    static constexpr int gatewayFailureLimit = 5;
    static constexpr int detectionAttempts = 3;
    static constexpr int uploadAttempts = 3;
    // Posts (first tries and retries) that may wait for an answer at once; a record past it is
    // dropped and logged, so a slow service never piles up requests.
    static constexpr int uploadsInFlightLimit = 16;

    // The paths of the two endpoints on the web service.
    static constexpr const char* lookupPath = "/v1/ping_monitor/ipfix";
    static constexpr const char* reportPath = "/v1/ping_monitor/samples";

    // The public web host whose route names the default gateway, and its port: the defaults of
    // every environment (tests of the whole application point them at loopback).
    static inline QString defaultGatewaySearchHost = QStringLiteral("www.example.com");
    static inline std::uint16_t defaultGatewaySearchPort = 443;

    // What the monitor needs of the session; read when needed, except the web-service address,
    // which the endpoints are built on once.
    struct Environment {
        // "https://host:port" of the web service.
        QString webServiceAddress;
        // The signed-in account's token; empty while nobody is signed in.
        std::function<QString()> accountToken;
        // The application's shared access manager; requests fail without one.
        QNetworkAccessManager* network = nullptr;
        PingerFactory pingers = PingerFactory::system();
        QString gatewaySearchHost = defaultGatewaySearchHost;
        std::uint16_t gatewaySearchPort = defaultGatewaySearchPort;
        // Runs on each gateway finder before it searches (tests point it at route fixtures).
        std::function<void(GatewayFinder&)> finderSetup;
        // The system clock in 100-ns ticks since 1970; empty: the RTT series' clock.
        std::function<std::int64_t()> nowTicks;
        Timing timing;
        // Tests aim the probe at loopback hosts; the service's answer is otherwise trusted only
        // for global unicast addresses.
        bool admitLoopbackProbe = false;
    };

    PingMonitor(QObject* parent, Environment environment);
    ~PingMonitor() override;

    void on_connection_opened(std::shared_ptr<Connection> connection) override;
    void on_connection_closed(std::shared_ptr<Connection> connection) override;
    // Begins pinging `target` for the connection; false (logged) for a missing port or an
    // unknown protocol. A connection already pinged is pinged anew with the new target.
    bool start_monitoring(const std::shared_ptr<Connection>& connection, const PingTarget& target);
    // One result of a connection's pinger (-1: lost): the stats take it and a record goes out.
    void on_connection_result(int connection_id, int rtt);

    // Ping-method detection (PingMonitorDetection.cpp).
    void start_detection(const std::shared_ptr<Connection>& connection, int attempt);
    void on_detection_reply(DetectionAttempt* attempt);
    void on_detection_timeout(DetectionAttempt* attempt);
    bool read_ipfix_reply(QNetworkReply* reply, const std::shared_ptr<Connection>& connection);
    void use_fallback_icmp(DetectionAttempt* attempt);

    // The sample record of one entry's result, compact JSON (PingMonitorReport.cpp).
    static QByteArray sample_record(
        const MonitoredConnection& entry, int rtt, int proxy_rtt, const PingStats& gateway_stats);
    void upload_sample(int connection_id, const QByteArray& body, int attempt);
    void on_upload_finished(QNetworkReply* reply, int connection_id, int attempt, const QByteArray& body);

    // Gateway.
    void detect_gateway();
    void on_gateway_found(const QString& address);
    void on_gateway_failed(const QString& error);
    void ping_gateway();
    void on_gateway_result(int rtt, int ttl);
    void ping_connection(int connection_id);

    // Whether the lookup's probe address may be pinged: a global unicast address (loopback too
    // when admitted), never a private, link-local, multicast or unspecified one.
    static bool probe_address_allowed(const QHostAddress& address, bool admitLoopback);
    int uploads_in_flight() const { return uploadsInFlight; }

    const QUrl& lookup_url() const { return lookupUrl; }
    const QUrl& report_url() const { return reportUrl; }
    const std::unordered_map<int, MonitoredConnection>& connections() const { return entries; }
    const PingStats& gateway_stats() const { return gatewayStats; }
    const QHostAddress& gateway_address() const { return gatewayAddress; }
    const QTimer* gateway_timer() const { return gatewayTimer; }
    bool detecting_gateway() const { return detectingGateway; }
    int gateway_failures() const { return gatewayFailures; }

private:
    // The game server's address of a connection, as the ICMP fallback and the lookup use it.
    static QHostAddress gameServerAddress(const Connection& connection);
    // Runs `run` after `delay` while the connection still exists (nothing of it is kept alive).
    void laterIfAlive(std::chrono::milliseconds delay, const std::shared_ptr<Connection>& connection,
        std::function<void(const std::shared_ptr<Connection>&)> run);
    std::int64_t nowTicks() const;

    Environment env;
    QUrl lookupUrl;
    QUrl reportUrl;
    Pinger* gatewayPinger = nullptr;
    std::unordered_map<int, MonitoredConnection> entries;
    QHostAddress gatewayAddress;
    PingStats gatewayStats;
    QTimer* gatewayTimer = nullptr;
    int gatewayFailures = 0;
    int uploadsInFlight = 0;
    bool detectingGateway = false;
};
