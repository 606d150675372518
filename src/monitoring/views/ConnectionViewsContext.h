#pragma once

#include "app/context/InstalledContext.h"

#include <memory>
#include <vector>

class ClientBase;
class Connection;
class ConnectionDetails;
class ConnectionsModel;
class GeolocationCache;
class NetworkMap;
struct Socket;
namespace services {
class NetworkInterfacesModel;
class RemoteSurveys;
} // namespace services

// What the connection views (the connections tree, the details of one connection and its routes)
// need of the application. Without an installed context it answers as a process without an
// application: no connections, no sockets, no runtime, no network map, no surveys, no interfaces.
// GUI thread.
class ConnectionViewsContext : public InstalledContext<ConnectionViewsContext> {
public:
    virtual ~ConnectionViewsContext() = default;

    // The open proxied connections in creation order.
    virtual std::vector<std::shared_ptr<Connection>> connections() const { return {}; }
    // The first open connection with that id; empty when none.
    virtual std::shared_ptr<Connection> findConnection(int id) const { return nullptr; }
    // Every tracked socket of the connection.
    virtual std::vector<std::shared_ptr<Socket>> socketsOfConnection(int connectionId) const { return {}; }
    // The client runtime; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The login's network-map snapshot; empty before the first one and after the logout.
    virtual std::shared_ptr<const NetworkMap> networkMap() const { return nullptr; }
    // The login's remote surveys; null before they exist and after the logout.
    virtual services::RemoteSurveys* remoteSurveys() const { return nullptr; }
    // The application's network interfaces; null without one.
    virtual services::NetworkInterfacesModel* networkInterfaces() const { return nullptr; }
    // Where game servers are, looked up off the GUI thread and kept per address; null without one.
    virtual GeolocationCache* geolocation() const { return nullptr; }

    // Connects the application's connection events to the model: a created connection to
    // addConnection; a closed one to scheduleCsat and then removeConnection; the proxy's stop to
    // clear. Called once by the model's constructor.
    virtual void connectConnectionsModel(ConnectionsModel& model) { }
    // Connects the application's socket events to the details: socket_created to onSocketCreated,
    // socket_closed to onSocketClosed. Called once when the details start tracking.
    virtual void connectConnectionDetails(ConnectionDetails& details) { }
};
