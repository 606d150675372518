#include "app/log/Log.h"
#include "app/builtin/BuiltInServices.h"
#include "app/log/WinApiError.h"
#include "capture/NfEventHandler.h"
#include "support/TestSupport.h"

#include <libbrevano/log.h>
#include <nfapi/capture.h>
#include <nfapi/nfapi.h>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

struct Recorder : Log::Writer {
    explicit Recorder(std::vector<std::string>* journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    void write(int level, const std::string& message) override
    {
        if (!journal)
            return;
        journal->push_back(name + ":" + std::to_string(level) + ":" + message);
        if (throwOnWrite)
            throw std::runtime_error("writer failed");
    }
    void flush() override
    {
        if (journal)
            journal->push_back(name + ":flush");
    }
    std::vector<std::string>* journal;
    std::string name;
    bool throwOnWrite = false;
};

// A driver handler that no program reaches: the test only starts and stops the driver.
struct NoEvents : NfEventHandler { };

} // namespace

TEST(Log, LevelNames)
{
    const std::vector<std::pair<int, std::string>> cases = { { 0, "Error" }, { 1, "Warning" }, { 2, "Notice" },
        { 3, "Info " }, { 4, "Debug" }, { 5, "???" }, { -1, "???" } };
    for (const auto& [level, name] : cases)
        EXPECT_EQ(Log::levelName(level), name) << level;
}

TEST(Log, WritersReceiveInReverseOrderAndFlushRightAfterEach)
{
    std::vector<std::string> journal;
    Log log;
    log.addWriter(std::make_shared<Recorder>(&journal, "first"));
    log.addWriter(std::make_shared<Recorder>(&journal, "second"));
    log.deliver(Log::Info, "hello", true);
    log.deliver(Log::Debug, "quiet", false);
    EXPECT_EQ(journal,
        (std::vector<std::string> {
            "second:3:hello", "second:flush", "first:3:hello", "first:flush", "second:4:quiet", "first:4:quiet" }));
}

TEST(Log, ThrowingWriterEndsThatMessageOnlyAndLevelsAboveThresholdAreDropped)
{
    std::vector<std::string> journal;
    Log log;
    log.addWriter(std::make_shared<Recorder>(&journal, "last"));
    auto failing = std::make_shared<Recorder>(&journal, "failing");
    failing->throwOnWrite = true;
    log.addWriter(failing);

    log.deliver(Log::Error, "one", false);
    failing->throwOnWrite = false;
    log.deliver(Log::Warning, "two", false);
    log.deliver(5, "above threshold", false);
    log.deliver(-3, "negative", false);
    EXPECT_EQ(journal,
        (std::vector<std::string> {
            "failing:0:one", "failing:1:two", "last:1:two", "failing:-3:negative", "last:-3:negative" }));
}

TEST(FileLog, ElapsedTimeFormat)
{
    const long long ms = 10'000;
    const long long s = 1000 * ms;
    const std::vector<std::pair<long long, std::string>> cases = {
        { 0, "00:00:00.000" },
        { 4 * ms, "00:00:00.004" },
        { 3600 * s + 2 * 60 * s + 3 * s + 4 * ms, "01:02:03.004" },
        { 100LL * 3600 * s + 59 * 60 * s + 59 * s + 999 * ms, "100:59:59.999" },
        { -5, "00:00:00.000" },
    };
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(FileLog::formatElapsed(ticks), text) << ticks;
}

TEST(FileLog, WritesLinesAndTruncatesUnlessAppending)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("client.log").toStdString();
    {
        Log log;
        addFileLog(std::shared_ptr<Log>(&log, [](Log*) {}), path, false);
        log.deliver(Log::Info, "first", false);
        log.deliver(Log::Error, "second", false);
    }
    auto lines = testsupport::readLines(QString::fromStdString(path));
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression info(R"(^\d\d:\d\d:\d\d\.\d\d\d \[Info \] first$)");
    const QRegularExpression error(R"(^\d\d:\d\d:\d\d\.\d\d\d \[Error\] second$)");
    EXPECT_TRUE(info.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(error.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].startsWith("00:00:00."));

    {
        FileLog appended(QString::fromStdString(path).toStdWString(), true);
        appended.write(Log::Debug, "third");
    }
    EXPECT_EQ(testsupport::readLines(QString::fromStdString(path)).size(), 3);
    {
        FileLog truncated(QString::fromStdString(path).toStdWString(), false);
    }
    EXPECT_TRUE(testsupport::readLines(QString::fromStdString(path)).isEmpty());
}

