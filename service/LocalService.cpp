#include "service/LocalService.h"

#include <stdexcept>

namespace service {

LocalService::LocalService(Config c)
    : config(std::move(c))
{
    if (!config.world)
        throw std::runtime_error("The local service has no world");
    api = std::make_unique<WebServiceApi>(config.world, config.credentials.passwordKeyPem, config.log);
    api->install(routes);
    routes.keepAsDefaults();
}

LocalService::~LocalService()
{
    stop();
}

void LocalService::start()
{
    HttpsServer::Config serverConfig;
    serverConfig.address = config.address;
    serverConfig.port = config.port;
    serverConfig.certificatePem = config.credentials.certificatePem;
    serverConfig.privateKeyPem = config.credentials.privateKeyPem;
    server = std::make_unique<HttpsServer>(
        serverConfig, [this](const HttpRequestIn& request) { return routes.handle(request); }, config.log);
    boundPort = server->start();
}

void LocalService::stop()
{
    if (server)
        server->stop();
}

} // namespace service
