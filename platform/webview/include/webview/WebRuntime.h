#pragma once

#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The embedded browser runtime as the web view item uses it: a controller made for a parent
// window, which owns one browser (`CoreWebView2`); the browser navigates to an address or to an
// HTML text and reports the start and the end of every top-level navigation.
//
// Contract, for every runtime:
// - Everything runs on the GUI thread; every handler is called later from its event loop, never
//   from inside the call that caused it.
// - `createController` answers exactly once through `done`, unless it returns false: then it
//   failed at once and `done` is never called.
// - A navigation reports `navigationStarting` first (the handler may cancel it) and then
//   `navigationCompleted` exactly once; a cancelled one completes without success.
namespace webview {

struct NavigationStartingArgs {
    QString uri;
    bool cancel = false;
};

class CoreWebView2 {
public:
    virtual ~CoreWebView2() = default;

    virtual void navigate(const QString& uri) = 0;
    virtual void navigateToString(const QString& html) = 0;
    virtual void reload() = 0;
    // The current document's address.
    virtual QString source() const = 0;

    // Set by the owner; the runtime calls them for every top-level navigation.
    std::function<void(NavigationStartingArgs&)> navigationStarting;
    std::function<void(bool success)> navigationCompleted;
};

class CoreWebView2Controller {
public:
    virtual ~CoreWebView2Controller() = default;

    virtual CoreWebView2* coreWebView2() = 0;
    // Device pixels relative to the parent window's client area.
    virtual void setBounds(const QRect& bounds) = 0;
    virtual void setVisible(bool visible) = 0;
    // The browser goes away; its handlers are not called again.
    virtual void close() = 0;
};

class WebRuntime {
public:
    using ControllerReady = std::function<void(bool ok, std::shared_ptr<CoreWebView2Controller> controller)>;

    virtual ~WebRuntime() = default;

    // `parentWindow` is the native handle of the window the browser belongs to; `userDataFolder`
    // the profile folder (empty: the runtime's choice).
    virtual bool createController(quintptr parentWindow, const QString& userDataFolder, ControllerReady done) = 0;
    // True when pages show outside the program's window (in the user's own browser), so the item
    // has nothing to place.
    virtual bool showsExternally() const = 0;
};

// The runtime the program uses. Until one is installed, none: every creation fails at once, as
// on a machine without a browser runtime. Installing another does not end the one handed out
// before: whoever holds it keeps it alive.
std::shared_ptr<WebRuntime> installedRuntime();
void installRuntime(std::shared_ptr<WebRuntime> runtime);

// Opens pages in the user's own browser: a navigation to an http or https address is handed to
// `openUrl` and succeeds when it says the browser took it; any other address, an HTML text and
// an address `openUrl` refuses or cannot start fail. The runtime opens nothing by itself: the
// program gives the opener that applies its allow-list.
class SystemBrowserRuntime : public WebRuntime {
public:
    explicit SystemBrowserRuntime(std::function<bool(const QUrl&)> openUrl);

    bool createController(quintptr parentWindow, const QString& userDataFolder, ControllerReady done) override;
    bool showsExternally() const override { return true; }

    std::function<bool(const QUrl&)> openUrl;
};

} // namespace webview
