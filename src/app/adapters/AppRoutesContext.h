#pragma once

#include "routes/RoutesContext.h"

class BrevanoApp;

// What the routes ask of the application, answered by the application object's network-map
// start and its session.
class AppRoutesContext : public RoutesContext {
public:
    explicit AppRoutesContext(BrevanoApp& app)
        : app(app)
    {
    }

    bool hasNetworkMap() const override;
    bool startNetworkMap(QSharedPointer<InitialData> initialData) override;
    void initialNetworkMapDone(bool success) override;
    void routesMeasured(bool success, const ContinentFlags& silent) override;
    DiskStorage* storage() const override;
    AppsRegistry* appsRegistry() const override;
    std::shared_ptr<ClientBase> clientBase() const override;
    const std::optional<PingRule>* pingRule() const override;
    services::EventService* eventService() const override;

private:
    BrevanoApp& app;
};
