#include "app/display/ScreenEvents.h"

#include "app/display/WindowDisplayFilter.h"

#include <QGuiApplication>
#include <QScreen>

ScreenEvents::ScreenEvents(WindowDisplayFilter& filter, QObject* parent)
    : QObject(parent)
    , filter(filter)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        this->filter.onDisplayChange(QStringLiteral("screen added"));
    });
    connect(app, &QGuiApplication::screenRemoved, this,
        [this] { this->filter.onDisplayChange(QStringLiteral("screen removed")); });
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void ScreenEvents::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this,
        [this] { filter.onDisplayChange(QStringLiteral("screen geometry changed")); });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this,
        [this] { filter.onDpiChange(QStringLiteral("screen DPI changed")); });
    // Also tells of a changed device-pixel ratio.
    connect(screen, &QScreen::physicalDotsPerInchChanged, this,
        [this] { filter.onDpiChange(QStringLiteral("screen pixel ratio changed")); });
}
