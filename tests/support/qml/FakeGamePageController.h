#pragma once

// The QML singleton `GamePageController`: the game on the game page, its route choice (automatic by
// continent or region, a fixed server or a community server), the routes found and the switches
// of the page.
#include "catalogue/App.h"
#include "catalogue/Region.h"
#include "routes/network/NetworkMap.h"
#include "support/qml/FakeFsSelectionController.h"
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace qmlfakes {

class FakeGamePageController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(int appId READ appId WRITE setAppId RESET resetAppId NOTIFY appIdChanged)
    Q_PROPERTY(bool appEnabled READ appEnabled NOTIFY appEnabledChanged)
    Q_PROPERTY(bool storeRefused READ storeRefused NOTIFY storeRefusedChanged)
    Q_PROPERTY(QString appSessionTime READ appSessionTime NOTIFY appSessionTimeChanged)
    Q_PROPERTY(QString userLocation READ userLocation NOTIFY userLocationChanged)
    Q_PROPERTY(int lastEstimatedPing READ lastEstimatedPing NOTIFY lastEstimatedPingChanged)
    Q_PROPERTY(bool downloadFromBrevanoCDNisAvailable READ downloadFromBrevanoCDNisAvailable NOTIFY
            downloadFromBrevanoCDNisAvailableChanged)
    Q_PROPERTY(bool downloadFromBrevanoCDN READ downloadFromBrevanoCDN WRITE setDownloadFromBrevanoCDN RESET
            resetDownloadFromBrevanoCDN NOTIFY downloadFromBrevanoCDNChanged)
    Q_PROPERTY(bool supportsOverlay READ supportsOverlay NOTIFY supportsOverlayChanged)
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled WRITE setOverlayEnabled RESET resetOverlayEnabled NOTIFY
            overlayEnabledChanged)
    Q_PROPERTY(int networkInterfaceListIndex READ networkInterfaceListIndex WRITE setNetworkInterfaceListIndex NOTIFY
            networkInterfaceListIndexChanged)
    Q_PROPERTY(bool automaticFs READ automaticFs WRITE setAutomaticFs RESET resetAutomaticFs NOTIFY automaticFsChanged)
    Q_PROPERTY(QString autoFsContinent READ autoFsContinent WRITE setAutoFsContinent RESET resetAutoFsContinent NOTIFY
            autoFsContinentChanged)
    Q_PROPERTY(
        int autoFsRegion READ autoFsRegion WRITE setAutoFsRegion RESET resetAutoFsRegion NOTIFY autoFsRegionChanged)
    Q_PROPERTY(quint32 communityServerId READ communityServerId WRITE setCommunityServerId RESET resetCommunityServerId
            NOTIFY communityServerIdChanged)
    Q_PROPERTY(
        bool continentSet READ continentSet WRITE setContinentSet RESET resetContinentSet NOTIFY continentSetChanged)
    Q_PROPERTY(QString appliedRouteSelection READ appliedRouteSelection NOTIFY appliedRouteSelectionChanged)
    Q_PROPERTY(QString fsName READ fsName NOTIFY fsNameChanged)
    Q_PROPERTY(QString fsContinent READ fsContinent NOTIFY fsContinentChanged)
    Q_PROPERTY(
        bool worldwideSelectionAvailable READ worldwideSelectionAvailable NOTIFY worldwideSelectionAvailableChanged)
    Q_PROPERTY(
        bool continentSelectionAvailable READ continentSelectionAvailable NOTIFY continentSelectionAvailableChanged)
    Q_PROPERTY(bool regionSelectionAvailable READ regionSelectionAvailable NOTIFY regionSelectionAvailableChanged)
    Q_PROPERTY(bool groupRegionsByContinent READ groupRegionsByContinent NOTIFY groupRegionsByContinentChanged)
    Q_PROPERTY(bool fsAvailable READ fsAvailable NOTIFY fsAvailableChanged)
    Q_PROPERTY(QJsonArray availableFsRegions READ availableFsRegions NOTIFY availableFsRegionsChanged)
    Q_PROPERTY(QJsonArray communityServers READ communityServers NOTIFY communityServersChanged)
    Q_PROPERTY(QString routeText READ routeText NOTIFY routeTextChanged)
    Q_PROPERTY(QString routeRegion READ routeRegion NOTIFY routeRegionChanged)
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY hasRouteChanged)
    Q_PROPERTY(bool canApplyRoutes READ canApplyRoutes NOTIFY canApplyRoutesChanged)
    Q_PROPERTY(bool enableApplyRoutes READ enableApplyRoutes NOTIFY enableApplyRoutesChanged)
    Q_PROPERTY(bool diagramVisible READ diagramVisible NOTIFY diagramVisibleChanged)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY showEmptyStateChanged)
    Q_PROPERTY(bool serverUnavailable READ serverUnavailable NOTIFY serverUnavailableChanged)
    Q_PROPERTY(QJsonArray routes READ routes NOTIFY routesChanged)
    Q_PROPERTY(qmlfakes::FakeFsSelectionController* fsSelectionController READ fsSelectionController CONSTANT)
    Q_PROPERTY(bool preferIPv6Routes READ preferIPv6Routes WRITE setPreferIPv6Routes NOTIFY preferIPv6RoutesChanged)
    Q_PROPERTY(bool ipv6RoutesAvailable READ ipv6RoutesAvailable NOTIFY ipv6RoutesAvailableChanged)
    Q_PROPERTY(bool preferLocalRoutes READ preferLocalRoutes WRITE setPreferLocalRoutes NOTIFY preferLocalRoutesChanged)
    Q_PROPERTY(bool proxifyLauncher READ proxifyLauncher WRITE setProxifyLauncher NOTIFY proxifyLauncherChanged)
    Q_PROPERTY(bool proxifyLauncherAvailable READ proxifyLauncherAvailable NOTIFY proxifyLauncherAvailableChanged)
    Q_PROPERTY(bool routesConfigurable READ routesConfigurable NOTIFY routesConfigurableChanged)
    Q_PROPERTY(bool supportsTcp READ supportsTcp NOTIFY supportsTcpChanged)
    Q_PROPERTY(bool supportsUdp READ supportsUdp NOTIFY supportsUdpChanged)
    Q_PROPERTY(int numTcpRoutesForTcp READ numTcpRoutesForTcp WRITE setNumTcpRoutesForTcp RESET resetNumTcpRoutesForTcp
            NOTIFY numTcpRoutesForTcpChanged)
    Q_PROPERTY(int numUdpRoutesForTcp READ numUdpRoutesForTcp WRITE setNumUdpRoutesForTcp RESET resetNumUdpRoutesForTcp
            NOTIFY numUdpRoutesForTcpChanged)
    Q_PROPERTY(int numTcpRoutesForUdp READ numTcpRoutesForUdp WRITE setNumTcpRoutesForUdp RESET resetNumTcpRoutesForUdp
            NOTIFY numTcpRoutesForUdpChanged)
    Q_PROPERTY(int numUdpRoutesForUdp READ numUdpRoutesForUdp WRITE setNumUdpRoutesForUdp RESET resetNumUdpRoutesForUdp
            NOTIFY numUdpRoutesForUdpChanged)
    Q_PROPERTY(int minTcpRoutesForTcp READ minTcpRoutesForTcp CONSTANT)
    Q_PROPERTY(int maxTcpRoutesForTcp READ maxTcpRoutesForTcp CONSTANT)
    Q_PROPERTY(int minUdpRoutesForTcp READ minUdpRoutesForTcp CONSTANT)
    Q_PROPERTY(int maxUdpRoutesForTcp READ maxUdpRoutesForTcp CONSTANT)
    Q_PROPERTY(int minTcpRoutesForUdp READ minTcpRoutesForUdp CONSTANT)
    Q_PROPERTY(int maxTcpRoutesForUdp READ maxTcpRoutesForUdp CONSTANT)
    Q_PROPERTY(int minUdpRoutesForUdp READ minUdpRoutesForUdp CONSTANT)
    Q_PROPERTY(int maxUdpRoutesForUdp READ maxUdpRoutesForUdp CONSTANT)
    Q_PROPERTY(QStringList gameServers READ gameServers NOTIFY gameServersChanged)
    Q_PROPERTY(int selectedGameServerIndex READ selectedGameServerIndex WRITE setSelectedGameServerIndex NOTIFY
            selectedGameServerIndexChanged)
    Q_PROPERTY(bool useSpecificGameServer READ useSpecificGameServer WRITE setUseSpecificGameServer NOTIFY
            useSpecificGameServerChanged)
