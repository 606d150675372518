#pragma once

#include "shaper/ShaperExceptions.h"
#include "shaper/TrafficShaperFilterModel.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

class TrafficShaper;
class TrafficShaperModel;

// The pages' one way to the traffic shaper (the QML singleton `TrafficShaperController`): the
// process list's filtered view as `model`, the engine's switch, smart mode, ping-spike flag and
// limits, the measured bandwidth with the source and time of the limits, limits made from a speed
// test or a bandwidth, the Dr.Web conflict and the new-feature badge, and the programs that
// bypass the limits (`exceptions`, kept in the settings and handed to each engine).
//
// The engine is the application's current one, taken afresh for each call; without one the
// switches read false, their setters do nothing and the limit operations store the bandwidth and
// return false. Each time the application makes a new engine, the controller reads its state and
// its settings again. GUI thread only.
class TrafficShaperController : public QObject {
    Q_OBJECT
    Q_PROPERTY(TrafficShaperFilterModel* model READ model CONSTANT)
    Q_PROPERTY(bool hasPingSpikes READ hasPingSpikes NOTIFY hasPingSpikesChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool throttleOnSlow READ throttleOnSlow WRITE setThrottleOnSlow RESET resetThrottleOnSlow NOTIFY
            throttleOnSlowChanged)
    Q_PROPERTY(qulonglong downloadBandwidth READ downloadBandwidth NOTIFY downloadBandwidthChanged)
    Q_PROPERTY(qulonglong uploadBandwidth READ uploadBandwidth NOTIFY uploadBandwidthChanged)
    Q_PROPERTY(qulonglong downloadLimit READ downloadLimit NOTIFY downloadLimitChanged)
    Q_PROPERTY(qulonglong uploadLimit READ uploadLimit NOTIFY uploadLimitChanged)
    Q_PROPERTY(qulonglong limitsSetTimestamp READ limitsSetTimestamp NOTIFY limitsSetTimestampChanged)
    Q_PROPERTY(bool limitsFromSpeedtest READ limitsFromSpeedtest NOTIFY limitsFromSpeedtestChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable RESET
            resetNewFeatureAvailable NOTIFY newFeatureAvailableChanged)
    Q_PROPERTY(bool hasDrWebConflict READ hasDrWebConflict NOTIFY hasDrWebConflictChanged)
    // In the order added, each {name, type, path, dummy}; `dummy` is an empty text that fills a
    // table's remove column.
    Q_PROPERTY(QVariantList exceptions READ exceptions NOTIFY exceptionsChanged)
public:
    // The QML engine makes it with no parent; tests may hand in their own process list.
    explicit TrafficShaperController(QObject* parent = nullptr);
    TrafficShaperController(TrafficShaperModel* processModel, QObject* parent);
    ~TrafficShaperController() override;

    TrafficShaperFilterModel* model() const;
    TrafficShaperModel* processModel() const { return processes; }
    bool hasPingSpikes() const { return pingSpikes; }
    bool enabled() const;
    bool throttleOnSlow() const;
    qulonglong downloadBandwidth() const { return dlBandwidth; }
    qulonglong uploadBandwidth() const { return ulBandwidth; }
    qulonglong downloadLimit() const { return dlLimit; }
    qulonglong uploadLimit() const { return ulLimit; }
    qulonglong limitsSetTimestamp() const { return limitsTimestamp; }
    bool limitsFromSpeedtest() const { return fromSpeedtest; }
    bool newFeatureAvailable() const;
    bool hasDrWebConflict() const;
    QVariantList exceptions() const;

    Q_INVOKABLE void startProcessMonitor();
    Q_INVOKABLE void stopProcessMonitor();
    // Limits of 85 % of a speed test's results (Mbps); false for a result of 0 or less.
    Q_INVOKABLE bool setLimitsFromSpeedtest(float dl_mbps, float ul_mbps);
    // Limits of 85 % of a bandwidth (kbps).
    Q_INVOKABLE bool setLimitsFromBandwidth(qulonglong dl_kbps, qulonglong ul_kbps);
    // The limits as given (kbps); the bandwidth is forgotten.
    Q_INVOKABLE bool setLimitsManually(qulonglong dl_kbps, qulonglong ul_kbps);

    // A program whose new connections bypass the limits: {path (a local file URL or path),
    // name, type}; the name defaults to the file's, the type to "Application". False (nothing
    // changes) for a path that is no local file and for a program listed already.
    Q_INVOKABLE bool addException(const QVariantMap& record);
    // By position, or by record (the program of its path); false when none matches. One method
    // per argument kind: QML picks among overloads by the value's type, which a list row may miss.
    Q_INVOKABLE bool removeExceptionAt(int position);
    Q_INVOKABLE bool removeExceptionRecord(const QVariantMap& record);
    // Every exception at once (one store write); false when there was none.
    Q_INVOKABLE bool clearExceptions();

    // 85 % of a bandwidth, but at least 1000 kbps (or the whole bandwidth when that is less).
    static quint64 bandwidthToLimit(quint64 kbps);

public Q_SLOTS:
    void setEnabled(bool val);
    void resetEnabled();
    void setThrottleOnSlow(bool val);
    void resetThrottleOnSlow();
    void setNewFeatureAvailable(bool val);
    void resetNewFeatureAvailable();

Q_SIGNALS:
    void hasPingSpikesChanged(bool value);
    void enabledChanged(bool value);
    // A switch-off the store refused: off now, on again at the next start.
    void offForThisRunOnly();
    void throttleOnSlowChanged(bool value);
    void downloadBandwidthChanged(qulonglong value);
    void uploadBandwidthChanged(qulonglong value);
    void downloadLimitChanged(qulonglong value);
    void uploadLimitChanged(qulonglong value);
    void limitsSetTimestampChanged(qulonglong value);
    void limitsFromSpeedtestChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void hasDrWebConflictChanged(bool value);
    void exceptionsChanged();

private:
    void reload();
    // Stores the bandwidth figures and sets the limits; false, and both pairs as they were
    // stored, when the store refuses any of them. Without an engine only the figures are stored.
    bool setLimits(
        bool fromSpeedtestResult, quint64 downloadKbps, quint64 uploadKbps, quint64 downloadLimit, quint64 uploadLimit);
    // False, and both figures as stored before, when the store refused either.
    bool setBandwidth(quint64 download, quint64 upload);
    // False, and both limits as stored before, when the store refused either.
    bool applyLimits(bool fromSpeedtestResult, quint64 download, quint64 upload);
    void setPingSpikes(bool value);
    void setDownloadBandwidth(quint64 value);
    void setUploadBandwidth(quint64 value);
    void setDownloadLimit(quint64 value);
    void setUploadLimit(quint64 value);
    void setLimitsSetTimestamp(quint64 value);
    void setLimitsFromSpeedtestFlag(bool value);
    void loadExceptions();
    bool removeAt(std::size_t position);
    // Stores the edited list and then uses it; false, and the list unchanged, when refused.
    [[nodiscard]] bool commitExceptions(std::vector<shaperexceptions::Exception> edited);
    void applyExceptions() const;

    TrafficShaperModel* processes;
    TrafficShaperFilterModel* filter;
    bool pingSpikes = false;
    quint64 dlBandwidth = 0;
    quint64 ulBandwidth = 0;
    quint64 dlLimit = 0;
    quint64 ulLimit = 0;
    quint64 limitsTimestamp = 0;
    bool fromSpeedtest = false;
    bool speedsConnected = false;
    std::weak_ptr<TrafficShaper> watchedEngine;
    std::vector<shaperexceptions::Exception> exemptions;
};
