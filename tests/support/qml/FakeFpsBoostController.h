#pragma once

// The QML singleton `FpsBoostController`: the PC tweaks. Writes may come through
// `asyncSetProperty`; assigning `undefined` to a tweak calls its reset, which the fake records and
// which switches an applied tweak off, as the controller does.
#include "support/qml/FakeAsyncController.h"

namespace qmlfakes {

class FakeFpsBoostController : public FakeAsyncController {
    Q_OBJECT
    Q_PROPERTY(bool enableInputLagReducer READ enableInputLagReducer WRITE setEnableInputLagReducer RESET
            resetEnableInputLagReducer NOTIFY enableInputLagReducerChanged)
    Q_PROPERTY(bool quickKeys READ quickKeys WRITE setQuickKeys RESET resetQuickKeys NOTIFY quickKeysChanged)
    Q_PROPERTY(bool disableWinPerfCounters READ disableWinPerfCounters WRITE setDisableWinPerfCounters RESET
            resetDisableWinPerfCounters NOTIFY disableWinPerfCountersChanged)
    Q_PROPERTY(bool maxGamesPriority READ maxGamesPriority WRITE setMaxGamesPriority RESET resetMaxGamesPriority NOTIFY
            maxGamesPriorityChanged)
    Q_PROPERTY(bool minSystemPriority READ minSystemPriority WRITE setMinSystemPriority RESET resetMinSystemPriority
            NOTIFY minSystemPriorityChanged)
    Q_PROPERTY(bool disableEnergyEffEthernet READ disableEnergyEffEthernet WRITE setDisableEnergyEffEthernet RESET
            resetDisableEnergyEffEthernet NOTIFY disableEnergyEffEthernetChanged)
    Q_PROPERTY(bool disableGameBar READ disableGameBar WRITE setDisableGameBar RESET resetDisableGameBar NOTIFY
            disableGameBarChanged)
    Q_PROPERTY(bool disableCoreParking READ disableCoreParking WRITE setDisableCoreParking RESET resetDisableCoreParking
            NOTIFY disableCoreParkingChanged)
    Q_PROPERTY(bool disableNtfsLastAccess READ disableNtfsLastAccess WRITE setDisableNtfsLastAccess RESET
            resetDisableNtfsLastAccess NOTIFY disableNtfsLastAccessChanged)
    Q_PROPERTY(bool disableSuperFetch READ disableSuperFetch WRITE setDisableSuperFetch RESET resetDisableSuperFetch
            NOTIFY disableSuperFetchChanged)
    Q_PROPERTY(bool disableWindowsSearch READ disableWindowsSearch WRITE setDisableWindowsSearch RESET
            resetDisableWindowsSearch NOTIFY disableWindowsSearchChanged)
    Q_PROPERTY(bool enableUltimatePerfPlan READ enableUltimatePerfPlan WRITE setEnableUltimatePerfPlan RESET
            resetEnableUltimatePerfPlan NOTIFY enableUltimatePerfPlanChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable RESET
            resetNewFeatureAvailable NOTIFY newFeatureAvailableChanged)
    Q_PROPERTY(bool energyEffEthernetSupported READ energyEffEthernetSupported NOTIFY energyEffEthernetSupportedChanged)
public:
    using FakeAsyncController::FakeAsyncController;

    bool enableInputLagReducer() const { return value<bool>("enableInputLagReducer"); }
    bool quickKeys() const { return value<bool>("quickKeys"); }
    bool disableWinPerfCounters() const { return value<bool>("disableWinPerfCounters"); }
    bool maxGamesPriority() const { return value<bool>("maxGamesPriority"); }
    bool minSystemPriority() const { return value<bool>("minSystemPriority"); }
    bool disableEnergyEffEthernet() const { return value<bool>("disableEnergyEffEthernet"); }
    bool disableGameBar() const { return value<bool>("disableGameBar"); }
    bool disableCoreParking() const { return value<bool>("disableCoreParking"); }
    bool disableNtfsLastAccess() const { return value<bool>("disableNtfsLastAccess"); }
    bool disableSuperFetch() const { return value<bool>("disableSuperFetch"); }
    bool disableWindowsSearch() const { return value<bool>("disableWindowsSearch"); }
    bool enableUltimatePerfPlan() const { return value<bool>("enableUltimatePerfPlan"); }
    bool newFeatureAvailable() const { return value<bool>("newFeatureAvailable"); }
    bool energyEffEthernetSupported() const { return value<bool>("energyEffEthernetSupported", true); }

