// The logon task that starts the program at the user's logon, and the switch over it: the task
// the store keeps, its per-user name, and a switch that is never reported on when no task was made.
#include "app/autostart/AutostartSwitch.h"
#include "app/autostart/WindowsStartup.h"
#include "support/FakeTaskFolder.h"
#include "support/TestSupport.h"

#include <win/StandInStore.h>
#include <win/account.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <unistd.h>

using testsupport::FakeTaskFolder;
using testsupport::TempDir;
using win::StandInStore;

namespace {

std::string userName()
{
    wchar_t buffer[257];
    std::uint32_t size = 257;
    EXPECT_TRUE(win::getUserName(buffer, &size));
    return QString::fromWCharArray(buffer, int(size) - 1).toStdString();
}

std::string ownTaskName(const std::string& name)
{
    return name + "-S-1-22-1-" + std::to_string(::getuid());
}

struct ErrorShown {
    QString title;
    QString message;
};

} // namespace

TEST(WindowsStartup, TheTaskInTheStoreRunsTheProgramAtTheUsersLogonWithTheHighestRunLevel)
{
    TempDir dir;
    const std::string folder = dir.file("system").toStdString();
    auto open = [&] { return WindowsStartup(win::tasks::storeTaskFolder(folder)); };

    EXPECT_FALSE(open().taskExists(L"brevano"));
    open().createTask(L"brevano", L"/opt/brevano/brevano_autostart.exe", L"--minimized", L"/opt/brevano");
    open().createTask(L"brevano", L"/opt/brevano/brevano_autostart.exe", L"--minimized", L"/opt/brevano");

    StandInStore store(folder);
    EXPECT_EQ(store.names("scheduled-tasks"), std::vector<std::string> { ownTaskName("brevano") })
        << "enabling twice replaces the task";
    const auto task = store.get("scheduled-tasks", ownTaskName("brevano"));
    ASSERT_TRUE(task);
    const StandInStore::Fields expected {
        { "folder", "\\" },
        { "run_level", "highest" },
        { "trigger1.type", "logon" },
        { "trigger1.id", "Logon" },
        { "trigger1.user_id", userName() },
        { "action1.type", "exec" },
        { "action1.path", "/opt/brevano/brevano_autostart.exe" },
        { "action1.arguments", "--minimized" },
        { "action1.working_directory", "/opt/brevano" },
        { "user_id", "S-1-22-1-" + std::to_string(::getuid()) },
        { "logon_type", "interactive_token" },
        { "security_descriptor", "" },
    };
    EXPECT_EQ(*task, expected);
    EXPECT_TRUE(open().taskExists(L"brevano"));

    open().createTask(L"plain", L"/opt/brevano/run.exe", L"", L"");
    const auto plain = store.get("scheduled-tasks", ownTaskName("plain"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->contains("action1.arguments")) << "empty arguments are not set";
    EXPECT_FALSE(plain->contains("action1.working_directory")) << "an empty folder is not set";

    open().deleteTask(L"brevano");
    EXPECT_FALSE(open().taskExists(L"brevano"));
    EXPECT_NO_THROW(open().deleteTask(L"brevano")) << "disabling without a task";
}

TEST(WindowsStartup, AnotherAccountsTaskIsNotSeen)
{
    auto folder = std::make_shared<FakeTaskFolder>();
    folder->tasks[L"brevano-S-1-22-1-" + std::to_wstring(::getuid() + 1)] = {};
    WindowsStartup startup(folder);
    EXPECT_FALSE(startup.taskExists(L"brevano"));
    EXPECT_EQ(perUserTaskName(L"brevano", currentUserSid()), L"brevano-S-1-22-1-" + std::to_wstring(::getuid()));
}

TEST(WindowsStartup, ARefusedRegistrationIsAnErrorWithItsCode)
{
    auto folder = std::make_shared<FakeTaskFolder>();
    folder->registerResult = win::tasks::errorAccessDenied;
    try {
        WindowsStartup(folder).createTask(L"brevano", L"/p/a.exe", L"", L"");
        ADD_FAILURE() << "a refused registration passed for made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot save the task: error 0x80070005");
    }
    EXPECT_TRUE(folder->tasks.empty());
}

