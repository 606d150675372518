/*
 * Keeps a drawing function for each path and runs it on the first request, answering later ones
 * from the stored bytes. add() takes no lock, so pictures are added before install() and before
 * other threads call at().
 */
#include "service/DrawnPictures.h"

#include <QBuffer>
#include <QImage>

namespace service {

void DrawnPictures::add(const std::string& path, Draw draw)
{
    entries.emplace(path, Entry { std::move(draw), std::nullopt });
}

std::string DrawnPictures::at(const std::string& path) const
{
    const auto found = entries.find(path);
    if (found == entries.end())
        return {};
    // Held while drawing, so two first requests draw once; a draw function must not call at() on
    // this object.
    std::lock_guard lock(mutex);
    if (!found->second.bytes) {
        const auto drawing = holdDrawing();
        found->second.bytes = found->second.draw();
    }
    return *found->second.bytes;
}

std::unique_lock<std::mutex> DrawnPictures::holdDrawing()
{
    static std::mutex drawing;
    return std::unique_lock(drawing);
}

void DrawnPictures::install(Router& router) const
{
    // The routes keep `this`, so this object must outlive their use.
    for (const auto& [path, entry] : entries)
        router.set("GET", path, [this, path = path](const HttpRequestIn&) {
            return HttpResponseOut { 200, "image/png", at(path) };
        });
}

std::string DrawnPictures::png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace service
