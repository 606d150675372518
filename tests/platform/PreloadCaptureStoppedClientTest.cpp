// A game whose client stops, is late or is not there at all: what it had not read leaves once,
// a full ring or a broker going away ends the wait, and without a broker the game runs unchanged.

#include "PreloadCaptureFixture.h"

#include "nfapi/preload/Protocol.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace capturetest;
using nfapi::preload::ArrivalReply;
using nfapi::preload::TcpConnectEvent;
using nfapi::preload::TcpConnectReply;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

// Echoes every datagram to its sender, on a thread of its own.
class UdpEcho {
public:
    UdpEcho()
        : thread([this] {
            while (!stopping)
                if (const auto datagram = peer.receive(std::chrono::milliseconds(50)))
                    peer.sendTo(datagram->source, datagram->data);
        })
    {
    }
    ~UdpEcho()
    {
        stopping = true;
        thread.join();
    }
    std::uint16_t port() const { return peer.address().port; }

private:
    UdpPeer peer { "127.0.0.1" };
    std::atomic<bool> stopping { false };
    std::thread thread;
};

// The client's thread stops in its answer to the datagram `text` once it kept it (it keeps every
// datagram), as a debugger or the system stops a client, until thaw() or the test's end.
class ClientStoppingAt {
public:
    ClientStoppingAt(TestBroker& broker, std::string text)
    {
        broker.answerUdp([text = std::move(text), thawed = thawed](const UdpDatagramEvent& event, UdpSendReply& reply) {
            reply.keep();
            if (std::string(event.payload.begin(), event.payload.end()) == text)
                thawed.wait();
        });
    }
    ~ClientStoppingAt() { thaw(); }
    void thaw()
    {
        if (!std::exchange(thawedOnce, true))
            thawing.set_value();
    }

private:
    std::promise<void> thawing;
    std::shared_future<void> thawed = thawing.get_future().share();
    bool thawedOnce = false;
};

// A client stopped (by a debugger or the system) while a game streams to it: what it had not read
// when the claim time ran out the game sent itself, and the client, going on, drops those reports
// (and says how many) instead of carrying them a second time; the one it had taken is carried by it
// alone. Every datagram leaves once.
TEST_F(CaptureTest, AStreamedDatagramLeavesOnceWhenAStoppedClientReadsItsReportLate)
{
    UdpPeer peer("127.0.0.1");
    // The client's thread stops in the middle of "two" (taken, its answer not yet given).
    ClientStoppingAt stopped(broker, "two");
    Game game = capturedGame(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "four", "five", "--replies", "1" },
        kShortTimeoutMs, kShortTimeoutMs);
    // What the stopped client had not taken leaves directly once its claim time runs out: "three"
    // to "five", and "one" as well on a machine loaded enough that the client was late for it.
    std::vector<std::string> direct;
    Address gameSocket;
    const auto hasTheLastThree = [&] {
        for (const char* name : { "three", "four", "five" })
            if (std::find(direct.begin(), direct.end(), name) == direct.end())
                return false;
        return true;
    };
    while (!hasTheLastThree()) {
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << "after " << direct.size();
        direct.push_back(datagram->data);
        gameSocket = datagram->source;
    }
    EXPECT_EQ(std::count(direct.begin(), direct.end(), "two"), 0) << "the client had taken it";

    stopped.thaw();
    ASSERT_TRUE(peer.sendTo(gameSocket, "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    std::vector<std::string> reported;
    for (const auto& send : broker.all<UdpSendReported>())
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(300))) << "nothing left twice";
    // Each datagram left once: carried by the client (its report kept) or sent by the game itself
    // (counted, and said once).
    std::vector<std::string> all = reported;
    all.insert(all.end(), direct.begin(), direct.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string> { "five", "four", "one", "three", "two" }))
        << "reported " << ::testing::PrintToString(reported) << ", direct " << ::testing::PrintToString(direct);
    const auto lines = broker.logLines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
            "process " + std::to_string(game.pid()) + " sent " + std::to_string(direct.size())
                + (direct.size() == 1 ? " datagram" : " datagrams") + " directly while the client did not answer"),
        1);
}

