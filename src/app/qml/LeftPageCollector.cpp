#include "app/qml/LeftPageCollector.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

void LeftPageCollector::releaseWindowResources(QQuickWindow& window)
{
    // With the threaded render loop this returns once the render thread has let go; what the
    // shown page needs again is made anew for its next frame.
    window.releaseResources();
}

LeftPageCollector::LeftPageCollector(QJSEngine& engine, QObject& pageLoader, std::chrono::milliseconds delay,
    QObject* parent, ReleaseGraphics releaseGraphics)
    : QObject(parent)
    , engine(&engine)
    , pageLoader(&pageLoader)
    , releaseGraphics(std::move(releaseGraphics))
{
    timer.setSingleShot(true);
    timer.setInterval(delay);
    connect(&timer, &QTimer::timeout, this, [this] {
        if (!this->engine)
            return;
        this->engine->collectGarbage();
        // Every window of the client, the page's and the hidden ones (the in-game overlay's): each
        // scene graph keeps its own.
        auto* item = qobject_cast<QQuickItem*>(this->pageLoader.data());
        if (item && item->window() && this->releaseGraphics) {
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (auto* quick = qobject_cast<QQuickWindow*>(window))
                    this->releaseGraphics(*quick);
        }
        Q_EMIT collected();
    });
    // The loader's class is Qt's private one: its signal is reached by name.
    connect(&pageLoader, SIGNAL(loaded()), this, SLOT(pageLoaded()));
}

void LeftPageCollector::pageLoaded()
{
    timer.start();
}
