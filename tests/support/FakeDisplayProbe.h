#pragma once

#include "app/display/DisplayProbe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <optional>

namespace testsupport {

// A display probe with answers the test sets. Every call is written to `calls`: "render",
// "monitor", "rect", "move x,y" (the window is also moved, as the system would), "wake".
// Without a set rectangle, a window's rectangle is its frame geometry while it has a native window.
class FakeDisplayProbe : public DisplayProbe {
public:
    std::optional<AdapterLuid> renderAdapter(QQuickWindow*) override
    {
        calls << "render";
        return render;
    }
    std::optional<AdapterLuid> monitorAdapter(QWindow*) override
    {
        calls << "monitor";
        return monitor;
    }
    std::optional<ScreenRect> windowRect(QWindow* window) override
    {
        calls << "rect";
        if (rectFails || !window->handle())
            return std::nullopt;
        if (rect)
            return rect;
        const QRect frame = window->frameGeometry();
        return ScreenRect { frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height() };
    }
    void moveWindow(QWindow* window, QPoint topLeft) override
    {
        calls << QStringLiteral("move %1,%2").arg(topLeft.x()).arg(topLeft.y());
        window->setFramePosition(topLeft);
    }
    QScreen* screenAt(QPoint point) override { return QGuiApplication::screenAt(point); }
    void logLastWakeSource() override { calls << "wake"; }

    int count(const QString& call) const { return int(calls.count(call)); }

    std::optional<AdapterLuid> render;
    std::optional<AdapterLuid> monitor;
    std::optional<ScreenRect> rect;
    bool rectFails = false;
    QStringList calls;
};

} // namespace testsupport