public:
    using RecordingFake::RecordingFake;

    FakeFsSelectionController* fsSelectionController() { return &servers; }

    int appId() const { return value<int>("appId", -1); }
    bool appEnabled() const { return value<bool>("appEnabled"); }
    bool storeRefused() const { return value<bool>("storeRefused"); }
    QString appSessionTime() const { return value<QString>("appSessionTime"); }
    QString userLocation() const { return value<QString>("userLocation"); }
    int lastEstimatedPing() const { return value<int>("lastEstimatedPing"); }
    bool downloadFromBrevanoCDNisAvailable() const { return value<bool>("downloadFromBrevanoCDNisAvailable"); }
    bool downloadFromBrevanoCDN() const { return value<bool>("downloadFromBrevanoCDN"); }
    bool supportsOverlay() const { return value<bool>("supportsOverlay"); }
    bool overlayEnabled() const { return value<bool>("overlayEnabled"); }
    int networkInterfaceListIndex() const { return value<int>("networkInterfaceListIndex"); }
    bool automaticFs() const { return value<bool>("automaticFs", true); }
    QString autoFsContinent() const { return value<QString>("autoFsContinent"); }
    int autoFsRegion() const { return value<int>("autoFsRegion"); }
    quint32 communityServerId() const { return value<quint32>("communityServerId"); }
    bool continentSet() const { return value<bool>("continentSet"); }
    QString appliedRouteSelection() const { return value<QString>("appliedRouteSelection"); }
    QString fsName() const { return value<QString>("fsName"); }
    QString fsContinent() const { return value<QString>("fsContinent"); }
    bool worldwideSelectionAvailable() const { return value<bool>("worldwideSelectionAvailable"); }
    bool continentSelectionAvailable() const { return value<bool>("continentSelectionAvailable"); }
    bool regionSelectionAvailable() const { return value<bool>("regionSelectionAvailable"); }
    bool groupRegionsByContinent() const { return value<bool>("groupRegionsByContinent"); }
    bool fsAvailable() const { return value<bool>("fsAvailable"); }
    QJsonArray availableFsRegions() const { return value<QJsonArray>("availableFsRegions"); }
    QJsonArray communityServers() const { return value<QJsonArray>("communityServers"); }
    QString routeText() const { return value<QString>("routeText"); }
    QString routeRegion() const { return value<QString>("routeRegion"); }
    bool hasRoute() const { return value<bool>("hasRoute"); }
    bool canApplyRoutes() const { return value<bool>("canApplyRoutes"); }
    bool enableApplyRoutes() const { return value<bool>("enableApplyRoutes"); }
    bool diagramVisible() const { return value<bool>("diagramVisible"); }
    bool showEmptyState() const { return value<bool>("showEmptyState"); }
    bool serverUnavailable() const { return value<bool>("serverUnavailable"); }
    QJsonArray routes() const { return value<QJsonArray>("routes"); }
    bool preferIPv6Routes() const { return value<bool>("preferIPv6Routes"); }
    bool ipv6RoutesAvailable() const { return value<bool>("ipv6RoutesAvailable"); }
    bool preferLocalRoutes() const { return value<bool>("preferLocalRoutes"); }
    bool proxifyLauncher() const { return value<bool>("proxifyLauncher"); }
    bool proxifyLauncherAvailable() const { return value<bool>("proxifyLauncherAvailable"); }
    bool routesConfigurable() const { return value<bool>("routesConfigurable"); }
    bool supportsTcp() const { return value<bool>("supportsTcp"); }
    bool supportsUdp() const { return value<bool>("supportsUdp"); }
    int numTcpRoutesForTcp() const { return value<int>("numTcpRoutesForTcp"); }
    int numUdpRoutesForTcp() const { return value<int>("numUdpRoutesForTcp"); }
    int numTcpRoutesForUdp() const { return value<int>("numTcpRoutesForUdp"); }
    int numUdpRoutesForUdp() const { return value<int>("numUdpRoutesForUdp"); }
    int minTcpRoutesForTcp() const { return 1; }
    int maxTcpRoutesForTcp() const { return 4; }
    int minUdpRoutesForTcp() const { return 0; }
    int maxUdpRoutesForTcp() const { return 3; }
    int minTcpRoutesForUdp() const { return 0; }
    int maxTcpRoutesForUdp() const { return 3; }
    int minUdpRoutesForUdp() const { return 1; }
    int maxUdpRoutesForUdp() const { return 4; }
    QStringList gameServers() const { return value<QStringList>("gameServers"); }
    int selectedGameServerIndex() const { return value<int>("selectedGameServerIndex"); }
    bool useSpecificGameServer() const { return value<bool>("useSpecificGameServer"); }

    void setNetworkInterfaceListIndex(int value) { store("networkInterfaceListIndex", QVariant::fromValue(value)); }
    void setPreferIPv6Routes(bool value) { store("preferIPv6Routes", QVariant::fromValue(value)); }
    void setPreferLocalRoutes(bool value) { store("preferLocalRoutes", QVariant::fromValue(value)); }
    void setProxifyLauncher(bool value) { store("proxifyLauncher", QVariant::fromValue(value)); }
    void setSelectedGameServerIndex(int value) { store("selectedGameServerIndex", QVariant::fromValue(value)); }
    void setUseSpecificGameServer(bool value) { store("useSpecificGameServer", QVariant::fromValue(value)); }

    Q_INVOKABLE void loadMockedData() { record(QStringLiteral("loadMockedData")); }
    Q_INVOKABLE bool updateRoutesPing() { return answer<bool>(QStringLiteral("updateRoutesPing"), {}, false); }
    Q_INVOKABLE QString refreshRoutesPing()
    {
        return answer<QString>(QStringLiteral("refreshRoutesPing"), {}, QStringLiteral("unavailable"));
    }
    Q_INVOKABLE bool resetSettings() { return answer<bool>(QStringLiteral("resetSettings"), {}, true); }
    Q_INVOKABLE void setSelectedStaticFs(int fs_id) { record(QStringLiteral("setSelectedStaticFs"), { fs_id }); }
    // The game follows unless the test answered false: then it stays as it was.
    Q_INVOKABLE bool toggleApp(bool enabled)
    {
        const bool done = !refused(QStringLiteral("toggleApp"));
        if (done)
            store("appEnabled", enabled);
        record(QStringLiteral("toggleApp"), { enabled });
        return done;
    }
    Q_INVOKABLE bool isContinentAvailable(const QString& regionCode)
    {
        return answer<bool>(QStringLiteral("isContinentAvailable"), { regionCode }, false);
    }
    Q_INVOKABLE void recheckIPv6Availability() { record(QStringLiteral("recheckIPv6Availability")); }
    Q_INVOKABLE void optimizeRoutes() { record(QStringLiteral("optimizeRoutes")); }
    Q_INVOKABLE void updateCommunityServersPing() { record(QStringLiteral("updateCommunityServersPing")); }
    Q_INVOKABLE bool applyRoutes() { return answer<bool>(QStringLiteral("applyRoutes"), {}, false); }
    Q_INVOKABLE QJsonObject getAppInfoById(int app_id)
    {
        return answer<QJsonObject>(QStringLiteral("getAppInfoById"), { app_id }, QJsonObject());
    }
    Q_INVOKABLE void reloadCurrentApp() { record(QStringLiteral("reloadCurrentApp")); }
    Q_INVOKABLE void translateRoutes() { record(QStringLiteral("translateRoutes")); }

