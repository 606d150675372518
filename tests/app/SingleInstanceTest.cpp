#include "app/instance/SingleInstance.h"
#include "support/TestSupport.h"

#include <win/NamedMutex.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

// Sends the pieces to a fresh activation server and counts the show requests.
int showsFor(const std::vector<QByteArray>& pieces)
{
    const QString name = "brevano-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QLocalServer server;
    EXPECT_TRUE(server.listen(name));
    QObject context;
    auto* handler = new instance::ActivationHandler(&server, &context);
    int shows = 0;
    QObject::connect(handler, &instance::ActivationHandler::showRequested, [&] { ++shows; });
    // The handler's end of the connection goes once it has judged what came: the event to wait
    // for, whether it judged a show or not. (Connected after the handler's own slot, which takes
    // the connection.)
    bool judged = false;
    QObject::connect(&server, &QLocalServer::newConnection, &context, [&] {
        if (auto* taken = server.findChild<QLocalSocket*>())
            QObject::connect(taken, &QObject::destroyed, [&] { judged = true; });
    });

    QLocalSocket client;
    client.connectToServer(name);
    EXPECT_TRUE(client.waitForConnected(testsupport::walkStepBoundMs));
    for (const auto& piece : pieces) {
        client.write(piece);
        client.flush();
        // Let the server read each piece on its own.
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    client.disconnectFromServer();
    EXPECT_TRUE(testsupport::waitUntil([&] { return judged; }));
    // The show it asks for is queued behind the connection's end.
    QCoreApplication::sendPostedEvents();
    return shows;
}

} // namespace

TEST(SingleInstance, ActivationMessagesTable)
{
    const std::vector<std::pair<std::vector<QByteArray>, int>> cases = {
        { { "show" }, 1 },
        { { "sh", "ow" }, 1 },
        { { "s", "h", "o", "w" }, 1 },
        { { "show\n" }, 0 },
        { { "show", "\n" }, 0 },
        { { "SHOW" }, 0 },
        { { "sho" }, 0 },
        { {}, 0 },
    };
    for (const auto& [pieces, expected] : cases)
        EXPECT_EQ(showsFor(pieces), expected) << (pieces.empty() ? "" : pieces[0].toStdString());
}

TEST(SingleInstance, SecondStartSendsShowToTheRunningInstance)
{
    const QString name = "brevano-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QLocalServer server;
    ASSERT_TRUE(server.listen(name));
    QObject context;
    auto* handler = new instance::ActivationHandler(&server, &context);
    QSignalSpy shows(handler, &instance::ActivationHandler::showRequested);
    // The sender blocks while it waits, so it runs on its own thread here.
    std::thread second([&] { instance::sendShowToRunningInstance(name); });
    EXPECT_TRUE(testsupport::waitUntil([&] { return shows.count() == 1; }));
    second.join();

    // Nobody listening: gives up without error.
    instance::sendShowToRunningInstance(name + "-absent");
}

TEST(SingleInstance, NamedLockIsExclusiveAndReleasedWithItsHolder)
{
    testsupport::TempDir dir;
    qputenv("TMPDIR", dir.path().toUtf8());
    {
        win::NamedMutex first(L"Global\\{test-lock}");
        EXPECT_TRUE(first.created());
        win::NamedMutex second(L"Global\\{test-lock}");
        EXPECT_FALSE(second.created());
    }
    win::NamedMutex again(L"Global\\{test-lock}");
    EXPECT_TRUE(again.created());
    EXPECT_EQ(again.outcome(), win::NamedMutex::Outcome::Created);
    EXPECT_EQ(again.error(), 0);
    qunsetenv("TMPDIR");
}

TEST(SingleInstance, ALockThatCannotBeMadeIsToldApartAndHoldsNothing)
{
    testsupport::TempDir dir;
    const std::string missing = QFile::encodeName(dir.file("no-such-folder")).toStdString();
    {
        win::NamedMutex failed(L"Global\\{test-fail}", missing);
        EXPECT_EQ(failed.outcome(), win::NamedMutex::Outcome::Failed);
        EXPECT_EQ(failed.error(), ENOENT);
        // As on the program's home system, a failed lock does not stop the start.
        EXPECT_TRUE(failed.created());
    }
    // Nothing was held or left behind: the lock is free to take where it can be made.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    win::NamedMutex first(L"Global\\{test-fail}", folder);
    win::NamedMutex second(L"Global\\{test-fail}", folder);
    EXPECT_EQ(first.outcome(), win::NamedMutex::Outcome::Created);
    EXPECT_EQ(second.outcome(), win::NamedMutex::Outcome::AlreadyExists);
    EXPECT_FALSE(second.created());
}

namespace {

// Another user's account: the kernel's overflow id.
constexpr uid_t otherUser = 65534;

} // namespace

TEST(SingleInstance, OnlyALockFileOfThisUserIsObeyed)
{
    testsupport::TempDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    // The name keeps the letters, digits and dashes of "Global\\{test-guard}".
    const QByteArray lock = QFile::encodeName(dir.file("Globaltest-guard.lock"));
    const QByteArray elsewhere = QFile::encodeName(dir.file("elsewhere"));

    // What stands under the lock's name before the start, held locked where it is a file.
    struct Case {
        const char* what;
        std::function<int()> prepare; // the descriptor that holds the lock, or -1
    };
    const std::vector<Case> cases = {
        { "a link to a held file",
            [&] {
                const int fd = ::open(elsewhere.constData(), O_RDWR | O_CREAT, 0600);
                ::flock(fd, LOCK_EX);
                EXPECT_EQ(::symlink(elsewhere.constData(), lock.constData()), 0);
                return fd;
            } },
        { "a file of another user",
            [&] {
                const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0644);
                if (::fchown(fd, otherUser, otherUser) != 0) {
                    ::close(fd);
                    return -2;
                }
                ::flock(fd, LOCK_EX);
                return fd;
            } },
    };
    for (const auto& c : cases) {
        ::unlink(lock.constData());
        const int holder = c.prepare();
        if (holder == -2)
            GTEST_SKIP() << "giving a file to another user needs root: " << c.what;
        {
            win::NamedMutex first(L"Global\\{test-guard}", folder);
            EXPECT_TRUE(first.created()) << c.what << " stopped the start";
            struct stat info { };
            ASSERT_EQ(::lstat(lock.constData(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) << c.what << " was not replaced";
            win::NamedMutex second(L"Global\\{test-guard}", folder);
            EXPECT_FALSE(second.created()) << c.what << ": the replacement guards this user's instance";
        }
        ::close(holder);
    }
}
