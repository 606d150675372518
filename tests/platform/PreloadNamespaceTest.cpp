// Capture of a game inside a network namespace the test makes (the test runs itself again under
// unshare -rn, its broker with it), where 192.168.77.1 is an address of the namespace's own
// loopback: destinations that are not loopback addresses are real there, and nothing leaves the
// namespace. A game of another namespace is not the broker's.

#include "PreloadCaptureFixture.h"

#include "support/OwnNetworkNamespace.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

using namespace capturetest;
using nfapi::preload::TcpConnectEvent;
using nfapi::preload::TcpConnectReply;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

const char* kHost = "192.168.77.1";

// Runs in the test's namespace: address (which the test program's own namespace has already),
// echo server, then the games with the library, each a line "game MODE ARGS..." (the
// environment's BREVANO_CAPTURE_* settings reach them).
const std::string kPrelude = R"(set -e
ip link set lo up
ip -4 addr show dev lo | grep -q 'inet 192.168.77.1/24' || ip addr add 192.168.77.1/24 dev lo
program="$1" preload="$2" socket="$3"
mkfifo "$4/ready"
"$program" echo 192.168.77.1 40000 > "$4/ready" &
echo_pid=$!
trap 'kill $echo_pid' EXIT
read line < "$4/ready"
game() { env LD_PRELOAD="$preload" BREVANO_CAPTURE_SOCKET="$socket" "$program" "$@"; }
)";

std::string said(Game& run)
{
    std::string all = run.errors();
    for (const auto& line : run.linesSoFar())
        all += "\n" + line;
    return all;
}

Game inNamespace(SocketFolder& folder, const std::string& games,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return Game("sh",
        { "-c", QString::fromStdString(kPrelude + games), "sh", QString::fromStdString(gameProgram()),
            QString::fromStdString(preloadLibrary()), QString::fromStdString(folder.path()),
            QString::fromStdString(folder.path("")) },
        environment);
}

TEST(PreloadNamespace, GameTalksToANamespaceAddressThroughTheCapture)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    SocketFolder folder;
    TestBroker broker(folder.path());
    ASSERT_TRUE(broker.start());
    const Address echo = *Address::parse(kHost, 40000);
    broker.answerTcp([&](const TcpConnectEvent&, TcpConnectReply& reply) { reply.redirect(echo); });
    broker.answerUdp([](const UdpDatagramEvent& event, UdpSendReply& reply) {
        if (std::string(event.payload.begin(), event.payload.end()) == "hello")
            reply.keep();
        else
            reply.post(event.remote);
    });

    Game run = inNamespace(folder, R"(game tcp 192.168.77.1 40001 hello
game udp 192.168.77.1 40000 ping --replies 1
game udp 192.168.77.1 40002 hello --replies 1 --poll
)");

    // TCP: asked for a port where nothing listens, redirected to the echo server.
    EXPECT_EQ(run.waitLine("echo="), "echo=hello") << run.errors();
    EXPECT_EQ(run.value("peer"), Address::parse(kHost, 40001)->toString());
    const auto connect = broker.waitFor<TcpConnectReported>();
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->event.remote, *Address::parse(kHost, 40001));
    // The local address is the one the route to the namespace address uses.
    EXPECT_EQ(Address::parse(kHost, 0)->bytes, connect->event.local.bytes);

    // UDP posted unchanged: the echo in the namespace answers for real.
    EXPECT_EQ(run.waitLine("reply from="), "reply from=" + echo.toString() + " data=ping") << run.errors();

    // UDP kept, and an answer delivered as if from the namespace address.
    const auto kept = broker.waitFor<UdpSendReported>([](const UdpSendReported& s) {
        return std::string(s.event.payload.begin(), s.event.payload.end()) == "hello";
    });
    ASSERT_TRUE(kept);
    const Address claimed = *Address::parse(kHost, 40002);
    const std::string payload = "from-namespace";
    ASSERT_TRUE(broker.broker().postReceive(
        kept->event.socketId, claimed, { reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size() }));
    EXPECT_NE(run.waitLine("reply from=" + claimed.toString() + " data=from-namespace"), "") << run.errors();
    EXPECT_TRUE(run.finish()) << run.errors();
    EXPECT_EQ(broker.all<Attached>().size(), 3u);
}

// A resolver built on libuv: a connected socket, the query sent with the sendmmsg system call (the
// library does not see it), poll, then one read that does not wait. The answer comes from a
// server no rule names and goes to the client first, which lets it be: the read has it, as without
// the library (an empty read is the resolver's "end of file").
TEST(PreloadNamespace, ALibuvStyleReadAfterPollGetsTheAnswerOfAnUnseenSend)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    SocketFolder folder;
    TestBroker broker(folder.path());
    ASSERT_TRUE(broker.start());
    Game run = inNamespace(folder,
        R"(game udp 192.168.77.1 40000 query --connected --send raw --receive recvmmsg --replies 1 --then again --then-replies 1
)");
    const std::string echo = Address::parse(kHost, 40000)->toString();
    EXPECT_EQ(run.waitLine("reply from="), "reply from=" + echo + " data=query") << said(run);
    EXPECT_TRUE(run.finish()) << run.errors();
    const auto replies = run.lines();
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "reply from=" + echo + " data=again"), 1) << run.errors();
    EXPECT_FALSE(broker.all<UdpArriveReported>().empty());
}