public Q_SLOTS:
    void setAppId(int value) { store("appId", QVariant::fromValue(value)); }
    void resetAppId() { setAppId(-1); }
    void setDownloadFromBrevanoCDN(bool value) { store("downloadFromBrevanoCDN", QVariant::fromValue(value)); }
    void resetDownloadFromBrevanoCDN() { setDownloadFromBrevanoCDN(false); }
    void setOverlayEnabled(bool value) { store("overlayEnabled", QVariant::fromValue(value)); }
    void resetOverlayEnabled() { setOverlayEnabled(false); }
    void setAutomaticFs(bool value) { store("automaticFs", QVariant::fromValue(value)); }
    void resetAutomaticFs() { setAutomaticFs(true); }
    void setAutoFsContinent(const QString& value) { store("autoFsContinent", QVariant::fromValue(value)); }
    void resetAutoFsContinent() { setAutoFsContinent(QString()); }
    void setAutoFsRegion(int value) { store("autoFsRegion", QVariant::fromValue(value)); }
    void resetAutoFsRegion() { setAutoFsRegion(0); }
    void setCommunityServerId(quint32 value) { store("communityServerId", QVariant::fromValue(value)); }
    void resetCommunityServerId() { setCommunityServerId(0); }
    void setContinentSet(bool value) { store("continentSet", QVariant::fromValue(value)); }
    void resetContinentSet() { setContinentSet(false); }
    void setNumTcpRoutesForTcp(int value) { store("numTcpRoutesForTcp", QVariant::fromValue(value)); }
    void resetNumTcpRoutesForTcp() { setNumTcpRoutesForTcp(0); }
    void setNumUdpRoutesForTcp(int value) { store("numUdpRoutesForTcp", QVariant::fromValue(value)); }
    void resetNumUdpRoutesForTcp() { setNumUdpRoutesForTcp(0); }
    void setNumTcpRoutesForUdp(int value) { store("numTcpRoutesForUdp", QVariant::fromValue(value)); }
    void resetNumTcpRoutesForUdp() { setNumTcpRoutesForUdp(0); }
    void setNumUdpRoutesForUdp(int value) { store("numUdpRoutesForUdp", QVariant::fromValue(value)); }
    void resetNumUdpRoutesForUdp() { setNumUdpRoutesForUdp(0); }

