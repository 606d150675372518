#include "runtime/http/FileDownloader.h"
#include "support/FakeWebServiceContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslServer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>

using testsupport::LoopbackHttpServer;
using testsupport::readFile;
using testsupport::waitUntil;
using testsupport::writeFile;
using Exchange = LoopbackHttpServer::Exchange;

namespace {

class FileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        payload.resize(200000);
        for (int i = 0; i < payload.size(); ++i)
            payload[i] = char(i * 7 % 256);
        server.route("/file.bin", [this](const Exchange& e) { e.respond(200, payload); });
        QObject::connect(&downloader, &FileDownloader::completed, [this](const QString& error) { results << error; });
    }

    bool waitCompleted(int count = 1)
    {
        return waitUntil([&] { return results.size() >= count; });
    }

    FakeWebServiceContext context;
    LoopbackHttpServer server;
    testsupport::TempDir dir;
    FileDownloader downloader;
    QByteArray payload;
    QStringList results;
};

} // namespace

TEST_F(FileDownloaderTest, DownloadsIntoTheFileWithProgressAndCanBeReused)
{
    const QString path = dir.file("a.bin");
    ASSERT_TRUE(writeFile(path, QByteArray(500000, 'z'))); // longer than the download: must be truncated
    QSignalSpy progress(&downloader, &FileDownloader::progress_changed);
    downloader.start(server.url("/file.bin").toString(), path, 0);
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(results[0], QString());
    EXPECT_EQ(readFile(path), payload);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toLongLong(), payload.size());
    EXPECT_EQ(progress.last().at(1).toLongLong(), payload.size());

    downloader.start(server.url("/file.bin").toString(), dir.file("b.bin"), 15000);
    ASSERT_TRUE(waitCompleted(2));
    EXPECT_EQ(results[1], QString());
    EXPECT_EQ(readFile(dir.file("b.bin")), payload);
}

// While the bytes come, the path holds what it held before (an earlier download's file, or
// nothing): a reader, in this process or another, never finds a part of the file.
TEST_F(FileDownloaderTest, AReaderFindsTheEarlierFileOrTheWholeNewOne)
{
    std::optional<Exchange> held;
    // A first part, a second one a moment later (Qt reports progress no sooner than a tenth of a
    // second after the start), the rest when the test sends it.
    server.route("/halves", [&](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", QByteArray::number(payload.size()) } })
            + payload.left(1000));
        e.sendLater(150, payload.mid(1000, 1000));
        held = e;
    });
    qint64 received = 0;
    QObject::connect(
        &downloader, &FileDownloader::progress_changed, [&](qlonglong bytes, qlonglong) { received = bytes; });
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
    };
    const Case cases[] = { { "an earlier file", QByteArray("the earlier icon") }, { "none", std::nullopt } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("icon-%1.png").arg(QLatin1String(c.name)));
        if (c.before)
            ASSERT_TRUE(writeFile(path, *c.before));
        results.clear();
        held.reset();
        received = 0;
        downloader.start(server.url("/halves").toString(), path, 0);
        ASSERT_TRUE(waitUntil([&] { return received >= 2000; }));
        EXPECT_EQ(QFile::exists(path), c.before.has_value());
        if (c.before)
            EXPECT_EQ(readFile(path), *c.before);
        ASSERT_TRUE(held);
        held->send(payload.mid(2000));
        ASSERT_TRUE(waitCompleted());
        EXPECT_EQ(results[0], QString());
        EXPECT_EQ(readFile(path), payload);
    }
}

// A failed download leaves the path as it was: nothing, or the earlier file whole (another client
// sharing the folder may be reading it).
TEST_F(FileDownloaderTest, FailuresReportAndLeaveThePathAsItWas)
{
    server.route("/short", [](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", "100000" } }) + QByteArray(40000, 's'));
        e.close();
    });
    server.route("/stall", [](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", "100000" } }) + QByteArray(1000, 's'));
    });
    struct Case {
        const char* name;
        const char* path;
        int timeoutMs;
        QString expectedStart;
    };
    const QList<Case> cases = {
        { "404", "/missing", 0, "Network error 203: " },
        { "body cut short", "/short", 0, "Network error 2: " },
        { "transfer time-out", "/stall", 150, "Network error " },
    };
    for (const auto& c : cases) {
        for (const std::optional<QByteArray>& before : { std::optional<QByteArray>(), std::optional(payload) }) {
            SCOPED_TRACE(testing::Message() << c.name << (before ? ", over an earlier file" : ""));
            results.clear();
            const QString path = dir.file("out.bin");
            QFile::remove(path);
            if (before)
                ASSERT_TRUE(writeFile(path, *before));
            downloader.start(server.url(c.path).toString(), path, c.timeoutMs);
            ASSERT_TRUE(waitCompleted());
            EXPECT_TRUE(results[0].startsWith(c.expectedStart)) << results[0].toStdString();
            EXPECT_EQ(QFile::exists(path), before.has_value());
            if (before)
                EXPECT_EQ(readFile(path), *before);
            EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("out.bin*") }, QDir::Files | QDir::Hidden).size(),
                before ? 1 : 0)
                << "no file of the download's own left";
        }
    }
}

