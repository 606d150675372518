#pragma once

#include "service/AlertsApi.h"
#include "service/AnalyticsApi.h"
#include "service/BannersApi.h"
#include "service/Credentials.h"
#include "service/EventServiceApi.h"
#include "service/Http.h"
#include "service/HttpsServer.h"
#include "service/IconApi.h"
#include "service/PingMonitorApi.h"
#include "service/RelayNetwork.h"
#include "service/UserMessagesApi.h"
#include "service/WebServiceApi.h"
#include "service/World.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace service {

// The local service as one object: its world, its web service on a loopback port, and the
// router that tests may use to swap in other answers. The program brevano-service runs one;
// tests run one in-process.
class LocalService {
public:
    struct Config {
        std::shared_ptr<const World> world;
        Credentials credentials;
        std::string address = "127.0.0.1";
        std::uint16_t port = 0; // 0: a free port
        std::function<void(const std::string&)> log;
        // Bridges and game servers on free ports rather than the world's; the sign-in data names
        // the ports bridges really use either way.
        bool freeRelayPorts = false;
        // False: the world's game servers are left to a process of their own (brevano-service
        // --game-servers), which the service's end does not take with it.
        bool gameServers = true;
        std::chrono::milliseconds relayIdleTimeout { 60'000 };
        // The drawn pictures of the world's games (IconApi); empty: every game gets a tile.
        std::string picturesFolder;
        // Where the sign-ins are kept (WebServiceApi), so that a service started again on the
        // same file honours them; empty: in memory only.
        std::string sessionsFile;
    };

    explicit LocalService(Config config);
    ~LocalService();

    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // Starts the bridges and game servers, then the web service. Throws std::runtime_error
    // naming what failed.
    void start();
    void stop();
    // The web service alone stops (its port refuses connections), and starts again on the same
    // port: a service that went away and came back, as its clients see it. The bridges go on;
    // tests fault them (`RelayNetwork::bridge`). Throws as `start` when the port is taken.
    void stopWebService();
    void startWebService();
    // As the service's process ending, its game servers excepted (so that what reaches them
    // directly shows): the web service stops and every bridge closes its ports. Then as a new
    // process started on the same ports: it knows none of the old sessions.
    void stopAsItsProcessEnds();
    void startAgainWithoutSessions();

    std::uint16_t port() const { return boundPort; }
    const World& world() const { return *config.world; }
    const Credentials& credentials() const { return config.credentials; }
    Router& router() { return routes; }
    WebServiceApi& webService() { return *api; }
    // The bridges and game servers; exists once started.
    RelayNetwork& relays() { return *relayNetwork; }
    const EventServiceApi& events() const { return *eventApi; }
    const AnalyticsApi& analytics() const { return *analyticsApi; }
    const BannersApi& banners() const { return *bannersApi; }
    const UserMessagesApi& userMessages() const { return *userMessagesApi; }
    const PingMonitorApi& pingMonitor() const { return *pingMonitorApi; }
    AlertsApi& alerts() { return *alertsApi; }

private:
    std::string withBridgePorts(const std::string& body) const;

    Config config;
    Router routes;
    std::unique_ptr<WebServiceApi> api;
    std::unique_ptr<IconApi> iconApi;
    std::unique_ptr<BannersApi> bannersApi;
    std::unique_ptr<EventServiceApi> eventApi;
    std::unique_ptr<AnalyticsApi> analyticsApi;
    std::unique_ptr<UserMessagesApi> userMessagesApi;
    std::unique_ptr<PingMonitorApi> pingMonitorApi;
    std::unique_ptr<AlertsApi> alertsApi;
    std::unique_ptr<RelayNetwork> relayNetwork;
    std::unique_ptr<HttpsServer> server;
    std::uint16_t boundPort = 0;
};

} // namespace service
