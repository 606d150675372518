#include "service/UserMessagesApi.h"

#include "service/WebServiceApi.h"
#include "service/World.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <utility>

namespace service {
namespace {

bool isPictureOfThisService(const QString& content)
{
    return content.startsWith(QLatin1String(UserMessagesApi::picturePrefix)) && content.endsWith(QLatin1String(".png"));
}

// A wide picture in a colour of its own: a dark field, a glow and a few linked points, as a route
// map might look. No text: the service has no fonts to draw with.
std::string pictureFor(std::int64_t id)
{
    const int width = 1640;
    const int height = 800;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor accent
        = QColor::fromHsv(static_cast<int>((static_cast<std::uint64_t>(id) * 67u + 200u) % 360u), 190, 235);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, width, height);
    field.setColorAt(0, QColor(0x11, 0x13, 0x17));
    field.setColorAt(1, accent.darker(420));
    painter.fillRect(image.rect(), field);
    QRadialGradient glow(width * 0.7, height * 0.45, height * 0.8);
    QColor glowColour = accent;
    glowColour.setAlpha(110);
    glow.setColorAt(0, glowColour);
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(image.rect(), glow);

    const QPointF points[] = { { 0.12, 0.72 }, { 0.3, 0.38 }, { 0.48, 0.62 }, { 0.66, 0.3 }, { 0.86, 0.52 } };
    QPainterPath route;
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const QPointF at(points[i].x() * width, points[i].y() * height);
        if (i == 0)
            route.moveTo(at);
        else
            route.lineTo(at);
    }
    painter.setPen(QPen(accent.lighter(130), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(route);
    painter.setPen(Qt::NoPen);
    for (const QPointF& point : points) {
        const QPointF at(point.x() * width, point.y() * height);
        QColor halo = accent;
        halo.setAlpha(70);
        painter.setBrush(halo);
        painter.drawEllipse(at, 46, 46);
        painter.setBrush(QColor(0xEB, 0xEC, 0xED));
        painter.drawEllipse(at, 20, 20);
    }
    painter.end();
    return DrawnPictures::png(image);
}

} // namespace

UserMessagesApi::UserMessagesApi(const WebServiceApi& sessions, std::shared_ptr<const World> world,
    std::function<std::uint16_t()> port, std::function<void(const std::string&)> log)
    : sessions(sessions)
    , world(std::move(world))
    , port(std::move(port))
    , log(std::move(log))
{
    for (const auto& entry : this->world->userMessages()) {
        const QString content = entry.message.value(QLatin1String("content")).toString();
        if (isPictureOfThisService(content))
            pictures.add(content.toStdString(),
                [id = static_cast<std::int64_t>(entry.message.value(QLatin1String("id")).toDouble())] {
                    return pictureFor(id);
                });
    }
}

void UserMessagesApi::install(Router& router)
{
    router.set("GET", listPath, [this](const HttpRequestIn& request) { return list(request); });
    pictures.install(router);
    for (const char* name : { "UserMessagesReceived", "UserMessagesShown" }) {
        router.set("POST", std::string("/event.v1.EventService/") + name,
            [this, name = std::string(name)](const HttpRequestIn& request) { return notice(name, request); });
    }
}

HttpResponseOut UserMessagesApi::list(const HttpRequestIn& request) const
{
    const Account* account = sessions.signedInAccount(request);
    if (!account)
        return jsonError(401, "authentication_expired", "Unknown or missing session token");
    const std::string email = QString::fromStdString(account->email).trimmed().toLower().toStdString();
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(port ? port() : 0);
    QJsonArray data;
    for (const auto& entry : world->userMessages()) {
        if (!entry.recipients.empty() && !entry.recipients.count(email))
            continue;
        QJsonObject message = entry.message;
        const QString content = message.value(QLatin1String("content")).toString();
        if (isPictureOfThisService(content))
            message.insert(QStringLiteral("content"), origin + content);
        data.append(message);
    }
    return HttpResponseOut { 200, "application/json",
        QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact).toStdString() };
}

HttpResponseOut UserMessagesApi::notice(const std::string& name, const HttpRequestIn& request)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    const QJsonObject body = document.object();
    const QString token
        = body.value(QLatin1String("session")).toObject().value(QLatin1String("authentication_token")).toString();
    if (!sessions.hasSession(token.toStdString()))
        return jsonError(401, "authentication_expired", "Unknown or missing session token");
    bool wellFormed = document.isObject() && body.value(QLatin1String("items")).isArray();
    for (const QJsonValue& item : body.value(QLatin1String("items")).toArray()) {
        const QJsonObject fields = item.toObject();
        wellFormed = wellFormed && item.isObject() && fields.value(QLatin1String("message_id")).isDouble()
            && fields.value(QLatin1String("timestamp")).isDouble();
    }
    if (!wellFormed)
        return jsonError(
            400, "bad_request", "Expected {\"session\": {...}, \"items\": [{\"message_id\", \"timestamp\"}]}");
    {
        std::lock_guard lock(mutex);
        kept.push_back({ name, request.body });
    }
    if (log)
        log("event " + name + " (" + std::to_string(body.value(QLatin1String("items")).toArray().size()) + " items)");
    return HttpResponseOut { 200, "application/json", "{}" };
}

std::vector<UserMessagesApi::Notice> UserMessagesApi::notices() const
{
    std::lock_guard lock(mutex);
    return kept;
}

} // namespace service
