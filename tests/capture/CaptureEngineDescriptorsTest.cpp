// What a boosted program does with its sockets' descriptors: the stand-in game, run with the
// capture library preloaded against the capture engine (NetFilter back-end, local proxy, a bridge
// of the local service), copies, passes, disconnects and closes descriptors and starts processes,
// and each of its descriptors then exchanges datagrams with two echo servers. The same walk run
// without the library, straight to the servers, is the expected value: the same lines, the same
// datagrams at the servers, each once.
#include "support/ThreadFreezer.h"
#include "support/capture/EngineOnHarness.h"
#include "support/capture/Game.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

// Final server 101's address, which the game's rules proxify.
constexpr const char* kServerHost = "127.0.1.51";
// The exit address of its bridge: what the server sees of a datagram the client carried.
constexpr const char* kBridgeHost = "127.0.0.51";
// A server the rules leave alone: the client lets its datagrams go.
constexpr const char* kLetGoHost = "127.0.1.52";

// A UDP echo on the server's address that keeps, by payload, how each datagram came: "bridge"
// (from the bridge's exit address) or "direct".
class CountingEcho {
public:
    using Arrivals = std::map<std::string, std::vector<std::string>>;

    explicit CountingEcho(const char* host = kServerHost)
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, host, &address.sin_addr);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the echo server cannot bind");
        boundPort = ntohs(address.sin_port);
        // A flood row's datagrams come faster than a loaded machine runs this thread.
        const int size = 4 << 20;
        if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        stop = ::eventfd(0, EFD_CLOEXEC);
        thread = std::thread([this] { serve(); });
    }
    ~CountingEcho()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(stop, &one, sizeof one);
        thread.join();
        ::close(fd);
        ::close(stop);
    }
    std::uint16_t port() const { return boundPort; }
    // What came since the last call.
    Arrivals take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(seen, {});
    }

