#pragma once

#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace webview {
class CoreWebView2;
class CoreWebView2Controller;
class WebRuntime;
} // namespace webview

// A web page in the program's window, shown by the installed browser runtime
// (webview::installedRuntime()). The item paints nothing: the browser draws in its own window,
// whose place, size and visibility the item keeps in step with its own. QML gives it an address
// (`url`) or an HTML text (`loadHtml`) and a profile folder, and learns through `loadingChanged`
// and `navigationCompleted` when a navigation starts, succeeds or fails.
//
// GUI thread only. The browser is made on the first of: entering a window, `setUrl`, `loadHtml`
// (the last two only when the item has a window). Idle -> initialising -> ready; a failed
// creation, immediate or reported later, goes back to idle, is reported once as
// `loadingChanged` with LoadFailedStatus and an empty address, and the next trigger tries again.
// Every event that reaches QML is emitted from the event loop, never from inside a runtime call,
// and only while the item lives.
class BVWebView : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString userDataFolder READ userDataFolder WRITE setUserDataFolder NOTIFY userDataFolderChanged)
    // True when the runtime shows pages in the user's own browser rather than in this window.
    Q_PROPERTY(bool external READ external CONSTANT)

public:
    enum LoadStatus {
        LoadStartedStatus = 0,
        LoadSucceededStatus = 1,
        LoadFailedStatus = 2,
    };
    Q_ENUM(LoadStatus)

    // Navigations to this host are cancelled: it names the program's own pages.
    static constexpr const char* reservedHost = "app.brevano.local";

    // With no runtime given, the installed one, which the item keeps alive while it lives.
    explicit BVWebView(QQuickItem* parent = nullptr);
    BVWebView(std::shared_ptr<webview::WebRuntime> runtime, QQuickItem* parent = nullptr);
    // The caller keeps `runtime` alive for the item's life.
    BVWebView(webview::WebRuntime& runtime, QQuickItem* parent = nullptr);
    ~BVWebView() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    QString userDataFolder() const { return m_userDataFolder; }
    void setUserDataFolder(const QString& folder);
    bool external() const;

    bool isInitializing() const { return initializing; }
    // The browser is made and its ready step has run: until then an address or a text waits
    // for that step, which navigates it once.
    bool isReady() const { return webView != nullptr && !initializing; }

    // The text with a base element for `baseUrl` before its first closing head tag; the address
    // is escaped for the attribute, so it cannot end it.
    static QString withBase(const QString& html, const QString& baseUrl);
    // The browser's bounds for an item at `scenePos` of `size` in a window of pixel ratio `ratio`:
    // each edge scaled and truncated on its own, so right = x + width and bottom = y + height.
    static QRect boundsFor(QPointF scenePos, QSizeF size, qreal ratio);

    Q_INVOKABLE void loadHtml(const QString& html, const QString& baseUrl = QString());
    Q_INVOKABLE void reload();
    Q_INVOKABLE void updateLayout();

Q_SIGNALS:
    void urlChanged();
    void userDataFolderChanged();
    void loadingChanged(QVariant loadRequest);
    void navigationCompleted(bool success, QUrl url);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void ensureInitialized();
    void onControllerReady(bool ok, std::shared_ptr<webview::CoreWebView2Controller> made);
    void ready();
    void failCreation();
    void updateBounds();
    void updateVisibility();
    void postLoading(LoadStatus status, const QUrl& url);
    QString resolvedProfileFolder() const;

    // Shared, so that installing another runtime cannot end the one this item works with.
    std::shared_ptr<webview::WebRuntime> runtime;
    std::shared_ptr<webview::CoreWebView2Controller> controller;
    webview::CoreWebView2* webView = nullptr;
    QUrl m_url;
    QString m_userDataFolder;
    QString pendingHtml;
    bool initializing = false;
    // Tells a creation answer that arrives after the item is gone to do nothing.
    std::shared_ptr<QPointer<BVWebView>> self;
    QMetaObject::Connection windowWidth;
    QMetaObject::Connection windowHeight;
    QMetaObject::Connection windowVisible;
};
