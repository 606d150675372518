/*
 * Answers the home page's banners per language and draws the pictures they point to. Construction
 * walks the world's banners and registers a drawing function for each picture path served here;
 * bannersFor later filters the locale entries and turns such paths into full addresses. Both sides
 * use the same test, servedHere, so a rewritten address has a picture behind it. The handlers from
 * install hold this object and the sessions by reference, and both must outlive the router's use
 * of them.
 */
#include "service/BannersApi.h"

#include "service/WebServiceApi.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QUrl>

namespace service {
namespace {

bool servedHere(const QString& address)
{
    // An address with a scheme is not relative, so a picture hosted elsewhere fails the first test
    // and is left as it is.
    const QUrl url(address);
    return url.isRelative() && url.path().startsWith(QLatin1String("/banners/"))
        && url.path().endsWith(QLatin1String(".png"));
}

// A wide dark picture in colours of its own (drawn from the path, so a language's picture differs
// from another's): a diagonal gradient with soft rings of light. No text: the service has no fonts.
std::string pictureFor(const QString& path)
{
    // The digest serves as a fixed source of numbers: the same path gives the same picture in
    // every run. Byte 0 sets the hue, bytes 1 to 4 and 5 to 8 place the rings.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    // The cast keeps bytes above 127 from turning negative where char is signed. The result runs
    // from 0 to 358, inside the range fromHsv takes: a byte of 128 gives 180.
    const int hue = (static_cast<unsigned char>(digest[0]) * 360) / 256;
    QImage image(1080, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, image.width(), image.height());
    background.setColorAt(0, QColor::fromHsv(hue, 200, 90));
    // The remainder wraps the hue round the colour circle: 330 becomes 30.
    background.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 220, 40));
    painter.fillRect(image.rect(), background);
    for (int ring = 0; ring < 4; ++ring) {
        // Ring centres fall between 640 and 1022 across and between 40 and 295 down, so the light
        // stays in the right-hand part; the radii grow from 90 to 210.
        const int x = 640 + static_cast<unsigned char>(digest[1 + ring]) * 1.5;
        const int y = 40 + static_cast<unsigned char>(digest[5 + ring]);
        const int radius = 90 + ring * 40;
        QRadialGradient glow(x, y, radius);
        glow.setColorAt(0, QColor::fromHsv((hue + 30 * ring) % 360, 120, 255, 150));
        // Fading to full transparency at the radius leaves the ring without a hard edge.
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QPoint(x, y), radius, radius);
    }
    painter.end();
    return DrawnPictures::png(image);
}

} // namespace

const QStringList& BannersApi::languages()
{
    static const QStringList codes { "en_US", "pt_BR", "es_ES", "vi_VN", "ru_RU", "zh_CN", "zh_TW", "ar_SA" };
    return codes;
}

BannersApi::BannersApi(std::shared_ptr<const World> w, std::function<std::uint16_t()> p)
    : world(std::move(w))
    , port(std::move(p))
{
    // The address is captured by value, as the drawing function is kept after this loop has moved
    // on.
    const auto addPicture = [this](const QJsonObject& entry) {
        const QString address = entry.value("body_image_url").toString();
        if (servedHere(address))
            pictures.add(address.toStdString(), [address] { return pictureFor(address); });
    };
    for (const auto& value : world->banners()) {
        const QJsonObject banner = value.toObject();
        for (const auto& entry : banner.value("available_locales").toArray())
            addPicture(entry.toObject());
        // A banner without a default entry gives an empty object here, whose empty address fails
        // servedHere, so nothing is registered.
        addPicture(banner.value("default_locale").toObject());
    }
}

QString BannersApi::served(const QString& address) const
{
    if (!servedHere(address))
        return address;
    // The port is asked for each time, so an answer carries the one valid at that moment, or 0
    // without a port function. The address is filled in last, which keeps a percent sequence in it
    // from being taken for a placeholder.
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port ? port() : 0).arg(address);
}

QJsonArray BannersApi::bannersFor(const QString& language) const
{
    QJsonArray answer;
    for (const auto& value : world->banners()) {
        QJsonObject banner = value.toObject();
        QJsonArray locales;
        for (const auto& entryValue : banner.value("available_locales").toArray()) {
            QJsonObject entry = entryValue.toObject();
            if (entry.value("locale").toString() != language)
                continue;
            entry.insert("body_image_url", served(entry.value("body_image_url").toString()));
            locales.append(entry);
        }
        // Replaced even when nothing matched, so a language without an entry gets an empty list
        // and not the other languages' entries.
        banner.insert("available_locales", locales);
        if (banner.value("default_locale").isObject()) {
            QJsonObject fallback = banner.value("default_locale").toObject();
            // Only an address that is there is rewritten, so a default entry without a picture
            // does not gain an empty one.
            if (fallback.contains("body_image_url"))
                fallback.insert("body_image_url", served(fallback.value("body_image_url").toString()));
            banner.insert("default_locale", fallback);
        }
        answer.append(banner);
    }
    return answer;
}

std::string BannersApi::pictureAt(const std::string& path) const
{
    return pictures.at(path);
}

void BannersApi::install(Router& router, const WebServiceApi& sessions) const
{
    for (const QString& language : languages()) {
        router.set(
            "GET", pathPrefix + language.toStdString(), [this, &sessions, language](const HttpRequestIn& request) {
                if (!sessions.hasSession(request.header("authorization")))
                    return jsonError(401, "authentication_expired", "Unknown or missing session token");
                const QJsonObject data { { "results", bannersFor(language) } };
                return HttpResponseOut { 200, "application/json",
                    QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact).toStdString() };
            });
    }
    pictures.install(router);
}

} // namespace service