// A client stopped past the answer time while a game streams to it: the game sends what waited
// itself and asks nothing more, until the client, running again, answers the reports it reads
// late. From then on the flow is the client's again, and so is a socket the game makes later;
// nothing leaves twice, and the game's stderr and the client's log say when it fell back and when
// it came back.
TEST_F(CaptureTest, AGameComesBackToAClientThawedAfterItsAnswerTimeRanOut)
{
    UdpPeer peer("127.0.0.1");
    // Every datagram is kept; the client's thread stops once it answered "one", so that it has
    // taken none of the datagrams streamed after it.
    ClientStoppingAt stopped(broker, "one");
    // Long enough for the client to take and answer "one" in time on a loaded machine.
    Game game = capturedGame(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "four", "--replies", "1", "--then", "five",
            "--then-new", "six" },
        1000, 1000);
    std::vector<std::string> direct;
    Address gameSocket;
    while (direct.size() < 3 || direct.back() != "four") {
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << "after " << ::testing::PrintToString(direct);
        direct.push_back(datagram->data);
        gameSocket = datagram->source;
    }
    ASSERT_TRUE(game.waitError("no answer from the capture broker in time")) << game.errors();

    stopped.thaw();
    EXPECT_TRUE(game.waitError("the capture broker answers again; going on captured")) << game.errors();
    ASSERT_TRUE(peer.sendTo(gameSocket, "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("sent-new"), "six");
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(300))) << "nothing left twice, nor after the thaw";

    std::vector<std::string> reported;
    std::map<std::string, std::uint64_t> socketOf;
    for (const auto& send : broker.all<UdpSendReported>()) {
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
        socketOf[reported.back()] = send.event.socketId;
    }
    std::vector<std::string> all = reported;
    all.insert(all.end(), direct.begin(), direct.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string> { "five", "four", "one", "six", "three", "two" }))
        << "reported " << ::testing::PrintToString(reported) << ", direct " << ::testing::PrintToString(direct);
    // The flow and the later socket are the client's again.
    ASSERT_TRUE(socketOf.contains("five") && socketOf.contains("six")) << ::testing::PrintToString(reported);
    EXPECT_EQ(socketOf["five"], socketOf["one"]);
    EXPECT_NE(socketOf["six"], socketOf["five"]);
    const std::string errors = game.errors();
    EXPECT_LT(errors.find("no answer from the capture broker in time"), errors.find("answers again")) << errors;
    const auto lines = broker.logLines();
    const std::string process = "process " + std::to_string(game.pid());
    const auto said = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    const auto fell = said(process + " goes on directly: the client did not answer in time");
    const auto back = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(process + " goes through the client again; it sent ");
    });
    EXPECT_NE(fell, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_NE(back, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_LT(fell, back);
}

// Takes TCP connections on the port of `at` (the kernel completes them) and serves none: the
// connection of the steps game, which a test of its datagrams does not use.
class ListeningPort {
public:
    explicit ListeningPort(const Address& at)
    {
        sockaddr_storage storage {};
        const socklen_t length = at.toSockaddr(storage);
        fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        listening = ::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0 && ::listen(fd, 4) == 0;
    }
    ~ListeningPort() { ::close(fd); }
    bool listening = false;

private:
    int fd = -1;
};

// A client frozen while a game streams to it: what waited leaves directly once the claim time ran
// out, and the server's replies to it come over the direct path, where the client would drop what
// reaches a flow it carries (it is not asked: the flow's replies are the game's). The game reads
// every one of them, also once the client runs again and delivers into the socket meanwhile, and
// also on a connected socket, whose kernel peer is the server all along.
TEST_F(CaptureTest, RepliesToDatagramsThatLeftDirectlyReachTheGameAfterTheThaw)
{
    broker.dropArrivals();
    for (const bool connected : { false, true }) {
        SCOPED_TRACE(connected ? "connected" : "unconnected");
        // The peer's port taken for TCP too: another program of a shared machine may hold that
        // number for TCP, so the peer moves on to another port until both are free.
        std::optional<UdpPeer> peerSlot;
        std::optional<ListeningPort> tcp;
        for (int attempt = 0; attempt < 100 && !(tcp && tcp->listening); ++attempt) {
            tcp.reset();
            peerSlot.emplace("127.0.0.1");
            tcp.emplace(peerSlot->address());
        }
        ASSERT_TRUE(tcp->listening);
        UdpPeer& peer = *peerSlot;
        // Every datagram is kept; the client's thread stops once it answered "one".
        ClientStoppingAt stopped(broker, "one");
        Game game = capturedGame(folder.path(), { "steps", "127.0.0.1", q(peer.address().port) }, 1000, 1000);
        ASSERT_EQ(game.waitLine("ready"), "ready") << game.errors();
        std::map<std::string, std::size_t> answered;
        const auto step = [&](const std::string& line, const std::string& answer) {
            game.tell(line);
            return game.waitLineAfter(answer, answered[answer]++);
        };
        if (connected)
            ASSERT_EQ(step("udp-connect", "udp-connect="), "udp-connect=ok");
        const std::vector<std::string> direct { "two", "three", "four", "five", "six" };
        ASSERT_EQ(step("send one", "sent="), "sent=one");
        const auto one = broker.waitFor<UdpSendReported>([&](const UdpSendReported& s) {
            return s.event.pid == static_cast<std::uint32_t>(game.pid())
                && std::string(s.event.payload.begin(), s.event.payload.end()) == "one";
        });
        ASSERT_TRUE(one);
        for (const auto& text : direct)
            ASSERT_EQ(step("send " + text, "sent="), "sent=" + text);
        // They leave directly once their claim time ran out.
        Address gameSocket;
        for (const auto& text : direct) {
            const auto datagram = peer.receive();
            ASSERT_TRUE(datagram) << text << ": " << game.errors();
            EXPECT_EQ(datagram->data, text);
            gameSocket = datagram->source;
        }

        stopped.thaw();
        ASSERT_TRUE(game.waitError("the capture broker answers again; going on captured")) << game.errors();
        // The client delivers an answer of its own; only then does the server answer what left
        // directly.
        ASSERT_TRUE(broker.broker().postReceive(one->event.socketId, peer.address(), bytesOf("seven")));
        for (const auto& text : direct)
            ASSERT_TRUE(peer.sendTo(gameSocket, text));
        std::vector<std::string> received;
        for (std::size_t i = 0; i <= direct.size(); ++i)
            received.push_back(step("receive", "received="));
        std::sort(received.begin(), received.end());
        EXPECT_EQ(received,
            (std::vector<std::string> { "received=five", "received=four", "received=seven", "received=six",
                "received=three", "received=two" }));
        game.endInput();
        EXPECT_TRUE(game.finish()) << game.errors();
    }
}

// A socket the game opens just after the client stopped: its first datagram waits the claim time
// and leaves directly, and the client, going on, reads the socket's report and that datagram's
// late: it opens the socket and drops the report, saying the process fell back, instead of
// carrying the datagram a second time.
TEST_F(CaptureTest, ASocketOpenedWhileTheClientIsStoppedSendsItsFirstDatagramOnce)
{
    UdpPeer peer("127.0.0.1");
    // The client's thread stops once it kept "one".
    ClientStoppingAt stopped(broker, "one");
    Game game = capturedGame(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "--new", "first", "--replies", "1", "--then", "two" },
        1000, 1000);
    const auto direct = peer.receive();
    ASSERT_TRUE(direct) << game.errors();
    EXPECT_EQ(direct->data, "first");
    ASSERT_EQ(game.waitLine("sent-new="), "sent-new=first") << game.errors();
    const auto kept = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(kept);

    stopped.thaw();
    EXPECT_TRUE(game.waitError("the capture broker answers again; going on captured")) << game.errors();
    const auto keptId = kept->event.socketId;
    EXPECT_TRUE(broker.waitFor<UdpCreateReported>([keptId](const UdpCreateReported& c) {
        return c.event.socketId != keptId;
    })) << "the client opened the new socket";
    ASSERT_TRUE(peer.sendTo(loopback4(kept->event.local.port), "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(300))) << "nothing left twice";

    std::vector<std::string> reported;
    for (const auto& send : broker.all<UdpSendReported>())
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
    EXPECT_EQ(reported, (std::vector<std::string> { "one", "two" })) << "\"first\" is not the client's to carry";
    const auto lines = broker.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                  "process " + std::to_string(game.pid()) + " goes on directly: the client did not answer in time"),
        lines.end())
        << ::testing::PrintToString(lines);
}

