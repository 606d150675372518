/*
 * Resolves a process id to its executable and draws that program's icon, using the icon and
 * picture lookups of IconImageProvider. requestPixmap parses the id, checks that the process
 * exists, reads its path and only then looks for an icon. An id that cannot be parsed ends in a
 * null pixmap, while later failures end in defaultPixmap, which keeps its own loaded copy of the
 * picture.
 */
#include "catalogue/qml/ProcessIconImageProvider.h"

#include "app/log/Log.h"
#include "catalogue/qml/IconImageProvider.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <win/TextConversion.h>
#include <win/process.h>

#include <cerrno>

#include <signal.h>

ProcessIconImageProvider::ProcessIconImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap)
{
}

QPixmap ProcessIconImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    // The text before the first slash is the process id, so "123/abc" gives 123; an id with no
    // slash, or one that starts with it, has no number to read.
    if (slash <= 0) {
        LOG(error, "[ProcessIcon] Invalid id: " + id.toStdString());
        return {};
    }
    bool isNumber = false;
    const uint processId = id.left(slash).toUInt(&isNumber, 10);
    if (!isNumber)
        return {};
    const QSize wanted = IconImageProvider::requestedOrDefault(requestedSize);

    // The process must exist (signal 0 only asks); one of another user still counts.
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM) {
        LOG(error, makeFormat("[ProcessIcon] Cannot open process %1%: error %2%") % processId % errno);
        return defaultPixmap();
    }
    std::string path;
    if (const int error = win::processImagePath(processId, path); error != 0) {
        LOG(error, makeFormat("[ProcessIcon] Cannot get full name of process %1%: error %2%") % processId % error);
        return defaultPixmap();
    }
    const QString program = QString::fromStdWString(win::wideFromUtf8(path));
    const QIcon icon = IconImageProvider::programIcon(program);
    QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(wanted);
    if (pixmap.isNull()) {
        // A game of the catalogue shows its picture rather than the default one.
        if (const QImage picture = IconImageProvider::cataloguePicture(program); !picture.isNull())
            pixmap = QPixmap::fromImage(picture);
    }
    if (pixmap.isNull())
        return defaultPixmap();
    if (size)
        *size = wanted;
    // An icon can come back smaller than asked and a catalogue picture arrives in its own size, so
    // either may need stretching: a 32x32 pixmap for a 48x24 request becomes 48x24, its
    // proportions not kept.
    return pixmap.size() == wanted ? pixmap : pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap ProcessIconImageProvider::defaultPixmap()
{
    if (fallback.isNull())
        fallback.load(QString::fromLatin1(IconImageProvider::defaultPicture));
    if (fallback.isNull())
        LOG(error, "[ProcessIcon] Could not load default process icon");
    return fallback;
}
