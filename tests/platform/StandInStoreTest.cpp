// The store that keeps what the program would change on the system: records survive the object,
// concurrent changes are not lost, and a file it cannot read is never overwritten.
#include "support/TestSupport.h"

#include <win/StandInStore.h>
#include <win/TaskScheduler.h>

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;
using win::StandInStore;

namespace {

mode_t permissionsOf(const QString& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0) << path.toStdString();
    return info.st_mode & 0777;
}

void writeStoreFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readStoreFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(StandInStore, KeepsRecordsOfEachKindAcrossObjectsAndEveryCharacterOfTheirText)
{
    TempDir dir;
    const std::string folder = dir.file("app/system").toStdString();
    const StandInStore::Fields awkward {
        { "path", "C:\\Program Files\\x.exe" },
        { "lines", "one\ntwo\r\nthree" },
        { "tabs\tin key", "a\tb" },
        { "text",
            "S\xC3\xA9"
            "ance \xE2\x82\xAC" },
        { "empty", "" },
    };
    {
        StandInStore store(folder);
        EXPECT_FALSE(store.get("scheduled-tasks", "a")) << "nothing before the first change";
        EXPECT_TRUE(store.names("scheduled-tasks").empty());
        store.put("scheduled-tasks", "b\\name\twith\ntabs", awkward);
        store.put("scheduled-tasks", "a", { { "run_level", "highest" } });
        store.put("firewall-rules", "a", { { "port", "1" } });
        store.put("scheduled-tasks", "a", { { "run_level", "least_privilege" } });
    }
    StandInStore store(folder);
    EXPECT_EQ(store.names("scheduled-tasks"), (std::vector<std::string> { "a", "b\\name\twith\ntabs" }));
    EXPECT_EQ(store.get("scheduled-tasks", "b\\name\twith\ntabs"), awkward);
    EXPECT_EQ(store.get("scheduled-tasks", "a"), (StandInStore::Fields { { "run_level", "least_privilege" } }))
        << "a second put replaces the record";
    EXPECT_EQ(store.get("firewall-rules", "a"), (StandInStore::Fields { { "port", "1" } }));

    EXPECT_TRUE(store.remove("scheduled-tasks", "a"));
    EXPECT_FALSE(store.remove("scheduled-tasks", "a"));
    EXPECT_FALSE(StandInStore(folder).get("scheduled-tasks", "a"));
    EXPECT_TRUE(StandInStore(folder).get("firewall-rules", "a"));

    EXPECT_EQ(permissionsOf(QString::fromStdString(folder)), 0700u);
    EXPECT_EQ(permissionsOf(QString::fromStdString(folder + "/scheduled-tasks.records")), 0600u);
}

// A log of events: each record is appended under the next number without rewriting the file (the
// file stays the same one), and once the kind holds twice what it keeps, only the newest stay.
TEST(StandInStore, ASequenceKindAppendsAndKeepsItsNewest)
{
    TempDir dir;
    StandInStore store(dir.file("system").toStdString());
    const QString file = dir.file("system/events.records");
    const auto inode = [&] {
        struct stat info { };
        EXPECT_EQ(::stat(file.toLocal8Bit().constData(), &info), 0);
        return info.st_ino;
    };
    const auto names = [&](int from, int to) {
        std::vector<std::string> expected;
        for (int n = from; n <= to; ++n)
            expected.push_back(QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toStdString());
        return expected;
    };
    EXPECT_EQ(store.appendInSequence("events", { { "n", "1" } }, 3), "0000000001");
    const auto first = inode();
    for (int n = 2; n <= 5; ++n)
        store.appendInSequence("events", { { "n", std::to_string(n) } }, 3);
    EXPECT_EQ(inode(), first) << "appended, not rewritten";
    EXPECT_EQ(store.names("events"), names(1, 5));

    EXPECT_EQ(store.appendInSequence("events", { { "n", "6" } }, 3), "0000000006");
    EXPECT_EQ(store.names("events"), names(4, 6));
    const auto pruned = inode();
    store.appendInSequence("events", { { "n", "7\tand\nmore" } }, 3);
    EXPECT_EQ(inode(), pruned);
    EXPECT_EQ(store.names("events"), names(4, 7));
    EXPECT_EQ(store.get("events", "0000000007")->at("n"), "7\tand\nmore");
}

