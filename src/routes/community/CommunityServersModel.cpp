#include "routes/community/CommunityServersModel.h"

#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Region.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {

// Image addresses are URLs of their own: encoded whole, so that their '?', '#' and '/' stay
// part of the address the cached-image provider receives.
QString cachedImage(const std::optional<libbrevano::ImageReference>& image)
{
    if (!image || image->address.empty())
        return {};
    return QStringLiteral("image://cache/%1")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(image->address))));
}

QStringList toStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const auto& text : texts)
        list.append(QString::fromStdString(text));
    return list;
}

} // namespace

CommunityServersModel::CommunityServersModel(DiskStorage* storage, QObject* parent)
    : services::CommunityServersModel(parent)
    , storage(storage)
{
    names = {
        { Id, "id" },
        { Name, "name" },
        { CreatedAt, "createdAt" },
        { GameName, "gameName" },
        { GameDescription, "gameDescription" },
        { Category, "category" },
        { Region, "region" },
        { Image, "image" },
        { AppId, "appId" },
        { AppName, "appName" },
        { AppIcon, "appIcon" },
        { AppCategory, "appCategory" },
        { Provider, "provider" },
        { ProviderImage, "providerImage" },
        { Website, "website" },
        { Online, "online" },
        { Optimized, "optimized" },
        { Favorite, "favorite" },
    };
    loadFavorites();
}

CommunityServersModel::~CommunityServersModel() = default;

int CommunityServersModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(rows.size());
}

QHash<int, QByteArray> CommunityServersModel::roleNames() const
{
    return names;
}

QString CommunityServersModel::regionOf(const CommunityServer& server, const App* app)
{
    if (!app)
        return {};
    for (const auto& region : app->m_regions) {
        if (!region)
            continue;
        for (const auto& fs : region->final_servers) {
            const bool held = fs
                && std::any_of(server.final_servers.begin(), server.final_servers.end(),
                    [&](const auto& own) { return own && own->id == fs->id; });
            if (held)
                return region->name;
        }
    }
    return {};
}

bool CommunityServersModel::isOptimized(const Row& row) const
{
    if (!row.app)
        return false;
    const auto chosen = row.app->community_server();
    return chosen && chosen->id == row.server->id && row.app->is_enabled();
}

QVariant CommunityServersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = rows[static_cast<std::size_t>(index.row())];
    const CommunityServer& server = *row.server;
    // The row's guarded pointer, never the server's own: that one dangles once the registry has
    // deleted its apps at logout.
    const App* app = row.app.data();
    switch (role) {
    case Id: return static_cast<uint>(server.id);
    case Name: return QString::fromStdString(server.name);
    case CreatedAt: return static_cast<qint64>(server.created_at.value_or(0));
    case GameName: return QString::fromStdString(server.game_name);
    case GameDescription: return QString::fromStdString(server.game_description);
    case Category: return QString::fromStdString(server.category);
    case Genres: return toStringList(server.genres);
    case Region: return regionOf(server, app);
    case Image: return cachedImage(server.image);
    case AppId: return app ? static_cast<int>(app->m_id) : -1;
    case AppName: return app ? app->m_name : QString();
    case AppIcon: return app ? QStringLiteral("image://appicon/%1").arg(app->m_id) : QString();
    case AppCategory: return app ? app->m_category : QString();
    case Provider: return QString::fromStdString(server.provider);
    case ProviderImage: return cachedImage(server.provider_image);
    case Website: return QString::fromStdString(server.website);
    case Online: return server.online.has_value() && *server.online == 1;
    case Optimized: return isOptimized(row);
    case Favorite: return favoriteIds.count(static_cast<int>(server.id)) > 0;
    default: return {};
    }
}

bool CommunityServersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Favorite || !value.canConvert<bool>())
        return false;
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return false;
    const int id = static_cast<int>(rows[static_cast<std::size_t>(index.row())].server->id);
    const bool wanted = value.toBool();
    if (wanted == (favoriteIds.count(id) > 0))
        return true;
    auto edited = favoriteIds;
    if (wanted)
        edited.insert(id);
    else
        edited.erase(id);
    // Refused, the star stays as stored.
    if (!saveFavorites(edited))
        return false;
    favoriteIds = std::move(edited);
    Q_EMIT dataChanged(index, index, { Favorite });
    return true;
}

void CommunityServersModel::loadServers(AppsRegistry* registry)
{
    beginResetModel();
    rows.clear();
    delete appConnections;
    appConnections = new QObject(this);
    if (registry) {
        for (const auto& [id, server] : registry->community_servers) {
            if (server)
                rows.push_back({ server, server->app });
        }
        std::vector<App*> apps;
        for (const auto& row : rows) {
            if (row.app && std::find(apps.begin(), apps.end(), row.app.data()) == apps.end())
                apps.push_back(row.app.data());
        }
        for (App* app : apps) {
            const auto changed = [this, app] { appStateChanged(app); };
            connect(app, &App::enabled, appConnections, changed);
            connect(app, &App::disabled, appConnections, changed);
            connect(app, &App::changed_community_server, appConnections, changed);
            connect(app, &App::route_selection_method_changed, appConnections, changed);
            connect(app, &App::reset_done, appConnections, changed);
        }
    }
    endResetModel();
}

void CommunityServersModel::appStateChanged(App* app)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].app == app) {
            const QModelIndex at = index(static_cast<int>(i), 0);
            Q_EMIT dataChanged(at, at, { Optimized });
        }
    }
}

void CommunityServersModel::loadFavorites()
{
    favoriteIds.clear();
    if (!storage)
        return;
    const QString text = storage->communityServers.favorite.read().toString();
    if (text.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return;
    for (const auto& element : document.array()) {
        const int id = element.toInt();
        if (id > 0)
            favoriteIds.insert(id);
    }
}

bool CommunityServersModel::saveFavorites(const std::unordered_set<int>& ids)
{
    // Without a store the favourites are this run's only.
    if (!storage)
        return true;
    QJsonArray list;
    for (const int id : ids)
        list.append(id);
    return storage->communityServers.favorite.write(
        QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}
