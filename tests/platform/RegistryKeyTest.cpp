// The registry keys over the stand-in store: what one key writes another reads, names compare
// ignoring case, subkeys are enumerated from the records below a key, and a broken store reads as
// an empty registry.
#include "support/TestSupport.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <stdexcept>

using testsupport::TempDir;
using win::RegistryKey;

namespace {

class RegistryKeyTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<win::StandInStore> store = std::make_shared<win::StandInStore>(dir.path().toStdString());

    void put(const std::string& name, win::StandInStore::Fields fields = {})
    {
        store->put(RegistryKey::storeKind, name, fields);
    }
};

TEST_F(RegistryKeyTest, ValuesWrittenThroughOneKeyAreReadThroughAnotherIgnoringCase)
{
    {
        RegistryKey key(store);
        ASSERT_TRUE(key.create(RegistryKey::CurrentUser, L"Software\\Valve\\Steam"));
        EXPECT_TRUE(key.writeString(L"SteamPath", L"C:\\Program Files (x86)\\Steam"));
        EXPECT_TRUE(key.writeString(L"Sprache", L"Grüße ✓"));
    }
    RegistryKey key(store);
    ASSERT_TRUE(key.open(RegistryKey::CurrentUser, L"SOFTWARE\\valve\\STEAM\\", false, RegistryKey::DefaultView));
    std::wstring value;
    EXPECT_TRUE(key.readString(L"steampath", value));
    EXPECT_EQ(value, L"C:\\Program Files (x86)\\Steam");
    EXPECT_TRUE(key.readString(L"Sprache", value));
    EXPECT_EQ(value, L"Grüße ✓");
    EXPECT_FALSE(key.readString(L"Missing", value));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(key.writeString(L"SteamPath", L"x")) << "opened read-only";

    // The record's layout is what the tests and the tools that prepare a machine write.
    const auto fields = store->get(RegistryKey::storeKind, "HKEY_CURRENT_USER\\Software\\Valve\\Steam");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->at("Sprache"), "Grüße ✓");

    struct Case {
        int hive;
        std::wstring subKey;
    };
    for (const Case& c : { Case { RegistryKey::LocalMachine, L"Software\\Valve\\Steam" },
             Case { RegistryKey::CurrentUser, L"Software\\Valve\\Stea" }, Case { 7, L"Software" } }) {
        RegistryKey other(store);
        EXPECT_FALSE(other.open(c.hive, c.subKey, false, RegistryKey::DefaultView)) << c.hive;
        EXPECT_FALSE(other.readString(L"SteamPath", value));
        EXPECT_TRUE(other.valueNames().empty());
    }
}

TEST_F(RegistryKeyTest, SubkeysAreTheNextElementsOfTheRecordsBelowTheKey)
{
    const std::string uninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    put(uninstall + "\\{GAME-1}", { { "DisplayName", "Game One" } });
    put(uninstall + "\\Longer Game Name\\Nested", {});
    put(uninstall + "\\longer game name", { { "DisplayName", "Two" }, { "InstallLocation", "/games/two" } });
    put(uninstall + "X\\NotBelow", {});

    RegistryKey key(store);
    ASSERT_TRUE(key.open(RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false,
        RegistryKey::DefaultView))
        << "a key exists through the records below it";
    const auto info = key.queryInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->subKeys, 2u);
    EXPECT_EQ(info->longestSubKeyName, std::wstring(L"Longer Game Name").size());
    // In the order of their names ignoring case, each in the letter case first stored.
    EXPECT_EQ(key.subKeyName(0, info->longestSubKeyName), L"Longer Game Name");
    EXPECT_EQ(key.subKeyName(1, info->longestSubKeyName), L"{GAME-1}");
    EXPECT_FALSE(key.subKeyName(0, 3)) << "a name longer than the room given";
    EXPECT_FALSE(key.subKeyName(2, 100));

    RegistryKey child(store);
    ASSERT_TRUE(child.open(RegistryKey::LocalMachine,
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + *key.subKeyName(0, 100), false, 2));
    EXPECT_EQ(child.valueNames(), (std::vector<std::wstring> { L"DisplayName", L"InstallLocation" }));
}

TEST_F(RegistryKeyTest, AStoreFileNotInItsFormatReadsAsAnEmptyRegistry)
{
    put("HKEY_CURRENT_USER\\Software\\Epic Games\\EOS", { { "ModSdkMetadataDir", "/x" } });
    QFile file(dir.path() + "/registry.records");
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("a field without\ta value\n");
    file.close();

    RegistryKey key(store);
    EXPECT_FALSE(key.open(RegistryKey::CurrentUser, L"Software\\Epic Games\\EOS", false, 2));
    EXPECT_FALSE(key.create(RegistryKey::CurrentUser, L"Software\\Other"));
}

} // namespace

