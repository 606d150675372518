#pragma once

// The application as the general settings see it: a store the test opens, drivers and a proxy
// it sets, and a journal of what the controller asked for. Route options may arrive on pool
// threads, so their journal is locked.
#include "app/autostart/WindowsStartup.h"
#include "app/dialogs/ErrorInterface.h"
#include "support/FakeTaskFolder.h"
#include "ui/GeneralSettingsContext.h"

#include <QStringList>

#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

class FakeGeneralSettingsContext : public GeneralSettingsContext {
public:
    DiskStorage* storage() const override { return store; }
    void setSmartOptimization(bool on) override { smartOptimizations.push_back(on); }
    void postRouteOption(RouteOption option, bool value) override
    {
        std::lock_guard lock(mutex);
        routeOptions.emplace_back(option, value);
    }
    std::vector<std::pair<RouteOption, bool>> postedRouteOptions() const
    {
        std::lock_guard lock(mutex);
        return routeOptions;
    }
    std::function<std::unique_ptr<WindowsStartup>()> taskLibrary() override
    {
        return [this]() -> std::unique_ptr<WindowsStartup> {
            if (taskLibraryFails)
                throw std::runtime_error("no task library");
            return std::make_unique<WindowsStartup>(tasks);
        };
    }
    std::function<void(const QString& title, const QString& message)> autostartErrors() override
    {
        return [this](const QString& title, const QString& message) { showError(title, message); };
    }

    // The hot key takes every combination but those in `refusedKeys` (key code | modifiers), and
    // cannot be switched on with `kickUnavailable`.
    bool setTunnelKickEnabled(bool enabled) override
    {
        journal << QStringLiteral("kick enabled %1").arg(enabled);
        return !enabled || !kickUnavailable;
    }
    bool setTunnelKickKeys(int keyCode, int modifiers) override
    {
        journal << QStringLiteral("kick keys %1 %2").arg(keyCode, 0, 16).arg(modifiers, 0, 16);
        return !refusedKeys.count(keyCode | modifiers);
    }
    std::set<int> refusedKeys;
    bool kickUnavailable = false;

    // As the application decides: the stored choice when available, else the other one.
    std::optional<DivertDriver> divertDriver() override
    {
        if (available.empty())
            return std::nullopt;
        const auto stored
            = store ? packetDriverFromName(store->packetRedirection.method2.read().toString()) : std::nullopt;
        const DivertDriver wanted = stored.value_or(automaticDriver);
        if (available.count(wanted))
            return wanted;
        return *available.begin();
    }
    bool isPacketDriverAvailable(DivertDriver driver) override { return available.count(driver) > 0; }
    bool isWinpkfDriverLoaded() override { return winpkfLoaded; }
    bool isRebootRequired() override { return rebootRequired; }
    bool checkRebootRequired() override { return rebootRequired; }
    bool hasProxy() const override { return proxyRunning; }
    void restartProxyWithDriver() override { journal << QStringLiteral("restart proxy"); }
    void announceDivertDriver(DivertDriver driver) override
    {
        journal << QStringLiteral("driver %1").arg(packetDriverName(driver));
    }
    void watchProxyStarts(QObject* receiver, std::function<void(DivertDriver)> handler) override
    {
        proxyStarted = std::move(handler);
    }

    void showError(const QString& title, const QString& message) override
    {
        journal << QStringLiteral("error %1 / %2").arg(title, message);
    }
    DialogCallback* showDialog(const QString& title, const QString& message, int severity, const QString& leftText,
        const QString& rightText, bool leftActive) override
    {
        journal << QStringLiteral("dialog %1 / %2 / %3 / %4 / %5 / %6")
                       .arg(title, message)
                       .arg(severity)
                       .arg(leftText, rightText)
                       .arg(leftActive);
        dialog = new DialogCallback(nullptr);
        return dialog;
    }
    void rebootComputer() override { journal << QStringLiteral("reboot"); }
    QString programFolder() const override { return QStringLiteral("/opt/b"); }
    void pauseConnectivityCheck(std::chrono::milliseconds duration) override
    {
        journal << QStringLiteral("pause checks %1").arg(duration.count());
    }

    DiskStorage* store = nullptr;
    std::set<DivertDriver> available { DivertDriver::WinpkFilter, DivertDriver::NetFilter };
    DivertDriver automaticDriver = DivertDriver::NetFilter;
    bool winpkfLoaded = false;
    bool rebootRequired = false;
    bool proxyRunning = false;
    bool taskLibraryFails = false;
    std::shared_ptr<FakeTaskFolder> tasks = std::make_shared<FakeTaskFolder>();
    std::function<void(DivertDriver)> proxyStarted;
    // The last dialog shown (the test owns it).
    DialogCallback* dialog = nullptr;
    // GUI-thread calls, in order.
    QStringList journal;
    // What the runtime's background-ping filter was switched to, in order.
    std::vector<bool> smartOptimizations;

private:
    mutable std::mutex mutex;
    std::vector<std::pair<RouteOption, bool>> routeOptions;
};

} // namespace testsupport