TEST(AutostartSwitch, EndsInTheStateTheTaskLibraryHoldsAndShowsEveryFailure)
{
    struct Case {
        const char* name;
        bool taskBefore;
        bool set;
        win::tasks::HResult registerResult;
        bool openFails;
        bool announced;
        bool taskAfter;
        const char* error;
    };
    const Case cases[] = {
        { "switch on", false, true, win::tasks::ok, false, true, true, nullptr },
        { "switch off", true, false, win::tasks::ok, false, false, false, nullptr },
        { "switch off without a task", false, false, win::tasks::ok, false, false, false, nullptr },
        { "registration refused", false, true, win::tasks::errorAccessDenied, false, false, false,
            "Cannot save the task: error 0x80070005" },
        { "re-registration refused", true, true, win::tasks::errorDiskFull, false, false, false,
            "Cannot save the task: error 0x80070070" },
        { "library cannot be opened", false, true, win::tasks::ok, true, false, false, "no library" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = std::make_shared<FakeTaskFolder>();
        const AutostartSwitch::Program program { "brevano", "/opt/b/brevano_autostart.exe", "--minimized", "/opt/b" };
        if (c.taskBefore)
            WindowsStartup(folder).createTask(L"brevano", L"/opt/b/old.exe", L"", L"");
        folder->registerResult = c.registerResult;
        std::vector<ErrorShown> errors;
        AutostartSwitch autostart(
            [&](const QString& title, const QString& message) {
                errors.push_back({ title, message });
            },
            [&]() -> std::unique_ptr<WindowsStartup> {
                if (c.openFails)
                    throw std::runtime_error("no library");
                return std::make_unique<WindowsStartup>(folder);
            },
            program);
        if (!c.openFails) {
            EXPECT_EQ(autostart.isOn(), c.taskBefore);
        }

        EXPECT_EQ(autostart.set(c.set), c.announced);
        EXPECT_EQ(folder->tasks.size(), c.taskAfter ? 1u : 0u);
        if (!c.openFails) {
            EXPECT_EQ(autostart.isOn(), c.taskAfter) << "a read after the change tells the truth";
        }
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].title, "Cannot modify startup");
            EXPECT_EQ(errors[0].message, c.error);
        } else {
            EXPECT_TRUE(errors.empty());
        }
        if (c.taskAfter) {
            const auto& action = folder->tasks.begin()->second.definition.execActions.at(0);
            EXPECT_EQ(action.path, L"/opt/b/brevano_autostart.exe");
            EXPECT_EQ(action.arguments, L"--minimized");
            EXPECT_EQ(action.workingDirectory, L"/opt/b");
        }
    }
}

TEST(AutostartSwitch, AsksTheLibraryOnceAndStartsTheCompanionProgramOfItsOwnFolder)
{
    auto folder = std::make_shared<FakeTaskFolder>();
    AutostartSwitch autostart(
        [](const QString&, const QString&) {}, [&] { return std::make_unique<WindowsStartup>(folder); });
    EXPECT_FALSE(autostart.isOn());
    EXPECT_FALSE(autostart.isOn());
    EXPECT_EQ(std::count_if(folder->calls.begin(), folder->calls.end(),
                  [](const std::wstring& call) { return call.starts_with(L"get "); }),
        1);

    const auto program = AutostartSwitch::Program::ofThisProcess();
    EXPECT_EQ(program.taskName, QCoreApplication::applicationName());
    EXPECT_EQ(program.executable, QCoreApplication::applicationDirPath() + "/brevano_autostart.exe");
    EXPECT_EQ(program.argument, "--minimized");
    EXPECT_EQ(program.workingDirectory, QCoreApplication::applicationDirPath());
}
