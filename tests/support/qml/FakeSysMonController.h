#pragma once

// The QML singleton `SysMonController`: the hardware figures of the overlay and where it shows.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeSysMonController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int cpuUsage READ cpuUsage NOTIFY cpuUsageChanged)
    Q_PROPERTY(int gpuUsage READ gpuUsage NOTIFY gpuUsageChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(int overlayPing READ overlayPing NOTIFY overlayPingChanged)
    Q_PROPERTY(int overlayScreenX READ overlayScreenX NOTIFY overlayScreenXChanged)
    Q_PROPERTY(int overlayScreenY READ overlayScreenY NOTIFY overlayScreenYChanged)
    Q_PROPERTY(int overlayScreenWidth READ overlayScreenWidth NOTIFY overlayScreenWidthChanged)
    Q_PROPERTY(int presentMode READ presentMode NOTIFY presentModeChanged)
public:
    using RecordingFake::RecordingFake;

    bool available() const { return value<bool>("available", true); }
    bool enabled() const { return value<bool>("enabled"); }
    int cpuUsage() const { return value<int>("cpuUsage"); }
    int gpuUsage() const { return value<int>("gpuUsage"); }
    int fps() const { return value<int>("fps"); }
    int overlayPing() const { return value<int>("overlayPing"); }
    int overlayScreenX() const { return value<int>("overlayScreenX"); }
    int overlayScreenY() const { return value<int>("overlayScreenY"); }
    int overlayScreenWidth() const { return value<int>("overlayScreenWidth"); }
    int presentMode() const { return value<int>("presentMode"); }

    Q_INVOKABLE void start() { record(QStringLiteral("start"), {}); }
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }

public Q_SLOTS:
    void setEnabled(bool value) { store("enabled", QVariant::fromValue(value)); }

Q_SIGNALS:
    void availableChanged(bool value);
    void enabledChanged(bool value);
    void cpuUsageChanged(int value);
    void gpuUsageChanged(int value);
    void fpsChanged(int value);
    void overlayPingChanged(int value);
    void overlayScreenXChanged(int value);
    void overlayScreenYChanged(int value);
    void overlayScreenWidthChanged(int value);
    void presentModeChanged(int value);
};

} // namespace qmlfakes
