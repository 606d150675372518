/*
 * Holds the traffic shaping state for QML and records the calls made on it. Plain properties are
 * read by name from the recording base, while the process list lives in a model that this object
 * owns. The calls on exceptions really edit the `exceptions` list: they are recorded first, may be
 * refused by a set answer, and then write a changed copy back. The calls that set limits or run
 * the process monitor are recorded without changing a property here.
 */
#pragma once

// The QML singleton `TrafficShaperController`: shaping on or off, the bandwidth and limits, and
// the processes' priorities (`model`, the process list's filtered view).
#include "support/qml/FakeTrafficShaperModels.h"
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeTrafficShaperController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hasDrWebConflict READ hasDrWebConflict NOTIFY hasDrWebConflictChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable RESET
            resetNewFeatureAvailable NOTIFY newFeatureAvailableChanged)
    Q_PROPERTY(bool throttleOnSlow READ throttleOnSlow WRITE setThrottleOnSlow RESET resetThrottleOnSlow NOTIFY
            throttleOnSlowChanged)
    Q_PROPERTY(bool limitsFromSpeedtest READ limitsFromSpeedtest NOTIFY limitsFromSpeedtestChanged)
    Q_PROPERTY(qulonglong limitsSetTimestamp READ limitsSetTimestamp NOTIFY limitsSetTimestampChanged)
    Q_PROPERTY(qulonglong downloadBandwidth READ downloadBandwidth NOTIFY downloadBandwidthChanged)
    Q_PROPERTY(qulonglong uploadBandwidth READ uploadBandwidth NOTIFY uploadBandwidthChanged)
    Q_PROPERTY(qulonglong downloadLimit READ downloadLimit NOTIFY downloadLimitChanged)
    Q_PROPERTY(qulonglong uploadLimit READ uploadLimit NOTIFY uploadLimitChanged)
    Q_PROPERTY(qmlfakes::FakeTrafficShaperFilterModel* model READ model CONSTANT)
    Q_PROPERTY(bool hasPingSpikes READ hasPingSpikes NOTIFY hasPingSpikesChanged)
    Q_PROPERTY(QVariantList exceptions READ exceptions NOTIFY exceptionsChanged)
public:
    using RecordingFake::RecordingFake;

    bool enabled() const { return value<bool>("enabled"); }
    bool hasDrWebConflict() const { return value<bool>("hasDrWebConflict"); }
    bool newFeatureAvailable() const { return value<bool>("newFeatureAvailable"); }
    bool throttleOnSlow() const { return value<bool>("throttleOnSlow"); }
    bool limitsFromSpeedtest() const { return value<bool>("limitsFromSpeedtest"); }
    qulonglong limitsSetTimestamp() const { return value<qulonglong>("limitsSetTimestamp"); }
    qulonglong downloadBandwidth() const { return value<qulonglong>("downloadBandwidth"); }
    qulonglong uploadBandwidth() const { return value<qulonglong>("uploadBandwidth"); }
    qulonglong downloadLimit() const { return value<qulonglong>("downloadLimit"); }
    qulonglong uploadLimit() const { return value<qulonglong>("uploadLimit"); }
    // The same pointer for the life of this object, which is why the property can be CONSTANT.
    FakeTrafficShaperFilterModel* model() const { return processes; }
    bool hasPingSpikes() const { return value<bool>("hasPingSpikes"); }
    QVariantList exceptions() const { return value<QVariantList>("exceptions"); }

    // As the controller: an addition appends the record (with its empty `dummy`), a removal takes
    // the row at a position or the record of that path; a set answer refuses (false, no change).
    Q_INVOKABLE bool addException(const QVariantMap& record)
    {
        // The parameter `record` hides the inherited method of that name, hence `this->`. The call
        // is recorded with the map as it was given, before `dummy` is added. With no answer set
        // the variant is invalid, which counts as consent; only a valid answer that converts to
        // false refuses.
        const QVariant given = this->record(QStringLiteral("addException"), { record });
        if (given.isValid() && !given.toBool())
            return false;
        QVariantMap entry = record;
        entry.insert(QStringLiteral("dummy"), QString());
        // `exceptions()` returns a copy, so the change takes hold only when `fakeSet` writes the
        // list back. Paths are not compared: adding the same one twice gives two rows.
        QVariantList list = exceptions();
        list.append(entry);
        fakeSet(QStringLiteral("exceptions"), list);
        return true;
    }
    Q_INVOKABLE bool removeExceptionAt(int position)
    {
        // The position is both the recorded argument and the row to remove; `removeRow` checks its
        // range.
        return removeRow(QStringLiteral("removeExceptionAt"), position, position);
    }
    Q_INVOKABLE bool removeExceptionRecord(const QVariantMap& record)
    {
        const QString path = record.value(QStringLiteral("path")).toString();
        const QVariantList list = exceptions();
        qsizetype at = -1;
        // Stops at the first match, since `at` is then no longer negative. With the paths a, b, a,
        // removing a takes row 0 and leaves b, a. With no match `at` stays -1, which `removeRow`
        // turns into false after recording the call.
        for (qsizetype i = 0; i < list.size() && at < 0; ++i)
            if (list[i].toMap().value(QStringLiteral("path")).toString() == path)
                at = i;
        return removeRow(QStringLiteral("removeExceptionRecord"), record, at);
    }
    Q_INVOKABLE bool clearExceptions()
    {
        const QVariant given = record(QStringLiteral("clearExceptions"), {});
        // Clearing an empty list also returns false, though the call has been recorded by then.
        if ((given.isValid() && !given.toBool()) || exceptions().isEmpty())
            return false;
        fakeSet(QStringLiteral("exceptions"), QVariantList {});
        return true;
    }

