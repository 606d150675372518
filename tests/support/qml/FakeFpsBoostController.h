#pragma once

// The QML singleton `FpsBoostController`: the PC tweaks. Writes may come through
// `asyncSetProperty`.
#include "support/qml/FakeAsyncController.h"

namespace qmlfakes {

class FakeFpsBoostController : public FakeAsyncController {
    Q_OBJECT
    Q_PROPERTY(bool disableWinPerfCounters READ disableWinPerfCounters WRITE setDisableWinPerfCounters NOTIFY
            disableWinPerfCountersChanged)
    Q_PROPERTY(bool disableEnergyEffEthernet READ disableEnergyEffEthernet WRITE setDisableEnergyEffEthernet NOTIFY
            disableEnergyEffEthernetChanged)
    Q_PROPERTY(bool energyEffEthernetSupported READ energyEffEthernetSupported NOTIFY energyEffEthernetSupportedChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable NOTIFY
            newFeatureAvailableChanged)
    Q_PROPERTY(bool quickKeys READ quickKeys WRITE setQuickKeys NOTIFY quickKeysChanged)
public:
    using FakeAsyncController::FakeAsyncController;

    bool disableWinPerfCounters() const { return value<bool>("disableWinPerfCounters"); }
    bool disableEnergyEffEthernet() const { return value<bool>("disableEnergyEffEthernet"); }
    bool energyEffEthernetSupported() const { return value<bool>("energyEffEthernetSupported"); }
    bool newFeatureAvailable() const { return value<bool>("newFeatureAvailable"); }
    bool quickKeys() const { return value<bool>("quickKeys"); }

    Q_INVOKABLE bool canDisableGameBar() { return answer<bool>(QStringLiteral("canDisableGameBar"), {}, bool()); }
    Q_INVOKABLE bool canDisableSuperFetch() { return answer<bool>(QStringLiteral("canDisableSuperFetch"), {}, bool()); }
    Q_INVOKABLE void checkEnergyEfficientEthernet() { record(QStringLiteral("checkEnergyEfficientEthernet"), {}); }
    Q_INVOKABLE bool isInputLagReducerAvailable()
    {
        return answer<bool>(QStringLiteral("isInputLagReducerAvailable"), {}, bool());
    }
    Q_INVOKABLE bool isPowerConfigAvailable()
    {
        return answer<bool>(QStringLiteral("isPowerConfigAvailable"), {}, bool());
    }
    Q_INVOKABLE void restartComputer() { record(QStringLiteral("restartComputer"), {}); }

public Q_SLOTS:
    void setDisableWinPerfCounters(bool value) { store("disableWinPerfCounters", QVariant::fromValue(value)); }
    void setDisableEnergyEffEthernet(bool value) { store("disableEnergyEffEthernet", QVariant::fromValue(value)); }
    void setNewFeatureAvailable(bool value) { store("newFeatureAvailable", QVariant::fromValue(value)); }
    void setQuickKeys(bool value) { store("quickKeys", QVariant::fromValue(value)); }

Q_SIGNALS:
    void disableWinPerfCountersChanged(bool value);
    void disableEnergyEffEthernetChanged(bool value);
    void energyEffEthernetSupportedChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void quickKeysChanged(bool value);
};

} // namespace qmlfakes
