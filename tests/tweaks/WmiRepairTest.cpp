// The management instrumentation's start-up check and repair ladder over the stand-in store: the
// first good check ends it, every step is followed by a check, and the registry values it resets
// are only written when missing. Also the access layer's readers the repair and others share.
#include "tweaks/WmiRepair.h"
#include "app/log/Log.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"
#include "tweaks/WmiConnection.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <gtest/gtest.h>

#include <QDir>

namespace {

using testsupport::LogKeeper;

class WmiRepairTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::StandInStore::setDefaultFolder(dir.path().toStdString());
        LogKeeper::install();
        LogKeeper::clear();
        options.ask = [this](const QString& caption, const QString& text) {
            questions << caption + " / " + text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        options.showError = [this](const QString& caption, const QString& text) { messages << caption + " / " + text; };
        options.report
            = [this](const char* type, const char* payload) { reports << QString::fromLatin1(type) + "=" + payload; };
        options.run = [this](const std::string& program, const std::vector<std::string>& args) {
            QString line = QString::fromStdString(program);
            for (const auto& arg : args)
                line += ' ' + QString::fromStdString(arg);
            commands << line;
            return toolsWork ? win::runSystemTool(program, args) : std::optional<win::ToolResult>();
        };
        options.exitProcess = [this] { ++exits; };
        options.deletionRetryPause = std::chrono::milliseconds(1);
    }
    void TearDown() override { win::StandInStore::setDefaultFolder({}); }

    void breakWmi(const char* field, const char* value) { store.put("wmi", "service", { { field, value } }); }
    QString repository() const { return dir.path() + "/windows/system32/wbem/repository"; }

    testsupport::TempDir dir;
    win::StandInStore store { dir.path().toStdString() };
    WmiRepairOptions options;
    QList<bool> answers;
    QStringList questions, messages, reports, commands;
    bool toolsWork = true;
    int exits = 0;
};

TEST_F(WmiRepairTest, AWorkingServiceIsReportedWithoutADialog)
{
    repairWmi(options);
    EXPECT_EQ(reports, QStringList { "wmi_status=available" });
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(LogKeeper::count("Check WMI..."), 1);
    EXPECT_EQ(LogKeeper::count("WMI is accessable"), 1);
}

TEST_F(WmiRepairTest, DecliningTheRepairChangesNothing)
{
    breakWmi("running", "0");
    repairWmi(options);
    EXPECT_EQ(reports, QStringList { "wmi_status=unavailable" });
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
        "Brevano / WMI is not accessable!\n\nIWbemLocator::ConnectServer() returned error 0x800706BA\n\nTry to "
        "repair WMI automatically?");
    EXPECT_EQ(LogKeeper::count("WMI is not accessable: ", Log::Error), 1);
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(WmiRepairTest, TheLadderStopsAtTheFirstStepAfterWhichTheCheckSucceeds)
{
    breakWmi("repository", "inconsistent");
    answers = { true };
    repairWmi(options);
    // The salvage gets the repository's folder itself: no shell is there to expand a variable.
    const QString wbem = QDir::toNativeSeparators(dir.path() + "/windows/System32/wbem");
    EXPECT_EQ(commands,
        (QStringList { "sc config winmgmt start= disabled", "net stop winmgmt", "winmgmt /salvagerepository " + wbem,
            "winmgmt /salvagerepository " + wbem, "sc config winmgmt start= auto", "net start winmgmt" }))
        << "the salvage helped: no rebuild";
    EXPECT_EQ(reports, (QStringList { "wmi_status=unavailable", "wmi_status=available" }));
    EXPECT_EQ(LogKeeper::count("WMI is accessable"), 1);

    // A corrupt repository survives the salvage; the rebuild deletes it and the service builds a
    // fresh one when it starts.
    breakWmi("repository", "corrupt");
    ASSERT_TRUE(QDir().mkpath(repository() + "/FS"));
    commands.clear();
    answers = { true };
    repairWmi(options);
    EXPECT_EQ(LogKeeper::count("Attempt to rebuild WMI-repository..."), 1);
    EXPECT_FALSE(QDir(repository() + "/FS").exists()) << "the old repository went";
    std::string reason;
    EXPECT_TRUE(checkWmi(reason));
}