// A full disk takes part of a line and refuses the rest: the append fails, the file is cut back to
// what it held, and the kind stays readable for the next command. The process's file-size limit
// plays the full disk.
TEST(StandInStore, AnAppendThatFailsHalfWayLeavesTheKindAsItWas)
{
    TempDir dir;
    StandInStore store(dir.file("system").toStdString());
    const QString file = dir.file("system/commands.records");
    store.appendInSequence("commands", { { "program", "netsh" } }, 10);
    const QByteArray before = readStoreFile(file);

    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit full = oldLimit;
    full.rlim_cur = static_cast<rlim_t>(before.size() + 8);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    int error = 0;
    try {
        store.appendInSequence("commands", { { "program", "ipconfig" }, { "arguments", std::string(200, 'x') } }, 10);
    } catch (const std::system_error& e) {
        error = e.code().value();
    }
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readStoreFile(file), before);
    EXPECT_EQ(store.names("commands"), std::vector<std::string> { "0000000001" });
    EXPECT_EQ(store.appendInSequence("commands", { { "program", "ipconfig" } }, 10), "0000000002");
    EXPECT_EQ(store.get("commands", "0000000002")->at("program"), "ipconfig");
}

// A line without its end is a write that stopped with the machine: its record is absent, said
// once per read, and the next append stores whole lines after the ones before it.
TEST(StandInStore, ATornLastLineIsReadAsAbsentWithAWarning)
{
    TempDir dir;
    const QString file = dir.file("commands.records");
    StandInStore store(dir.path().toStdString());
    store.appendInSequence("commands", { { "program", "netsh" } }, 10);
    writeStoreFile(file, "0000000001\tprogram\tnetsh\n0000000002\tprog");
    std::vector<std::string> warnings;
    StandInStore::setWarningHandler([&](const std::string& text) { warnings.push_back(text); });
    EXPECT_EQ(store.names("commands"), std::vector<std::string> { "0000000001" });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.toStdString() + " line 2"), std::string::npos) << warnings[0];

    EXPECT_EQ(store.appendInSequence("commands", { { "program", "route" } }, 10), "0000000002");
    StandInStore::setWarningHandler({});
    EXPECT_EQ(readStoreFile(file), QByteArray("0000000001\tprogram\tnetsh\n0000000002\tprogram\troute\n"));
    EXPECT_EQ(warnings.size(), 2u) << "the append read it once more";
}

TEST(StandInStore, ChangesFromManyThreadsAreAllKept)
{
    TempDir dir;
    const std::string folder = dir.file("system").toStdString();
    constexpr int threads = 6;
    constexpr int each = 25;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            StandInStore store(folder);
            for (int i = 0; i < each; ++i)
                store.put("registry", std::to_string(t) + "-" + std::to_string(i), { { "v", std::to_string(i) } });
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(StandInStore(folder).names("registry").size(), static_cast<std::size_t>(threads * each));
}

TEST(StandInStore, AFileNotInItsFormatIsReportedWithItsLineAndNeverOverwritten)
{
    struct Case {
        const char* content;
        const char* line;
    };
    const Case cases[] = {
        { "a\tk\n", "line 1" },
        { "\tk\tv\n", "line 1" },
        { "a\tk\tv\\x\n", "line 1" },
        { "a\tk\t1\tk\t2\n", "line 1" },
        { "a\tk\tv\nb\na\tk\tw\n", "line 3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TempDir dir;
        const QString file = dir.file("tasks.records");
        writeStoreFile(file, c.content);
        StandInStore store(dir.path().toStdString());
        try {
            store.put("tasks", "new", { { "k", "v" } });
            ADD_FAILURE() << "a malformed file was accepted";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), EBADMSG);
            EXPECT_NE(std::string(e.what()).find(file.toStdString() + " " + c.line), std::string::npos) << e.what();
        }
        EXPECT_THROW(store.get("tasks", "a"), std::system_error);
        EXPECT_THROW(store.remove("tasks", "a"), std::system_error);
        EXPECT_EQ(readStoreFile(file), QByteArray(c.content));
    }
}

