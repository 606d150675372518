#include "ShellCachedImages.h"

#include <QColor>
#include <QImage>

QStringList ShellCachedImages::requested() const
{
    QMutexLocker lock(&m_mutex);
    return m_requested;
}

void ShellCachedImages::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requested.clear();
}

void ShellCachedImages::add(const QString& id)
{
    QMutexLocker lock(&m_mutex);
    m_requested << id;
}

ShellCachedImageProvider::ShellCachedImageProvider(ShellCachedImages* record)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_record(record)
{
}

QImage ShellCachedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested)
{
    m_record->add(id);
    if (id.contains(QStringLiteral("missing")))
        return {};
    const QSize made = requested.width() > 0 ? QSize(requested.width(), 120) : QSize(360, 120);
    if (size)
        *size = made;
    QImage image(made, QImage::Format_ARGB32);
    image.fill(QColor(0x3A, 0x57, 0xBA));
    return image;
}
