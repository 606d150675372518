#pragma once

#include "catalogue/AppIconsController.h"

#include <QQuickImageProvider>

// The image provider "appicon": "image://appicon/<app id>" is the app's cached icon at its file's
// own size, or a null image. The cache is GUI-thread state: a request from Qt Quick's
// image-reader thread is answered on the GUI thread.
class AppIconImageProvider : public QQuickImageProvider {
public:
    explicit AppIconImageProvider(AppIconsController::CacheSource source = &AppIconsController::applicationIconCache);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QImage imageOf(const QString& id);

    AppIconsController::CacheSource cacheSource;
};