// A client that stops (frozen by a debugger or the system) right after it took the socket's
// traffic: a datagram streamed to it leaves unchanged once its claim time ran out, and the
// program hears the server, instead of waiting until the client wakes; the client, woken, drops
// the report it reads late.
TEST(PreloadNamespace, AStreamedDatagramLeavesUnchangedOnceAFrozenClientsClaimTimeRanOut)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    SocketFolder folder;
    TestBroker broker(folder.path());
    ASSERT_TRUE(broker.start());
    // The first datagram is kept (the destination streams from then on), and the client's thread
    // stops there.
    std::promise<void> wake;
    const auto woken = wake.get_future().share();
    broker.answerUdp([woken](const UdpDatagramEvent&, UdpSendReply& reply) {
        reply.keep();
        woken.wait();
    });
    std::shared_ptr<void> waking(nullptr, [&](void*) { wake.set_value(); });
    auto environment = QProcessEnvironment::systemEnvironment();
    // Long enough for the client to take and answer the first question in time on a loaded machine.
    environment.insert(nfapi::preload::kTimeoutEnvironment, "1000");
    environment.insert(nfapi::preload::kClaimEnvironment, "1000");
    Game run = inNamespace(folder, R"(game udp 192.168.77.1 40000 taken --then late --then-replies 1
)",
        environment);
    const std::string echo = Address::parse(kHost, 40000)->toString();
    EXPECT_EQ(run.waitLine("reply from="), "reply from=" + echo + " data=late") << said(run);
    EXPECT_TRUE(run.finish()) << run.errors();
    waking.reset();
    // Said when the client goes on and the channel ends (the game started in the namespace has a
    // pid of its own).
    const auto dropSaid = [&] {
        const auto lines = broker.logLines();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.ends_with(" sent 1 datagram directly while the client did not answer");
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
    while (!dropSaid() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(dropSaid());
    EXPECT_EQ(broker.all<UdpSendReported>().size(), 1u) << "only the first reached the client";
}

// A client killed and started again in a network namespace of its own listens on the same path:
// a program left running in the old namespace is not its to capture (its proxy's ports and its
// routes are not there). It refuses the program, which runs uncaptured and says why, also when
// the program cannot read its own /proc (the client asks the kernel, not the program).
TEST(PreloadNamespace, ABrokerRefusesAProgramOfAnotherNetworkNamespace)
{
    if (const auto refusal = networkNamespaceRefusal(); !refusal.empty())
        GTEST_SKIP() << "network namespaces are refused here (unshare -rn): " << refusal;

    SocketFolder folder;
    TestBroker broker(folder.path());
    ASSERT_TRUE(broker.start());
    // Beside it, a program of the broker's own namespace is captured.
    UdpPeer peer("127.0.0.1");
    Game here(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "here" });
    ASSERT_TRUE(here.finish()) << here.errors();
    ASSERT_TRUE(broker.waitFor<UdpSendReported>());

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", q(preloadLibrary()));
    environment.insert(nfapi::preload::kSocketEnvironment, q(folder.path()));
    struct Elsewhere {
        const char* name;
        const char* unshare;
        const char* before; // shell lines before the program starts
    };
    for (const Elsewhere& e : { Elsewhere { "its /proc readable", "-rn", "" },
             Elsewhere { "its /proc hidden from it", "-rnm", "mount -t tmpfs none /proc && " } }) {
        SCOPED_TRACE(e.name);
        Game elsewhere("unshare",
            { e.unshare, "sh", "-c",
                QString(e.before) + "ip link set lo up && exec \"$0\" udp 127.0.0.1 9 hello --then again",
                q(gameProgram()) },
            environment);
        ASSERT_TRUE(elsewhere.finish()) << elsewhere.errors();
        EXPECT_EQ(elsewhere.value("sent"), "hello") << "it runs uncaptured";
        const std::string errors = elsewhere.errors();
        EXPECT_NE(errors.find("serves another network namespace (a client started again by a new scripts/run); start "
                              "this program again with scripts/play to boost it; running uncaptured"),
            std::string::npos)
            << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }

    EXPECT_EQ(broker.all<Attached>().size(), 1u) << "only the program of its own namespace";
    EXPECT_EQ(broker.all<UdpSendReported>().size(), 1u);
    const auto lines = broker.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) {
                      return line.find(": it runs in another network namespace") != std::string::npos;
                  }),
        2)
        << ::testing::PrintToString(lines);
}

} // namespace
