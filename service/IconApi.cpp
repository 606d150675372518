#include "service/IconApi.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace service {
namespace {

bool servedHere(const std::string& iconUrl)
{
    const QUrl url(QString::fromStdString(iconUrl));
    if (!url.path().startsWith(QLatin1String("/icons/")))
        return false;
    return url.isRelative() || url.host() == QLatin1String("127.0.0.1");
}

// A 32-pixel square in a colour of its own, with a lighter band, as PNG.
std::string pictureFor(std::int32_t appId)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    const QColor colour = QColor::fromHsv(static_cast<int>((static_cast<std::uint32_t>(appId) * 47u) % 360u), 160, 200);
    image.fill(colour);
    const QRgb band = colour.lighter(150).rgba();
    for (int y = 12; y < 20; ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, band);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

IconApi::IconApi(std::shared_ptr<const World> world)
{
    for (const auto& app : world->servers().apps) {
        if (servedHere(app->icon_url))
            icons.emplace(app->id, pictureFor(app->id));
    }
}

std::string IconApi::pathOf(std::int32_t appId)
{
    return "/icons/" + std::to_string(appId) + ".png";
}

std::string IconApi::iconOf(std::int32_t appId) const
{
    const auto found = icons.find(appId);
    return found == icons.end() ? std::string() : found->second;
}

void IconApi::install(Router& router) const
{
    for (const auto& [id, bytes] : icons) {
        router.set("GET", pathOf(id), [bytes = bytes](const HttpRequestIn&) {
            return HttpResponseOut { 200, "image/png", bytes };
        });
    }
}

std::string IconApi::withIconData(const std::string& body, std::uint16_t port) const
{
    auto document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    QJsonArray apps;
    for (const auto& value : document.value("apps").toArray()) {
        auto entry = value.toObject();
        const auto found = icons.find(entry.value("id").toInt());
        if (found != icons.end()) {
            entry.insert("iconUrl",
                QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(QString::fromStdString(pathOf(found->first))));
            entry.insert("iconHash",
                QString::fromLatin1(
                    QCryptographicHash::hash(QByteArray::fromStdString(found->second), QCryptographicHash::Md5)
                        .toHex()));
        }
        apps.append(entry);
    }
    document.insert("apps", apps);
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace service