TEST(FileLog, UnopenableFileRaisesTheSpecifiedText)
{
    try {
        FileLog log(L"/nonexistent-dir/client.log", false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open /nonexistent-dir/client.log in write mode");
    }
}

// LOG builds its message only while the process-wide log exists, and hands on level and flush.
TEST(Log, CallFormBuildsTheMessageOnlyWhileTheLogExists)
{
    int built = 0;
    auto message = [&built] {
        ++built;
        return std::string("[Test] built");
    };
    // Under ctest every test has a process of its own, so no log exists yet.
    if (!Log::exists()) {
        LOG(error, message());
        EXPECT_EQ(built, 0);
    }
    // Static: the writer stays in the process-wide log after this test.
    static std::vector<std::string> journal;
    Log::create()->addWriter(std::make_shared<Recorder>(&journal, "w"));
    journal.clear();
    LOG(warning, message(), true);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(journal, (std::vector<std::string> { "w:1:[Test] built", "w:flush" }));
}

// The process-wide log: Qt messages, the routing library's and the capture driver's lines at their
// levels, and repeated creation.
TEST(Log, ProcessWideLogFeedsQtMessagesAndTheLibrariesLines)
{
    std::vector<std::string> journal;
    auto log = Log::create();
    ASSERT_TRUE(Log::exists());
    // The process-wide log outlives the test, and the other tests of the program log into it:
    // the recorder stops at the test's end, with its journal.
    const auto recorder = std::make_shared<Recorder>(&journal, "w");
    struct StopAtEnd {
        Recorder& recorder;
        ~StopAtEnd() { recorder.journal = nullptr; }
    } stop { *recorder };
    log->addWriter(recorder);

    EXPECT_EQ(Log::create(), log);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "w:0:Log has been already created");
    journal.clear();
    // Obtaining the log that exists is no error.
    EXPECT_EQ(Log::obtain(), log);
    EXPECT_TRUE(journal.empty());

    previousMessageHandler = [](QtMsgType, const QMessageLogContext&, const QString&) {};
    const QMessageLogContext empty;
    QMessageLogContext withContext("file.cpp", 42, "void f()", "default");
    qtMessageHandler(QtWarningMsg, empty, "no context");
    qtMessageHandler(QtCriticalMsg, withContext, "critical");
    qtMessageHandler(QtDebugMsg, withContext, "debug never logged");
    qtMessageHandler(QtInfoMsg, empty, "info");
    previousMessageHandler = nullptr;

    installLibrarySinks();
    libbrevano::log::warning("slow bridge");
    libbrevano::log::debug("detail");
    libbrevano::log::error("failed");

    // The driver's lines, from a start it refuses (errors) and one it makes (debug and info
    // lines, which without the sink reach nothing at all). Its errors reach the terminal too, as
    // the client's lines without the log's tags, unless the log writes there itself.
    const testsupport::TempDir folder;
    const std::string unusable = (folder.path() + "/missing/capture.sock").toStdString();
    const std::string usable = (folder.path() + "/capture.sock").toStdString();
    const char* previousSocket = std::getenv("BREVANO_CAPTURE_SOCKET");
    const std::string savedSocket = previousSocket ? previousSocket : "";
    NoEvents events;
    const auto startTwice = [&](bool logReachesConsole) {
        services::installCaptureLogSink(logReachesConsole);
        testing::internal::CaptureStderr();
        ::setenv("BREVANO_CAPTURE_SOCKET", unusable.c_str(), 1);
        EXPECT_EQ(nfapi::nf_init("davizevi", &events), nfapi::NF_STATUS_FAIL);
        ::setenv("BREVANO_CAPTURE_SOCKET", usable.c_str(), 1);
        EXPECT_EQ(nfapi::nf_init("davizevi", &events), nfapi::NF_STATUS_SUCCESS);
        nfapi::nf_free();
        nfapi::setCaptureLogHandler(nullptr);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(startTwice(false),
        "brevano: error: cannot listen on " + unusable + ": No such file or directory\n"
            + "brevano: error: nf_init: real programs cannot be captured: cannot listen on " + unusable + "\n");
    const auto journalOfOneStart = journal.size();
    EXPECT_EQ(startTwice(true), "");
    EXPECT_EQ(journal.size(), journalOfOneStart + 4);
    journal.resize(journalOfOneStart);
    if (previousSocket)
        ::setenv("BREVANO_CAPTURE_SOCKET", savedSocket.c_str(), 1);
    else
        ::unsetenv("BREVANO_CAPTURE_SOCKET");

    EXPECT_EQ(journal,
        (std::vector<std::string> {
            "w:1::0 : no context",
            "w:0:file.cpp:42 void f(): critical",
            "w:3::0 : info",
            "w:1:[libbrevano] slow bridge",
            "w:4:[libbrevano] detail",
            "w:0:[libbrevano] failed",
            "w:0:[nfapi] [capture] cannot listen on " + unusable + ": No such file or directory",
            "w:0:[nfapi] nf_init: real programs cannot be captured: cannot listen on " + unusable,
            "w:4:[nfapi] [capture] listening on " + usable,
            "w:3:[nfapi] nf_init: programs started with the capture library report to " + usable,
        }));
}

TEST(WinApiError, CarriesTheLastErrorCode)
{
    errno = 5;
    WinApiError error("Failed to increase process priority");
    EXPECT_EQ(error.code, 5u);
    EXPECT_STREQ(error.what(), "Failed to increase process priority (error 5)");
    const WinApiError copy = error;
    EXPECT_EQ(copy.code, 5u);
}
