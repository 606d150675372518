#pragma once

// A browser runtime that tests script: creations wait until the test answers them, navigations
// are recorded and their events sent when the test says. Reachable from QML (the shell tests'
// context property "webRuntime") and from native tests alike; GUI thread only.
#include "webview/WebRuntime.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace testsupport {

class ScriptedWebRuntime : public QObject, public webview::WebRuntime {
    Q_OBJECT
    // The next creations fail at once (createController returns false).
    Q_PROPERTY(bool failAtOnce MEMBER failAtOnce)
    Q_PROPERTY(bool externalPages MEMBER externalPages)
    // The profile folder of every creation asked for.
    Q_PROPERTY(QStringList folders MEMBER folders)

public:
    struct Browser : webview::CoreWebView2, webview::CoreWebView2Controller {
        QStringList navigations; // addresses, and "html:" + text for a text
        int reloads = 0;
        QString current;
        QRect bounds;
        bool visible = false;
        bool closed = false;
        CoreWebView2* coreWebView2() override { return this; }
        void navigate(const QString& uri) override { navigations << uri; }
        void navigateToString(const QString& html) override { navigations << QStringLiteral("html:") + html; }
        void reload() override { ++reloads; }
        QString source() const override { return current; }
        void setBounds(const QRect& r) override { bounds = r; }
        void setVisible(bool v) override { visible = v; }
        void close() override { closed = true; }
    };

    bool failAtOnce = false;
    bool externalPages = false;
    std::vector<ControllerReady> pending;
    QStringList folders;
    int creations = 0;
    std::shared_ptr<Browser> browser; // the last one made

    bool createController(quintptr, const QString& folder, ControllerReady done) override
    {
        ++creations;
        folders << folder;
        if (failAtOnce)
            return false;
        pending.push_back(std::move(done));
        return true;
    }
    bool showsExternally() const override { return externalPages; }

    Q_INVOKABLE void reset()
    {
        failAtOnce = false;
        externalPages = false;
        pending.clear();
        folders.clear();
        creations = 0;
        browser.reset();
    }
    Q_INVOKABLE int pendingCreations() const { return static_cast<int>(pending.size()); }
    // Answers the oldest waiting creation.
    Q_INVOKABLE void answerCreation(bool ok)
    {
        if (pending.empty())
            return;
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        if (ok)
            browser = std::make_shared<Browser>();
        done(ok, ok ? browser : nullptr);
    }
    Q_INVOKABLE QStringList navigations() const { return browser ? browser->navigations : QStringList(); }
    // A navigation starts; true when the item cancelled it.
    Q_INVOKABLE bool startNavigation(const QString& uri)
    {
        webview::NavigationStartingArgs args { uri };
        if (browser && browser->navigationStarting)
            browser->navigationStarting(args);
        return args.cancel;
    }
    Q_INVOKABLE void completeNavigation(bool success, const QString& source)
    {
        if (!browser)
            return;
        browser->current = source;
        if (browser->navigationCompleted)
            browser->navigationCompleted(success);
    }
};

} // namespace testsupport
