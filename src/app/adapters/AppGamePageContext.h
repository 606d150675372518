#pragma once

#include "routes/gamepage/GamePageContext.h"

class BrevanoApp;

// What the game page asks of the application, answered by the application object's session,
// its services and its events.
class AppGamePageContext : public GamePageContext {
public:
    explicit AppGamePageContext(BrevanoApp& app)
        : app(app)
    {
    }

    std::shared_ptr<const NetworkMap> networkMap() const override;
    std::shared_ptr<ClientBase> clientBase() const override;
    const std::optional<PingRule>* pingRule() const override;
    AppsRegistry* appsRegistry() const override;
    services::NetworkMapController* networkMapController() const override;
    DiskStorage* storage() const override;
    std::optional<QString> userLocation() const override;
    bool overlaySupports(App* app) const override;
    bool multiInternetEnabled() const override;
    bool proxyRunning() const override;
    void showError(const QString& title, const QString& message) override;
    void addRecentApp(App& app) override;
    services::GamePageNetworkInterfacesModel* networkInterfaces() const override;
    QAbstractItemModel* communityServersModel() const override;
    bool webServiceOnThisMachine() const override;
    std::vector<CarryingRoute> carryingRoutes(const App& game) const override;
    void connectGamePage(GamePageController& page) override;

private:
    BrevanoApp& app;
};
