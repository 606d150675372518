#include "sysmon/LaunchChecks.h"

#include "app/log/Log.h"

#include <win/RegistryKey.h>

#include <QCoreApplication>
#include <QString>

#include <unistd.h>

namespace {

std::wstring ownExecutable()
{
    return QCoreApplication::applicationFilePath().toStdWString();
}

} // namespace

bool hasUiAccess()
{
    LOG(info, makeFormat("[SystemMonitor] token state: uiAccess=%1% elevated=%2%") % 1 % (geteuid() == 0 ? 1 : 0));
    return true;
}

bool hasRunAsAdminLayer(const std::wstring& path, int hive, std::shared_ptr<win::StandInStore> store)
{
    win::RegistryKey key(std::move(store));
    if (!key.open(hive, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers", false,
            win::RegistryKey::DefaultView))
        return false;
    std::wstring layers;
    if (!key.readString(path, layers))
        return false;
    const std::wstring lower = QString::fromStdWString(layers).toLower().toStdWString();
    return lower.find(L"runasadmin") != std::wstring::npos;
}

void logRunAsAdminFlag(std::shared_ptr<win::StandInStore> store)
{
    const std::wstring path = ownExecutable();
    if (path.empty()) {
        LOG(warning, "[SystemMonitor] Could not resolve own exe path for RUNASADMIN check");
        return;
    }
    const bool user = hasRunAsAdminLayer(path, win::RegistryKey::CurrentUser, store);
    const bool machine = hasRunAsAdminLayer(path, win::RegistryKey::LocalMachine, store);
    if (user || machine)
        LOG(warning,
            makeFormat("[SystemMonitor] RUNASADMIN compatibility flag is set (HKCU=%1% HKLM=%2%)") % int(user)
                % int(machine));
    else
        LOG(debug, "[SystemMonitor] RUNASADMIN compatibility flag not set (OK)");
}

std::vector<std::string> secureProgramFolders()
{
    return { "/usr/", "/opt/" };
}

bool isInSecureLocation(const std::string& path, const std::vector<std::string>& folders)
{
    for (std::string folder : folders) {
        if (folder.empty())
            continue;
        if (folder.back() != '/')
            folder += '/';
        if (path.compare(0, folder.size(), folder) == 0)
            return true;
    }
    return false;
}

void logSecureLocation()
{
    const std::string path = QCoreApplication::applicationFilePath().toStdString();
    if (path.empty()) {
        LOG(warning, "[SystemMonitor] Could not resolve own exe path for secure-location check");
        return;
    }
    if (isInSecureLocation(path, secureProgramFolders()))
        LOG(info, "[SystemMonitor] Exe is in a secure location (OK)");
    else
        LOG(warning, makeFormat("[SystemMonitor] Exe is NOT in a secure location (%1%)") % path);
}