private:
    // Common end of both removals. `argument` is what QML passed and goes into the record; `at` is
    // the row it stands for and may be out of range. In a list of two rows, 0 and 1 remove a row,
    // while -1 and 2 return false and leave the list alone.
    bool removeRow(const QString& method, const QVariant& argument, qsizetype at)
    {
        const QVariant given = record(method, { argument });
        if (given.isValid() && !given.toBool())
            return false;
        QVariantList list = exceptions();
        if (at < 0 || at >= list.size())
            return false;
        list.removeAt(at);
        fakeSet(QStringLiteral("exceptions"), list);
        return true;
    }

public:
    Q_INVOKABLE bool setLimitsFromBandwidth(qulonglong dl_kbps, qulonglong ul_kbps)
    {
        // True unless an answer is set. `downloadLimit` and `uploadLimit` are not touched by this
        // or the next two calls, so a test that expects new limits sets them itself.
        return answer<bool>(QStringLiteral("setLimitsFromBandwidth"),
            { QVariant::fromValue(dl_kbps), QVariant::fromValue(ul_kbps) }, true);
    }
    Q_INVOKABLE bool setLimitsFromSpeedtest(float dl_mbps, float ul_mbps)
    {
        // The speeds are recorded as floats: 50.5 is kept exactly, but 0.1 becomes the nearest
        // float, which is not the double 0.1 of a QML script.
        return answer<bool>(QStringLiteral("setLimitsFromSpeedtest"),
            { QVariant::fromValue(dl_mbps), QVariant::fromValue(ul_mbps) }, true);
    }
    Q_INVOKABLE bool setLimitsManually(qulonglong dl_kbps, qulonglong ul_kbps)
    {
        return answer<bool>(
            QStringLiteral("setLimitsManually"), { QVariant::fromValue(dl_kbps), QVariant::fromValue(ul_kbps) }, true);
    }
    // Starts nothing: the rows of `model` change only through its own calls, such as
    // `fakeUpdateRow`.
    Q_INVOKABLE void startProcessMonitor() { record(QStringLiteral("startProcessMonitor"), {}); }
    Q_INVOKABLE void stopProcessMonitor() { record(QStringLiteral("stopProcessMonitor"), {}); }

public Q_SLOTS:
    void setEnabled(bool value) { store("enabled", QVariant::fromValue(value)); }
    void setNewFeatureAvailable(bool value) { store("newFeatureAvailable", QVariant::fromValue(value)); }
    void setThrottleOnSlow(bool value) { store("throttleOnSlow", QVariant::fromValue(value)); }
    // The resets run when QML assigns undefined to the property; they drop the stored value
    // instead of storing false.
    void resetEnabled() { forget("enabled"); }
    void resetThrottleOnSlow() { forget("throttleOnSlow"); }
    void resetNewFeatureAvailable() { forget("newFeatureAvailable"); }

Q_SIGNALS:
    void hasPingSpikesChanged(bool value);
    void exceptionsChanged();
    void enabledChanged(bool value);
    // Notifies no property, and `setEnabled` does not emit it.
    void offForThisRunOnly();
    void hasDrWebConflictChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void throttleOnSlowChanged(bool value);
    void limitsFromSpeedtestChanged(bool value);
    void limitsSetTimestampChanged(qulonglong value);
    void downloadBandwidthChanged(qulonglong value);
    void uploadBandwidthChanged(qulonglong value);
    void downloadLimitChanged(qulonglong value);
    void uploadLimitChanged(qulonglong value);

private:
    // Made with the fake and kept: the real controller's view lives as long as it does.
    FakeTrafficShaperFilterModel* processes = new FakeTrafficShaperFilterModel(this);
};

} // namespace qmlfakes
