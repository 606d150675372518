#include "app/instance/SingleInstance.h"
#include "support/TestSupport.h"

#include <win/NamedMutex.h>

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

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

    QLocalSocket client;
    client.connectToServer(name);
    EXPECT_TRUE(client.waitForConnected(2000));
    for (const auto& piece : pieces) {
        client.write(piece);
        client.flush();
        // Let the server read each piece on its own.
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    client.disconnectFromServer();
    testsupport::waitUntil([&] { return shows > 0; }, std::chrono::milliseconds(300));
    return shows;
}

} // namespace

TEST(SingleInstance, ActivationMessagesTable)
{
    const std::vector<std::pair<std::vector<QByteArray>, int>> cases = {
        {{"show"}, 1},
        {{"sh", "ow"}, 1},
        {{"s", "h", "o", "w"}, 1},
        {{"show\n"}, 0},
        {{"show", "\n"}, 0},
        {{"SHOW"}, 0},
        {{"sho"}, 0},
        {{}, 0},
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
    qunsetenv("TMPDIR");
}
