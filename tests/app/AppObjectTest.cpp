#include "app/BrevanoApp.h"
#include "app/MemoryReport.h"
#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "support/SharedApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <thread>

// Every test of this program shares one application object, started with two options that
// AccessorsFollowTheCommandLine reads.
const auto* const application
    = testing::AddGlobalTestEnvironment(new testsupport::SharedApplication({ "--debug-overlay", "--minimized" }));

namespace {
struct Lines : Log::Writer {
    void write(int, const std::string& message) override { lines.push_back(message); }
    std::vector<std::string> lines;
};
} // namespace

TEST(BrevanoApp, StatusChangeEmitsAndLogsOnce)
{
    auto lines = std::make_shared<Lines>();
    Log::create()->addWriter(lines);
    QSignalSpy spy(appInstance, &BrevanoApp::statusChanged);

    EXPECT_EQ(appInstance->getStatus(), AppStatus::Started);
    appInstance->setStatus(AppStatus::Started);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(lines->lines.empty());

    appInstance->setStatus(AppStatus::Login);
    appInstance->setStatus(AppStatus::Login);
    appInstance->setStatus(static_cast<AppStatus>(42));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), static_cast<int>(AppStatus::Login));
    EXPECT_EQ(lines->lines, (std::vector<std::string> { "App status: login", "App status: unknown" }));
    appInstance->setStatus(AppStatus::Started);
}

TEST(BrevanoApp, StatusNames)
{
    const char* names[] = { "initialized", "started", "login", "loading_apps", "discover_network_interfaces",
        "network_map", "waiting_remote_config", "running", "do_logout", "logout" };
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(appStatusName(i), names[i]);
    EXPECT_STREQ(appStatusName(-1), "unknown");
    EXPECT_STREQ(appStatusName(10), "unknown");
}

TEST(BrevanoApp, AccessorsFollowTheCommandLine)
{
    EXPECT_TRUE(appInstance->debugOverlay());
    EXPECT_TRUE(appInstance->startMinimized());
    EXPECT_FALSE(appInstance->debugBanners());
    EXPECT_FALSE(appInstance->isShortcutsEnabled());
    EXPECT_FALSE(appInstance->isDevMode());
    EXPECT_GE(appInstance->sessionDurationSeconds(), 0);
}

TEST(BrevanoApp, LibraryVersionShortening)
{
    const std::vector<std::pair<std::string, std::string>> cases
        = { { "4.2.1.0", "4.2.1" }, { "4.2.1.10", "4.2.1.10" }, { "4.0", "4.0" }, { "", "" }, { "1.0.0", "1.0" } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(shortenLibraryVersion(in), out) << in;
    EXPECT_EQ(appInstance->libraryVersion(), "4.2.1");
}

TEST(PostToMainThread, RunsOnTheGuiThreadOnlyWhileTheContextLives)
{
    QObject context;
    std::atomic<Qt::HANDLE> ranOn { nullptr };
    std::thread worker([&] { postToMainThread(&context, [&] { ranOn = QThread::currentThreadId(); }); });
    worker.join();
    EXPECT_EQ(ranOn.load(), nullptr); // not before the GUI thread's loop runs
    EXPECT_TRUE(testsupport::waitUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), QThread::currentThreadId());

    bool ranForNull = false;
    postToMainThread(nullptr, [&] { ranForNull = true; });

    bool ranForDeleted = false;
    auto* doomed = new QObject;
    std::thread other([&] { postToMainThread(doomed, [&] { ranForDeleted = true; }); });
    other.join();
    delete doomed;

    bool marker = false;
    postToMainThread(&context, [&] { marker = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return marker; }));
    EXPECT_FALSE(ranForNull);
    EXPECT_FALSE(ranForDeleted);
}

TEST(MemoryReport, ByteAndChangeTexts)
{
    const std::vector<std::pair<std::uint64_t, std::string>> sizes = { { 512, "0.500 KB" }, { 1023, "0.999 KB" },
        { 2048, "2.00 KB" }, { 1048576, "1.00 MB" }, { 3221225472ULL, "3.00 GB" } };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(formatBytes(bytes), text) << bytes;
    EXPECT_EQ(formatByteChange(512, 0), " (+0.500 KB)");
    EXPECT_EQ(formatByteChange(0, 2048), " (-2.00 KB)");
    EXPECT_EQ(formatByteChange(3221225472ULL, 0), " (+3072.00 MB)");
    EXPECT_EQ(formatByteChange(7, 7), "");
}

TEST(MemoryReport, FirstReportShowsIncreasesAndTheHeaderRepeatsTheWorkingSet)
{
    win::ProcessMemoryCounters now;
    now.pageFaultCount = 10;
    now.workingSetSize = 1048576;
    now.peakWorkingSetSize = 512;
    const std::string first = formatMemoryReport(now, {});
    EXPECT_TRUE(first.starts_with("Memory usage: 1.00 MB\n  PageFaultCount             : 10 (+10)\n"));
    EXPECT_NE(first.find("  PeakWorkingSetSize         : 0.500 KB (+0.500 KB)\n"), std::string::npos);
    EXPECT_NE(first.find("  QuotaPagedPoolUsage        : 0.000 KB\n"), std::string::npos);

    win::ProcessMemoryCounters later = now;
    later.pageFaultCount = 4;
    const std::string second = formatMemoryReport(later, now);
    EXPECT_NE(second.find("PageFaultCount             : 4 (-6)\n"), std::string::npos);
    EXPECT_NE(second.find("WorkingSetSize             : 1.00 MB\n"), std::string::npos);
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 10);
}
