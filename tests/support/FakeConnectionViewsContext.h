/*
 * Answers the views' lookups from public lists and passes each event straight on to the registered
 * models and detail views. Registering only stores a pointer, so an event reaches the views
 * registered before it and nothing is replayed for later ones. Opening and closing change the
 * stored state first and notify afterwards, so a view that asks back from inside its handler
 * already finds the new state.
 */
#pragma once

// The connection views' view of the application, as a test sets it: the open connections and
// their sockets, a runtime, a network map, surveys, interfaces and a location cache, each
// optional; the application's connection and socket events are played by the test through
// `created`, `closed`, `proxyStopped`, `socketCreated` and `socketClosed`, in the order the
// application's signals reach the views.
#include "monitoring/Socket.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/ConnectionsModel.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

class FakeConnectionViewsContext : public ConnectionViewsContext {
public:
    std::vector<std::shared_ptr<Connection>> connections() const override { return open; }
    std::shared_ptr<Connection> findConnection(int id) const override
    {
        for (const auto& connection : open)
            if (connection->id == id)
                return connection;
        return nullptr;
    }
    std::vector<std::shared_ptr<Socket>> socketsOfConnection(int connectionId) const override
    {
        // Closed sockets are found too, because socketClosed only flags them and leaves them in
        // the list.
        std::vector<std::shared_ptr<Socket>> found;
        for (const auto& socket : sockets)
            if (socket->connectionId() == connectionId)
                found.push_back(socket);
        return found;
    }
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    std::shared_ptr<const NetworkMap> networkMap() const override { return map; }
    services::RemoteSurveys* remoteSurveys() const override { return surveys; }
    services::NetworkInterfacesModel* networkInterfaces() const override { return interfaces; }
    GeolocationCache* geolocation() const override { return locations; }
    void connectConnectionsModel(ConnectionsModel& model) override { models.push_back(&model); }
    void connectConnectionDetails(ConnectionDetails& view) override { details.push_back(&view); }

    void created(const std::shared_ptr<Connection>& connection)
    {
        open.push_back(connection);
        for (const auto& model : models)
            if (model)
                model->addConnection(connection);
    }
    void closed(const std::shared_ptr<Connection>& connection)
    {
        // Matches by pointer, not by id. A connection that was not in the list changes nothing
        // here, yet the models are still told about it.
        open.erase(std::remove(open.begin(), open.end(), connection), open.end());
        for (const auto& model : models)
            if (model) {
                // Comes before the removal, so the model has not yet been told to drop the
                // connection when this call arrives.
                model->scheduleCsat(connection);
                model->removeConnection(connection);
            }
    }
    void proxyStopped()
    {
        for (const auto& model : models)
            if (model)
                model->clear();
    }
    void socketCreated(const std::shared_ptr<Socket>& socket)
    {
        sockets.push_back(socket);
        for (const auto& view : details)
            if (view)
                view->onSocketCreated(socket);
    }
    void socketClosed(const std::shared_ptr<Socket>& socket)
    {
        socket->closed = true;
        for (const auto& view : details)
            if (view)
                view->onSocketClosed(socket);
    }

    std::vector<std::shared_ptr<Connection>> open;
    std::vector<std::shared_ptr<Socket>> sockets;
    std::shared_ptr<ClientBase> client;
    std::shared_ptr<const NetworkMap> map;
    // Not owned, like the two below: the test keeps the objects alive for as long as a view may
    // ask for them.
    services::RemoteSurveys* surveys = nullptr;
    services::NetworkInterfacesModel* interfaces = nullptr;
    GeolocationCache* locations = nullptr;
    // A QPointer turns null when its object is destroyed, which the event loops test for, so a
    // view may go before this context does. A view registered twice gets each event twice.
    std::vector<QPointer<ConnectionsModel>> models;
    std::vector<QPointer<ConnectionDetails>> details;
};

} // namespace testsupport