Q_SIGNALS:
    void appIdChanged(int value);
    void appEnabledChanged(bool value);
    void storeRefusedChanged(bool value);
    void settingNotStored();
    void appSessionTimeChanged(const QString& value);
    void userLocationChanged(const QString& value);
    void lastEstimatedPingChanged(int value);
    void downloadFromBrevanoCDNisAvailableChanged(bool value);
    void downloadFromBrevanoCDNChanged(bool value);
    void supportsOverlayChanged(bool value);
    void overlayEnabledChanged(bool value);
    void networkInterfaceListIndexChanged(int index);
    void automaticFsChanged(bool value);
    void autoFsContinentChanged(const QString& value);
    void autoFsRegionChanged(int value);
    void communityServerIdChanged(quint32 value);
    void continentSetChanged(bool value);
    void appliedRouteSelectionChanged(const QString& value);
    void fsNameChanged(const QString& value);
    void fsContinentChanged(const QString& value);
    void worldwideSelectionAvailableChanged(bool value);
    void continentSelectionAvailableChanged(bool value);
    void regionSelectionAvailableChanged(bool value);
    void groupRegionsByContinentChanged(bool value);
    void fsAvailableChanged(bool value);
    void availableFsRegionsChanged(const QJsonArray& value);
    void communityServersChanged(const QJsonArray& data);
    void routeTextChanged(const QString& value);
    void routeRegionChanged(const QString& value);
    void hasRouteChanged(bool value);
    void canApplyRoutesChanged(bool value);
    void enableApplyRoutesChanged(bool value);
    void diagramVisibleChanged(bool value);
    void showEmptyStateChanged(bool value);
    void serverUnavailableChanged(bool value);
    void routesChanged(const QJsonArray& data);
    void routesPingFinished(bool measured);
    void preferIPv6RoutesChanged(bool val);
    void ipv6RoutesAvailableChanged(bool value);
    void ipv6TestFinished(bool available);
    void preferLocalRoutesChanged(bool val);
    void proxifyLauncherChanged(bool val);
    void proxifyLauncherAvailableChanged(bool value);
    void routesConfigurableChanged(bool value);
    void supportsTcpChanged(bool value);
    void supportsUdpChanged(bool value);
    void numTcpRoutesForTcpChanged(int value);
    void numUdpRoutesForTcpChanged(int value);
    void numTcpRoutesForUdpChanged(int value);
    void numUdpRoutesForUdpChanged(int value);
    void gameServersChanged(const QStringList& data);
    void selectedGameServerIndexChanged(int val);
    void useSpecificGameServerChanged(bool val);

    void appReset(App* app);
    void autoContinentalRoutesApplied(App* app, BREVANO_CONTINENT continent);
    void autoRegionalRoutesApplied(App* app, const Region& region);
    void manualRoutesApplied(App* app, std::shared_ptr<const FinalServer> fs);
    void communityServerPingUpdated(int server_id, int rtt);
    void communityServersPingDone();
    void fsInfoLoaded();

private:
    FakeFsSelectionController servers { this };
};

} // namespace qmlfakes
