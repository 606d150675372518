#include "service/LocalService.h"

#include "service/AccountEndpoints.h"
#include "service/BannersApi.h"
#include "service/EventServiceApi.h"
#include "service/GameRequestApi.h"
#include "service/PortalApi.h"
#include "service/RemoteConfigApi.h"
#include "service/SurveysApi.h"
#include "service/UpdateApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace service {

LocalService::LocalService(Config c)
    : config(std::move(c))
{
    if (!config.world)
        throw std::runtime_error("The local service has no world");
    api = std::make_unique<WebServiceApi>(
        config.world, config.credentials.passwordKeyPem, config.log, config.sessionsFile);
    api->install(routes);
    portal::install(routes, *api);
    game_requests::install(routes, *api);
    installTwoFactorApi(routes, *api);
    installPublicIpApi(routes, *api);
    installOAuthTestApi(routes, *api);
    installPingRuleApi(routes, *api);
    eventApi = std::make_unique<EventServiceApi>(config.log);
    eventApi->install(routes);
    analyticsApi = std::make_unique<AnalyticsApi>(*api, config.log);
    analyticsApi->install(routes);
    pingMonitorApi = std::make_unique<PingMonitorApi>(*api, *config.world, config.log);
    pingMonitorApi->install(routes);
    alertsApi = std::make_unique<AlertsApi>(*api, config.log);
    alertsApi->install(routes);
    installRemoteConfigApi(routes, *config.world);
    installSurveysApi(routes, *api, *config.world);
    // Picture addresses name the port the service listens on, known once it has started.
    bannersApi = std::make_unique<BannersApi>(config.world, [this] { return boundPort; });
    bannersApi->install(routes, *api);
    userMessagesApi = std::make_unique<UserMessagesApi>(
        *api, config.world, [this] { return boundPort; }, config.log);
    userMessagesApi->install(routes);
    installUpdateApi(routes, *config.world);
    iconApi = std::make_unique<IconApi>(config.world, config.picturesFolder);
    iconApi->install(routes);
    // The sign-in data names the ports the bridges really listen on, and this service's icons.
    if (auto inner = routes.find("GET", libbrevano::wire::initialDataPath))
        routes.set("GET", libbrevano::wire::initialDataPath, [this, inner](const HttpRequestIn& request) {
            auto response = inner(request);
            if (response.status == 200 && relayNetwork)
                response.body = withBridgePorts(response.body);
            if (response.status == 200)
                response.body = iconApi->withIconData(response.body, boundPort);
            return response;
        });
    if (auto inner = routes.find("POST", libbrevano::wire::loginPath))
        routes.set("POST", libbrevano::wire::loginPath, [this, inner](const HttpRequestIn& request) {
            auto response = inner(request);
            if (response.status == 200)
                response.body = iconApi->withProviderPicture(response.body, boundPort);
            return response;
        });
    routes.keepAsDefaults();
}

std::string LocalService::withBridgePorts(const std::string& body) const
{
    auto document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    QJsonArray bridges;
    for (const auto& value : document.value("bridges").toArray()) {
        auto entry = value.toObject();
        if (const auto* bridge = relayNetwork->bridge(entry.value("id").toInt())) {
            entry.insert("firstPort", bridge->relayPort());
            entry.insert("secondPort", bridge->pingPort());
        }
        bridges.append(entry);
    }
    document.insert("bridges", bridges);
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

LocalService::~LocalService()
{
    stop();
}

void LocalService::start()
{
    if (!relayNetwork) {
        RelayNetwork::Config relayConfig;
        // The plan lives as long as the world it belongs to.
        relayConfig.plan = std::shared_ptr<const NetworkPlan>(config.world, &config.world->network());
        relayConfig.sessionValid = [api = api.get()](const std::string& token) { return api->hasSession(token); };
        relayConfig.freePorts = config.freeRelayPorts;
        relayConfig.log = config.log;
        relayConfig.idleTimeout = config.relayIdleTimeout;
        relayConfig.gameServers = config.gameServers;
        relayNetwork = std::make_unique<RelayNetwork>(std::move(relayConfig));
        relayNetwork->start();
    }
    startWebService();
}

void LocalService::startWebService()
{
    HttpsServer::Config serverConfig;
    serverConfig.address = config.address;
    // Once bound, always that port: the clients know it.
    serverConfig.port = boundPort ? boundPort : config.port;
    serverConfig.certificatePem = config.credentials.certificatePem;
    serverConfig.privateKeyPem = config.credentials.privateKeyPem;
    server.reset();
    server = std::make_unique<HttpsServer>(
        serverConfig, [this](const HttpRequestIn& request) { return routes.handle(request); }, config.log);
    boundPort = server->start();
}

void LocalService::stopWebService()
{
    // Its open connections close with it.
    server.reset();
}

void LocalService::stopAsItsProcessEnds()
{
    stopWebService();
    relayNetwork->closeBridges();
}

void LocalService::startAgainWithoutSessions()
{
    api->forgetSessions();
    relayNetwork->reopenBridges();
    startWebService();
}

void LocalService::stop()
{
    if (server)
        server->stop();
    if (relayNetwork)
        relayNetwork->stop();
}

} // namespace service
