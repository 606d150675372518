#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QStringList>

// Pictures the first screen draws, decoded on a worker thread from early in the start, while the
// GUI thread still sets up the application and the engine reads the QML types; the screen asks
// for them through PreloadedImageProvider instead of decoding them itself on the GUI thread.
namespace PreloadedImages {
// Starts decoding each file (a path or a ":/" resource) on a worker thread. A file already started
// is not started twice.
void start(const QStringList& files);

// The decoded picture of a file started before, waiting for its decode to end, or the file decoded
// now when none was started (a null image for a file that cannot be read). A started decode is
// handed out once: the preload serves the first screen, and the memory of its picture is the
// screen's from then on.
QImage take(const QString& file);

// Drops a decode started before and not taken (the screen it was for will not come), so that its
// memory goes once the worker is done with it. Nothing for a file not started or already taken.
void forget(const QString& file);
} // namespace PreloadedImages

// "image://preloaded/<path>": the picture <path> under the folder given, from PreloadedImages. A
// requested size scales it (a zero side keeps the aspect ratio), as for a file.
class PreloadedImageProvider : public QQuickImageProvider {
public:
    explicit PreloadedImageProvider(QString folder);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The folder of the pictures the application module ships.
    static QString moduleImages();

private:
    QString folder;
};
