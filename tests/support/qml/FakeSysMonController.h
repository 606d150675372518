/*
 * Serves the overlay's hardware figures to QML from values kept by name in the recording base,
 * with no measuring of its own. A getter looks up its own property name there, and `enabled` is
 * the one property QML can also write or reset. `start` and `stop` are recorded as calls, and
 * `start` takes its result from `available` and `enabled`, so those have to be set before the
 * call.
 */
#pragma once

// The QML singleton `SysMonController`: the hardware figures of the overlay and where it shows.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeSysMonController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool fseSupported READ fseSupported NOTIFY fseSupportedChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int cpuUsage READ cpuUsage NOTIFY cpuUsageChanged)
    Q_PROPERTY(int cpuFreq READ cpuFreq NOTIFY cpuFreqChanged)
    Q_PROPERTY(int gpuFreq READ gpuFreq NOTIFY gpuFreqChanged)
    Q_PROPERTY(int systemGpuUsage READ systemGpuUsage NOTIFY systemGpuUsageChanged)
    Q_PROPERTY(int ramUsage READ ramUsage NOTIFY ramUsageChanged)
    Q_PROPERTY(int ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(int ramUsed READ ramUsed NOTIFY ramUsedChanged)
    Q_PROPERTY(QString cpuName READ cpuName NOTIFY cpuNameChanged)
    Q_PROPERTY(QString gpuName READ gpuName NOTIFY gpuNameChanged)
    Q_PROPERTY(QString ramName READ ramName NOTIFY ramNameChanged)
    Q_PROPERTY(int gpuUsage READ gpuUsage NOTIFY gpuUsageChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(int overlayPing READ overlayPing NOTIFY overlayPingChanged)
    Q_PROPERTY(int overlayScreenX READ overlayScreenX NOTIFY overlayScreenXChanged)
    Q_PROPERTY(int overlayScreenY READ overlayScreenY NOTIFY overlayScreenYChanged)
    Q_PROPERTY(int overlayScreenWidth READ overlayScreenWidth NOTIFY overlayScreenWidthChanged)
    Q_PROPERTY(int presentMode READ presentMode NOTIFY presentModeChanged)
public:
    using RecordingFake::RecordingFake;

    // Reads true when no value is set, as `fseSupported` does; a test of a machine without the
    // monitor has to set it to false.
    bool available() const { return value<bool>("available", true); }
    bool fseSupported() const { return value<bool>("fseSupported", true); }
    bool enabled() const { return value<bool>("enabled"); }
    int cpuUsage() const { return value<int>("cpuUsage"); }
    int gpuUsage() const { return value<int>("gpuUsage"); }
    int cpuFreq() const { return value<int>("cpuFreq"); }
    int gpuFreq() const { return value<int>("gpuFreq"); }
    int systemGpuUsage() const { return value<int>("systemGpuUsage"); }
    // The three memory figures are independent values: setting `ramUsed` to 8 and `ramTotal` to 16
    // does not move `ramUsage`, which has to be set as well.
    int ramUsage() const { return value<int>("ramUsage"); }
    int ramTotal() const { return value<int>("ramTotal"); }
    int ramUsed() const { return value<int>("ramUsed"); }
    QString cpuName() const { return value<QString>("cpuName"); }
    QString gpuName() const { return value<QString>("gpuName"); }
    QString ramName() const { return value<QString>("ramName"); }
    int fps() const { return value<int>("fps"); }
    int overlayPing() const { return value<int>("overlayPing"); }
    int overlayScreenX() const { return value<int>("overlayScreenX"); }
    int overlayScreenY() const { return value<int>("overlayScreenY"); }
    int overlayScreenWidth() const { return value<int>("overlayScreenWidth"); }
    // Reads -1 until a value is set, so a test that wants 0 has to set 0.
    int presentMode() const { return value<int>("presentMode", -1); }

    // Counts as the monitor does: only while available and enabled.
    Q_INVOKABLE bool start()
    {
        // Recorded before the result is known, so a start that returns false is in the record too.
        // What `record` gives back is not used: an answer set for `start` does not change the
        // result, only the two properties do.
        record(QStringLiteral("start"), {});
        return available() && enabled();
    }
    // Leaves `enabled` as it was, so a later `start` can return true without a new `setEnabled`.
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }

public Q_SLOTS:
    void setEnabled(bool value) { store("enabled", QVariant::fromValue(value)); }
    // Runs when QML assigns undefined to `enabled`. The stored value is dropped rather than set to
    // false.
    void resetEnabled() { forget("enabled"); }

Q_SIGNALS:
    void availableChanged(bool value);
    void enabledChanged(bool value);
    void cpuUsageChanged(int value);
    void gpuUsageChanged(int value);
    void cpuFreqChanged(int value);
    void gpuFreqChanged(int value);
    void systemGpuUsageChanged(int value);
    void ramUsageChanged(int value);
    void ramTotalChanged(int value);
    void ramUsedChanged(int value);
    void cpuNameChanged(QString value);
    void gpuNameChanged(QString value);
    void ramNameChanged(QString value);
    void fpsChanged(int value);
    void overlayPingChanged(int value);
    void overlayScreenXChanged(int value);
    void overlayScreenYChanged(int value);
    void overlayScreenWidthChanged(int value);
    void presentModeChanged(int value);
    void fseSupportedChanged(bool value);
    // These two notify no property, and `start`, `stop` and `setEnabled` do not emit them here.
    void showOverlay();
    void hideOverlay();
};

} // namespace qmlfakes
