#pragma once

#include "app/services/CommunityServersModel.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>

#include <memory>
#include <unordered_set>
#include <vector>

class App;
class AppsRegistry;
class CommunityServer;
class DiskStorage;

// The application-wide list of community servers: one row per community server of the current
// registry, and the user's favourite servers, kept in the setting "favorite" of the table
// "community_servers__text" as a compact JSON array of ids. One instance, made by the application
// at start-up; every page shows it through a CommunityServersFilterModel. GUI thread only.
//
// Rows change only through loadServers (a model reset). A favourite written through setData is
// stored at once and signalled for its row; a change of an app's state that decides whether one
// of its servers is being optimized (enabled, disabled, another community server chosen, the
// choice reset) is signalled for that app's rows under Optimized.
class CommunityServersModel : public services::CommunityServersModel {
    Q_OBJECT
public:
    enum ModelRoles {
        Id = Qt::UserRole + 1,
        Name,
        CreatedAt,
        GameName,
        GameDescription,
        Category,
        Genres,
        Region,
        Image,
        AppId,
        AppName,
        AppIcon,
        AppCategory,
        Provider,
        ProviderImage,
        Website,
        Online,
        Optimized,
        Favorite,
    };
    Q_ENUM(ModelRoles)

    // `storage` keeps the favourites; without one they live only as long as the model.
    explicit CommunityServersModel(DiskStorage* storage, QObject* parent = nullptr);
    ~CommunityServersModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only Favorite, with a value convertible to bool; anything else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    void loadServers(AppsRegistry* registry) override;
    int serverCount() const override { return rowCount(); }
    Q_INVOKABLE void loadMockedData() { }

    // The region a server is listed under: the name of the first region of its app that holds
    // one of the server's final servers; empty when there is none (or no app).
    static QString regionOf(const CommunityServer& server, const App* app);

private:
    struct Row {
        std::shared_ptr<CommunityServer> server;
        // The registry deletes its apps at logout, possibly before the next load.
        QPointer<App> app;
    };

    void loadFavorites();
    // True when the store took the list (or there is none: favourites then last for the run).
    [[nodiscard]] bool saveFavorites(const std::unordered_set<int>& ids);
    bool isOptimized(const Row& row) const;
    void appStateChanged(App* app);

    DiskStorage* storage;
    std::vector<Row> rows;
    QHash<int, QByteArray> names;
    std::unordered_set<int> favoriteIds;
    // The connections to the apps of the loaded registry; replaced at each load.
    QObject* appConnections = nullptr;
};