    Q_INVOKABLE bool canDisableGameBar() { return answer<bool>(QStringLiteral("canDisableGameBar"), {}, true); }
    Q_INVOKABLE bool canDisableSuperFetch() { return answer<bool>(QStringLiteral("canDisableSuperFetch"), {}, true); }
    Q_INVOKABLE void checkEnergyEfficientEthernet() { record(QStringLiteral("checkEnergyEfficientEthernet"), {}); }
    Q_INVOKABLE bool isInputLagReducerAvailable()
    {
        return answer<bool>(QStringLiteral("isInputLagReducerAvailable"), {}, true);
    }
    Q_INVOKABLE bool isPowerConfigAvailable()
    {
        return answer<bool>(QStringLiteral("isPowerConfigAvailable"), {}, true);
    }
    Q_INVOKABLE void restartComputer() { record(QStringLiteral("restartComputer"), {}); }

public Q_SLOTS:
    void setEnableInputLagReducer(bool value) { store("enableInputLagReducer", QVariant::fromValue(value)); }
    void resetEnableInputLagReducer()
    {
        resetTweak("enableInputLagReducer", QStringLiteral("resetEnableInputLagReducer"));
    }
    void setQuickKeys(bool value) { store("quickKeys", QVariant::fromValue(value)); }
    void resetQuickKeys() { resetTweak("quickKeys", QStringLiteral("resetQuickKeys")); }
    // As the controller: a switch the system refuses (fakeAnswer("switchTweak", false)) leaves
    // the system's state, which the property shows again and signals at once.
    void setDisableWinPerfCounters(bool value)
    {
        if (refused(QStringLiteral("switchTweak")))
            store("disableWinPerfCounters", QVariant::fromValue(disableWinPerfCounters()), true);
        else
            store("disableWinPerfCounters", QVariant::fromValue(value));
    }
    void resetDisableWinPerfCounters()
    {
        resetTweak("disableWinPerfCounters", QStringLiteral("resetDisableWinPerfCounters"));
    }
    void setMaxGamesPriority(bool value) { store("maxGamesPriority", QVariant::fromValue(value)); }
    void resetMaxGamesPriority() { resetTweak("maxGamesPriority", QStringLiteral("resetMaxGamesPriority")); }
    void setMinSystemPriority(bool value) { store("minSystemPriority", QVariant::fromValue(value)); }
    void resetMinSystemPriority() { resetTweak("minSystemPriority", QStringLiteral("resetMinSystemPriority")); }
    void setDisableEnergyEffEthernet(bool value) { store("disableEnergyEffEthernet", QVariant::fromValue(value)); }
    void resetDisableEnergyEffEthernet()
    {
        resetTweak("disableEnergyEffEthernet", QStringLiteral("resetDisableEnergyEffEthernet"));
    }
    void setDisableGameBar(bool value) { store("disableGameBar", QVariant::fromValue(value)); }
    void resetDisableGameBar() { resetTweak("disableGameBar", QStringLiteral("resetDisableGameBar")); }
    void setDisableCoreParking(bool value) { store("disableCoreParking", QVariant::fromValue(value)); }
    void resetDisableCoreParking() { resetTweak("disableCoreParking", QStringLiteral("resetDisableCoreParking")); }
    void setDisableNtfsLastAccess(bool value) { store("disableNtfsLastAccess", QVariant::fromValue(value)); }
    void resetDisableNtfsLastAccess()
    {
        resetTweak("disableNtfsLastAccess", QStringLiteral("resetDisableNtfsLastAccess"));
    }
    void setDisableSuperFetch(bool value) { store("disableSuperFetch", QVariant::fromValue(value)); }
    void resetDisableSuperFetch() { resetTweak("disableSuperFetch", QStringLiteral("resetDisableSuperFetch")); }
    void setDisableWindowsSearch(bool value) { store("disableWindowsSearch", QVariant::fromValue(value)); }
    void resetDisableWindowsSearch()
    {
        resetTweak("disableWindowsSearch", QStringLiteral("resetDisableWindowsSearch"));
    }
    void setEnableUltimatePerfPlan(bool value) { store("enableUltimatePerfPlan", QVariant::fromValue(value)); }
    void resetEnableUltimatePerfPlan()
    {
        resetTweak("enableUltimatePerfPlan", QStringLiteral("resetEnableUltimatePerfPlan"));
    }
    void setNewFeatureAvailable(bool value) { store("newFeatureAvailable", QVariant::fromValue(value)); }
    void resetNewFeatureAvailable() { resetTweak("newFeatureAvailable", QStringLiteral("resetNewFeatureAvailable")); }

