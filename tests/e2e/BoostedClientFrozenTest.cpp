// A boosted game whose client freezes past the answer time (stopped by a debugger or the system)
// and runs again: the game goes on directly meanwhile, a socket it opens then included, and comes
// back through the bridge after the thaw, with nothing reaching the game server twice.
//
// The client is the application of the fixture, in this process: its threads that carry the
// game's traffic (the capture broker and the driver's workers, the client runtime's I/O thread,
// the routing library's route thread) are stopped where they wait, as SIGSTOP stops them, and the
// test's own thread, the GUI thread, runs no event loop meanwhile. The local service's threads run
// on, as the service is a program of its own.

#include "BoostedGameFixture.h"

#include "support/ThreadFreezer.h"

namespace lifecycletest {
namespace {

TEST_F(BoostedGameTest, AClientFrozenPastTheAnswerTimeTakesTheGameBackWithNothingTwice)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    std::mutex logMutex;
    std::vector<std::string> captureLog;
    nfapi::setCaptureLogHandler([&](nfapi::CaptureLogLevel, std::string_view text) {
        std::lock_guard lock(logMutex);
        captureLog.emplace_back(text);
    });
    const std::shared_ptr<void> restore(nullptr, [](void*) { nfapi::setCaptureLogHandler(nullptr); });
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    const auto serverDatagrams = [&] { return gameServer->counters().datagrams.load(); };
    const auto datagramsBefore = serverDatagrams();
    const auto relayedBefore = bridgeSessions(&service::Bridge::Counters::udpDatagrams);
    const auto udpFlowsBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
    const auto tcpFlowsBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);

    constexpr int answerTimeMs = 1000;
    capturetest::Game game(
        nfapi::captureSocketPath(), { "steps", "192.168.77.17", QString::number(gameServer->port()) }, answerTimeMs);
    ASSERT_EQ(game.waitLine("ready"), "ready") << game.errors();
    std::map<std::string, std::size_t> answered;
    const auto step = [&](const std::string& line, const std::string& answer) {
        game.tell(line);
        return game.waitLineAfter(answer, answered[answer]++);
    };

    // Before: both ways through the bridge.
    EXPECT_EQ(step("udp before", "udp="), "udp=before") << game.errors();
    EXPECT_EQ(step("tcp before", "tcp="), "tcp=before") << game.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpDatagrams), relayedBefore + 1);

    testsupport::ThreadFreezer freezer({ "nf-broker", "nf-worker", "client-io", "brevano-route" });
    ASSERT_TRUE(freezer.freeze()) << "the client's threads stopped";
    // Frozen: a datagram of the flow, and the first one of a socket opened now, which waits the
    // answer time; both leave directly once it ran out.
    EXPECT_EQ(step("send during", "sent="), "sent=during");
    EXPECT_EQ(step("new during-new", "new-sent="), "new-sent=during-new");
    EXPECT_TRUE(game.waitError("no answer from the capture broker in time")) << game.errors();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (serverDatagrams() < datagramsBefore + 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(serverDatagrams(), datagramsBefore + 3) << "both reached the game server directly";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpDatagrams), relayedBefore + 1) << "not the bridge";
    freezer.thaw();

    // Running again, the client reads what it missed, and the game is its own again: its flow,
    // its TCP connection, a new socket and a new connection go through the bridge.
    EXPECT_TRUE(game.waitError("the capture broker answers again; going on captured")) << game.errors();
    // The game server's answer to the datagram that went directly came the direct way, which the
    // client drops for a flow it carries: the game reads it all the same.
    EXPECT_EQ(step("receive", "received="), "received=during") << game.errors();
    EXPECT_EQ(step("udp after", "udp="), "udp=after") << game.errors();
    EXPECT_EQ(step("tcp after", "tcp="), "tcp=after") << game.errors();
    EXPECT_EQ(step("new after-new", "new-sent="), "new-sent=after-new");
    EXPECT_EQ(step("connect after-connect", "connect="), "connect=after-connect") << game.errors();
    game.endInput();
    EXPECT_TRUE(game.finish()) << game.errors();

    // Each of the five datagrams reached the game server once; three of them through the bridge,
    // in two flows (the game's socket and the one opened after the thaw).
    EXPECT_TRUE(waitUntil([&] { return serverDatagrams() >= datagramsBefore + 5; }));
    EXPECT_TRUE(
        waitUntil([&] { return bridgeSessions(&service::Bridge::Counters::udpDatagrams) >= relayedBefore + 3; }));
    EXPECT_EQ(serverDatagrams(), datagramsBefore + 5) << "nothing twice";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpDatagrams), relayedBefore + 3);
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpFlowsBefore + 2);
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpFlowsBefore + 2);
    // The capture says the game fell back, and that both of its datagrams sent then were its own.
    std::lock_guard lock(logMutex);
    const auto said = [&](const std::string& text) {
        return std::any_of(captureLog.begin(), captureLog.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said(" goes on directly: the client did not answer in time")) << testing::PrintToString(captureLog);
    EXPECT_TRUE(said(" sent 2 datagrams directly")) << testing::PrintToString(captureLog);
}

} // namespace
} // namespace lifecycletest