// A program started while the client is stopped: its threads' first calls all need the channel,
// and the one attempt to open it, which waits the answer time for the client's welcome, answers
// every thread that waited for it; none waits longer, and none waits again. Once the client runs
// again, the program is captured again.
TEST_F(CaptureTest, AProgramStartedWhileTheClientIsStoppedWaitsOnceForAllItsThreads)
{
    constexpr int answerTimeMs = 1000;
    EchoServer echo("127.0.0.1");
    UdpEcho udpEcho;
    UdpPeer peer("127.0.0.1");
    for (const char* protocol : { "udp", "tcp" }) {
        SCOPED_TRACE(protocol);
        // The client's thread stops in its answer to another program's datagram.
        auto thaw = std::make_shared<std::promise<void>>();
        const auto thawed = thaw->get_future().share();
        broker.answerUdp([thawed](const UdpDatagramEvent& event, UdpSendReply& reply) {
            if (std::string(event.payload.begin(), event.payload.end()) != "stop")
                return reply.post(event.remote);
            reply.keep();
            thawed.wait();
        });
        const std::shared_ptr<void> guard(nullptr, [thaw, thawed](void*) {
            if (thawed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                thaw->set_value();
        });
        Game stopper = capturedGame(
            folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "stop" }, answerTimeMs, answerTimeMs);
        ASSERT_TRUE(broker.waitFor<UdpSendReported>(
            [&](const UdpSendReported& s) { return s.event.pid == static_cast<std::uint32_t>(stopper.pid()); }));

        // The retry interval shorter than the answer time, as the library's are (2 s, 3 s).
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", q(preloadLibrary()));
        environment.insert(nfapi::preload::kSocketEnvironment, q(folder.path()));
        environment.insert(nfapi::preload::kTimeoutEnvironment, QString::number(answerTimeMs));
        environment.insert(nfapi::preload::kRetryEnvironment, QString::number(answerTimeMs * 2 / 3));
        environment.insert(nfapi::preload::kClaimEnvironment, QString::number(answerTimeMs));
        Game crowd(q(gameProgram()),
            { "crowd", protocol, "127.0.0.1", q(std::string(protocol) == "tcp" ? echo.port() : udpEcho.port()),
                "--threads", "8", "--then", "after" },
            environment);
        ASSERT_NE(crowd.waitLine("echoed="), "") << crowd.errors();
        EXPECT_EQ(crowd.value("echoed"), "8") << ::testing::PrintToString(crowd.lines());
        // One answer time and scheduling: a thread that waited for an attempt of its own, after
        // the one before it, took two.
        EXPECT_LT(std::stoi(crowd.value("slowest_ms")), 2 * answerTimeMs);
        const std::string stopped = crowd.errors();
        EXPECT_NE(stopped.find("does not answer; running uncaptured until it does"), std::string::npos) << stopped;
        EXPECT_EQ(std::count(stopped.begin(), stopped.end(), '\n'), 1) << stopped;

        thaw->set_value();
        // Its next sockets are the client's again, once the client has read its hello.
        const auto pid = static_cast<std::uint32_t>(crowd.pid());
        const auto captured = [&] {
            if (std::string(protocol) == "tcp")
                return !broker.all<TcpConnectReported>().empty()
                    && broker.all<TcpConnectReported>().back().event.pid == pid;
            const auto sends = broker.all<UdpSendReported>();
            return std::any_of(sends.begin(), sends.end(), [&](const UdpSendReported& s) {
                return s.event.pid == pid && std::string(s.event.payload.begin(), s.event.payload.end()) == "after";
            });
        };
        ASSERT_TRUE(broker.waitFor<Attached>([pid](const Attached& a) { return a.pid == pid; }));
        const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
        for (std::size_t tries = 0; !captured() && std::chrono::steady_clock::now() < deadline; ++tries) {
            crowd.tell("go");
            ASSERT_EQ(crowd.waitLineAfter("then-echo=", tries), "then-echo=after");
            // The program looks for the client's late welcome now and then, not at every call.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(captured()) << ::testing::PrintToString(broker.logLines());
        crowd.endInput();
        EXPECT_TRUE(crowd.finish()) << crowd.errors();
        const std::string errors = crowd.errors();
        EXPECT_NE(errors.find("the capture broker is back; running captured again"), std::string::npos) << errors;
        EXPECT_TRUE(stopper.finish()) << stopper.errors();
    }
}

// A client that stops answering (stopped by a debugger) once it took a datagram costs one wait,
// the answer time: the sends after it go unchanged at once and unasked, until the client is heard
// from again.
TEST_F(CaptureTest, AClientThatStopsAnsweringIsWaitedForOnceUntilItAnswersAgain)
{
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game game = capturedGame(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "--replies", "1", "--then", "four" },
        kShortTimeoutMs, kShortTimeoutMs);
    for (const char* expected : { "one", "two", "three" }) {
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << expected;
        EXPECT_EQ(datagram->data, expected);
    }
    auto late = broker.nextUdpReply();
    ASSERT_TRUE(late);
    const auto asked = broker.all<UdpSendReported>();
    ASSERT_EQ(asked.size(), 1u) << "only the first send waited for the client";

    // The client answers again (too late for "one"), and once the game has heard it, it delivers
    // a datagram: the game's next send is asked about again.
    late->post(Address {});
    ASSERT_TRUE(game.waitError("the capture broker answers again; going on captured")) << game.errors();
    ASSERT_TRUE(broker.broker().postReceive(asked.front().event.socketId, peer.address(), bytesOf("welcome back")));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("reply from"), peer.address().toString() + " data=welcome back");
    std::vector<std::string> reported;
    for (const auto& send : broker.all<UdpSendReported>())
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
    EXPECT_EQ(reported, (std::vector<std::string> { "one", "four" }));
    const auto four = peer.receive();
    ASSERT_TRUE(four);
    EXPECT_EQ(four->data, "four") << "unanswered again: it went on unchanged after the bound";
}

