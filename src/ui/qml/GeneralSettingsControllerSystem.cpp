#include "ui/qml/GeneralSettingsController.h"

#include "app/log/Log.h"
#include "tweaks/network/ResetNetworkConfig.h"

#include <exception>

// --- Autostart ---

bool GeneralSettingsController::startAutomatically()
{
    // Read by QML: no failure of the task library may escape.
    try {
        return autostart.isOn();
    } catch (...) {
        LOG(error, "[GeneralSettings] Cannot read autostart");
        return false;
    }
}

void GeneralSettingsController::setStartAutomatically(const bool& val)
{
    bool on = false;
    try {
        on = autostart.set(val);
    } catch (...) {
        LOG(error, "[GeneralSettings] Cannot modify startup");
    }
    Q_EMIT startAutomaticallyChanged(on);
}

void GeneralSettingsController::resetStartAutomatically()
{
    resetTo("startAutomatically", true);
}

void GeneralSettingsController::enableAutostartByDefault()
{
    if (stored(&DiskStorage::general, &GeneralSettings::autostartDefaultApplied).toBool())
        return;
    // Not kept, the default is looked at again at the next start (and applies only to a first run).
    if (!store(&DiskStorage::general, &GeneralSettings::autostartDefaultApplied, 1))
        LOG(warning, "[GeneralSettings] The autostart default was not marked as applied");
    const bool firstRun = stored(&DiskStorage::user, &UserSettings::email).toString().isEmpty()
        && stored(&DiskStorage::user, &UserSettings::jwtToken).toString().isEmpty();
    if (firstRun) {
        LOG(debug, "[GeneralSettings] Enabling autostart (first run)");
        setStartAutomatically(true);
        return;
    }
    LOG(debug, makeFormat("[GeneralSettings] Upgrade detected, keep autostart=%1%") % startAutomatically());
}

// --- Network reset ---

void GeneralSettingsController::resetNetwork()
{
    context.pauseConnectivityCheck(connectivityPause);
    networkReset->start();
}

void GeneralSettingsController::stopResetNetwork()
{
    networkReset->stop();
}