TEST_F(FileDownloaderTest, UnwritablePathIsRefusedWithoutARequest)
{
    const QString path = dir.file("no/such/folder/file.bin");
    downloader.start(server.url("/file.bin").toString(), path, 0);
    ASSERT_EQ(results.size(), 1); // within the call
    EXPECT_EQ(results[0], "File \"" + path + "\" is not writable");
    // A later download is the fence: it is not refused as a second one, and its request is the
    // only one the server saw.
    downloader.start(server.url("/file.bin?later").toString(), dir.file("later.bin"), 0);
    ASSERT_TRUE(waitCompleted(2));
    EXPECT_EQ(results[1], QString());
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().at(0).target, "/file.bin?later");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(FileDownloaderTest, SecondStartDuringADownloadIsRefusedAndTheFirstGoesOn)
{
    server.route("/slow", [this](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", QByteArray::number(payload.size()) } })
            + payload.left(1000));
        e.sendLater(100, payload.mid(1000));
    });
    const QString first = dir.file("first.bin");
    const QString second = dir.file("second.bin");
    downloader.start(server.url("/slow").toString(), first, 0);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    downloader.start(server.url("/file.bin").toString(), second, 0);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0], "File \"" + second + "\" cannot be downloaded, active download exists");
    EXPECT_FALSE(QFile::exists(second));
    ASSERT_TRUE(waitCompleted(2));
    EXPECT_EQ(results[1], QString());
    EXPECT_EQ(readFile(first), payload);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(FileDownloaderTest, FailingWriteEndsTheDownloadAndRemovesThePartialFile)
{
    // Files of this process may not grow past 64 KiB for the length of the test: the writes
    // past that fail as on a full disk.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const QString path = dir.file("full.bin");
    downloader.start(server.url("/file.bin").toString(), path, 0);
    const bool completed = waitCompleted();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(results[0].startsWith("File \"" + path + "\" cannot be written: ")) << results[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

namespace {

// The threads of this process that Qt's access managers run their connections on, and of each
// whether it waits on a futex (on another thread) rather than in its event loop's poll.
std::map<std::string, bool> accessManagerThreads()
{
    std::map<std::string, bool> found;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return found;
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::string name;
        std::getline(std::ifstream(task + "/comm"), name);
        if (name.rfind("QNetworkAccessM", 0) != 0)
            continue;
        long call = -1;
        std::ifstream(task + "/syscall") >> call;
        found[entry->d_name] = call == SYS_futex;
    }
    ::closedir(tasks);
    return found;
}

class TrustingTestAuthority : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        QNetworkRequest trusting(request);
        trusting.setSslConfiguration(testsupport::TestPki::instance().clientConfiguration());
        return QNetworkAccessManager::createRequest(op, trusting, data);
    }
};

} // namespace

// An owner that ends with its manager and a download whose TLS handshake has just ended, as the
// icon cache does at a logout or at the quit: the manager's network thread, which waits for this
// thread to take the handshake's end, ends with it.
TEST_F(FileDownloaderTest, AnOwnerEndingAsAHandshakeEndsTakesItsManagersThreadWithIt)
{
    QThread serverThread;
    serverThread.start();
    QObject onServerThread;
    onServerThread.moveToThread(&serverThread);
    QSslServer* tls = nullptr;
    quint16 port = 0;
    std::atomic<bool> begun { false };
    QMetaObject::invokeMethod(
        &onServerThread,
        [&] {
            tls = new QSslServer;
            tls->setSslConfiguration(testsupport::TestPki::instance().serverConfiguration());
            QObject::connect(tls, &QSslServer::startedEncryptionHandshake, tls, [&begun] { begun = true; });
            if (tls->listen(QHostAddress::LocalHost))
                port = tls->serverPort();
        },
        Qt::BlockingQueuedConnection);
    ASSERT_NE(port, 0);
    const auto before = accessManagerThreads();
    const auto newThreads = [&before] {
        auto threads = accessManagerThreads();
        for (const auto& [thread, waits] : before)
            threads.erase(thread);
        return threads;
    };

    // The owner's children end in the order they were made, the manager first, as in the icon cache.
    auto owner = std::make_unique<QObject>();
    auto* network = new TrustingTestAuthority(owner.get());
    auto* afterTheManager = new QObject(owner.get());
    auto* download = new FileDownloader(owner.get(), network);
    download->start(QStringLiteral("https://127.0.0.1:%1/file.bin").arg(port), dir.file("tls.bin"), 0);
    // The request starts on this thread's next turns. From the handshake on, this thread handles
    // no event until the owner has ended, as in a quit's last turn.
    ASSERT_TRUE(waitUntil([&] { return begun.load(); }));
    const auto waitsOnThisThread = [&] {
        const auto threads = newThreads();
        return std::any_of(threads.begin(), threads.end(), [](const auto& thread) { return thread.second; });
    };
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!waitsOnThisThread() && std::chrono::steady_clock::now() < bound)
        std::this_thread::yield();
    ASSERT_TRUE(waitsOnThisThread()) << "the handshake's end never waited for this thread";
    std::optional<bool> stillWaiting;
    QObject::connect(afterTheManager, &QObject::destroyed, [&] { stillWaiting = waitsOnThisThread(); });
    owner.reset();
    EXPECT_EQ(stillWaiting, false) << "the manager ended with its network thread waiting on this thread";
    const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!newThreads().empty() && std::chrono::steady_clock::now() < ended)
        std::this_thread::yield();
    EXPECT_TRUE(newThreads().empty()) << "the manager's network thread outlived it";

    QMetaObject::invokeMethod(
        &onServerThread, [&] { delete tls; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}
