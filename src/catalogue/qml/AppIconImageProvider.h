#pragma once

#include "catalogue/qml/AppIconsController.h"

#include <QPointer>
#include <QQuickAsyncImageProvider>

#include <memory>
#include <mutex>
#include <vector>

class AppIconResponse;

// The image provider "appicon": "image://appicon/<app id>" is the app's cached icon at its file's
// own size, or no image. The cache is GUI-thread state, so a request from Qt Quick's image-reader
// thread gets a response at once that the GUI thread answers later: the reader never waits for
// the GUI thread, which may itself be waiting for the reader while an engine goes.
class AppIconImageProvider : public QQuickAsyncImageProvider {
public:
    explicit AppIconImageProvider(AppIconsController::CacheSource source = &AppIconsController::applicationIconCache);
    // GUI thread, after the engines that asked it.
    ~AppIconImageProvider() override;

    // Any thread. The response lives on the GUI thread and finishes there, never during this call.
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // GUI thread: the icon of `id`, or a null image; `size`, when given, is set only for an icon.
    QImage image(const QString& id, QSize* size = nullptr) const;

private:
    // Shared with the responses' pending calls only weakly: a call that runs after the provider
    // is gone answers no image instead of reaching into what the source named.
    std::shared_ptr<const AppIconsController::CacheSource> cacheSource;
    // Every response asked for that may still be there (those gone are dropped at the next
    // request). The engine cancels a response still on its way as it ends (an icon whose download
    // never ends, the service gone), and would delete it only on a `finished` that no longer
    // reaches it: such a response goes with this provider, which its owner ends after the engine.
    std::mutex mutex;
    std::vector<QPointer<AppIconResponse>> responses;
};
