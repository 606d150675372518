#pragma once

#include <QPixmap>
#include <QQuickImageProvider>

// The icon of a running process: QML's "image://processicon/<pid>/<anything>". The process's
// executable gives the icon (as IconImageProvider finds it: the desktop entry's, else the
// catalogue game's picture), scaled to exactly the requested size (0 or less counts as 64); a
// process that cannot be read or a program without an icon gets the default picture, an id
// without a usable process id a null pixmap. GUI thread (a pixmap provider); start-up makes one
// and registers it under the name "processicon".
class ProcessIconImageProvider : public QQuickImageProvider {
public:
    ProcessIconImageProvider();

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap defaultPixmap();

private:
    QPixmap fallback;
};
