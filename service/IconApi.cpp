#include "service/IconApi.h"

#include "service/GamePictures.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace service {
namespace {

bool servedHere(const std::string& address, QLatin1String folder)
{
    const QUrl url(QString::fromStdString(address));
    if (!url.path().startsWith(folder))
        return false;
    return url.isRelative() || url.host() == QLatin1String("127.0.0.1");
}

std::string png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QString md5Of(const std::string& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

// The bytes of a drawn picture of the folder (a path as served, "/icons/33.png"); empty when none.
std::string drawnPicture(const std::string& folder, const std::string& path)
{
    if (folder.empty())
        return {};
    QFile file(QString::fromStdString(folder + path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace

IconApi::IconApi(std::shared_ptr<const World> world, const std::string& picturesFolder)
{
    for (const auto& app : world->servers().apps) {
        if (!servedHere(app->icon_url, QLatin1String("/icons/")))
            continue;
        std::string bytes = drawnPicture(picturesFolder, pathOf(app->id));
        icons.emplace(app->id, bytes.empty() ? png(gameIcon(QString::fromStdString(app->name), iconSize)) : bytes);
    }
    for (const auto& account : world->accounts()) {
        if (!account.ispContract || !servedHere(account.ispContract->second, QLatin1String("/isp/")))
            continue;
        const std::string path = QUrl(QString::fromStdString(account.ispContract->second)).path().toStdString();
        if (std::string bytes = drawnPicture(picturesFolder, path); !bytes.empty())
            providerPictures.emplace(path, std::move(bytes));
    }
    for (const auto& server : world->servers().communityServers) {
        if (!server->image || !servedHere(server->image->address, QLatin1String("/community/")))
            continue;
        std::string bytes = drawnPicture(picturesFolder, communityPathOf(server->id));
        communityPictures.emplace(server->id,
            bytes.empty() ? png(communityPicture(QString::fromStdString(server->name),
                QString::fromStdString(server->game_name), communityWidth, communityHeight))
                          : bytes);
    }
}

std::string IconApi::pathOf(std::int32_t appId)
{
    return "/icons/" + std::to_string(appId) + ".png";
}

std::string IconApi::communityPathOf(std::int32_t serverId)
{
    return "/community/" + std::to_string(serverId) + ".png";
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
    for (const auto& [path, bytes] : providerPictures) {
        router.set("GET", path, [bytes = bytes](const HttpRequestIn&) {
            return HttpResponseOut { 200, "image/png", bytes };
        });
    }
    for (const auto& [id, bytes] : communityPictures) {
        router.set("GET", communityPathOf(id), [bytes = bytes](const HttpRequestIn&) {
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
            entry.insert("iconHash", md5Of(found->second));
        }
        apps.append(entry);
    }
    document.insert("apps", apps);
    QJsonArray servers;
    for (const auto& value : document.value("communityServers").toArray()) {
        auto entry = value.toObject();
        const auto found = communityPictures.find(entry.value("id").toInt());
        if (found != communityPictures.end())
            entry.insert("image",
                QJsonObject { { "address",
                                  QStringLiteral("https://127.0.0.1:%1%2")
                                      .arg(port)
                                      .arg(QString::fromStdString(communityPathOf(found->first))) },
                    { "hash", md5Of(found->second) } });
        servers.append(entry);
    }
    if (document.contains("communityServers"))
        document.insert("communityServers", servers);
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

std::string IconApi::withProviderPicture(const std::string& body, std::uint16_t port) const
{
    auto document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    auto contract = document.value("ispContract").toObject();
    const QString path = QUrl(contract.value("imageUrl").toString()).path();
    if (!providerPictures.count(path.toStdString()))
        return body;
    contract.insert("imageUrl", QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
    document.insert("ispContract", contract);
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace service
