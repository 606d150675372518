#include "app/storage/PropertyResets.h"

#include <QMetaObject>
#include <QObject>

#include <cstring>

const std::vector<PropertyReset>& propertyResets()
{
    const QVariant no(false);
    const QVariant yes(true);
    const QVariant zero(0);
    const QVariant none(-1);
    const QVariant emptyText(QString {});
    const auto text = [](const char* value) { return QVariant(QString::fromLatin1(value)); };
    static const std::vector<PropertyReset> table = {
        { "GeneralSettingsController", "accuracyInRoute", text("high") },
        { "GeneralSettingsController", "activateWhenStart", yes },
        { "GeneralSettingsController", "allowDualRoutes", yes },
        { "GeneralSettingsController", "displayNotification", no },
        { "GeneralSettingsController", "enableHighDPI", yes },
        { "GeneralSettingsController", "enableHighPriorityQoS", yes },
        { "GeneralSettingsController", "enableHighUdpPorts", yes },
        { "GeneralSettingsController", "hotkeyToStop", no },
        { "GeneralSettingsController", "hotkeyToStopAllConnections", zero },
        { "GeneralSettingsController", "lowerProtocolForRoutes", text("auto") },
        { "GeneralSettingsController", "minimizeBrevano", yes },
        { "GeneralSettingsController", "newFeatureAvailable", no },
        { "GeneralSettingsController", "packetRedirectionMethod", text("auto") },
        { "GeneralSettingsController", "realTimeOptimization", no },
        { "GeneralSettingsController", "serverUnavailableAlerts", yes },
        { "GeneralSettingsController", "smartOptimization", yes },
        { "GeneralSettingsController", "startAutomatically", yes },
        { "GeneralSettingsController", "upperProtocolForRoutes", text("auto") },
        { "AppController", "applicationLanguage", text("en_US") },
        { "AppController", "applicationWindowSize", none },
        { "AppController", "betaSurveyShown", no },
        { "AppController", "generalOnboardingCreateAccountClicked", no },
        { "AppController", "generalOnboardingSurvey", emptyText },
        { "AppController", "ignoreIpv4Offline", no },
        { "AppController", "scannerModalShownFlag", no },
        { "FpsBoostController", "disableCoreParking", no },
        { "FpsBoostController", "disableEnergyEffEthernet", no },
        { "FpsBoostController", "disableGameBar", no },
        { "FpsBoostController", "disableNtfsLastAccess", no },
        { "FpsBoostController", "disableSuperFetch", no },
        { "FpsBoostController", "disableWinPerfCounters", no },
        { "FpsBoostController", "disableWindowsSearch", no },
        { "FpsBoostController", "enableUltimatePerfPlan", no },
        { "FpsBoostController", "enableInputLagReducer", no },
        { "FpsBoostController", "maxGamesPriority", no },
        { "FpsBoostController", "minSystemPriority", no },
        { "FpsBoostController", "newFeatureAvailable", no },
        { "FpsBoostController", "quickKeys", no },
        { "GamePageController", "appId", none },
        { "GamePageController", "autoFsContinent", emptyText },
        { "GamePageController", "autoFsRegion", zero },
        { "GamePageController", "automaticFs", yes },
        { "GamePageController", "communityServerId", zero },
        { "GamePageController", "continentSet", no },
        { "GamePageController", "downloadFromBrevanoCDN", no },
        { "GamePageController", "numTcpRoutesForTcp", zero },
        { "GamePageController", "numTcpRoutesForUdp", zero },
        { "GamePageController", "numUdpRoutesForTcp", zero },
        { "GamePageController", "numUdpRoutesForUdp", zero },
        { "GamePageController", "overlayEnabled", no },
        { "FsSelectionController", "selectedContinent", emptyText },
        { "FsSelectionController", "serversFilter", emptyText },
        { "DiagnosticsController", "enabled", no },
        { "AppsFilterModel", "filterSearchTags", yes },
        { "AppsFilterModel", "gamePingOnly", no },
        { "AppConnectionsModel", "appId", none },
        { "ConnectionDetails", "connectionId", none },
        { "GameRequestController", "filter", emptyText },
    };
    return table;
}

QVariant propertyResetValue(const char* className, const char* property)
{
    for (const auto& reset : propertyResets())
        if (std::strcmp(reset.className, className) == 0 && std::strcmp(reset.property, property) == 0)
            return reset.value;
    return {};
}

bool resetProperty(QObject& object, const char* property, const QVariant& value)
{
    const QVariant current = object.property(property);
    QVariant target = value;
    if (current.isValid() && target.metaType() != current.metaType())
        target.convert(current.metaType());
    // QVariant compares texts case-sensitively and numbers by value.
    if (current.isValid() && current == target)
        return false;
    object.setProperty(property, value);
    return true;
}

bool resetProperty(QObject& object, const char* property)
{
    for (const QMetaObject* meta = object.metaObject(); meta; meta = meta->superClass()) {
        const QVariant value = propertyResetValue(meta->className(), property);
        if (value.isValid())
            return resetProperty(object, property, value);
    }
    return false;
}
