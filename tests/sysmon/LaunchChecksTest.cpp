// The launch checks: the secure-location test of the executable's folder and the registry's
// compatibility layers.
#include "sysmon/LaunchChecks.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LaunchChecks, onlyProgramsBelowASystemFolderAreInASecureLocation)
{
    const std::vector<std::string> folders { "/usr", "/opt/" };
    const struct {
        const char* path;
        bool secure;
    } cases[] = {
        { "/usr/bin/brevano", true }, { "/opt/brevano/brevano", true },
        { "/usr2/bin/brevano", false }, // the folder's name followed by more letters
        { "/home/me/brevano", false }, { "/USR/bin/brevano", false }, // this system's names keep their case
    };
    for (const auto& c : cases)
        EXPECT_EQ(isInSecureLocation(c.path, folders), c.secure) << c.path;
    EXPECT_FALSE(isInSecureLocation("/usr/bin/brevano", { "" }));
    EXPECT_TRUE(hasUiAccess());
}

TEST(LaunchChecks, theRunAsAdminLayerIsFoundInEitherCase)
{
    QTemporaryDir folder;
    auto store = std::make_shared<win::StandInStore>(folder.path().toStdString());
    const std::wstring exe = L"/home/me/brevano";
    const std::wstring layers = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
    {
        win::RegistryKey user(store);
        ASSERT_TRUE(user.create(win::RegistryKey::CurrentUser, layers));
        ASSERT_TRUE(user.writeString(exe, L"~ HIGHDPIAWARE RUNASADMIN"));
        win::RegistryKey machine(store);
        ASSERT_TRUE(machine.create(win::RegistryKey::LocalMachine, layers));
        ASSERT_TRUE(machine.writeString(exe, L"~ WIN7RTM"));
    }
    EXPECT_TRUE(hasRunAsAdminLayer(exe, win::RegistryKey::CurrentUser, store));
    EXPECT_FALSE(hasRunAsAdminLayer(exe, win::RegistryKey::LocalMachine, store));
    EXPECT_FALSE(hasRunAsAdminLayer(L"/usr/bin/other", win::RegistryKey::CurrentUser, store));
}

} // namespace
