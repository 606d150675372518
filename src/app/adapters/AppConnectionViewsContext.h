#pragma once

#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/GeolocationCache.h"

class BrevanoApp;

// What the connection views ask of the application, answered by its connections, sockets,
// session and events; it keeps the process's game-server locations.
class AppConnectionViewsContext : public ConnectionViewsContext {
public:
    explicit AppConnectionViewsContext(BrevanoApp& app)
        : app(app)
    {
    }

    std::vector<std::shared_ptr<Connection>> connections() const override;
    std::shared_ptr<Connection> findConnection(int id) const override;
    std::vector<std::shared_ptr<Socket>> socketsOfConnection(int connectionId) const override;
    std::shared_ptr<ClientBase> clientBase() const override;
    std::shared_ptr<const NetworkMap> networkMap() const override;
    services::RemoteSurveys* remoteSurveys() const override;
    services::NetworkInterfacesModel* networkInterfaces() const override;
    GeolocationCache* geolocation() const override;
    void connectConnectionsModel(ConnectionsModel& model) override;
    void connectConnectionDetails(ConnectionDetails& details) override;

private:
    BrevanoApp& app;
    mutable GeolocationCache locations;
};
