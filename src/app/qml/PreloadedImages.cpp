/*
 * Decodes picture files on worker threads ahead of need and hands each result out once. start()
 * files a future under the file's name in a mutex-guarded table, take() removes it and waits for
 * its result, and forget() removes it unread. The provider asks with folder, slash and id joined,
 * so start() must have been given exactly that text, or the picture is decoded on the requesting
 * thread.
 */
#include "app/qml/PreloadedImages.h"

#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent>

namespace {
QImage decode(const QString& file)
{
    QImageReader reader(file);
    // As the engine reads a file: the picture as it is to be shown.
    reader.setAutoTransform(true);
    return reader.read();
}

struct Pending {
    QMutex mutex;
    QHash<QString, QFuture<QImage>> decodes;
};

Pending& pending()
{
    static Pending instance;
    return instance;
}
} // namespace

void PreloadedImages::start(const QStringList& files)
{
    auto& state = pending();
    // Held over both the test and the insert, so two callers cannot start the same file twice.
    // run() only queues the decode, which keeps the wait short.
    const QMutexLocker lock(&state.mutex);
    for (const QString& file : files) {
        if (!state.decodes.contains(file))
            state.decodes.insert(file, QtConcurrent::run(decode, file));
    }
}

QImage PreloadedImages::take(const QString& file)
{
    QFuture<QImage> started;
    {
        // The lock ends with this block: waiting for a slow decode below must not hold up calls
        // for other files.
        auto& state = pending();
        const QMutexLocker lock(&state.mutex);
        started = state.decodes.take(file);
    }
    if (started.isValid())
        return started.result();
    return decode(file);
}

void PreloadedImages::forget(const QString& file)
{
    auto& state = pending();
    const QMutexLocker lock(&state.mutex);
    state.decodes.remove(file);
}

PreloadedImageProvider::PreloadedImageProvider(QString folder)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , folder(std::move(folder))
{
}

QString PreloadedImageProvider::moduleImages()
{
    return QStringLiteral(":/qt/qml/brevano/content/assets/images");
}

QImage PreloadedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = PreloadedImages::take(folder + QLatin1Char('/') + id);
    // The picture's own size, as the engine's own reading of a file reports it.
    if (size)
        *size = image.size();
    // A null image skips the scaling, which also keeps the divisions below away from a zero width
    // or height.
    if (!image.isNull() && (requestedSize.width() > 0 || requestedSize.height() > 0) && requestedSize != image.size()) {
        QSize target = requestedSize;
        // A 1920 by 1080 picture asked for with width 0 and height 540 gets the width 1920 * 540 /
        // 1080 = 960.
        if (target.width() <= 0)
            target.setWidth(image.width() * target.height() / image.height());
        if (target.height() <= 0)
            target.setHeight(image.height() * target.width() / image.width());
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}
