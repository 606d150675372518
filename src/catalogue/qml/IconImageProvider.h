#pragma once

#include <QIcon>
#include <QPixmap>
#include <QQuickImageProvider>

// The icon of any program by its executable path: QML's "image://icon/<path>" (the path may be
// percent-encoded). The icon is the one the program's desktop entry names, at the system's large
// icon size; a program without one shows the picture of the catalogue's game it is, when the
// catalogue knows its executable, else the default picture. The engine calls it on the GUI
// thread (a pixmap provider); start-up makes one and registers it under the name "icon".
class IconImageProvider : public QQuickImageProvider {
public:
    // What stands for a program's icon on this system, and the size the system shows it at.
    static constexpr int largeIconSize = 32;
    static constexpr const char* defaultPicture = ":/qt/qml/brevano/content/assets/images/default_process.png";

    IconImageProvider();

    // A requested width or height of 0 or less counts as 64; on success `size` gets that size
    // (not the pixmap's own).
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
    // The default picture, loaded on first use; null (logged) when it cannot be loaded.
    QPixmap defaultPixmap();

    // The icon the desktop entry that starts the program names (a theme name or an image file);
    // null when there is none.
    static QIcon programIcon(const QString& path);
    // The cached picture of the current catalogue's game whose rules name the program's file
    // (in lower case, as the capture compares names; of several such games the lowest id's);
    // null when no game has it, or its picture is not cached yet.
    static QImage cataloguePicture(const QString& path);
    static QSize requestedOrDefault(const QSize& requestedSize);

private:
    QPixmap fallback;
};
