#include "app/display/WindowDisplayFilter.h"

#include "app/log/Log.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <exception>

namespace {

constexpr std::uint32_t wmDisplayChange = 0x007E;
constexpr std::uint32_t wmPowerBroadcast = 0x0218;
constexpr std::uint32_t wmDpiChanged = 0x02E0;
constexpr std::uintptr_t pbtResumeSuspend = 7;
constexpr std::uintptr_t pbtResumeAutomatic = 18;

std::string text(double value)
{
    return QString::number(value).toStdString();
}

} // namespace

WindowDisplayFilter::WindowDisplayFilter(DisplayProbe& probe, Timing timing, HandleSink restored)
    : probe(probe)
    , timing(timing)
    , restored(std::move(restored))
{
}

WindowDisplayFilter::~WindowDisplayFilter()
{
    delete resyncTimer.data();
}

bool WindowDisplayFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto* msg = static_cast<const NativeWindowMessage*>(message);
    switch (msg->message) {
    case wmDisplayChange: onDisplayChange(QStringLiteral("WM_DISPLAYCHANGE")); break;
    case wmPowerBroadcast:
        if (msg->wParam == pbtResumeSuspend || msg->wParam == pbtResumeAutomatic)
            onResume(QStringLiteral("PBT_APMRESUME"));
        break;
    case wmDpiChanged: onDpiChange(QStringLiteral("WM_DPICHANGED")); break;
    default: break;
    }
    return false;
}

void WindowDisplayFilter::onDisplayChange(const QString& label)
{
    scheduleDpiResync(label, timing.displayChange);
}

void WindowDisplayFilter::onDpiChange(const QString& label)
{
    scheduleDpiResync(label, timing.dpiChange);
}

void WindowDisplayFilter::onResume(const QString& label)
{
    scheduleDpiResync(label, timing.resume);
    probe.logLastWakeSource();
}

void WindowDisplayFilter::scheduleDpiResync(const QString& label, std::chrono::milliseconds delay)
{
    QQuickWindow* main = findMainWindow();
    if (!main)
        return;
    // A timer of an earlier main window would verify that window.
    if (resyncTimer && resyncTimer->parent() != main)
        delete resyncTimer.data();
    if (!resyncTimer) {
        resyncTimer = new QTimer(main);
        resyncTimer->setSingleShot(true);
        QObject::connect(resyncTimer.data(), &QTimer::timeout, main, [this, main] { verify(main); });
    }
    LOG(debug, makeFormat("[Window] %1%: scheduling DPI re-sync in %2%ms") % label.toStdString() % delay.count());
    resyncTimer->start(delay);
}

bool WindowDisplayFilter::resyncPending() const
{
    return resyncTimer && resyncTimer->isActive();
}

QQuickWindow* WindowDisplayFilter::findMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("main"))
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                return quick;
    }
    return nullptr;
}

void WindowDisplayFilter::verify(QQuickWindow* window)
{
    // Runs from the event loop: nothing may escape into Qt's signal delivery.
    try {
        if (isMuxSwitch(window))
            rebuildWindowSurfaces();
        resyncWindowDpi(window);
    } catch (const std::exception& e) {
        LOG(error, std::string("[Window] Display verification failed: ") + e.what());
    }
}

bool WindowDisplayFilter::isMuxSwitch(QQuickWindow* window)
{
    const auto render = probe.renderAdapter(window);
    const auto monitor = render ? probe.monitorAdapter(window) : std::nullopt;
    if (!render || !monitor) {
        LOG(warning, "[Window] Adapter comparison unavailable; assuming not a MUX switch");
        return false;
    }
    const bool differ = !(*render == *monitor);
    LOG(debug,
        makeFormat("[Window] MUX-switch check: render adapter LUID %1%:%2%, monitor LUID %3%:%4% -> %5%")
            % render->highPart % render->lowPart % monitor->highPart % monitor->lowPart
            % (differ ? "rebuild" : "skip"));
    return differ;
}

void WindowDisplayFilter::rebuildWindowSurfaces()
{
    LOG(info, "[Window] Rebuilding window surfaces");
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        auto* window = qobject_cast<QQuickWindow*>(top);
        if (!window)
            continue;
        const bool visible = window->isVisible();
        const bool persistentGraphics = window->isPersistentGraphics();
        const bool persistentSceneGraph = window->isPersistentSceneGraph();
        window->setPersistentGraphics(false);
        window->setPersistentSceneGraph(false);
        window->destroy();
        window->setVisible(visible);
        window->setPersistentGraphics(persistentGraphics);
        window->setPersistentSceneGraph(persistentSceneGraph);

        // A hidden window gets its native window here, so its handle is a live one.
        window->winId();
        const QString name = window->objectName();
        if (name == QLatin1String("main") || name == QLatin1String("hud")) {
            if (restored)
                restored(name, window);
            LOG(debug,
                name == QLatin1String("main") ? "[Window] Restored main window handle"
                                              : "[Window] Restored hud window handle");
        }
        LOG(info, makeFormat("[Window] Recreated surface for window '%1%'") % name.toStdString());
    }
}

void WindowDisplayFilter::resyncWindowDpi(QWindow* window)
{
    const auto rect = probe.windowRect(window);
    if (!rect)
        return;
    const qreal before = window->devicePixelRatio();
    const QPoint centre((rect->right - rect->left) / 2 + rect->left, (rect->bottom - rect->top) / 2 + rect->top);
    if (QScreen* screen = probe.screenAt(centre); screen && screen != window->screen())
        window->setScreen(screen);
    probe.moveWindow(window, QPoint(rect->left + 1, rect->top));
    probe.moveWindow(window, QPoint(rect->left, rect->top));
    const qreal after = window->devicePixelRatio();
    if (after != before)
        LOG(info, makeFormat("[Window] DPI re-sync corrected dpr %1% -> %2%") % text(before) % text(after));
}
