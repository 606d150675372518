#pragma once

#include "catalogue/AppFactory.h"
#include "catalogue/DiscoveredApp.h"
#include "catalogue/StoredAppProperties.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/types.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class App;
class CommunityServer;
class InitialData;
class NetworkMap;

// The one owner of the current login's apps: builds them from the sign-in data, restores each
// app's stored preferences from the table "apps" of storage.db, keeps every later change there,
// and offers the apps and community servers by id. GUI thread, except loadStoredAppProperties.
class AppsRegistry : public QObject {
    Q_OBJECT
public:
    explicit AppsRegistry(QObject* parent);
    ~AppsRegistry() override;

    // --- The registry of the current login ---
    // The current registry, or null; GUI thread.
    static AppsRegistry* current();
    // Makes `registry` the current one (null for none).
    static void setCurrent(AppsRegistry* registry);
    // At logout: the current registry stops being current and goes at once, with its apps;
    // nothing of it is saved. Connected code sees the apps' `destroyed` signals.
    static void releaseCurrent();

    // --- Loading ---
    void loadApps(AppFactory& factory, const InitialData& data, const StoredAppPropertiesMap& stored);
    App* findApp(std::int32_t key) const;
    std::shared_ptr<CommunityServer> findCommunityServer(libbrevano::CommunityServerID id) const;
    void migrateAppsFromAsiaToOceania();
    // Stores a discovery on the apps: every app's earlier discovery is cleared, each found game
    // moves onto the app of its id. The apps found, in the input's order; games without an app
    // are left out.
    std::vector<QPointer<App>> applyDiscoveredApps(std::vector<scanner_helper::DiscoveredApp>& discovered);

    // --- The table "apps" ---
    // Reads every app's rows; any thread, no registry needed.
    static StoredAppPropertiesMap loadStoredAppProperties();
    bool applyStoredAppProperties(App* app, const StoredAppProperties& stored);
    // From now on the app stores each change through keepAppRows before it takes it.
    void connectAppSignals(App* app);
    // Keeps a change of the app's rows, whole or not at all; false when the store refused it.
    // Without a store (no session) nothing is stored and the change holds for this run.
    [[nodiscard]] bool keepAppRows(std::int32_t appId, const AppRowsChange& change);
    [[nodiscard]] bool saveAppEnabled(std::int32_t appId, bool enabled);

    // --- Tool apps ---
    void addToolApp(const std::string& name, const QString& executable, std::int32_t finalServerId);

    // --- Community servers ---
    void loadCommunityServers(const InitialData& data);

    std::shared_ptr<const NetworkMap> network_map;
    // By app id; tool apps under their own keys from toolAppFirstKey up.
    QHash<std::int32_t, App*> apps;
    std::unordered_map<libbrevano::CommunityServerID, std::shared_ptr<CommunityServer>> community_servers;
    App* chrome_app = nullptr;
    std::int32_t next_tool_app_key = toolAppFirstKey;
    std::vector<std::int32_t> asia_continent_apps;

    static constexpr std::int32_t toolAppFirstKey = 10000;

Q_SIGNALS:
    void error_occurred(QString text);
    void app_region_not_found(App* app, std::string fs_name, std::string fs_country_code);
    void app_community_server_not_found(App* app, std::string cs_name);
    void app_asia_automatic_fs_continent();

private:
    bool createTable();
    void addToolApps();
    void clearAndDisable(App* app);
    void restoreRouteChoice(App* app, const StoredAppProperties& stored);
    void restoreStaticFs(App* app, const StoredAppProperties& stored);
    void restoreRouteCounts(App* app, const StoredAppProperties& stored);
    bool isToolApp(const App* app) const;

    std::shared_ptr<const DatacenterTable> datacenters;
    std::shared_ptr<const IpGroupTable> ipGroups;
};

// The network-map task's share of loading (thread pool): the stored preferences and every
// app's rules parsed in advance. A failed parse is logged "Error parsing app #%1% rules: %2%"
// and marks the app's entry as failed.
struct AppsData {
    StoredAppPropertiesMap stored;
    AppFactory factory;
};
AppsData prepareAppsData(const InitialData& data);

// The sign-in's final servers as a network-map snapshot; `routes` answers the best-initial-routes
// query (none: no interface answers).
std::shared_ptr<NetworkMap> networkMapOf(
    const InitialData& data, NetworkMap::RoutesQuery routes = {}, NetworkMap::PingQuestions pings = {});
