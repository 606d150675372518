#pragma once

// The game page's view of the application, as a test sets it: the network map, the apps, a
// network-map controller that only records, the settings store, the interface list and the
// multi-internet switch, the client runtime and ping rule of the route pings, the page's timing
// and a clock the test moves, and the errors the page showed.
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/NetworkMapController.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/Continents.h"
#include "routes/gamepage/GamePageContext.h"
#include "routes/network/NetworkMap.h"
#include "support/ScriptedPinger.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace routestest {

// Records the pings asked for; the test emits networkMapCompleted when a run should end.
class RecordingMapController : public services::NetworkMapController {
public:
    using services::NetworkMapController::NetworkMapController;
    bool startNetworkMap(bool, QSharedPointer<InitialData>) override { return false; }
    void runInitialPing() override { }
    BREVANO_CONTINENT analyzedContinents() const override { return analyzed; }
    void schedule_ping_for_app(int reason, App* app) override { appPings.emplace_back(reason, app); }
    void schedule_ping_for_selection(int reason, const ContinentFlags& continents) override
    {
        selectionPings.emplace_back(reason, continents);
    }

    BREVANO_CONTINENT analyzed = 0;
    std::vector<std::pair<int, App*>> appPings;
    std::vector<std::pair<int, ContinentFlags>> selectionPings;
};

class FakeGamePageContext : public GamePageContext {
public:
    std::shared_ptr<const NetworkMap> networkMap() const override { return map; }
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    const std::optional<PingRule>* pingRule() const override { return rule; }
    AppsRegistry* appsRegistry() const override { return registry; }
    services::NetworkMapController* networkMapController() const override { return controller; }
    DiskStorage* storage() const override { return store; }
    std::optional<QString> userLocation() const override { return location; }
    bool overlaySupports(App*) const override { return overlay; }
    bool multiInternetEnabled() const override { return multiInternet; }
    services::GamePageNetworkInterfacesModel* networkInterfaces() const override { return interfaces; }
    void showError(const QString& title, const QString& message) override { errors.emplace_back(title, message); }
    QString ipv6TestHost() const override { return ipv6Host; }
    quint16 ipv6TestPort() const override { return ipv6Port; }
    GamePageTiming timing() const override { return pageTiming; }
    std::chrono::steady_clock::time_point now() const override { return clock; }
    // No real probe leaves a test: without pingers of the test's own every probe fails.
    PingerFactory pingers() const override { return pingerFactory; }
    QAbstractItemModel* communityServersModel() const override { return communityServers; }
    bool webServiceOnThisMachine() const override { return localService; }
    std::vector<CarryingRoute> carryingRoutes(const App&) const override { return carrying; }

    std::shared_ptr<const NetworkMap> map;
    std::shared_ptr<ClientBase> client;
    const std::optional<PingRule>* rule = nullptr;
    GamePageTiming pageTiming;
    // Stands still unless the test moves it.
    std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    AppsRegistry* registry = nullptr;
    services::NetworkMapController* controller = nullptr;
    DiskStorage* store = nullptr;
    std::optional<QString> location;
    bool overlay = false;
    bool multiInternet = false;
    services::GamePageNetworkInterfacesModel* interfaces = nullptr;
    std::vector<std::pair<QString, QString>> errors;
    // The routes the shown app's connections are carried on.
    std::vector<CarryingRoute> carrying;
    // Loopback only: port 1 is refused unless a test listens there itself.
    QString ipv6Host = QStringLiteral("::1");
    quint16 ipv6Port = 1;
    PingerFactory pingerFactory = testsupport::scriptedPingers(std::make_shared<testsupport::PingerScript>());
    QAbstractItemModel* communityServers = nullptr;
    bool localService = false;
};

} // namespace routestest
