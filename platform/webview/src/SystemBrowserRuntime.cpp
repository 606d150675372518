#include "webview/WebRuntime.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace webview {

namespace {

// Runs `work` later from the GUI thread's event loop while `guard` lives.
void later(QObject* guard, std::function<void()> work)
{
    QMetaObject::invokeMethod(guard, std::move(work), Qt::QueuedConnection);
}

class SystemBrowser : public CoreWebView2 {
public:
    explicit SystemBrowser(std::function<bool(const QUrl&)> openUrl)
        : openUrl(std::move(openUrl))
    {
    }

    void navigate(const QString& uri) override
    {
        later(&guard, [this, uri] {
            NavigationStartingArgs args { uri };
            if (closed)
                return;
            if (navigationStarting)
                navigationStarting(args);
            const QUrl url(uri);
            const bool web
                = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
            const bool opened = !closed && !args.cancel && web && openUrl && openUrl(url);
            if (opened)
                current = uri;
            if (!closed && navigationCompleted)
                navigationCompleted(opened);
        });
    }

    // A text has no address the user's browser could be given.
    void navigateToString(const QString&) override
    {
        later(&guard, [this] {
            NavigationStartingArgs args { QStringLiteral("about:blank") };
            if (closed)
                return;
            if (navigationStarting)
                navigationStarting(args);
            if (!closed && navigationCompleted)
                navigationCompleted(false);
        });
    }

    // The page lives in the user's browser, which reloads it there.
    void reload() override { }

    QString source() const override { return current; }

    void close() { closed = true; }

private:
    std::function<bool(const QUrl&)> openUrl;
    QString current;
    bool closed = false;
    QObject guard;
};

class SystemBrowserController : public CoreWebView2Controller {
public:
    explicit SystemBrowserController(std::function<bool(const QUrl&)> openUrl)
        : browser(std::move(openUrl))
    {
    }
    CoreWebView2* coreWebView2() override { return &browser; }
    void setBounds(const QRect&) override { }
    void setVisible(bool) override { }
    void close() override { browser.close(); }

private:
    SystemBrowser browser;
};

} // namespace

SystemBrowserRuntime::SystemBrowserRuntime(std::function<bool(const QUrl&)> openUrl)
    : openUrl(std::move(openUrl))
{
}

bool SystemBrowserRuntime::createController(quintptr, const QString&, ControllerReady done)
{
    auto controller = std::make_shared<SystemBrowserController>(openUrl);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [controller, done = std::move(done)] { done(true, controller); },
        Qt::QueuedConnection);
    return true;
}

} // namespace webview
