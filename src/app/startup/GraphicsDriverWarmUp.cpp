#include "app/startup/GraphicsDriverWarmUp.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtConcurrent>

namespace {
bool drawsWithOpenGL()
{
    // The software scene graph draws without a driver; other windowing systems pick their driver
    // their own way.
    const QString backend = QQuickWindow::sceneGraphBackend();
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && (backend.isEmpty() || backend == QLatin1String("rhi"))
        && QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
}
} // namespace

QFuture<void> warmUpGraphicsDriver()
{
    if (!drawsWithOpenGL())
        return QtFuture::makeReadyFuture();
    return QtConcurrent::run([] {
        // Made and dropped: only the driver it loads stays. A context needs no surface until it
        // is made current, which this one never is.
        QOpenGLContext context;
        context.create();
    });
}