namespace {

TEST_F(RegistryKeyTest, ValuesReadBackAsTheTypeTheyWereWrittenWith)
{
    RegistryKey key(store);
    ASSERT_TRUE(key.create(RegistryKey::LocalMachine, L"SYSTEM\\Tweaks"));
    ASSERT_TRUE(key.writeDword(L"Small", 42));
    ASSERT_TRUE(key.writeQword(L"Large", 0x1122334455667788ULL));
    ASSERT_TRUE(key.writeString(L"Text",
        L"\x1f"
        L"dword:7"));
    ASSERT_TRUE(key.writeString(L"Letter", L"A"));

    RegistryKey reader(store);
    ASSERT_TRUE(reader.open(RegistryKey::LocalMachine, L"system\\tweaks", false, RegistryKey::View64));
    std::uint32_t dword = 0xAAAAAAAA;
    std::uint64_t qword = 0xBBBBBBBBBBBBBBBBULL;
    EXPECT_TRUE(reader.readDword(L"small", dword));
    EXPECT_EQ(dword, 42u);
    EXPECT_TRUE(reader.readQword(L"LARGE", qword));
    EXPECT_EQ(qword, 0x1122334455667788ULL);
    // Eight bytes do not fit four; four fill the low half of eight and keep the rest.
    EXPECT_FALSE(reader.readDword(L"Large", dword));
    qword = 0xBBBBBBBBBBBBBBBBULL;
    EXPECT_TRUE(reader.readQword(L"Small", qword));
    EXPECT_EQ(qword, 0xBBBBBBBB0000002AULL);
    // A string keeps its text even when it looks like a stored number, and is no number itself
    // unless its UTF-16 bytes fit: "A" and its NUL are four bytes.
    std::wstring text;
    EXPECT_TRUE(reader.readString(L"Text", text));
    EXPECT_EQ(text,
        L"\x1f"
        L"dword:7");
    EXPECT_FALSE(reader.readDword(L"Text", dword));
    EXPECT_TRUE(reader.readDword(L"Letter", dword));
    EXPECT_EQ(dword, 0x41u);
    EXPECT_FALSE(reader.readString(L"Small", text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(reader.hasValue(L"Small"));
    EXPECT_FALSE(reader.hasValue(L"Missing"));
    EXPECT_FALSE(reader.readDword(L"Missing", dword));

    ASSERT_TRUE(key.deleteValue(L"SMALL"));
    EXPECT_FALSE(key.deleteValue(L"Small"));
    EXPECT_FALSE(reader.hasValue(L"Small"));
}

TEST_F(RegistryKeyTest, WritesNeedAWritableKeyAndTheThrowingSettersSayWhy)
{
    put("HKEY_CURRENT_USER\\Control Panel\\Keys", {});
    RegistryKey closed(store);
    EXPECT_FALSE(closed.writeDword(L"Value", 1));
    try {
        closed.setDword(L"Value", 1);
        FAIL() << "a closed key took a value";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Registry key is not opened");
    }

    RegistryKey readOnly(store);
    ASSERT_TRUE(readOnly.open(RegistryKey::CurrentUser, L"Control Panel\\Keys", false, RegistryKey::DefaultView));
    EXPECT_FALSE(readOnly.writeDword(L"Value", 1));
    EXPECT_FALSE(readOnly.deleteValue(L"Value"));
    struct Case {
        std::function<void()> set;
        const char* message;
    };
    for (const Case& c : { Case { [&] { readOnly.setDword(L"Delay", 1); }, "Cannot set DWORD 'Delay' (error 5)" },
             Case { [&] { readOnly.setQword(L"Delay", 1); }, "Cannot set QWORD 'Delay' (error 5)" } }) {
        try {
            c.set();
            ADD_FAILURE() << "a key opened for reading took " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    RegistryKey writable(store);
    ASSERT_TRUE(writable.open(RegistryKey::CurrentUser, L"Control Panel\\Keys", true, RegistryKey::DefaultView));
    writable.setQword(L"Delay", 170);
    std::uint64_t delay = 0;
    EXPECT_TRUE(readOnly.readQword(L"Delay", delay));
    EXPECT_EQ(delay, 170u);
}

} // namespace