    // The system tweaks' own accessors, as the controller offers them to QML too.
    bool getBvDisableEnergyEffEthernet() { return disableEnergyEffEthernet(); }
    void _setDisableEnergyEffEthernet(bool value) { store("disableEnergyEffEthernet", QVariant::fromValue(value)); }
    bool hasDisableEnergyEffEthernetChanged(bool newValue) const { return newValue != disableEnergyEffEthernet(); }
    bool getBvDisableGameBar() { return disableGameBar(); }
    void _setDisableGameBar(bool value) { store("disableGameBar", QVariant::fromValue(value)); }
    bool hasDisableGameBarChanged(bool newValue) const { return newValue != disableGameBar(); }
    bool getBvDisableCoreParking() { return disableCoreParking(); }
    void _setDisableCoreParking(bool value) { store("disableCoreParking", QVariant::fromValue(value)); }
    bool hasDisableCoreParkingChanged(bool newValue) const { return newValue != disableCoreParking(); }
    bool getBvDisableNtfsLastAccess() { return disableNtfsLastAccess(); }
    void _setDisableNtfsLastAccess(bool value) { store("disableNtfsLastAccess", QVariant::fromValue(value)); }
    bool hasDisableNtfsLastAccessChanged(bool newValue) const { return newValue != disableNtfsLastAccess(); }
    bool getBvDisableWinPerfCounters() { return disableWinPerfCounters(); }
    void _setDisableWinPerfCounters(bool value) { store("disableWinPerfCounters", QVariant::fromValue(value)); }
    bool hasDisableWinPerfCountersChanged(bool newValue) const { return newValue != disableWinPerfCounters(); }
    bool getBvDisableSuperFetch() { return disableSuperFetch(); }
    void _setDisableSuperFetch(bool value) { store("disableSuperFetch", QVariant::fromValue(value)); }
    bool hasDisableSuperFetchChanged(bool newValue) const { return newValue != disableSuperFetch(); }
    bool getBvDisableWindowsSearch() { return disableWindowsSearch(); }
    void _setDisableWindowsSearch(bool value) { store("disableWindowsSearch", QVariant::fromValue(value)); }
    bool hasDisableWindowsSearchChanged(bool newValue) const { return newValue != disableWindowsSearch(); }

Q_SIGNALS:
    void enableInputLagReducerChanged(bool value);
    void quickKeysChanged(bool value);
    void disableWinPerfCountersChanged(bool value);
    void maxGamesPriorityChanged(bool value);
    void minSystemPriorityChanged(bool value);
    void disableEnergyEffEthernetChanged(bool value);
    void disableGameBarChanged(bool value);
    void disableCoreParkingChanged(bool value);
    void disableNtfsLastAccessChanged(bool value);
    void disableSuperFetchChanged(bool value);
    void disableWindowsSearchChanged(bool value);
    void enableUltimatePerfPlanChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void energyEffEthernetSupportedChanged(bool value);

private:
    void resetTweak(const char* property, const QString& method)
    {
        record(method, {});
        if (value<bool>(property))
            store(property, QVariant::fromValue(false));
    }
};

} // namespace qmlfakes
