#pragma once

#include "app/services/ShaperService.h"
#include "capture/EndpointShaper.h"
#include "shaper/ShaperProcesses.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

class FlowControl;
namespace nfapi {
struct NF_FLOWCTL_DATA;
}

// Per-program bandwidth priorities and limits, enforced through the driver's flow control. It
// handles no packet itself: it builds a tree of flow-control contexts (a global one carrying the
// user's download and upload limits, a primary one inside it and a secondary one inside that),
// groups processes into one class per program, gives each class a rule and a context of its own,
// and attaches every endpoint the capture engine reports to its class's context. Connections the
// client proxies for a game are never shaped: they go to the class's monitor context, which only
// counts bytes.
//
// Files: TrafficShaper.cpp (state, switch, contexts, set-up and reset), TrafficShaperClasses.cpp
// (process classes and endpoints), TrafficShaperRules.cpp (rules, limits, slow-proxy mode).
//
// Lifetime: one per client run, held by shared pointer (made with std::make_shared: the spike
// timer's handler holds a weak one). It does not keep the runtime's I/O context alive. The capture engine calls
// `reinitialize` when it connects to the driver and `reset` when it stops; the destructor makes no driver call.
//
// Threads: the endpoint calls come from the driver's callback threads, several at once; the
// switch, limits, rules and ping spikes from the GUI thread; the end of a spike window runs on the
// client runtime's I/O thread, where it may re-apply limits, save the rules and emit
// `hasPingSpikesChanged` and `class_rate_reduced`. `tablesMutex` guards the class, endpoint, flag
// and rule tables and is held across the driver calls on endpoints; `pidCacheMutex` guards the
// process cache and is never held together with it. No signal is emitted and no setting written
// under either. Scalars read without a lock are atomics.
class TrafficShaper : public QObject,
                      public EndpointShaper,
                      public services::ShaperService,
                      public std::enable_shared_from_this<TrafficShaper> {
    Q_OBJECT
    Q_PROPERTY(bool hasPingSpikes READ hasPingSpikes NOTIFY hasPingSpikesChanged)
public:
    struct StoredRule {
        ShapingRule rule;
        QString label;
    };
    using Rules = QHash<QString, StoredRule>;

    // What the engine works with; tests shorten the durations and move the clock.
    struct Dependencies {
        // The client runtime's I/O context, on which the spike timer runs. Not kept alive by the
        // engine: work queued there is dropped with the runtime, as the runtime's users expect.
        std::weak_ptr<boost::asio::io_context> io;
        std::shared_ptr<FlowControl> flowControl;
        std::shared_ptr<ShaperProcesses> processes;
        std::chrono::steady_clock::duration spikeWindow = std::chrono::seconds(10);
        std::chrono::steady_clock::duration pidCacheLifetime = std::chrono::seconds(10);
        std::chrono::steady_clock::duration pidCachePurgeInterval = std::chrono::seconds(60);
        std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
        // The system drive as "C:\"; empty: found among the mounted volumes.
        QString systemDrive;
    };

    static constexpr auto windowsClassId = "@winapp";

    // Reads the switch, the limits and the rules from the settings; no driver call.
    explicit TrafficShaper(Dependencies dependencies, QObject* parent = nullptr);
    ~TrafficShaper() override;

    // --- State ---
    bool isEnabled() const override { return enabled.load(); }
    bool onlyShapeOnSlowProxy() const override { return onlyOnSlowProxy.load(); }
    quint64 downloadLimit() const { return downloadLimitKbps.load(); }
    quint64 uploadLimit() const { return uploadLimitKbps.load(); }
    bool hasPingSpikes() const { return pingSpikes.load(); }
    // Switched on, a limit set, and not waiting for a ping spike in slow-proxy mode.
    bool isShapingActive() const override;
    const QString& systemDrive() const { return drive; }

    // The switch (GUI thread). Switching on is refused (false, nothing changes) with the legacy
    // NDIS driver, with the Dr.Web filter present, and when the store refuses it. Switching off
    // happens even when the store refuses it, for this run (see switchStored). Returns the state
    // asked for otherwise.
    bool setEnabled(bool enable) override;
    // The store holds the switch in force: false after a switch-off the store refused, which the
    // next start undoes.
    bool switchStored() const;
    // Discards and sets up the shared contexts; false when a driver call failed (nothing is left).
    bool reinitialize() override;
    // Forgets every context and bound class; rules, flags and the process cache stay.
    void reset() override;
    static bool hasDrWebConflict();

    // --- Queries (any thread) ---
    std::shared_ptr<ShapingClass> getClass(const QString& classId) const;
    std::optional<StoredRule> getRule(const QString& classId) const;
    Rules getRules() const;
    // Bytes (downloaded, uploaded) through the class's rule and monitor contexts.
    std::pair<quint64, quint64> classStats(const std::shared_ptr<ShapingClass>& shapingClass) const;

    // --- Classes and endpoints (the driver's threads) ---
    // The class of the process, without cache or lock; `table` is a process snapshot.
    QString resolveClassId(int pid, int& rootPid, const RunningProcesses& table) const;
    // The same through the process cache.
    QString classIdForPid(int pid, int& rootPid);
    bool isSystemPath(const QString& path) const;
    // Null when the endpoint is bound already.
    std::shared_ptr<ShapingClass> bindEndpoint(std::uint64_t id, Protocol protocol, std::uint32_t pid) override;
    bool shapeEndpoint(std::uint64_t id, Protocol protocol, const std::shared_ptr<ShapingClass>& shapingClass,
        bool shape, bool proxied, App* app) override;
    bool ignoreEndpoint(std::uint64_t id, Protocol protocol) override;
    void releaseEndpoint(std::uint64_t id, Protocol protocol) override;
    // The game was switched on or off (GUI thread).
    void onAppStatusChanged(App* app) override;

    // --- Rules, limits, slow-proxy mode (GUI thread) ---
    // False when a limit of the rule exceeds the global one.
    // False, and nothing changed, when the store refuses the rule or the driver cannot apply it.
    [[nodiscard]] bool setRule(const QString& classId, const ShapingRule& rule, const QString& label);
    // What a reset of every rule did.
    enum class RulesReset {
        Refused, // the store refused the empty list: the rules are kept
        Done, // stored, and every class is back to the default
        Partly, // stored, but the driver kept the old limits of a class until the next start
    };
    [[nodiscard]] RulesReset clearRules();
    // False, and the limit unchanged, when the store refuses it.
    [[nodiscard]] bool setDownloadLimit(quint64 kbps);
    [[nodiscard]] bool setUploadLimit(quint64 kbps);
    // False, and the mode unchanged, when the store refuses it.
    [[nodiscard]] bool setOnlyShapeOnSlowProxy(bool on);
    // The programs whose new connections are only counted, never limited: keys of
    // `shaperexceptions::pathKey`. Read from the settings when the engine is made.
    void setExemptPrograms(QSet<QString> pathKeys);
    bool isExempt(const QString& classId) const;
    // A bridge pool's RTT spiked: opens (or extends) the spike window.
    void onPingSpike() override;

    // --- Texts and values ---
    static QString policyName(ShapingPolicy policy);
    static std::optional<ShapingPolicy> policyFromName(const QString& name);
    static std::string ruleToString(const ShapingRule& rule);
    // The driver's limits (bytes per second) for a rule in a shaping-active state.
    static nfapi::NF_FLOWCTL_DATA flowControlData(const ShapingRule& rule, bool active);
    static const char* nfStatusName(int status);

Q_SIGNALS:
    void hasPingSpikesChanged(bool value);
    // A class's rule was lowered to fit the global limits.
    void class_rate_reduced(QString classid, ShapingRule rule);
    // Shaping was switched on or off: measured rates start again.
    void classes_stats_reset();

private:
    struct PidCacheEntry {
        QString classId;
        int rootPid = 0;
        std::chrono::steady_clock::time_point expiry;
    };

    bool checkNfStatus(int status, const char* operation, quint64 id) const;
    bool initFlowControl();
    std::uint32_t enclosingHandle(ShapingPolicy policy) const;
    std::uint32_t createRuleFlowControl(const ShapingRule& rule, bool active);
    bool ensureMonitorFlowControl(ShapingClass& shapingClass);
    void deleteClassFlowControl(ShapingClass& shapingClass);
    bool setEndpointFlowControl(const EndpointKey& key, ShapingClass& shapingClass, bool special, bool active);
    bool attach(const EndpointKey& key, std::uint32_t handle, const char* tcpText, const char* udpText);
    // With `tablesMutex` held.
    void updateClassOptimized(ShapingClass& shapingClass);
    // Its game is on and has a proxied connection of the class.
    static bool shouldBeOptimized(const ShapingClass& shapingClass);
    // Sets the flag; true when it changed (logged).
    static bool setOptimized(ShapingClass& shapingClass, bool optimized);
    bool updateClassRule(ShapingClass& shapingClass, const ShapingRule& rule, bool active);
    void updateLimits();
    void loadRules();
    void loadExemptPrograms();
    [[nodiscard]] bool saveRules(const Rules& copy);
    void setPingSpikes(bool value);
    void onPingSpikeTimeout(const boost::system::error_code& error);
    std::uint32_t shellProcessId() const;

    // Any thread: a spike window is armed (`armSpikeTimer`) and cancelled on the I/O thread only.
    void cancelSpikeTimer();
    void armSpikeTimer(quint64 generation);

    const Dependencies deps;
    QString drive;
    // The latest spike wait. Made, armed and cancelled only on the I/O thread (its handlers hold
    // a strong engine, so the destructor never runs beside them).
    std::shared_ptr<boost::asio::steady_timer> spikeTimer;

    std::atomic<bool> pingSpikes { false };
    std::atomic<bool> enabled { false };
    std::atomic<bool> onlyOnSlowProxy { false };
    std::atomic<quint64> uploadLimitKbps { 0 };
    std::atomic<quint64> downloadLimitKbps { 0 };
    std::atomic<bool> temporarilyEnabled { false };
    std::atomic<quint64> spikeGeneration { 0 };
    std::atomic<std::uint32_t> globalHandle { 0 };
    std::atomic<std::uint32_t> primaryHandle { 0 };
    std::atomic<std::uint32_t> secondaryHandle { 0 };

    mutable std::mutex tablesMutex;
    QHash<QString, std::shared_ptr<ShapingClass>> classes;
    std::unordered_map<EndpointKey, QString> endpointClasses;
    std::unordered_map<EndpointKey, bool> flaggedEndpoints;
    Rules rules;
    QSet<QString> exemptPrograms;

    std::mutex pidCacheMutex;
    std::unordered_map<int, PidCacheEntry> pidCache;
    std::chrono::steady_clock::time_point lastPidCachePurge;
};
