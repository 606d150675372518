// Real programs, run with the capture library preloaded, against the driver started as the client
// starts it (nf_init, then its rule list): their connects and datagrams reach the handler with
// their own process ids, and the handler's answers act on the real sockets.

#include "support/capture/EchoServer.h"
#include "support/capture/Game.h"
#include "support/nfapi/DriverTest.h"
#include "support/nfapi/UdpPeer.h"

#include "capture/WinpkFilterThread.h"

#include <nfapi/capture.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <map>

namespace nfapitest {
namespace {

using capturetest::EchoServer;
using capturetest::Game;
using nfapi::inprocess::portOf;
using nfapi::inprocess::toString;

std::uint16_t portIn(const std::string& text)
{
    return std::uint16_t(std::stoi(text.substr(text.rfind(':') + 1)));
}

std::string narrow(const wchar_t* text)
{
    std::string result;
    for (; *text; ++text)
        result.push_back(char(*text));
    return result;
}

class RealProgramTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        // The client's own list, as its capture engine installs it.
        setRules(WinpkFilterThread::nfsdk_rules());
    }

    Game game(QStringList args) { return Game(captureSocket.path(), args); }

    // The events of the handler that came from `processId` (those that carry one).
    std::vector<Event> eventsOf(std::uint32_t processId) const
    {
        std::vector<Event> result;
        for (const auto& event : handler.events())
            if (event.processId == processId)
                result.push_back(event);
        return result;
    }
};

TEST_F(RealProgramTest, AConnectReachesTheHandlerWithTheGamesProcessAndGoesWhereItWrote)
{
    struct Case {
        const char* name;
        const char* asked; // where the game connects: nothing listens there
        const char* proxy; // where the handler sends it
    } const cases[] = {
        { "IPv4", "127.0.0.2", "127.0.0.1" },
        { "dual-stack socket, IPv4-mapped", "::ffff:127.0.0.2", "::1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EchoServer proxy(c.proxy);
        std::uint32_t processId = 0;
        std::string name;
        sockaddr_storage reportedLocal {};
        handler.onConnect = [&](nfapi::ENDPOINT_ID, nfapi::NF_TCP_CONN_INFO* info) {
            processId = info->processId;
            reportedLocal = fromRecord(info->localAddress);
            wchar_t buffer[nfapi::NF_MAX_PROCESS_NAME];
            if (nfapi::nf_getProcessNameFromKernel(info->processId, buffer, nfapi::NF_MAX_PROCESS_NAME))
                name = narrow(buffer);
            const auto target = record(c.proxy, proxy.port());
            std::memcpy(info->remoteAddress, target.data(), target.size());
        };
        const int before = handler.count("tcpClosed");
        auto program = game({ "tcp", c.asked, "9", "hello" });
        ASSERT_TRUE(program.finish()) << program.errors();
        EXPECT_EQ(program.value("echo"), "hello");
        // The game still believes it reached the address it asked for.
        EXPECT_EQ(program.value("peer"), toString(endpoint(c.asked, 9)));
        ASSERT_TRUE(handler.waitFor("tcpClosed", std::size_t(before + 1)));
        handler.onConnect = nullptr;

        EXPECT_EQ(processId, std::uint32_t(program.pid()));
        EXPECT_TRUE(std::filesystem::equivalent(name, capturetest::gameProgram())) << name;
        const auto local = portIn(program.value("local"));
        EXPECT_EQ(portOf(reportedLocal), local);
        EXPECT_EQ(proxy.clientPorts(), std::vector<std::uint16_t> { local });
        const auto events = eventsOf(processId);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].name, "tcpConnectRequest");
        EXPECT_EQ(toString(events[0].address), toString(endpoint(c.asked, 9)));
        EXPECT_EQ(events[1].name, "tcpConnected");
        EXPECT_EQ(events[2].name, "tcpClosed");
        EXPECT_EQ(events[0].id, events[2].id);
    }
}

