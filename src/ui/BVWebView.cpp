#include "ui/BVWebView.h"

#include "webview/WebRuntime.h"

#include <QDir>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QVariantMap>

BVWebView::BVWebView(QQuickItem* parent)
    : BVWebView(webview::installedRuntime(), parent)
{
}

BVWebView::BVWebView(webview::WebRuntime& runtime, QQuickItem* parent)
    : BVWebView(std::shared_ptr<webview::WebRuntime>(std::shared_ptr<webview::WebRuntime>(), &runtime), parent)
{
}

BVWebView::BVWebView(std::shared_ptr<webview::WebRuntime> runtime, QQuickItem* parent)
    : QQuickItem(parent)
    , runtime(std::move(runtime))
    , self(std::make_shared<QPointer<BVWebView>>(this))
{
    setFlag(ItemHasContents, false);
}

BVWebView::~BVWebView()
{
    *self = nullptr;
    if (webView) {
        webView->navigationStarting = nullptr;
        webView->navigationCompleted = nullptr;
    }
    if (controller)
        controller->close();
    webView = nullptr;
}

bool BVWebView::external() const
{
    return runtime->showsExternally();
}

void BVWebView::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    if (isReady())
        webView->navigate(m_url.toString());
    else
        ensureInitialized();
}

void BVWebView::setUserDataFolder(const QString& folder)
{
    if (folder == m_userDataFolder)
        return;
    m_userDataFolder = folder;
    Q_EMIT userDataFolderChanged();
}

QString BVWebView::resolvedProfileFolder() const
{
    if (m_userDataFolder.isEmpty() || QDir::isAbsolutePath(m_userDataFolder))
        return m_userDataFolder;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(base);
    return QDir(base).filePath(m_userDataFolder);
}

void BVWebView::ensureInitialized()
{
    if (initializing || webView)
        return;
    QQuickWindow* parentWindow = window();
    if (!parentWindow)
        return;
    initializing = true;
    const quintptr handle = parentWindow->winId();
    const QString folder = QDir::toNativeSeparators(resolvedProfileFolder());
    const auto guard = self;
    const bool started = runtime->createController(
        handle, folder, [guard](bool ok, std::shared_ptr<webview::CoreWebView2Controller> made) {
            if (BVWebView* item = guard->data())
                item->onControllerReady(ok, std::move(made));
        });
    // Failed before it began: nothing will answer, so the item says so itself.
    if (!started)
        failCreation();
}

void BVWebView::failCreation()
{
    initializing = false;
    postLoading(LoadFailedStatus, QUrl());
}

void BVWebView::onControllerReady(bool ok, std::shared_ptr<webview::CoreWebView2Controller> made)
{
    if (!ok || !made || !made->coreWebView2()) {
        failCreation();
        return;
    }
    controller = std::move(made);
    webView = controller->coreWebView2();
    webView->navigationStarting = [this](webview::NavigationStartingArgs& args) {
        const QUrl target(args.uri);
        if (target.host(QUrl::FullyDecoded) == QLatin1String(reservedHost))
            args.cancel = true;
        postLoading(LoadStartedStatus, target);
    };
    webView->navigationCompleted = [this](bool success) {
        const QUrl source(webView->source());
        QMetaObject::invokeMethod(
            this,
            [this, success, source] {
                Q_EMIT loadingChanged(QVariantMap {
                    { QStringLiteral("status"), static_cast<int>(success ? LoadSucceededStatus : LoadFailedStatus) },
                    { QStringLiteral("url"), source } });
                Q_EMIT navigationCompleted(success, source);
            },
            Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        this, [this] { ready(); }, Qt::QueuedConnection);
}

void BVWebView::ready()
{
    initializing = false;
    updateBounds();
    updateVisibility();
    if (!pendingHtml.isEmpty()) {
        webView->navigateToString(pendingHtml);
        pendingHtml.clear();
        return;
    }
    if (!m_url.isEmpty())
        webView->navigate(m_url.toString());
}

void BVWebView::postLoading(LoadStatus status, const QUrl& url)
{
    QMetaObject::invokeMethod(
        this,
        [this, status, url] {
            Q_EMIT loadingChanged(
                QVariantMap { { QStringLiteral("status"), static_cast<int>(status) }, { QStringLiteral("url"), url } });
        },
        Qt::QueuedConnection);
}

QString BVWebView::withBase(const QString& html, const QString& baseUrl)
{
    if (baseUrl.isEmpty())
        return html;
    const qsizetype at = html.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return html;
    QString text = html;
    text.insert(at, QStringLiteral("<base href=\"") + baseUrl.toHtmlEscaped() + QStringLiteral("\">"));
    return text;
}

void BVWebView::loadHtml(const QString& html, const QString& baseUrl)
{
    const QString text = withBase(html, baseUrl);
    if (isReady()) {
        webView->navigateToString(text);
        return;
    }
    pendingHtml = text;
    ensureInitialized();
}

void BVWebView::reload()
{
    if (isReady())
        webView->reload();
}

void BVWebView::updateLayout()
{
    updateBounds();
    updateVisibility();
}

QRect BVWebView::boundsFor(QPointF scenePos, QSizeF size, qreal ratio)
{
    const auto pixels = [ratio](qreal value) { return static_cast<int>(value * ratio); };
    const int left = pixels(scenePos.x());
    const int top = pixels(scenePos.y());
    return QRect(left, top, pixels(size.width() + scenePos.x()) - left, pixels(size.height() + scenePos.y()) - top);
}

void BVWebView::updateBounds()
{
    QQuickWindow* parentWindow = window();
    if (!controller || !parentWindow)
        return;
    controller->setBounds(boundsFor(mapToScene(QPointF(0, 0)), size(), parentWindow->devicePixelRatio()));
}

void BVWebView::updateVisibility()
{
    if (!controller)
        return;
    QQuickWindow* parentWindow = window();
    if (isVisible() && parentWindow && parentWindow->isVisible() && width() > 0 && height() > 0) {
        controller->setVisible(true);
        updateBounds();
    } else {
        controller->setVisible(false);
    }
}

void BVWebView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    updateBounds();
}

void BVWebView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged) {
        updateVisibility();
        return;
    }
    if (change != ItemSceneChange)
        return;
    disconnect(windowWidth);
    disconnect(windowHeight);
    disconnect(windowVisible);
    QQuickWindow* newWindow = value.window;
    if (!newWindow)
        return;
    windowWidth = connect(newWindow, &QWindow::widthChanged, this, [this] { updateBounds(); });
    windowHeight = connect(newWindow, &QWindow::heightChanged, this, [this] { updateBounds(); });
    windowVisible = connect(newWindow, &QWindow::visibleChanged, this, [this] { updateVisibility(); });
    if (!webView && !initializing)
        ensureInitialized();
    QMetaObject::invokeMethod(
        this, [this] { updateLayout(); }, Qt::QueuedConnection);
}