struct StoppedJudge {
    const char* name;
    // The client stops in its answer to the game's datagram, before it read the question about
    // the server's reply; else in its answer to that question.
    bool beforeTheQuestion;
    std::string receive; // recvmmsg may not wait (MSG_DONTWAIT)
    int answerMs;
    int claimMs;
};

void PrintTo(const StoppedJudge& c, std::ostream* os)
{
    *os << c.name;
}

class ReplyWhileTheClientIsStopped : public CaptureTest, public ::testing::WithParamInterface<StoppedJudge> { };

// A server's reply the client is to judge, with the client stopped: a reader waits for its word no
// longer than the claim time when the client has not taken the question, and a reader that may not
// wait no longer than that either when it has; a reader that may waits the answer time then. Then
// it reads the reply as it came. (The answer time is long where a wait for it would outlast the
// test's bound.)
TEST_P(ReplyWhileTheClientIsStopped, IsReadAsItCameOnceTheReadersBoundRanOut)
{
    const auto& c = GetParam();
    UdpPeer peer("127.0.0.1");
    auto thaw = std::make_shared<std::promise<void>>();
    const auto thawed = thaw->get_future().share();
    const std::shared_ptr<void> guard(nullptr, [thaw](void*) { thaw->set_value(); });
    broker.answerUdp([thawed, before = c.beforeTheQuestion](const UdpDatagramEvent& event, UdpSendReply& reply) {
        reply.post(event.remote);
        if (before)
            thawed.wait();
    });
    broker.answerArrivals([thawed](const UdpDatagramEvent&, ArrivalReply& reply) {
        // What a running client would have said, too late.
        thawed.wait();
        reply.drop();
    });
    Game game = capturedGame(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "hello", "--receive", q(c.receive), "--replies", "1" },
        c.answerMs, c.claimMs);
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram) << game.errors();
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    if (!c.beforeTheQuestion)
        ASSERT_TRUE(broker.waitFor<UdpArriveReported>());
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("reply from"), peer.address().toString() + " data=pong");
}

