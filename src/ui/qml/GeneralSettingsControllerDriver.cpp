#include "ui/qml/GeneralSettingsController.h"

#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "tweaks/network/CommandRunner.h"

#include <QThread>

// --- Redirection method ---

QString GeneralSettingsController::packetRedirectionMethod() const
{
    return stored(&DiskStorage::packetRedirection, &PacketRedirectionSettings::method2).toString();
}

void GeneralSettingsController::setPacketRedirectionMethod(const QString& val)
{
    // The drivers, the proxy and the dialogs live on the GUI thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, val] { changeMethod(val); }, Qt::QueuedConnection);
        return;
    }
    changeMethod(val);
}

void GeneralSettingsController::resetPacketRedirectionMethod()
{
    resetTo("packetRedirectionMethod", QStringLiteral("auto"));
}

void GeneralSettingsController::changeMethod(const QString& method)
{
    const auto current = context.divertDriver();
    // A refused choice is answered with the method in force, so the screen drops it.
    if (!current) {
        Q_EMIT packetRedirectionMethodChanged(packetRedirectionMethod());
        return;
    }
    if (method != QLatin1String("auto")) {
        const auto requested = packetDriverFromName(method);
        if (!requested) {
            Q_EMIT packetRedirectionMethodChanged(packetRedirectionMethod());
            return;
        }
        if (!context.isPacketDriverAvailable(*requested)) {
            const QString inUse = packetDriverName(*current);
            if (*requested == DivertDriver::WinpkFilter && ndisRequiresRebootFlag) {
                DialogCallback* dialog
                    = context.showDialog(tr("Restart needed"), tr("Please restart the system to use the NDIS driver"),
                        int(DialogSeverity::Info), tr("Cancel"), tr("Restart"), false);
                if (!dialog) {
                    Q_EMIT packetRedirectionMethodChanged(inUse);
                    return;
                }
                connect(dialog, &DialogCallback::rightButtonClicked, this, [this, method] {
                    // A restart that would not bring the driver is not made.
                    if (!store(&DiskStorage::packetRedirection, &PacketRedirectionSettings::method2, method)) {
                        Q_EMIT settingRefused(QStringLiteral("packetRedirectionMethod"));
                        Q_EMIT packetRedirectionMethodChanged(packetRedirectionMethod());
                        return;
                    }
                    restartConfirmed = true;
                    context.rebootComputer();
                });
                connect(dialog, &DialogCallback::dismissed, this, [this, inUse] {
                    if (!restartConfirmed)
                        Q_EMIT packetRedirectionMethodChanged(inUse);
                });
                return;
            }
            context.showError(tr("Cannot change packet redirection method"),
                *requested == DivertDriver::NetFilter ? tr("Beta - WFP driver is not available")
                                                      : tr("Legacy - NDIS driver is not available"));
            postToMainThread(this, [this, inUse] {
                if (!restartConfirmed)
                    Q_EMIT packetRedirectionMethodChanged(inUse);
            });
            return;
        }
    }
    if (!store(&DiskStorage::packetRedirection, &PacketRedirectionSettings::method2, method)) {
        Q_EMIT settingRefused(QStringLiteral("packetRedirectionMethod"));
        Q_EMIT packetRedirectionMethodChanged(packetRedirectionMethod());
        return;
    }
    Q_EMIT packetRedirectionMethodChanged(method);
    if (const auto chosen = context.divertDriver())
        context.announceDivertDriver(*chosen);
    if (context.hasProxy()) {
        const auto next = context.divertDriver();
        if (next && *next != *current)
            context.restartProxyWithDriver();
    }
}

void GeneralSettingsController::onProxyStarted(DivertDriver driver)
{
    // After a fall-back the screen shows the driver actually in use.
    if (packetRedirectionMethod() != QLatin1String("auto"))
        Q_EMIT packetRedirectionMethodChanged(packetDriverName(driver));
}

// --- The legacy driver ---

QString GeneralSettingsController::driverInstallerProgram(const QString& folder)
{
    return folder + QStringLiteral("/snetcfg.exe");
}

QStringList GeneralSettingsController::driverInstallerArguments(const QString& folder)
{
    return { QStringLiteral("-v"), QStringLiteral("-l"), folder + QStringLiteral("/drivers/ndbrevno_lwf.inf"),
        QStringLiteral("-c"), QStringLiteral("s"), QStringLiteral("-i"), QStringLiteral("nt_ndbrevno") };
}

bool GeneralSettingsController::installNdisDriver()
{
    if (installing || ndisInstalledFlag)
        return false;
    installing = true;
    LOG(debug, "[GeneralSettings] Installing the NDIS driver...");
    const QString folder = context.programFolder();
    installer->start(driverInstallerProgram(folder), driverInstallerArguments(folder));
    Q_EMIT ndisInstallInProgressChanged(true);
    return true;
}

void GeneralSettingsController::onInstallerFinished(bool exitedWell, int exitCode)
{
    if (!installing)
        return;
    installing = false;
    Q_EMIT ndisInstallInProgressChanged(false);
    LOG(debug,
        makeFormat("[GeneralSettings] NDIS installation done [%1%]: %2%") % exitCode
            % installer->output().toStdString());
    if (exitedWell) {
        setNdisInstalled(context.isWinpkfDriverLoaded());
        if (context.checkRebootRequired())
            setNdisRequiresReboot(ndisInstalledFlag);
    }
    // A tool that ends well without the driver loading afterwards has not installed it.
    Q_EMIT ndisInstallFinished(exitedWell && ndisInstalledFlag);
}

void GeneralSettingsController::setNdisInstalled(bool value)
{
    if (ndisInstalledFlag == value)
        return;
    ndisInstalledFlag = value;
    Q_EMIT ndisInstalledChanged(value);
}

void GeneralSettingsController::setNdisRequiresReboot(bool value)
{
    if (ndisRequiresRebootFlag == value)
        return;
    ndisRequiresRebootFlag = value;
    Q_EMIT ndisRequiresRebootChanged(value);
}
