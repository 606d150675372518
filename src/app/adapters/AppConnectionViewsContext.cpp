#include "app/adapters/AppConnectionViewsContext.h"

#include "app/BrevanoApp.h"
#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/ConnectionsModel.h"

std::vector<std::shared_ptr<Connection>> AppConnectionViewsContext::connections() const
{
    return app.connections;
}

std::shared_ptr<Connection> AppConnectionViewsContext::findConnection(int id) const
{
    return app.findConnection(id);
}

std::vector<std::shared_ptr<Socket>> AppConnectionViewsContext::socketsOfConnection(int connectionId) const
{
    return app.socketsOfConnection(connectionId);
}

std::shared_ptr<ClientBase> AppConnectionViewsContext::clientBase() const
{
    return app.clientBase;
}

std::shared_ptr<const NetworkMap> AppConnectionViewsContext::networkMap() const
{
    return app.sessionNetworkMap();
}

services::RemoteSurveys* AppConnectionViewsContext::remoteSurveys() const
{
    return app.sessionRemoteSurveys();
}

services::NetworkInterfacesModel* AppConnectionViewsContext::networkInterfaces() const
{
    return app.getNetworkInterfaces();
}

GeolocationCache* AppConnectionViewsContext::geolocation() const
{
    return &locations;
}

void AppConnectionViewsContext::connectConnectionsModel(ConnectionsModel& model)
{
    // For one closed connection the survey decision runs before the removal.
    QObject::connect(&app, &BrevanoApp::connection_created, &model, &ConnectionsModel::addConnection);
    QObject::connect(&app, &BrevanoApp::connection_closed, &model, &ConnectionsModel::scheduleCsat);
    QObject::connect(&app, &BrevanoApp::connection_closed, &model, &ConnectionsModel::removeConnection);
    QObject::connect(&app, &BrevanoApp::proxy_stopped, &model, &ConnectionsModel::clear);
}

void AppConnectionViewsContext::connectConnectionDetails(ConnectionDetails& details)
{
    QObject::connect(&app, &BrevanoApp::socket_created, &details, &ConnectionDetails::onSocketCreated);
    QObject::connect(&app, &BrevanoApp::socket_closed, &details, &ConnectionDetails::onSocketClosed);
}
