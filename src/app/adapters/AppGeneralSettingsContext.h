#pragma once

#include "ui/GeneralSettingsContext.h"

class BrevanoApp;

// The general settings' view of the application object; installed by ApplicationContexts for
// the application's life.
// Runtime work is handed to the GUI thread first and from there to the runtime's I/O thread, so
// route options arrive in the order of the calls whichever thread made them.
class AppGeneralSettingsContext : public GeneralSettingsContext {
public:
    explicit AppGeneralSettingsContext(BrevanoApp& app)
        : app(app)
    {
    }

    DiskStorage* storage() const override;
    void postRouteOption(RouteOption option, bool value) override;
    void setSmartOptimization(bool on) override;

    bool setTunnelKickEnabled(bool enabled) override;
    bool setTunnelKickKeys(int keyCode, int modifiers) override;

    std::optional<DivertDriver> divertDriver() override;
    bool isPacketDriverAvailable(DivertDriver driver) override;
    bool isWinpkfDriverLoaded() override;
    bool isRebootRequired() override;
    bool checkRebootRequired() override;
    bool hasProxy() const override;
    void restartProxyWithDriver() override;
    void announceDivertDriver(DivertDriver driver) override;
    void watchProxyStarts(QObject* receiver, std::function<void(DivertDriver)> handler) override;

    void showError(const QString& title, const QString& message) override;
    DialogCallback* showDialog(const QString& title, const QString& message, int severity, const QString& leftText,
        const QString& rightText, bool leftActive) override;
    void rebootComputer() override;
    QString programFolder() const override;

    void pauseConnectivityCheck(std::chrono::milliseconds duration) override;

private:
    BrevanoApp& app;
};
