#pragma once

#include "app/constants/PublicTargets.h"
#include "app/context/InstalledContext.h"
#include "diagnostics/pingers/PingerFactory.h"
#include "monitoring/pingrule/PingRule.h"

#include <libbrevano/types.h>

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class App;
class AppsRegistry;
class QAbstractItemModel;
class ClientBase;
class DiskStorage;
class GamePageController;
class NetworkMap;
namespace services {
class GamePageNetworkInterfacesModel;
class NetworkMapController;
} // namespace services

// The game page's periods and time-outs; tests shorten them.
struct GamePageTiming {
    // Route pings asked for sooner than this after the last accepted one are refused.
    std::chrono::milliseconds routesPingMinInterval { 1000 };
    // The period of the routes ping while real-time optimization is on.
    std::chrono::milliseconds periodicRoutesPing { 3000 };
    // How long the IPv6 test waits for its connection.
    std::chrono::milliseconds ipv6TestTimeout { 3000 };
};

// What the game page needs of the application. Without an installed context it answers as a
// process without a session: no network map, no apps, no controller, nothing stored, no overlay
// and multi-internet off. GUI thread, except where a method says otherwise.
class GamePageContext : public InstalledContext<GamePageContext> {
public:
    // One route a connection of an app is carried on now: its final server, the route's first
    // and second bridge (0 when it has one) and whether it goes over IPv6.
    struct CarryingRoute {
        libbrevano::FinalServerID finalServer = 0;
        libbrevano::BridgeServerID firstBridge = 0;
        libbrevano::BridgeServerID secondBridge = 0;
        bool ipv6 = false;
        bool operator==(const CarryingRoute&) const = default;
    };

    virtual ~GamePageContext() = default;

    // The login's network-map snapshot; empty before the first one and after the logout. The
    // page copies it on the GUI thread before handing it to a worker.
    virtual std::shared_ptr<const NetworkMap> networkMap() const { return nullptr; }
    // The client runtime whose routing library runs the route pings; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The session's ping rule as its monitor keeps it; null while there is no monitor.
    virtual const std::optional<PingRule>* pingRule() const { return nullptr; }
    // The apps of the login; null before they are loaded and after the logout.
    virtual AppsRegistry* appsRegistry() const { return nullptr; }
    // The one network-map controller; null without an application.
    virtual services::NetworkMapController* networkMapController() const { return nullptr; }
    virtual DiskStorage* storage() const { return nullptr; }
    // "%1 - %2" with the signed-in user's region and country code; empty without a user record.
    virtual std::optional<QString> userLocation() const { return std::nullopt; }
    // Whether the in-game overlay supports the app.
    virtual bool overlaySupports(App* app) const { return false; }
    virtual bool multiInternetEnabled() const { return false; }
    // The local proxy runs.
    virtual bool proxyRunning() const { return false; }
    // An error dialog for the user (and the log).
    virtual void showError(const QString& title, const QString& message) { }
    // The app goes to the front of the recently used list (which is saved).
    virtual void addRecentApp(App& app) { }
    // The application's list of network interfaces for the route diagram; null without one.
    virtual services::GamePageNetworkInterfacesModel* networkInterfaces() const { return nullptr; }
    // The public web server, reachable over IPv6, whose TCP port the IPv6 test connects to.
    virtual QString ipv6TestHost() const { return PublicTargets::current().ipv6TestHost; }
    virtual quint16 ipv6TestPort() const { return PublicTargets::current().ipv6TestPort; }
    virtual GamePageTiming timing() const { return {}; }
    // The pingers that measure the community servers; tests hand in scripted ones.
    virtual PingerFactory pingers() const { return PingerFactory::system(); }
    // The web service runs on this machine (the local service): the community servers it names
    // stand on loopback too.
    virtual bool webServiceOnThisMachine() const { return false; }
    // The application's list of community servers, which every community servers page views
    // through its own filter; null without an application.
    virtual QAbstractItemModel* communityServersModel() const { return nullptr; }
    // The routes the app's open connections are carried on now, each once; none while it has no
    // connection through a bridge.
    virtual std::vector<CarryingRoute> carryingRoutes(const App& app) const { return {}; }
    // The clock of the route pings' rate limit.
    virtual std::chrono::steady_clock::time_point now() const { return std::chrono::steady_clock::now(); }

    // Connects the application's events to the page: the start of a logout (before the login's
    // apps are released, at quit too) to GamePageController::onSessionEnding, the proxy's start
    // and stop to GamePageController::onProxyStateChanged, a change of the games that go directly
    // to GamePageController::onRoutesChanged, each route of a connection that opens or closes to
    // GamePageController::onCarryingRoutesChanged. Called once by the page's constructor.
    virtual void connectGamePage(GamePageController& page) { }
};
