#pragma once

#include "app/context/InstalledContext.h"
#include "app/storage/DivertDriver.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DialogCallback;
class DiskStorage;
class QObject;
class WindowsStartup;

// What the general settings need of the application: the settings store, the client runtime's
// route options, the hot key, the redirection drivers and the proxy, dialogs, the restart, the
// logon task and the interface checks. The application's answer is AppGeneralSettingsContext
// (src/app/adapters);
// tests hand in their own. Each default answers as a process without an application.
class GeneralSettingsContext : public InstalledContext<GeneralSettingsContext> {
public:
    enum class RouteOption { BackgroundRoutesUpdate, QualitativeSocketQos, MultibridgeRoutes, HighUdpPorts };

    virtual ~GeneralSettingsContext() = default;

    // --- Any thread ---

    virtual DiskStorage* storage() const { return nullptr; }
    // Hands the option to the client runtime's I/O thread; options reach it in the order of the
    // calls. Without a runtime, or while it stops, nothing happens (the next runtime starts from
    // the store).
    virtual void postRouteOption(RouteOption option, bool value) { }
    // The routing library's smart-optimization filter flag, when a runtime exists.
    virtual void setSmartOptimization(bool on) { }
    // The logon task library and what `startAutomatically` shows its errors with; empty: this
    // machine's library and the application's error dialog.
    virtual std::function<std::unique_ptr<WindowsStartup>()> taskLibrary() { return {}; }
    virtual std::function<void(const QString& title, const QString& message)> autostartErrors() { return {}; }

    // --- GUI thread ---

    // The restart hot key of the session, each true when the shortcut is as asked (services::
    // TunnelKick); before sign-in there is none, and only switching off holds.
    virtual bool setTunnelKickEnabled(bool enabled) { return !enabled; }
    virtual bool setTunnelKickKeys(int keyCode, int modifiers) { return false; }

    // The driver the proxy would use now (BrevanoApp::getDivertDriver); none when no driver is
    // available at all.
    virtual std::optional<DivertDriver> divertDriver() { return std::nullopt; }
    virtual bool isPacketDriverAvailable(DivertDriver driver) { return false; }
    // The WinpkFilter device opens (a pending restart not considered).
    virtual bool isWinpkfDriverLoaded() { return false; }
    virtual bool isRebootRequired() { return false; }
    virtual bool checkRebootRequired() { return false; }
    virtual bool hasProxy() const { return false; }
    virtual void restartProxyWithDriver() { }
    // The application's divertDriverChanged.
    virtual void announceDivertDriver(DivertDriver driver) { }
    // Calls `handler` on the GUI thread with the driver each time the proxy starts, while
    // `receiver` lives.
    virtual void watchProxyStarts(QObject* receiver, std::function<void(DivertDriver)> handler) { }

    virtual void showError(const QString& title, const QString& message) { }
    // The dialog's callback, or null when no dialog can be shown.
    virtual DialogCallback* showDialog(const QString& title, const QString& message, int severity,
        const QString& leftText, const QString& rightText, bool leftActive)
    {
        return nullptr;
    }
    virtual void rebootComputer() { }
    // Where the program's helper programs and driver files are (the application's folder).
    virtual QString programFolder() const { return {}; }

    // Pauses the connectivity checks of the network interfaces (a reset takes them down).
    virtual void pauseConnectivityCheck(std::chrono::milliseconds duration) { }
};
