#include "app/qml/LeftPageCollector.h"

LeftPageCollector::LeftPageCollector(
    QJSEngine& engine, QObject& pageLoader, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , engine(&engine)
{
    timer.setSingleShot(true);
    timer.setInterval(delay);
    connect(&timer, &QTimer::timeout, this, [this] {
        if (!this->engine)
            return;
        this->engine->collectGarbage();
        Q_EMIT collected();
    });
    // The loader's class is Qt's private one: its signal is reached by name.
    connect(&pageLoader, SIGNAL(loaded()), this, SLOT(pageLoaded()));
}

void LeftPageCollector::pageLoaded()
{
    timer.start();
}
