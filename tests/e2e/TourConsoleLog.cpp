/*
 * Opens the log window as a second top-level window on the main window's QML engine and fills it
 * with fixed sample lines. One holder owns the window, and the other functions reach it there,
 * ignoring the main window they are passed. When creation fails the holder stays empty, so the
 * shown check never holds.
 */
#include "TourConsoleLog.h"

#include "TourScreens.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
#include "app/qml/QmlConsoleLog.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace tour {

namespace {

// Owns the window: a reset deletes the one held, so showing it again replaces it.
std::unique_ptr<QQuickWindow>& consoleLog()
{
    static std::unique_ptr<QQuickWindow> window;
    return window;
}

} // namespace

void tourShowConsoleLog(QQuickWindow* window)
{
    QQmlEngine* engine = qmlEngine(window);
    if (!engine)
        return tourSay("no QML engine for the log window");
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/brevano/content/ConsoleLog.qml")));
    // The cast gives null when nothing was created or the root is not a window.
    consoleLog().reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!consoleLog())
        return tourSay("no log window: " + component.errorString().toStdString());
    // Gone before the application object, not at the program's static clean-up.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { consoleLog().reset(); });
    const std::pair<int, const char*> lines[] = {
        { Log::Info, "[RemoteConfig] Fetching remote configuration" },
        { Log::Debug, "[ImagesCache] Cached banner image home-hero-1.png (48213 bytes)" },
        { Log::Info, "[RemoteConfig] Remote configuration applied: 14 keys" },
        { Log::Debug, "BannerCarousel showing banner 2 of 3: <b>Spring</b> & \"more\"" },
        { Log::Warning, "[ImagesCache] Slow image answer: 2300 ms for banner-wide-3.png" },
        { Log::Error, "[RemoteConfig] Invalid JSON in answer: unexpected end of input at offset 812" },
        { Log::Info,
            "BannerCarousel rotation started, 8 s per banner, a long line that wraps at the window's "
            "edge so that the wrapped part shows under its own start" },
    };
    // Sent only now that the window exists, as a signal is not kept for receivers that connect
    // later.
    for (const auto& [level, text] : lines)
        if (appInstance)
            Q_EMIT appInstance->newLogLine(QmlConsoleLog::formatLine(level, text));
}

bool tourConsoleLogShown(QQuickWindow*)
{
    QQuickWindow* window = consoleLog().get();
    // One line is enough for the count; it does not wait for all of them.
    return window && window->isExposed() && window->property("lineCount").toInt() > 0;
}

QQuickWindow* tourConsoleLogWindow()
{
    // The holder keeps ownership; null before the window is made and after it is closed.
    return consoleLog().get();
}

void tourCloseConsoleLog(QQuickWindow*)
{
    // Harmless when nothing is open, and the later reset at quit then finds an empty holder.
    consoleLog().reset();
}

} // namespace tour