INSTANTIATE_TEST_SUITE_P(Readers, ReplyWhileTheClientIsStopped,
    ::testing::Values(StoppedJudge { "QuestionNotTakenMayNotWait", true, "recvmmsg", 600000, 300 },
        StoppedJudge { "QuestionNotTakenMayWait", true, "recvfrom", 600000, 300 },
        StoppedJudge { "QuestionTakenMayNotWait", false, "recvmmsg", 600000, 300 },
        StoppedJudge { "QuestionTakenMayWait", false, "recvfrom", 1000, 1000 }),
    [](const auto& info) { return std::string(info.param.name); });

// A broker that stops reading lets the process's ring fill up: the sends wait for room within
// the answer time, as they waited for a full socket, then the channel ends and the game goes on
// uncaptured.
TEST_F(CaptureTest, AFullRingEndsTheChannelAfterTheBoundAndTheGameGoesOnUncaptured)
{
    UdpPeer peer("127.0.0.1");
    // Shared with the broker's thread, which goes on answering after the test's end.
    struct Stop {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int calls = 0;
    };
    auto stop = std::make_shared<Stop>();
    // The first send is kept, so the rest stream; the broker's thread then stops at the second.
    broker.answerUdp([stop](const UdpDatagramEvent&, UdpSendReply& reply) {
        reply.keep();
        std::unique_lock lock(stop->mutex);
        if (++stop->calls == 2)
            stop->changed.wait_for(lock, testsupport::walkStepBound, [&] { return stop->released; });
    });
    // Far more than the ring holds, and fewer than the bound of unanswered datagrams.
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "first", q(std::string(1200, 'b')), "--repeat", "500" },
        kShortTimeoutMs);
    const bool finished = game.finish();
    {
        std::lock_guard lock(stop->mutex);
        stop->released = true;
        stop->changed.notify_all();
    }
    ASSERT_TRUE(finished) << game.errors();
    EXPECT_NE(game.errors().find("does not take messages"), std::string::npos) << game.errors();
    const auto lines = game.lines();
    EXPECT_TRUE(std::none_of(
        lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("send-error", 0) == 0; }));
    // Kept datagrams never leave: what reaches the peer went out uncaptured after the channel ended.
    EXPECT_TRUE(peer.receive());
}