TEST_F(WmiRepairTest, WhenNothingHelpsTheRestartIsOfferedAndTheUserToldToRestart)
{
    toolsWork = false; // commands that run but change nothing
    breakWmi("running", "0");
    answers = { true, false };
    repairWmi(options);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].endsWith("WMI is still not available. System reboot is needed.\n\nRestart system now?"));
    EXPECT_EQ(
        messages, QStringList { "Brevano WMI Recovery Tool / Cannot recover WMI.\n\nRestart computer and try again." });
    EXPECT_EQ(LogKeeper::count("Check WMI..."), 6);
    EXPECT_EQ(exits, 0);

    win::RegistryKey cimom;
    ASSERT_TRUE(cimom.open(win::RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Wbem\\CIMOM", false, 0));
    EXPECT_EQ(cimom.valueSize(L"Autorecover MOFs"), 29214u) << "359 paths with their NULs and two further NULs";
    win::RegistryKey providers;
    ASSERT_TRUE(providers.open(
        win::RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Wbem\\CIMOM\\SecuredHostProviders", false, 0));
    std::wstring refresher;
    EXPECT_TRUE(providers.readString(L"WMIRefresher", refresher));
    EXPECT_EQ(refresher, L"1");

    const auto mofs = defaultAutorecoverMofs();
    ASSERT_EQ(mofs.size(), 359u);
    EXPECT_EQ(mofs.front(), L"%windir%\\system32\\wbem\\cimwin32.mof");
    EXPECT_EQ(mofs.back(), L"%ProgramFiles%\\WINDOWS DEFENDER\\PROTECTIONMANAGEMENT.MOF");
}

TEST_F(WmiRepairTest, AnExistingMofListIsLeftAloneAndAnAcceptedRestartEndsTheProgram)
{
    {
        win::RegistryKey cimom;
        ASSERT_TRUE(cimom.create(win::RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Wbem\\CIMOM"));
        ASSERT_TRUE(cimom.writeMultiString(L"Autorecover MOFs", { L"a.mof" }));
    }
    resetAutorecoverMofs(options);
    EXPECT_EQ(LogKeeper::count("Autorecover MOFs exists and contains value of size 14 bytes"), 1);

    answers = { true };
    offerReboot(options);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(store.get("shutdown", "restart").has_value()) << "the restart is only recorded here";
}

TEST_F(WmiRepairTest, TheAccessLayerReadsTextsNumbersAndWholeClasses)
{
    EXPECT_EQ(formatComError(win::WbemInvalidClass), "0x80041010");
    EXPECT_EQ(formatComError(0x1234), "0x00001234");
    auto wmi = connectWmi(L"ROOT\\CIMV2");
    const auto rows = wmi.select(L"Win32_LogicalDiskRootDirectory", { L"GroupComponent", L"PartComponent" });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], L"\\\\.\\root\\cimv2:Win32_Directory.Name=\"C:\\\\\"");
    EXPECT_THROW(wmi.select(L"Win32_NoSuchClass", { L"Name" }), std::runtime_error);
    EXPECT_EQ(wmi.queryInt(L"SELECT PartComponent FROM Win32_LogicalDiskRootDirectory", L"PartComponent"), 0)
        << "a text is passed over";
    try {
        wmi.allProperties(L"Win32_NoSuchClass");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "IWbemServices::GetObject() failed with error -2147217406");
    }
    EXPECT_THROW(connectWmi(L"ROOT\\Nowhere"), std::runtime_error);
    EXPECT_EQ(knownFolderPath(KnownFolder::Windows), (dir.path() + "/windows").toStdWString());
}

} // namespace
