#pragma once

#include "diagnostics/gamesping/PingForGamesModel.h"
#include "diagnostics/pingers/Pinger.h"

#include <boost/accumulators/accumulators.hpp>
#include <boost/accumulators/statistics/count.hpp>
#include <boost/accumulators/statistics/max.hpp>
#include <boost/accumulators/statistics/min.hpp>
#include <boost/accumulators/statistics/stats.hpp>
#include <boost/accumulators/statistics/sum.hpp>

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class App;
class Datacenter;
class DiskStorage;
class NetworkInterface;
class QJSEngine;
class QQmlEngine;
class QTimer;
struct CityData;

// What "Ping for games" needs of the application: the apps of the session, the location table,
// the network interfaces and the settings store. The defaults answer as an application with no
// session, no interfaces and no store would. GUI thread.
class GamesPingContext {
public:
    virtual ~GamesPingContext() = default;
    // The app with that id; null before the first sign-in or when the registry holds none.
    virtual App* findApp(int appId) const { return nullptr; }
    // The location record of a datacenter's location id; null when absent.
    virtual const CityData* findLocation(std::uint32_t id) const { return nullptr; }
    // The discovered interfaces in the model's order, and the primary one.
    virtual std::vector<std::shared_ptr<NetworkInterface>> interfaces() const { return {}; }
    virtual std::shared_ptr<NetworkInterface> primaryInterface() const { return nullptr; }
    virtual DiskStorage* storage() const { return nullptr; }
};

// The native side of the analyzer's "Ping for games" tab, a QML singleton of module `brevano`.
// For one game it lists the continents and custom regions whose datacenters can be pinged, pings
// the chosen datacenters from every active interface in paced batches (5 targets at a time, 5
// probes each, 100 ms apart, then a final wait for late replies), and produces one result object
// that it stores as the last result, emits with `finished` and offers through its display model.
//
// Contract: a run goes from a successful `pingContinents` or `pingCustomRegions` to `stop` (which
// a completed run calls itself); a start during a run is refused. Replies after the stop are
// dropped. Failures are log lines and false or empty answers, never dialogs.
//
// Threads: GUI thread only (QML calls, the tick timer, the pingers).
class GamesPingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(pingforgames::PingForGamesModel* pingForGamesModel READ pingForGamesModel CONSTANT)
    Q_PROPERTY(int numServers READ numServers NOTIFY numServersChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
public:
    // Makes the pinger of a datacenter's ping kind (1 ICMP, 2 TCP, 3 UDP) with its port and
    // payload, a child of `parent`.
    using PingerMaker
        = std::function<Pinger*(int kind, std::uint16_t port, const QByteArray& payload, QObject* parent)>;

    static constexpr int batchSize = 5;
    static constexpr int probesPerTarget = 5;

    explicit GamesPingController(std::unique_ptr<GamesPingContext> context, QObject* parent = nullptr);
    ~GamesPingController() override;

    // The QML engine's instance, over the application.
    static GamesPingController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Tests shorten the pacing and hand in pingers of their own.
    std::chrono::milliseconds tickInterval { 100 };
    std::chrono::milliseconds finalWait { 1000 };
    std::chrono::milliseconds probeTimeout { 1000 };
    PingerMaker pingerMaker;

    // Whether a datacenter can be pinged: an address and an ICMP kind, a TCP kind with a port, or
    // a UDP kind with a port and a payload.
    static bool isPingableServer(const Datacenter& datacenter);

    Q_INVOKABLE bool hasCustomRegions(int app_id) const;
    Q_INVOKABLE QJsonArray getContinents(int app_id) const;
    Q_INVOKABLE QJsonArray getCustomRegions(int app_id) const;
    Q_INVOKABLE bool pingContinents(int app_id, const QStringList& continents);
    Q_INVOKABLE bool pingCustomRegions(int app_id, const QList<int>& regions);
    Q_INVOKABLE void stop();
    Q_INVOKABLE bool isRunning() const { return result != nullptr; }
    Q_INVOKABLE QJsonObject getLastPingResult();

    pingforgames::PingForGamesModel* pingForGamesModel() { return &model; }
    int numServers() const { return serverCount; }
    int progress() const { return progressValue; }

Q_SIGNALS:
    void numServersChanged(int value);
    void progressChanged(int value);
    void finished(const QJsonObject& result);

private:
    using Accumulator = boost::accumulators::accumulator_set<int,
        boost::accumulators::stats<boost::accumulators::tag::min, boost::accumulators::tag::max,
            boost::accumulators::tag::count, boost::accumulators::tag::sum>>;
    struct PingTarget {
        std::shared_ptr<Datacenter> datacenter;
        QHostAddress address;
        const CityData* location = nullptr;
        QString region;
        std::vector<Pinger*> pingers;
        std::vector<Accumulator> stats;
    };

    // The app when the registry holds it and it supports game ping; else null.
    App* pingableApp(int appId) const;
    std::vector<std::shared_ptr<NetworkInterface>> collectInterfaces() const;
    bool startPinging(int appId, const QString& appName, std::vector<PingTarget> targets);
    void onTick();
    void setProgress(int value);
    void saveResult(const QJsonObject& finished);

    std::unique_ptr<GamesPingContext> context;
    pingforgames::PingForGamesModel model;
    int serverCount = 0;
    int progressValue = 0;
    std::unique_ptr<QJsonObject> result;
    QTimer* tickTimer = nullptr;
    std::chrono::steady_clock::time_point startTime;
    std::vector<PingTarget> targets;
    std::vector<std::shared_ptr<NetworkInterface>> runInterfaces;
    int batchStart = 0;
    int tickInBatch = 0;
    bool waiting = false;
    std::optional<QJsonObject> lastResult;
};