private:
    void serve()
    {
        in_addr bridge {};
        ::inet_pton(AF_INET, kBridgeHost, &bridge);
        for (;;) {
            pollfd watched[2] = { { fd, POLLIN, 0 }, { stop, POLLIN, 0 } };
            if (::poll(watched, 2, -1) < 0 || watched[1].revents)
                return;
            char buffer[65536];
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const auto n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                continue;
            {
                std::lock_guard lock(mutex);
                seen[std::string(buffer, std::size_t(n))].push_back(
                    from.sin_addr.s_addr == bridge.s_addr ? "bridge" : "direct");
            }
            ::sendto(fd, buffer, std::size_t(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int fd = -1;
    int stop = -1;
    std::uint16_t boundPort = 0;
    std::thread thread;
    std::mutex mutex;
    Arrivals seen;
};

// One walk of the game: its lines, the capture library's lines on its stderr (without their
// "brevano-capture[PID]: "), and what each server was sent.
struct Walk {
    std::vector<std::string> lines;
    std::vector<std::string> said;
    CountingEcho::Arrivals atA;
    CountingEcho::Arrivals atB;
    CountingEcho::Arrivals atC;
};

class EngineDescriptorsTest;

// A row of the table: the game's walk (CaptureTestGameDescriptors.cpp), the labels of its
// exchanges whose datagrams leave directly when boosted (the socket left the capture), what the
// library says on the game's stderr, what the test does while each walk runs, and the library's
// answer time (0: its own).
struct Row {
    const char* name;
    std::set<std::string> direct;
    std::vector<std::string> said;
    std::function<void(EngineDescriptorsTest&, capturetest::Game&)> meanwhile;
    int answerTimeMs = 0;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class EngineDescriptorsTest : public capturetest::EngineOnHarness, public testing::WithParamInterface<Row> {
public:
    // The walk under way is the boosted one.
    bool boosting() const { return static_cast<bool>(engine); }

protected:
    EngineDescriptorsTest()
        : EngineOnHarness("proxify { file: capture_test_game; remote_ip: 127.0.1.51; }\n")
    {
    }

    QStringList arguments() const
    {
        return { "descriptors", GetParam().name, kServerHost, QString::number(serverA.port()),
            QString::number(serverB.port()), kLetGoHost, QString::number(serverC.port()) };
    }

    // The walk without the library: the kernel's own answers.
    Walk direct()
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_PRELOAD");
        capturetest::Game game(QString::fromStdString(capturetest::gameProgram()), arguments(), environment);
        return finish(game);
    }

    // The walk boosted: captured by the engine, its datagrams through the bridge.
    Walk boosted()
    {
        capturetest::Game game(captureSocket.path(), arguments(), GetParam().answerTimeMs);
        return finish(game);
    }

    Walk finish(capturetest::Game& game)
    {
        if (GetParam().meanwhile)
            GetParam().meanwhile(*this, game);
        Walk walk;
        EXPECT_TRUE(game.finish(kWalkEnds)) << game.errors();
        walk.lines = game.lines();
        std::istringstream errors(game.errors());
        for (std::string line; std::getline(errors, line);)
            walk.said.push_back(line.substr(line.find("]: ") == std::string::npos ? 0 : line.find("]: ") + 3));
        walk.atA = serverA.take();
        walk.atB = serverB.take();
        walk.atC = serverC.take();
        return walk;
    }

    // What a server sees of the boosted walk: what it saw of the direct one, each datagram through
    // the bridge unless the row's socket left the capture before it.
    CountingEcho::Arrivals routed(const CountingEcho::Arrivals& direct) const
    {
        CountingEcho::Arrivals expected;
        for (const auto& [payload, arrivals] : direct) {
            const auto label = payload.substr(payload.find(' ') + 1);
            expected[payload].assign(arrivals.size(), GetParam().direct.count(label) ? "direct" : "bridge");
        }
        return expected;
    }

    // A walk's every exchange waits at most the game's own bound; some rows have a few.
    static constexpr std::chrono::seconds kWalkEnds { 60 };

    CountingEcho serverA;
    CountingEcho serverB;
    CountingEcho serverC { kLetGoHost };
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

TEST_P(EngineDescriptorsTest, EveryDescriptorExchangesAsWithoutTheLibrary)
{
    const Walk expected = direct();
    ASSERT_FALSE(expected.lines.empty());
    ASSERT_EQ(expected.lines.back(), "done") << joined(expected.lines);
    for (const auto& line : expected.lines)
        ASSERT_EQ(line.find("timeout"), std::string::npos) << "the walk fails without the library:\n"
                                                           << joined(expected.lines);

    startProxy();
    const Walk walk = boosted();
    EXPECT_EQ(joined(walk.lines), joined(expected.lines));
    EXPECT_EQ(walk.atA, routed(expected.atA));
    EXPECT_EQ(walk.atB, routed(expected.atB));
    EXPECT_EQ(walk.atC, expected.atC);
    EXPECT_EQ(walk.said, GetParam().said);
}

constexpr int kUnansweredBound = 1024;

// The flood's datagrams past the bound of unanswered ones, which leave directly.
std::set<std::string> pastTheBound()
{
    std::set<std::string> labels;
    for (int i = kUnansweredBound; i < kUnansweredBound + 64; ++i)
        labels.insert("m" + std::to_string(i));
    return labels;
}

// The client stopped (its broker's, driver's and I/O threads where they wait, as SIGSTOP stops
// them) from the game's line `ready` until its line `done` says its sends returned, then going on:
// with an answer time far longer than the test waits, no send waited meanwhile.
std::function<void(EngineDescriptorsTest&, capturetest::Game&)> frozenUntil(std::string ready, std::string done)
{
    return [ready, done](EngineDescriptorsTest& test, capturetest::Game& game) {
        ASSERT_EQ(game.waitLine(ready), ready) << game.errors();
        testsupport::ThreadFreezer freezer({ "nf-broker", "nf-worker", "client-io" });
        if (test.boosting())
            ASSERT_TRUE(freezer.freeze()) << "the client's threads stopped";
        game.tell("go");
        EXPECT_EQ(game.waitLine(done.substr(0, done.find('=') + 1)), done) << "a send waited for the frozen client";
        freezer.thaw();
        game.tell("go");
    };
}

// While the game floods past the bound of unanswered datagrams.
const auto frozenFlood = frozenUntil("flood-ready", "flood=" + std::to_string(kUnansweredBound + 64) + " sent");

const char* const kShortOfDescriptors
    = "too few free descriptors for the capture (Too many open files); running uncaptured";

// Each socket another process used leaves the capture there and then, in every process.
INSTANTIATE_TEST_SUITE_P(Rows, EngineDescriptorsTest,
    testing::Values(Row { "dup" }, Row { "dup2" }, Row { "dup3" }, Row { "fcntl-dupfd" }, Row { "fcntl-dupfd-cloexec" },
        // The copy's first use a read.
        Row { "dup-read" }, Row { "dup2-read" }, Row { "dup3-read" }, Row { "fcntl-dupfd-read" },
        Row { "fcntl-dupfd-cloexec-read" }, Row { "closed-original" }, Row { "pass-to-fork", { "receiver", "sender" } },
        Row { "pass-to-fork-connected", { "receiver", "sender" } }, Row { "pass-to-exec", { "receiver", "sender" } },
        Row { "pass-to-exec-connected", { "receiver", "sender" } }, Row { "fork", { "child", "parent" } },
        Row { "fork-connected", { "child", "parent" } }, Row { "raw-fork", { "child", "parent" } },
        Row { "raw-fork-connected", { "child", "parent" } }, Row { "vfork-close-range-exec" },
        Row { "vfork-close-exit" }, Row { "clone-vm-close" }, Row { "spawn-close" },
        // A socket one process uses at a time stays captured.
        Row { "daemon" }, Row { "daemon-connected" }, Row { "reconnect" }, Row { "disconnect" }, Row { "fionread" },
        Row { "descriptor-limit", { "first", "second", "third" }, { kShortOfDescriptors } },
        Row { "flood-nonblocking", pastTheBound(), {}, frozenFlood, 600000 },
        Row { "flood-dontwait", pastTheBound(), {}, frozenFlood, 600000 },
        // The bound is the flooding socket's: another one's datagram waits for the client.
        Row { "flood-other-socket", pastTheBound(), {},
            frozenUntil("flood-ready", "flood=" + std::to_string(kUnansweredBound + 64 + 1) + " sent"), 600000 },
        // A non-blocking socket's first datagram.
        Row { "nonblocking-first", {}, {}, frozenUntil("nonblocking-ready", "nonblocking=sent"), 600000 },
        // Every call that ends a number lets its socket's unanswered datagrams leave first.
        Row { "ended-close" }, Row { "ended-dup2-onto" }, Row { "ended-close-range" }, Row { "ended-closefrom" }),
    [](const testing::TestParamInfo<Row>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
