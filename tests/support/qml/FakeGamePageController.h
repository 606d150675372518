#pragma once

// The QML singleton `GamePageController`: the game on the game page, its route choice (automatic by
// continent or region, a fixed server or a community server), the routes found and the switches
// of the page.
#include "support/qml/FakeFsSelectionController.h"
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qmlfakes {

class FakeGamePageController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(int appId READ appId WRITE setAppId NOTIFY appIdChanged)
    Q_PROPERTY(qmlfakes::FakeFsSelectionController* fsSelectionController READ fsSelectionController CONSTANT)
    Q_PROPERTY(bool continentSet READ continentSet WRITE setContinentSet)
    Q_PROPERTY(bool appEnabled READ appEnabled NOTIFY appEnabledChanged)
    Q_PROPERTY(QString appSessionTime READ appSessionTime NOTIFY appSessionTimeChanged)
    Q_PROPERTY(QString autoFsContinent READ autoFsContinent WRITE setAutoFsContinent NOTIFY autoFsContinentChanged)
    Q_PROPERTY(int autoFsRegion READ autoFsRegion WRITE setAutoFsRegion NOTIFY autoFsRegionChanged)
    Q_PROPERTY(bool automaticFs READ automaticFs WRITE setAutomaticFs NOTIFY automaticFsChanged)
    Q_PROPERTY(QJsonArray availableFsRegions READ availableFsRegions NOTIFY availableFsRegionsChanged)
    Q_PROPERTY(uint communityServerId READ communityServerId WRITE setCommunityServerId NOTIFY communityServerIdChanged)
    Q_PROPERTY(QJsonArray communityServers READ communityServers NOTIFY communityServersChanged)
    Q_PROPERTY(
        bool continentSelectionAvailable READ continentSelectionAvailable NOTIFY continentSelectionAvailableChanged)
    Q_PROPERTY(bool diagramVisible READ diagramVisible NOTIFY diagramVisibleChanged)
    Q_PROPERTY(bool enableApplyRoutes READ enableApplyRoutes NOTIFY enableApplyRoutesChanged)
    Q_PROPERTY(bool fsAvailable READ fsAvailable NOTIFY fsAvailableChanged)
    Q_PROPERTY(QString fsName READ fsName NOTIFY fsNameChanged)
    Q_PROPERTY(QString fsContinent READ fsContinent NOTIFY fsContinentChanged)
    Q_PROPERTY(bool groupRegionsByContinent READ groupRegionsByContinent NOTIFY groupRegionsByContinentChanged)
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY hasRouteChanged)
    Q_PROPERTY(int lastEstimatedPing READ lastEstimatedPing NOTIFY lastEstimatedPingChanged)
    Q_PROPERTY(int networkInterfaceListIndex READ networkInterfaceListIndex WRITE setNetworkInterfaceListIndex NOTIFY
            networkInterfaceListIndexChanged)
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled WRITE setOverlayEnabled NOTIFY overlayEnabledChanged)
    Q_PROPERTY(bool proxifyLauncher READ proxifyLauncher WRITE setProxifyLauncher NOTIFY proxifyLauncherChanged)
    Q_PROPERTY(bool proxifyLauncherAvailable READ proxifyLauncherAvailable NOTIFY proxifyLauncherAvailableChanged)
    Q_PROPERTY(bool regionSelectionAvailable READ regionSelectionAvailable NOTIFY regionSelectionAvailableChanged)
    Q_PROPERTY(QString routeText READ routeText NOTIFY routeTextChanged)
    Q_PROPERTY(QJsonArray routes READ routes NOTIFY routesChanged)
    Q_PROPERTY(bool serverUnavailable READ serverUnavailable NOTIFY serverUnavailableChanged)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY showEmptyStateChanged)
    Q_PROPERTY(bool supportsOverlay READ supportsOverlay NOTIFY supportsOverlayChanged)
    Q_PROPERTY(
        bool worldwideSelectionAvailable READ worldwideSelectionAvailable NOTIFY worldwideSelectionAvailableChanged)