// A client that went away and was started again: the game, told it runs uncaptured, is told when
// it is captured again, and its next datagram is the new client's.
TEST_F(CaptureTest, AGameToldItRunsUncapturedIsToldWhenItIsCapturedAgain)
{
    UdpPeer peer("127.0.0.1");
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", q(preloadLibrary()));
    environment.insert(nfapi::preload::kSocketEnvironment, q(folder.path()));
    environment.insert(nfapi::preload::kRetryEnvironment, "1");
    // The game's pause after "one" keeps its next need of the channel past the retry interval.
    Game game(q(gameProgram()),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "--sleep", "100", "--replies", "1", "--then", "two" },
        environment);
    const auto one = peer.receive();
    ASSERT_TRUE(one);
    broker.broker().stop();
    ASSERT_TRUE(game.waitError("the capture broker went away; running uncaptured")) << game.errors();

    TestBroker again(folder.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(peer.sendTo(one->source, "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    const std::string errors = game.errors();
    const auto told = errors.find("the capture broker is back; running captured again");
    EXPECT_NE(told, std::string::npos) << errors;
    EXPECT_LT(errors.find("running uncaptured"), told) << errors;
    const auto sends = again.all<UdpSendReported>();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(std::string(sends.front().event.payload.begin(), sends.front().event.payload.end()), "two");
}

TEST_F(CaptureTest, BrokerGoingAwayReleasesAWaitingGameAtOnce)
{
    EchoServer echo("127.0.0.1");
    broker.holdReplies();
    // A long bound: only the broker's going away can end the wait within the test's patience.
    Game game(folder.path(), { "tcp", "127.0.0.1", q(echo.port()), "hello" }, 600000);
    ASSERT_TRUE(broker.waitFor<TcpConnectReported>());
    broker.broker().stop();
    ASSERT_TRUE(game.finish());
    EXPECT_EQ(game.value("echo"), "hello");
    EXPECT_NE(game.errors().find("went away"), std::string::npos) << game.errors();
}

// A broker of the next protocol version, as it answers a Hello of this one: with its Welcome
// (every version reads a Welcome's version), on every connection until it is destroyed.
class BrokerOfAnotherVersion {
public:
    explicit BrokerOfAnotherVersion(const std::string& path)
    {
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = unixSocketAddress(path);
        bound = ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(listener, 8) == 0;
        thread = std::thread([this] {
            const auto welcome
                = nfapi::preload::encode(nfapi::preload::Welcome { nfapi::preload::kProtocolVersion + 1 });
            while (!stopping) {
                pollfd p { listener, POLLIN, 0 };
                if (::poll(&p, 1, 20) != 1)
                    continue;
                const int channel = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (channel < 0)
                    continue;
                // Its Hello first, whatever its length.
                std::uint8_t hello[4096];
                pollfd c { channel, POLLIN, 0 };
                if (::poll(&c, 1, 10000) == 1 && ::read(channel, hello, sizeof hello) > 0)
                    (void)!::write(channel, welcome.data(), welcome.size());
                ::close(channel);
            }
        });
    }
    ~BrokerOfAnotherVersion()
    {
        stopping = true;
        thread.join();
        ::close(listener);
    }
    bool bound = false;

private:
    int listener = -1;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

enum class Absence { Unset, NoSocket, Refused, OtherVersion };

void PrintTo(Absence a, std::ostream* os)
{
    *os << (a == Absence::Unset      ? "variable unset"
            : a == Absence::NoSocket ? "no socket"
            : a == Absence::Refused  ? "refused"
                                     : "another protocol version");
}

class NoBroker : public ::testing::TestWithParam<Absence> { };

TEST_P(NoBroker, GameRunsUnchangedWithOneLineOnStderr)
{
    SocketFolder folder;
    if (GetParam() == Absence::Refused) {
        // A socket file whose broker is gone: connecting is refused.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = unixSocketAddress(folder.path());
        ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
    }
    std::optional<BrokerOfAnotherVersion> otherVersion;
    if (GetParam() == Absence::OtherVersion) {
        otherVersion.emplace(folder.path());
        ASSERT_TRUE(otherVersion->bound);
    }
    const std::string path = GetParam() == Absence::Unset ? "" : folder.path();
    EchoServer echo("127.0.0.1");
    UdpPeer peer("127.0.0.1");
    Game tcp(path, { "tcp", "127.0.0.1", q(echo.port()), "hello" });
    ASSERT_TRUE(tcp.finish());
    EXPECT_EQ(tcp.value("echo"), "hello");
    EXPECT_EQ(tcp.value("peer"), loopback4(echo.port()).toString());

    Game udp(path, { "udp", "127.0.0.1", q(peer.address().port), "hello", "--connected", "--replies", "1" });
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    ASSERT_TRUE(udp.finish());
    EXPECT_EQ(udp.value("reply from"), peer.address().toString() + " data=pong");

    const std::string versions = "speaks protocol version " + std::to_string(nfapi::preload::kProtocolVersion + 1)
        + ", not " + std::to_string(nfapi::preload::kProtocolVersion) + "; running uncaptured";
    const std::string expected = GetParam() == Absence::Unset ? "is not set"
        : GetParam() == Absence::NoSocket                     ? "No such file"
        : GetParam() == Absence::Refused                      ? "Connection refused"
                                                              : versions;
    for (const auto* game : { &tcp, &udp }) {
        const std::string errors = game->errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Absences, NoBroker, ::testing::Values(Absence::Unset, Absence::NoSocket, Absence::Refused, Absence::OtherVersion));

} // namespace