TEST(StandInStore, RefusesKindsThatAreNoPlainTokenAndReportsAFolderItCannotMake)
{
    TempDir dir;
    StandInStore store(dir.path().toStdString());
    for (const char* kind : { "", "../x", "a/b", "Tasks", "a.b" })
        EXPECT_THROW(store.put(kind, "n", {}), std::invalid_argument) << kind;
    EXPECT_THROW(store.put("tasks", "", {}), std::invalid_argument);

    writeStoreFile(dir.file("plain-file"), "x");
    StandInStore blocked(dir.file("plain-file/system").toStdString());
    try {
        blocked.put("tasks", "n", {});
        ADD_FAILURE() << "a store under a file was written";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOTDIR);
    }
    EXPECT_THROW(blocked.get("tasks", "n"), std::system_error);
}

TEST(StandInStore, TheFolderStartUpNamesIsTheDefault)
{
    TempDir dir;
    const std::string folder = dir.file("named").toStdString();
    const std::string before = StandInStore::defaultFolder();
    EXPECT_TRUE(before.ends_with("/Brevano/system")) << before;
    StandInStore::setDefaultFolder(folder);
    EXPECT_EQ(StandInStore().folder(), folder);
    StandInStore::setDefaultFolder({});
    EXPECT_EQ(StandInStore::defaultFolder(), before);
}

TEST(TaskLibraryStandIn, KeepsARegisteredTaskInTheStoreAndReadsItBack)
{
    using namespace win::tasks;
    TempDir dir;
    const std::string folder = dir.file("system").toStdString();
    auto tasks = storeTaskFolder(folder);

    TaskDefinition definition;
    definition.runLevel = RunLevel::Highest;
    definition.logonTriggers.push_back({ L"Logon", L"alice" });
    definition.execActions.push_back({ L"/opt/b/run.exe", L"", L"/opt/b" });
    ASSERT_EQ(
        tasks->registerTaskDefinition(L"t-S-1", definition, createOrUpdate, L"S-1", LogonType::InteractiveToken, L""),
        ok);
    EXPECT_EQ(
        tasks->registerTaskDefinition(L"t-S-1", definition, 2, L"S-1", LogonType::InteractiveToken, L""), errorFail)
        << "only create-or-update is known";

    const auto record = StandInStore(folder).get("scheduled-tasks", "t-S-1");
    ASSERT_TRUE(record);
    EXPECT_EQ(*record,
        (StandInStore::Fields { { "folder", "\\" }, { "run_level", "highest" }, { "user_id", "S-1" },
            { "logon_type", "interactive_token" }, { "security_descriptor", "" }, { "trigger1.type", "logon" },
            { "trigger1.id", "Logon" }, { "trigger1.user_id", "alice" }, { "action1.type", "exec" },
            { "action1.path", "/opt/b/run.exe" }, { "action1.working_directory", "/opt/b" } }));

    RegisteredTask read;
    ASSERT_EQ(tasks->getTask(L"t-S-1", &read), ok);
    EXPECT_EQ(read.definition.runLevel, RunLevel::Highest);
    ASSERT_EQ(read.definition.execActions.size(), 1u);
    EXPECT_EQ(read.definition.execActions[0].workingDirectory, L"/opt/b");
    EXPECT_EQ(read.definition.logonTriggers[0].userId, L"alice");

    EXPECT_EQ(tasks->deleteTask(L"t-S-1"), ok);
    EXPECT_EQ(tasks->deleteTask(L"t-S-1"), errorFileNotFound);
    EXPECT_EQ(tasks->getTask(L"t-S-1", nullptr), errorFileNotFound);

    std::unique_ptr<TaskFolder> other;
    EXPECT_EQ(openTaskFolder(L"\\Other", other), errorFileNotFound);
    EXPECT_FALSE(other);
}

TEST(TaskLibraryStandIn, AStoreThatCannotBeWrittenFailsTheRegistration)
{
    using namespace win::tasks;
    TempDir dir;
    writeStoreFile(dir.file("file"), "x");
    auto blocked = storeTaskFolder(dir.file("file/system").toStdString());
    EXPECT_EQ(blocked->registerTaskDefinition(L"t", {}, createOrUpdate, L"S", LogonType::InteractiveToken, L""),
        errorFileNotFound);

    writeStoreFile(dir.file("scheduled-tasks.records"), "broken\tfield\n");
    auto malformed = storeTaskFolder(dir.path().toStdString());
    EXPECT_EQ(malformed->registerTaskDefinition(L"t", {}, createOrUpdate, L"S", LogonType::InteractiveToken, L""),
        errorInvalidData);
    EXPECT_EQ(readStoreFile(dir.file("scheduled-tasks.records")), QByteArray("broken\tfield\n"));
}
