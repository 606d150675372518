#pragma once

#include "app/display/DisplayProbe.h"

#include <QString>

// This machine's display probe, over Qt's own window system layer. The scene graph renders with
// OpenGL or in software here, never with Direct3D 11, so the adapter comparison is unavailable and
// windows are never rebuilt for a MUX switch; the rectangle, the move and the screen lookup are
// Qt's. The wake source is the interrupt the kernel recorded for the last resume
// (/sys/power/pm_wakeup_irq), where the kernel keeps it.
class QtDisplayProbe : public DisplayProbe {
public:
    explicit QtDisplayProbe(QString wakeupIrqFile = QStringLiteral("/sys/power/pm_wakeup_irq"));

    std::optional<AdapterLuid> renderAdapter(QQuickWindow* window) override;
    std::optional<AdapterLuid> monitorAdapter(QWindow* window) override;
    std::optional<ScreenRect> windowRect(QWindow* window) override;
    void moveWindow(QWindow* window, QPoint topLeft) override;
    QScreen* screenAt(QPoint point) override;
    void logLastWakeSource() override;

private:
    QString wakeupIrqFile;
};
