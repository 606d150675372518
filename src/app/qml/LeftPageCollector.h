#pragma once

#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class QQuickWindow;

// Collects what the window's page held after the page changed. The loader destroys the page the
// user left, but what its scripts held stays until the engine's next collection, which only more
// script work brings: the sign-in page's hold on the sign-in's data (every app the service sent),
// the left page's own script objects. The window's scene graph likewise keeps what it made for
// the pages that are gone (the sign-in's offscreen copies, the pipelines of effects no longer
// shown) until asked to let go of it. `delay` after the last page change, so that the new page's
// own start (and the sign-in's end) is over; the heap trimmer then returns the pages.
class LeftPageCollector : public QObject {
    Q_OBJECT
public:
    // Asks a window's scene graph to let go of what it holds but no longer draws.
    using ReleaseGraphics = std::function<void(QQuickWindow&)>;
    static void releaseWindowResources(QQuickWindow& window);

    // `pageLoader` is a QML Loader; both it and the engine outlive the collector.
    LeftPageCollector(QJSEngine& engine, QObject& pageLoader,
        std::chrono::milliseconds delay = std::chrono::seconds(10), QObject* parent = nullptr,
        ReleaseGraphics releaseGraphics = &LeftPageCollector::releaseWindowResources);

Q_SIGNALS:
    // After each collection.
    void collected();

private Q_SLOTS:
    void pageLoaded();

private:
    QPointer<QJSEngine> engine;
    QPointer<QObject> pageLoader;
    ReleaseGraphics releaseGraphics;
    QTimer timer;
};
