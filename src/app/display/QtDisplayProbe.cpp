#include "app/display/QtDisplayProbe.h"

#include "app/log/Log.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

QtDisplayProbe::QtDisplayProbe(QString wakeupIrqFile)
    : wakeupIrqFile(std::move(wakeupIrqFile))
{
}

std::optional<AdapterLuid> QtDisplayProbe::renderAdapter(QQuickWindow*)
{
    // Adapter identities exist only for Direct3D devices, which this machine's scene graph never uses.
    return std::nullopt;
}

std::optional<AdapterLuid> QtDisplayProbe::monitorAdapter(QWindow*)
{
    return std::nullopt;
}

std::optional<ScreenRect> QtDisplayProbe::windowRect(QWindow* window)
{
    if (!window || !window->handle())
        return std::nullopt;
    const QRect frame = window->frameGeometry();
    return ScreenRect { frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height() };
}

void QtDisplayProbe::moveWindow(QWindow* window, QPoint topLeft)
{
    window->setFramePosition(topLeft);
}

QScreen* QtDisplayProbe::screenAt(QPoint point)
{
    return QGuiApplication::screenAt(point);
}

void QtDisplayProbe::logLastWakeSource()
{
    QFile file(wakeupIrqFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray irq = file.read(64).trimmed();
    if (!irq.isEmpty())
        LOG(info, "[PowerConfig] Wake source:\ninterrupt " + irq.toStdString());
}