// A simulated process shares the driver, so the driver's ids and the capture's differ.
TEST_F(RealProgramTest, ADatagramIsHeldPostedFromTheGamesPortAndAnsweredFromTheClaimedAddress)
{
    nfapi::inprocess::SimulatedProcess simulated(4242, "/opt/Games/Other.exe");
    auto simulatedSocket = simulated.openUdp("127.0.0.1");
    ASSERT_TRUE(simulatedSocket);

    UdpPeer server("127.0.0.2");
    const auto claimed = endpoint("127.0.0.3", 9);
    auto program = game({ "udp", "127.0.0.3", "9", "ping", "--replies", "1" });
    ASSERT_TRUE(handler.waitFor("udpSend"));
    const auto local = portIn(program.waitLine("local="));

    const auto events = eventsOf(std::uint32_t(program.pid()));
    ASSERT_FALSE(events.empty());
    const auto id = events.front().id;
    EXPECT_NE(id, simulatedSocket->id());
    EXPECT_EQ(events.front().name, "udpCreated");
    EXPECT_EQ(portOf(events.front().address), local);
    EXPECT_EQ(handler.names(id), (std::vector<std::string> { "udpCreated", "udpSend" }));
    for (const auto& event : handler.events()) {
        if (event.id == id && event.name == "udpSend") {
            EXPECT_EQ(event.payload, "ping");
            EXPECT_EQ(toString(event.address), toString(claimed));
        }
    }

    // Held: nothing left by itself. Posted elsewhere from the test's thread: it leaves the game's
    // own socket.
    EXPECT_FALSE(server.receive(200ms));
    const auto to = record("127.0.0.2", server.port());
    ASSERT_EQ(nfapi::nf_udpPostSend(id, to.data(), "ping", 4, nullptr), nfapi::NF_STATUS_SUCCESS);
    const auto arrived = server.receive();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(std::string(arrived->payload.begin(), arrived->payload.end()), "ping");
    EXPECT_EQ(portOf(arrived->from), local);

    const auto from = record("127.0.0.3", 9);
    ASSERT_EQ(nfapi::nf_udpPostReceive(id, from.data(), "pong", 4, nullptr), nfapi::NF_STATUS_SUCCESS);
    EXPECT_EQ(program.waitLine("reply"), "reply from=127.0.0.3:9 data=pong");
    ASSERT_TRUE(program.finish()) << program.errors();

    // The game's exit closed its socket: the driver and the capture forgot it.
    ASSERT_TRUE(handler.waitFor("udpClosed"));
    EXPECT_EQ(handler.names(id).back(), "udpClosed");
    ASSERT_TRUE(waitUntilForgotten(id));
    EXPECT_EQ(nfapi::nf_udpPostSend(id, to.data(), "late", 4, nullptr), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);
    EXPECT_EQ(nfapi::nf_udpPostReceive(id, from.data(), "late", 4, nullptr), nfapi::NF_STATUS_INVALID_ENDPOINT_ID);

    // And the process itself, once it is gone.
    wchar_t name[nfapi::NF_MAX_PROCESS_NAME];
    const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
    while (nfapi::nf_getProcessNameFromKernel(std::uint32_t(program.pid()), name, nfapi::NF_MAX_PROCESS_NAME)
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(nfapi::nf_getProcessNameFromKernel(std::uint32_t(program.pid()), name, nfapi::NF_MAX_PROCESS_NAME), 0);
}

// Datagrams that arrive at a captured program's socket reach the handler as the driver's receive
// path reports them; the program gets what the handler posts, and nothing of what it keeps. A
// socket whose filtering the handler switched off hears its peer directly.
TEST_F(RealProgramTest, ArrivingDatagramsReachTheHandlerAndTheGameGetsWhatItPosts)
{
    struct Case {
        const char* what;
        bool filtered;
        const char* expected;
        int reported;
    };
    const Case cases[] = {
        { "filtered: the handler's upper-cased copy, the kept one lost", true, "PONG", 2 },
        { "filtering off: as sent", false, "pong", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer server("127.0.0.2");
        handler.onUdpSend = [&](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
            nfapi::nf_udpPostSend(id, remote, buf, len, nullptr);
            if (!c.filtered)
                nfapi::nf_udpDisableFiltering(id);
        };
        handler.onUdpReceive = [&](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
            std::string text(buf, std::size_t(len));
            if (text == "keep")
                return;
            for (auto& ch : text)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            nfapi::nf_udpPostReceive(id, remote, text.data(), int(text.size()), nullptr);
        };
        auto program = game({ "udp", "127.0.0.2", QString::number(server.port()), "ping", "--replies", "1" });
        const auto arrived = server.receive();
        ASSERT_TRUE(arrived);
        if (c.filtered)
            server.sendTo(arrived->from, "keep");
        server.sendTo(arrived->from, "pong");
        EXPECT_EQ(
            program.waitLine("reply"), "reply from=127.0.0.2:" + std::to_string(server.port()) + " data=" + c.expected);
        const auto events = eventsOf(std::uint32_t(program.pid()));
        ASSERT_FALSE(events.empty());
        const auto names = handler.names(events.front().id);
        EXPECT_EQ(std::count(names.begin(), names.end(), "udpReceive"), c.reported);
        ASSERT_TRUE(program.finish()) << program.errors();
        handler.onUdpSend = nullptr;
        handler.onUdpReceive = nullptr;
    }
}

// While the handler decides, the game waits in its send call; what the handler posts from inside
// its callback leaves from that very call, so the call's own error is the game's.
TEST_F(RealProgramTest, TheGamesSendWaitsForTheHandlerAndLeavesFromItWhenPostedAtOnce)
{
    UdpPeer server("127.0.0.2");
    std::promise<void> decide;
    auto decided = decide.get_future().share();
    struct Release {
        std::promise<void>& promise;
        ~Release()
        {
            try {
                promise.set_value();
            } catch (const std::future_error&) {
            }
        }
    } release { decide };
    const auto unreachable = record("::1", server.port()); // not from an IPv4 socket
    handler.onUdpSend = [&, decided](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
        if (std::string(buf, std::size_t(len)) != "hello") {
            nfapi::nf_udpPostSend(id, unreachable.data(), buf, len, nullptr);
            return;
        }
        decided.wait_for(testsupport::walkStepBound);
        nfapi::nf_udpPostSend(id, remote, buf, len, nullptr);
    };
    auto program = game({ "udp", "127.0.0.2", QString::number(server.port()), "hello", "again" });
    ASSERT_TRUE(handler.waitFor("udpSend"));
    EXPECT_EQ(program.waitLine("sent=", 200ms), "");
    decide.set_value();

    EXPECT_EQ(program.waitLine("sent="), "sent=hello");
    const auto local = portIn(program.waitLine("local="));
    const auto arrived = server.receive();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(std::string(arrived->payload.begin(), arrived->payload.end()), "hello");
    EXPECT_EQ(portOf(arrived->from), local);
    ASSERT_TRUE(program.finish()) << program.errors();
    EXPECT_EQ(program.waitLine("send-error="), "send-error=EAFNOSUPPORT");
}

// The capture broker's thread runs anyway when it reads a game's datagram: while the flow's worker
// has nothing to do, the handler decides it there, and what it posts leaves from the game's call.
// The socket's close still goes to the worker.
TEST_F(RealProgramTest, AnIdleFlowsDatagramIsHandledOnTheBrokersThreadAndItsCloseOnAWorker)
{
    UdpPeer server("127.0.0.2");
    auto handledOn = std::make_shared<std::promise<std::string>>();
    handler.onUdpSend = [handledOn](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
        handledOn->set_value(threadName());
        nfapi::nf_udpPostSend(id, remote, buf, len, nullptr);
    };
    auto program = game({ "udp", "127.0.0.2", QString::number(server.port()), "hello" });
    auto thread = handledOn->get_future();
    ASSERT_EQ(thread.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(thread.get(), "nf-broker");
    EXPECT_EQ(program.waitLine("sent="), "sent=hello");
    const auto arrived = server.receive();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(std::string(arrived->payload.begin(), arrived->payload.end()), "hello");
    ASSERT_TRUE(program.finish()) << program.errors();

    ASSERT_TRUE(handler.waitFor("udpClosed"));
    std::map<std::string, std::thread::id> threadOf;
    for (const auto& event : handler.events())
        threadOf[event.name] = event.thread;
    EXPECT_NE(threadOf["udpClosed"], threadOf["udpSend"]);
}

// The game connects its socket; the handler's answer decides where the datagrams it then sends
// to that peer go.
TEST_F(RealProgramTest, TheAnswerToAUdpConnectAppliesToTheDatagramsForThePeer)
{
    for (const bool blocked : { false, true }) {
        SCOPED_TRACE(blocked ? "refused" : "rewritten");
        UdpPeer server("127.0.0.2");
        handler.onUdpConnect = [&](nfapi::ENDPOINT_ID, nfapi::NF_UDP_CONN_REQUEST* request) {
            if (blocked) {
                request->filteringFlag |= nfapi::NF_BLOCK;
                return;
            }
            const auto target = record("127.0.0.2", server.port());
            std::memcpy(request->remoteAddress, target.data(), target.size());
        };
        std::atomic<int> posted { -100 };
        handler.onUdpSend = [&](nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len) {
            posted = nfapi::nf_udpPostSend(id, remote, buf, len, nullptr);
        };
        auto program = game({ "udp", "127.0.0.3", "9", "hello", "--connected" });
        ASSERT_TRUE(program.finish()) << program.errors();
        EXPECT_EQ(program.value("peer"), "127.0.0.3:9");
        ASSERT_TRUE(handler.waitFor("udpClosed", blocked ? 2 : 1));
        const auto events = eventsOf(std::uint32_t(program.pid()));
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(handler.names(events.front().id),
            (std::vector<std::string> { "udpCreated", "udpConnectRequest", "udpSend", "udpClosed" }));
        if (blocked) {
            EXPECT_EQ(posted, nfapi::NF_STATUS_IO_ERROR);
            EXPECT_FALSE(server.receive(200ms));
        } else {
            EXPECT_EQ(posted, nfapi::NF_STATUS_SUCCESS);
            const auto arrived = server.receive();
            ASSERT_TRUE(arrived);
            EXPECT_EQ(std::string(arrived->payload.begin(), arrived->payload.end()), "hello");
        }
    }
}

// The client's rules let loopback and the launcher's TCP through: such connects and datagrams
// are never shown to the handler and go where the program sends them.
TEST_F(RealProgramTest, WhatTheRulesLetThroughIsNotReported)
{
    capturetest::SocketFolder folder;
    const auto launcher = folder.path("eadesktop.exe");
    std::filesystem::copy_file(capturetest::gameProgram(), launcher);
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    EchoServer echo("127.0.0.2");
    EchoServer loopback("127.0.0.1");
    UdpPeer server("127.0.0.1");
    struct Case {
        const char* name;
        std::string program;
        QStringList args;
        std::string line; // what the program prints when it went through
    } const cases[] = {
        { "a launcher's TCP", launcher, { "tcp", "127.0.0.2", QString::number(echo.port()), "hi" }, "echo=hi" },
        { "TCP to 127.0.0.1", capturetest::gameProgram(),
            { "tcp", "127.0.0.1", QString::number(loopback.port()), "hi" }, "echo=hi" },
        { "UDP to 127.0.0.1", capturetest::gameProgram(), { "udp", "127.0.0.1", QString::number(server.port()), "hi" },
            "sent=hi" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QString::fromStdString(capturetest::preloadLibrary()));
        environment.insert(nfapi::preload::kSocketEnvironment, QString::fromStdString(captureSocket.path()));
        Game program(QString::fromStdString(c.program), c.args, environment);
        ASSERT_TRUE(program.finish()) << program.errors();
        EXPECT_FALSE(program.waitLine(c.line).empty());
    }
    const auto datagram = server.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(std::string(datagram->payload.begin(), datagram->payload.end()), "hi");
    EXPECT_EQ(echo.clientPorts().size(), 1u);
    EXPECT_EQ(handler.count("tcpConnectRequest"), 0);
    EXPECT_EQ(handler.count("udpSend"), 0);
}

TEST_F(RealProgramTest, FreeWhileTheGameRunsEndsTheCallbacksAndTheGameGoesOnUnchanged)
{
    UdpPeer server("127.0.0.2");
    const auto port = QString::number(server.port());
    // Sends "first", waits for one reply, then sends "second".
    auto program = game({ "udp", "127.0.0.2", port, "first", "--replies", "1", "--then", "second" });
    ASSERT_TRUE(handler.waitFor("udpSend"));
    const auto local = portIn(program.waitLine("local="));

    nfapi::nf_free();
    const auto seen = handler.events().size();

    // Held and never posted: lost with the driver, as the driver says.
    EXPECT_FALSE(server.receive(200ms));
    server.sendTo(endpoint("127.0.0.1", local), "go");
    EXPECT_EQ(program.waitLine("reply"), "reply from=127.0.0.2:" + port.toStdString() + " data=go");
    const auto second = server.receive();
    ASSERT_TRUE(second);
    EXPECT_EQ(std::string(second->payload.begin(), second->payload.end()), "second");
    EXPECT_EQ(portOf(second->from), local);
    ASSERT_TRUE(program.finish()) << program.errors();
    EXPECT_EQ(handler.events().size(), seen);
}

} // namespace
} // namespace nfapitest
