#include "tweaks/WmiRepair.h"

#include "app/log/Log.h"
#include "runtime/machine/SystemInformation.h"
#include "tweaks/WmiConnection.h"
#include "tweaks/processes/ProcessUtilities.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <exception>
#include <thread>

namespace {

constexpr const wchar_t* cimomKey = L"SOFTWARE\\Microsoft\\Wbem\\CIMOM";
constexpr const wchar_t* securedHostProvidersKey = L"SOFTWARE\\Microsoft\\Wbem\\CIMOM\\SecuredHostProviders";
constexpr int deletionTries = 4;
// The codes the registry calls answer here when the stand-in refuses.
constexpr int registryFailure = 1021;

void showUiMessage(const WmiRepairOptions& options, const std::string& text)
{
    LOG(error, "UI-message: " + text);
    if (options.showError)
        options.showError(QString::fromLatin1(WmiRepairOptions::caption), QString::fromStdString(text));
}

void reportStatus(const WmiRepairOptions& options, const char* status)
{
    if (options.report)
        options.report("wmi_status", status);
}

} // namespace

bool checkWmi(std::string& reason)
{
    try {
        WmiConnection wmi = connectWmi(L"ROOT\\CIMV2");
        const wchar_t drive = static_cast<wchar_t>(systemDirectory());
        const std::wstring pattern = std::wstring(L"\"") + drive + L":\\\\\"";
        std::wstring group;
        for (const auto& row : wmi.select(L"Win32_LogicalDiskRootDirectory", { L"GroupComponent", L"PartComponent" })) {
            const std::wstring& part = row.at(1);
            if (part.size() >= pattern.size()
                && part.compare(part.size() - pattern.size(), pattern.size(), pattern) == 0) {
                group = row.at(0);
                break;
            }
        }
        return !group.empty();
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
}

void executeCommand(const std::string& command, const WmiRepairOptions& options)
{
    LOG(debug, "Execute: " + command);
    QStringList parts = QProcess::splitCommand(QString::fromStdString(command));
    if (parts.isEmpty())
        return;
    const std::string program = parts.takeFirst().toStdString();
    std::vector<std::string> arguments;
    for (const auto& part : parts)
        arguments.push_back(part.toStdString());
    options.run(program, arguments);
}

void salvageWmiRepository(const WmiRepairOptions& options)
{
    // No shell expands %windir% here: the path is made from the Windows folder, as the rebuild
    // makes its own, and passed as one argument.
    const std::wstring windows = knownFolderPath(KnownFolder::Windows);
    if (windows.empty()) {
        LOG(error, "Cannot salvage WMI-repository: the Windows folder is unknown");
        return;
    }
    const std::string wbem
        = QDir::toNativeSeparators(QDir(QString::fromStdWString(windows)).filePath(QStringLiteral("System32/wbem")))
              .toStdString();
    executeCommand("sc config winmgmt start= disabled", options);
    executeCommand("net stop winmgmt", options);
    for (int pass = 0; pass < 2; ++pass) {
        LOG(debug, "Execute: winmgmt /salvagerepository " + wbem);
        options.run("winmgmt", { "/salvagerepository", wbem });
    }
    executeCommand("sc config winmgmt start= auto", options);
    executeCommand("net start winmgmt", options);
}

void rebuildWmiRepository(const WmiRepairOptions& options)
{
    executeCommand("sc config winmgmt start= disabled", options);
    executeCommand("net stop winmgmt", options);
    const std::wstring windows = knownFolderPath(KnownFolder::Windows);
    if (!windows.empty()) {
        const QString repository
            = QDir(QString::fromStdWString(windows)).filePath(QStringLiteral("system32/wbem/repository"));
        for (int attempt = 0; attempt < deletionTries; ++attempt) {
            Wow64FsRedirectionGuard guard;
            QDir folder(repository);
            if (!folder.exists() || folder.removeRecursively())
                break;
            LOG(error, "Cannot clean up WMI-repository: cannot remove " + repository.toStdString());
            std::this_thread::sleep_for(options.deletionRetryPause);
        }
    }
    executeCommand("sc config winmgmt start= auto", options);
    executeCommand("net start winmgmt", options);
}

void enableWmiRefresher(const WmiRepairOptions& options)
{
    win::RegistryKey key;
    if (!key.create(win::RegistryKey::LocalMachine, securedHostProvidersKey)) {
        showUiMessage(options, "Cannot open SecuredHostProviders: error " + std::to_string(registryFailure));
        return;
    }
    if (!key.writeString(L"WMIRefresher", L"1"))
        showUiMessage(options, "Cannot enable WMI Refresher: error " + std::to_string(registryFailure));
    LOG(debug, "WMI Refresher has been enabled");
}

void resetAutorecoverMofs(const WmiRepairOptions& options)
{
    win::RegistryKey key;
    if (!key.create(win::RegistryKey::LocalMachine, cimomKey)) {
        showUiMessage(options, "Cannot open Wbem/CIMOM: error " + std::to_string(registryFailure));
        return;
    }
    if (const auto size = key.valueSize(L"Autorecover MOFs")) {
        LOG(debug, "Autorecover MOFs exists and contains value of size " + std::to_string(*size) + " bytes");
        return;
    }
    LOG(debug, "Reset \"Autorecover MOFs\" to default value...");
    // The system's own default ends with two further NULs after the last path: an empty entry.
    std::vector<std::wstring> mofs = defaultAutorecoverMofs();
    mofs.emplace_back();
    if (!key.writeMultiString(L"Autorecover MOFs", mofs))
        showUiMessage(options, "Cannot set recover MOFs: error " + std::to_string(registryFailure));
    LOG(debug, "Paths to MOFs has been initialized");
}

void offerReboot(const WmiRepairOptions& options)
{
    if (!options.ask
        || !options.ask(QString::fromLatin1(WmiRepairOptions::caption),
            QStringLiteral("WMI is still not available. System reboot is needed.\n\nRestart system now?")))
        return;
    std::string error;
    if (!setPrivilege(L"SeShutdownPrivilege", true)) {
        error = "Getting the SE_SHUTDOWN_NAME privilege failed";
    } else {
        // The restart is recorded, never carried out on this machine.
        try {
            win::StandInStore().put("shutdown", "restart",
                { { "reason", "0x40015" },
                    { "time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() } });
            if (options.exitProcess)
                options.exitProcess();
            return;
        } catch (const std::exception&) {
            error = "Returned code 0";
        }
    }
    LOG(error, "Cannot reboot computer: " + error);
    showUiMessage(options, "Cannot reboot computer to complete WMI recoveration. Please do it manually.");
}

void repairWmi(const WmiRepairOptions& options)
{
    for (int attempt = 1;; ++attempt) {
        LOG(debug, "Check WMI...");
        std::string reason;
        if (checkWmi(reason)) {
            LOG(debug, "WMI is accessable");
            reportStatus(options, "available");
            return;
        }
        LOG(error, "WMI is not accessable: " + reason);
        switch (attempt) {
        case 1:
            reportStatus(options, "unavailable");
            if (!options.ask
                || !options.ask(QStringLiteral("Brevano"),
                    QStringLiteral("WMI is not accessable!\n\n") + QString::fromStdString(reason)
                        + QStringLiteral("\n\nTry to repair WMI automatically?")))
                return;
            break;
        case 2:
            LOG(debug, "Attempt to salvage WMI-repository...");
            salvageWmiRepository(options);
            break;
        case 3:
            LOG(debug, "Attempt to rebuild WMI-repository...");
            rebuildWmiRepository(options);
            break;
        case 4:
            enableWmiRefresher(options);
            resetAutorecoverMofs(options);
            LOG(debug, "Restart winmgmt...");
            for (const char* command :
                { "winmgmt /resetrepository", "net stop winmgmt /y", "winmgmt /resetrepository", "net start winmgmt" })
                executeCommand(command, options);
            break;
        case 5: offerReboot(options); break;
        default: showUiMessage(options, "Cannot recover WMI.\n\nRestart computer and try again."); return;
        }
    }
}

std::vector<std::wstring> defaultAutorecoverMofs()
{
    struct Run {
        const wchar_t* folder;
        std::vector<const wchar_t*> files;
    };
    static const Run runs[] = {
        { L"%windir%\\system32\\wbem\\",
            { L"cimwin32.mof", L"ncprov.mof", L"wmipcima.mof", L"secrcw32.mof", L"system.mof", L"interop.mof",
                L"wmi.mof", L"wmi_tracing.mof", L"scrcons.mof", L"smtpcons.mof", L"wbemcons.mof", L"subscrpt.mof",
                L"win32_printer.mof", L"tcpip.mof", L"mmc.mof", L"ncsi.mof", L"nlasvc.mof", L"tspkg.mof",
                L"hnetcfg.mof", L"services.mof", L"scm.mof", L"mountmgr.mof", L"cli.mof", L"cliegaliases.mof",
                L"krnlprov.mof", L"wmitimep.mof", L"regevent.mof", L"dsprov.mof", L"wmipiprt.mof", L"wmipjobj.mof",
                L"ntevt.mof", L"msi.mof", L"wmipicmp.mof", L"wmipdfs.mof", L"wmipdskq.mof", L"wmipsess.mof",
                L"rsop.mof", L"ppcrsopcompschema.mof", L"ppcrsopuserschema.mof", L"printfilterpipelinesvc.mof",
                L"mstscax.mof", L"mstsc.mof", L"vss.mof", L"vds.mof", L"wscenter.mof", L"newdev.mof" } },
        { L"%windir%\\system32\\", { L"restartmanager.mof" } },
        { L"%windir%\\system32\\wbem\\",
            { L"winsat.mof", L"fundisc.mof", L"fdwsd.mof", L"fdssdp.mof", L"umb.mof", L"umbus.mof", L"umpass.mof",
                L"win32_tpm.mof", L"sppwmi.mof", L"schannel.mof", L"rdpendp.mof", L"p2p-mesh.mof", L"p2p-pnrp.mof",
                L"ipsecsvc.mof", L"polstore.mof", L"winipsec.mof", L"l2sechc.mof", L"sstpsvc.mof", L"wininit.mof",
                L"cimdmtf.mof", L"powermeterprovider.mof", L"powerpolicyprovider.mof",
                L"profileassociationprovider.mof", L"lltdio.mof", L"rspndr.mof", L"lltdsvc.mof",
                L"networkitemfactory.mof", L"msv1_0.mof", L"kerberos.mof", L"wdigest.mof", L"bcd.mof", L"ntfs.mof",
                L"setupapi.mof", L"dimsjob.mof", L"wsmauto.mof", L"wsmagent.mof", L"xwizards.mof", L"ipmiprv.mof",
                L"ipmidtrc.mof", L"ipmiptrc.mof", L"microsoft-windows-remote-filesystem.mof", L"whqlprov.mof",
                L"wmiperfclass.mof", L"wmiperfinst.mof", L"scersop.mof", L"winlogon.mof", L"wdacetwprov.mof",
                L"auditrsop.mof", L"sdbus.mof", L"aeinv.mof", L"racwmiprov.mof", L"msiscsi.mof", L"iscsihba.mof",
                L"iscsidsc.mof", L"iscsiprf.mof", L"iscsiwmiv2.mof", L"hbaapi.mof", L"dimsroam.mof",
                L"imapiv2-base.mof", L"imapiv2-filesystemsupport.mof", L"imapiv2-legacyshim.mof",
                L"userstatewmiprovider.mof", L"folderredirectionwmiprovider.mof", L"eaimeapi.mof", L"filetrace.mof",
                L"fdphost.mof", L"fdwnet.mof", L"fdrespub.mof", L"pnpxassoc.mof", L"nshipsec.mof", L"stortrace.mof",
                L"classlog.mof", L"servicemodel.mof", L"servicemodel35.mof", L"mdmsettingsprov.mof", L"netprofm.mof",
                L"nlmcim.mof", L"wsp_sr.mof", L"smbwitnesswmiv2provider.mof", L"wlanhc.mof", L"netttcim.mof",
                L"netdacim.mof", L"netnccim.mof", L"win32_deviceguard.mof", L"refs.mof", L"wcncsvc.mof",
                L"dscproxy.mof" } },
        { L"%ProgramFiles%\\windows defender\\", { L"protectionmanagement.mof" } },
        { L"%windir%\\system32\\wbem\\",
            { L"dnsclientcim.mof", L"msfeedsbs.mof", L"refsv1.mof", L"vpnclientpsprovider.mof" } },
        { L"%windir%\\system32\\", { L"psmodulediscoveryprovider.mof" } },
        { L"%windir%\\system32\\wbem\\",
            { L"wudfx02000.mof", L"msdtcwmi.mof", L"nettcpip.mof", L"mpssvc.mof", L"mpsdrv.mof", L"firewallapi.mof",
                L"wfapigp.mof", L"mdmappprov.mof", L"dmwmibridgeprov.mof", L"dmwmibridgeprov1.mof", L"wudfx.mof",
                L"dsctimer.mof", L"mpeval.mof", L"dsccore.mof", L"qmgr.mof", L"dsccoreconfprov.mof", L"sr.mof",
                L"wdacwmiprov.mof", L"npivwmi.mof", L"storagewmi.mof", L"storagewmi_passthru.mof", L"mblctr.mof",
                L"netadaptercim.mof", L"netadaptercimtrace.mof", L"dnsclientpsprovider.mof",
                L"eventtracingmanagement.mof", L"schedprov.mof", L"tsmf.mof", L"fwcfg.mof", L"authfwcfg.mof" } },
        { L"%ProgramFiles%\\windows defender\\",
            { L"clientwmiinstall.mof", L"ammonitoringinstall.mof", L"amstatusinstall.mof" } },
        { L"%windir%\\system32\\wbem\\",
            { L"lsasrv.mof", L"sensorsclassextension.mof", L"appbackgroundtask.mof", L"drvinst.mof", L"umpnpmgr.mof",
                L"msfeeds.mof", L"neteventpacketcapture.mof", L"printmanagementprovider.mof", L"ps_mmagent.mof",
                L"wsp_health.mof", L"msnetimplatform.mof", L"netswitchteam.mof", L"wsp_fs.mof", L"wdf01000.mof",
                L"mispace.mof", L"samsrv.mof", L"qoswmi.mof", L"qoswmitrc.mof", L"wfp.mof",
                L"userprofilewmiprovider.mof", L"userprofileconfigurationwmiprovider.mof", L"nlsvc.mof" } },
        { L"%windir%\\system32\\", { L"deliveryoptimizationmiprov.mof" } },
        { L"%windir%\\system32\\wbem\\", { L"pcsvdevice.mof", L"wfascim.mof", L"smbwmiv2.mof", L"wlan.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\",
            { L"cimwin32.mfl", L"wmipcima.mfl", L"secrcw32.mfl", L"ncprov.mfl", L"system.mfl", L"interop.mfl",
                L"wmi.mfl", L"subscrpt.mfl", L"scrcons.mfl", L"smtpcons.mfl", L"wbemcons.mfl", L"win32_printer.mfl",
                L"cli.mfl", L"cliegaliases.mfl", L"krnlprov.mfl", L"wmitimep.mfl", L"regevent.mfl", L"dsprov.mfl",
                L"wmipiprt.mfl", L"wmipjobj.mfl", L"ntevt.mfl", L"msi.mfl", L"wmipicmp.mfl", L"wmipdfs.mfl",
                L"wmipdskq.mfl", L"wmipsess.mfl", L"rsop.mfl", L"mstscax.mfl", L"mstsc.mfl", L"vss.mfl", L"vds.mfl",
                L"wscenter.mfl", L"ipmiprv.mfl", L"iscsiprf.mfl", L"iscsidsc.mfl", L"iscsiwmiv2.mfl", L"whqlprov.mfl",
                L"mdmsettingsprov.mfl", L"netttcim.mfl", L"netdacim.mfl", L"netnccim.mfl", L"win32_deviceguard.mfl",
                L"printmanagementprovider.mfl", L"dnsclientpsprovider.mfl", L"dsctimer.mfl", L"mdmappprov.mfl",
                L"sppwmi.mfl", L"netadaptercim.mfl", L"netadaptercimtrace.mfl", L"smbwmiv2.mfl", L"wudfx.mfl" } },
        { L"%ProgramFiles%\\windows defender\\en-us\\", { L"protectionmanagement.mfl" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"schedprov.mfl", L"msfeeds.mfl" } },
        { L"%windir%\\system32\\en-us\\", { L"psmodulediscoveryprovider.mfl" } },
        { L"%windir%\\system32\\wbem\\en-us\\",
            { L"wdacwmiprov.mfl", L"appbackgroundtask.mfl", L"mispace.mfl", L"wsp_sr.mfl", L"filetrace.mfl",
                L"nettcpip.mfl", L"qoswmi.mfl", L"qoswmitrc.mfl", L"aeinv.mfl", L"npivwmi.mfl", L"msdtcwmi.mfl",
                L"msnetimplatform.mfl", L"netswitchteam.mfl", L"nlmcim.mfl", L"mpeval.mfl", L"wininit.mfl",
                L"eventtracingmanagement.mfl", L"wudfx02000.mfl", L"pcsvdevice.mfl", L"racwmiprov.mfl", L"dsccore.mfl",
                L"vpnclientpsprovider.mfl", L"wcncsvc.mfl", L"ps_mmagent.mfl", L"hbaapi.mfl", L"sr.mfl",
                L"smbwitnesswmiv2provider.mfl", L"l2gpstore.mfl", L"wsp_health.mfl", L"storagewmi.mfl",
                L"storagewmi_passthru.mfl", L"neteventpacketcapture.mfl", L"cimdmtf.mfl", L"powermeterprovider.mfl",
                L"powerpolicyprovider.mfl", L"profileassociationprovider.mfl", L"msfeedsbs.mfl", L"wfascim.mfl",
                L"userprofilewmiprovider.mfl", L"userprofileconfigurationwmiprovider.mfl", L"dsccoreconfprov.mfl",
                L"xwizards.mfl", L"folderredirectionwmiprovider.mfl", L"userstatewmiprovider.mfl", L"winlogon.mfl",
                L"wsp_fs.mfl" } },
        { L"%windir%\\system32\\en-us\\", { L"restartmanager.mfl" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"dscproxy.mfl", L"wfs.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"wfs.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"microsoft-windows-offlinefiles.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"microsoft-windows-offlinefiles.mof", L"wmp.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"policman.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"policman.mof", L"wpd_ci.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"polprocl.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"polprocl.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"tscfgwmi.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"tsallow.mof", L"tscfgwmi.mof", L"embeddedlockdownwmi.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"netpeerdistcim.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"wpdshext.mof", L"wpdshserviceobj.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"ddp.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"wmpnetwk.mof", L"mswmdm.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\",
            { L"ciwmi.mfl", L"wmpnetwk.mfl", L"offlinefileswmiprovider.mfl", L"offlinefileswmiprovider_uninstall.mfl",
                L"offlinefilesconfigurationwmiprovider.mfl", L"offlinefilesconfigurationwmiprovider_uninstall.mfl" } },
        { L"%windir%\\system32\\wbem\\", { L"wpdsp.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"rdpshell.mfl", L"rdpinit.mfl", L"embeddedlockdownwmi.mfl" } },
        { L"%windir%\\system32\\wbem\\",
            { L"offlinefileswmiprovider.mof", L"offlinefilesconfigurationwmiprovider.mof", L"ciwmi.mof", L"ddp.mof",
                L"portabledevicewiacompat.mof", L"rdpshell.mof", L"rdpinit.mof", L"wpdmtp.mof",
                L"win32_encryptablevolume.mof", L"bthmtpenum.mof", L"agentwmi.mof",
                L"microsoft.uev.managedagentwmi.mof" } },
        { L"%windir%\\system32\\wbem\\en-us\\", { L"tsallow.mfl" } },
        { L"%windir%\\system32\\wbem\\",
            { L"netpeerdistcim.mof", L"portabledeviceapi.mof", L"portabledevicetypes.mof",
                L"portabledeviceclassextension.mof", L"portabledeviceconnectapi.mof", L"wpdbusenum.mof", L"wpdfs.mof",
                L"wpdcomp.mof", L"microsoft.appv.appvclientwmi.mof", L"dmwmibridgeprov.mof", L"dmwmibridgeprov1.mof",
                L"smbwmiv2.mof" } },
        { L"%ProgramFiles%\\WINDOWS DEFENDER\\", { L"PROTECTIONMANAGEMENT.MOF" } },
    };
    std::vector<std::wstring> paths;
    for (const auto& run : runs) {
        for (const wchar_t* file : run.files)
            paths.push_back(std::wstring(run.folder) + file);
    }
    return paths;
}