public:
    using RecordingFake::RecordingFake;

    FakeFsSelectionController* fsSelectionController() { return &servers; }

    int appId() const { return value<int>("appId", -1); }
    bool continentSet() const { return value<bool>("continentSet"); }
    bool appEnabled() const { return value<bool>("appEnabled"); }
    QString appSessionTime() const { return value<QString>("appSessionTime"); }
    QString autoFsContinent() const { return value<QString>("autoFsContinent"); }
    int autoFsRegion() const { return value<int>("autoFsRegion"); }
    bool automaticFs() const { return value<bool>("automaticFs"); }
    QJsonArray availableFsRegions() const { return value<QJsonArray>("availableFsRegions"); }
    uint communityServerId() const { return value<uint>("communityServerId"); }
    QJsonArray communityServers() const { return value<QJsonArray>("communityServers"); }
    bool continentSelectionAvailable() const { return value<bool>("continentSelectionAvailable"); }
    bool diagramVisible() const { return value<bool>("diagramVisible"); }
    bool enableApplyRoutes() const { return value<bool>("enableApplyRoutes"); }
    bool fsAvailable() const { return value<bool>("fsAvailable"); }
    QString fsName() const { return value<QString>("fsName"); }
    QString fsContinent() const { return value<QString>("fsContinent"); }
    bool groupRegionsByContinent() const { return value<bool>("groupRegionsByContinent"); }
    bool hasRoute() const { return value<bool>("hasRoute"); }
    int lastEstimatedPing() const { return value<int>("lastEstimatedPing"); }
    int networkInterfaceListIndex() const { return value<int>("networkInterfaceListIndex"); }
    bool overlayEnabled() const { return value<bool>("overlayEnabled"); }
    bool proxifyLauncher() const { return value<bool>("proxifyLauncher"); }
    bool proxifyLauncherAvailable() const { return value<bool>("proxifyLauncherAvailable"); }
    bool regionSelectionAvailable() const { return value<bool>("regionSelectionAvailable"); }
    QString routeText() const { return value<QString>("routeText"); }
    QJsonArray routes() const { return value<QJsonArray>("routes"); }
    bool serverUnavailable() const { return value<bool>("serverUnavailable"); }
    bool showEmptyState() const { return value<bool>("showEmptyState"); }
    bool supportsOverlay() const { return value<bool>("supportsOverlay"); }
    bool worldwideSelectionAvailable() const { return value<bool>("worldwideSelectionAvailable"); }

    Q_INVOKABLE bool applyRoutes() { return answer<bool>(QStringLiteral("applyRoutes"), {}, bool()); }
    Q_INVOKABLE QJsonObject getAppInfoById(int app_id)
    {
        return answer<QJsonObject>(QStringLiteral("getAppInfoById"), { QVariant::fromValue(app_id) }, QJsonObject());
    }
    Q_INVOKABLE bool isContinentAvailable(QString regionCode)
    {
        return answer<bool>(QStringLiteral("isContinentAvailable"), { QVariant::fromValue(regionCode) }, bool());
    }
    Q_INVOKABLE void optimizeRoutes() { record(QStringLiteral("optimizeRoutes"), {}); }
    Q_INVOKABLE void recheckIPv6Availability() { record(QStringLiteral("recheckIPv6Availability"), {}); }
    Q_INVOKABLE void resetSettings() { record(QStringLiteral("resetSettings"), {}); }
    Q_INVOKABLE void setSelectedStaticFs(int fs_id)
    {
        record(QStringLiteral("setSelectedStaticFs"), { QVariant::fromValue(fs_id) });
    }
    Q_INVOKABLE void toggleApp(bool enabled) { record(QStringLiteral("toggleApp"), { QVariant::fromValue(enabled) }); }
    Q_INVOKABLE void updateCommunityServersPing() { record(QStringLiteral("updateCommunityServersPing"), {}); }
    Q_INVOKABLE bool updateRoutesPing() { return answer<bool>(QStringLiteral("updateRoutesPing"), {}, bool()); }

public Q_SLOTS:
    void setAppId(int value) { store("appId", QVariant::fromValue(value)); }
    void setContinentSet(bool value) { store("continentSet", QVariant::fromValue(value)); }
    void setAutoFsContinent(QString value) { store("autoFsContinent", QVariant::fromValue(value)); }
    void setAutoFsRegion(int value) { store("autoFsRegion", QVariant::fromValue(value)); }
    void setAutomaticFs(bool value) { store("automaticFs", QVariant::fromValue(value)); }
    void setCommunityServerId(uint value) { store("communityServerId", QVariant::fromValue(value)); }
    void setNetworkInterfaceListIndex(int value) { store("networkInterfaceListIndex", QVariant::fromValue(value)); }
    void setOverlayEnabled(bool value) { store("overlayEnabled", QVariant::fromValue(value)); }
    void setProxifyLauncher(bool value) { store("proxifyLauncher", QVariant::fromValue(value)); }

Q_SIGNALS:
    void appIdChanged(int value);
    void appEnabledChanged(bool value);
    void appSessionTimeChanged(QString value);
    void autoFsContinentChanged(QString value);
    void autoFsRegionChanged(int value);
    void automaticFsChanged(bool value);
    void availableFsRegionsChanged(QJsonArray value);
    void communityServerIdChanged(uint value);
    void communityServersChanged(QJsonArray value);
    void continentSelectionAvailableChanged(bool value);
    void diagramVisibleChanged(bool value);
    void enableApplyRoutesChanged(bool value);
    void fsAvailableChanged(bool value);
    void fsNameChanged(QString value);
    void fsContinentChanged(QString value);
    void groupRegionsByContinentChanged(bool value);
    void hasRouteChanged(bool value);
    void lastEstimatedPingChanged(int value);
    void networkInterfaceListIndexChanged(int value);
    void overlayEnabledChanged(bool value);
    void proxifyLauncherChanged(bool value);
    void proxifyLauncherAvailableChanged(bool value);
    void regionSelectionAvailableChanged(bool value);
    void routeTextChanged(QString value);
    void routesChanged(QJsonArray value);
    void serverUnavailableChanged(bool value);
    void showEmptyStateChanged(bool value);
    void supportsOverlayChanged(bool value);
    void worldwideSelectionAvailableChanged(bool value);
    void fsInfoLoaded();
    void appReset();

private:
    FakeFsSelectionController servers { this };
};

} // namespace qmlfakes
