#pragma once

#include "catalogue/CatalogueQmlContext.h"

class BrevanoApp;

// What the catalogue's QML face asks of the application object; installed by
// ApplicationContexts for the application's life.
class AppCatalogueQmlContext : public CatalogueQmlContext {
public:
    explicit AppCatalogueQmlContext(BrevanoApp& app)
        : app(app)
    {
    }

    void watch(QObject* receiver, Watchers watchers) override;

    AppStatus status() const override;
    bool isStaging() const override;
    bool isClosing() const override;
    bool serviceAnswering() const override;
    QList<int> directApps() const override;
    QList<int> serviceGoneApps() const override;
    bool isShortcutsEnabled() const override;
    bool debugBanners() const override;
    bool debugOverlay() const override;
    qint64 sessionDurationSeconds() const override;
    QString statsJson() const override;
    DiskStorage* storage() const override;
    QWindow* mainWindow() const override;
    void showError(const QString& title, const QString& message) override;
    void sendTrackEvent(int event, const QVariantMap& properties) override;
    void clearNpsClosePending() override;

    services::AppsModel* appsModel() const override;
    services::CommunityServersModel* communityServersModel() const override;
    services::GameOverlay* gameOverlay() const override;
    services::LastSessionData* lastSessionData() const override;
    services::NetworkInterfacesModel* networkInterfaces() const override;
    services::NetworkMapController* networkMapController() const override;
    services::PacketDrivers* packetDrivers() const override;
    services::RecentApps* recentApps() const override;
    std::optional<std::uint8_t> accountContinent() const override;

    bool hasProxy() const override;
    bool startProxy() override;
    void stopProxy(bool confirm) override;
    std::optional<DivertDriver> divertDriver() override;
    std::shared_ptr<WinpkFilterThread> filterThread() const override;
    int liveConnections() const override;

    QString portalApiBaseUrl() const override;
    bool isPortalApiViaWsCdn() const override;
    QString webServiceAddress() const override;
    QString accountToken() const override;
    QNetworkAccessManager* networkAccessManager() override;

private:
    BrevanoApp& app;
};
