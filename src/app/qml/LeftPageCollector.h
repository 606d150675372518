#pragma once

#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

// Collects the script engine's garbage after the window's page changed. The loader destroys the
// page the user left, but what its scripts held stays until the engine's next collection, which
// only more script work brings: the sign-in page's hold on the sign-in's data (every app the
// service sent), the left page's own script objects. `delay` after the last page change, so that
// the new page's own start (and the sign-in's end) is over; the heap trimmer returns the pages.
class LeftPageCollector : public QObject {
    Q_OBJECT
public:
    // `pageLoader` is a QML Loader; both it and the engine outlive the collector.
    LeftPageCollector(QJSEngine& engine, QObject& pageLoader,
        std::chrono::milliseconds delay = std::chrono::seconds(10), QObject* parent = nullptr);

Q_SIGNALS:
    // After each collection.
    void collected();

private Q_SLOTS:
    void pageLoaded();

private:
    QPointer<QJSEngine> engine;
    QTimer timer;
};
