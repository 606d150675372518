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
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace {

// Final server 101's addresses, which the game's rules proxify.
constexpr const char* kServerHost4 = "127.0.1.51";
// The answer time of a client that runs throughout, for the rows that are not about it.
constexpr int kLiveAnswerMs = 60000;
constexpr const char* kServerHost6 = proxytest::ProxyHarness::kDemoServer6;
// The exit address of its bridge: what the server sees of a datagram the client carried.
constexpr const char* kBridgeHost4 = "127.0.0.51";
constexpr const char* kBridgeHost6 = proxytest::ProxyHarness::kDemoBridge6;
// Servers the rules leave alone: the client lets their datagrams go.
constexpr const char* kLetGoHost4 = "127.0.1.52";
constexpr const char* kLetGoHost6 = "fd00:192:168:77::152";

enum class Family { Ipv4, Ipv6 };

// A UDP echo on a server's address that keeps, by payload, how each datagram came: "bridge"
// (from the bridge's exit address) or "direct".
class CountingEcho {
public:
    using Arrivals = std::map<std::string, std::vector<std::string>>;

    CountingEcho(const char* host, const char* bridgeHost)
    {
        auto address = nfapi::preload::Address::parse(host, 0);
        bridge = nfapi::preload::Address::parse(bridgeHost, 0);
        if (!address || !bridge)
            throw std::runtime_error("bad echo address");
        sockaddr_storage storage {};
        socklen_t length = address->toSockaddr(storage);
        fd = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
            throw std::runtime_error("the echo server cannot bind");
        boundPort = nfapi::preload::Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port;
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
    // Waits until the datagram `payload` came (a walk's event).
    bool waitFor(const std::string& payload)
    {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(60), [&] { return seen.count(payload) > 0; });
    }

private:
    void serve()
    {
        for (;;) {
            pollfd watched[2] = { { fd, POLLIN, 0 }, { stop, POLLIN, 0 } };
            if (::poll(watched, 2, -1) < 0 || watched[1].revents)
                return;
            char buffer[65536];
            sockaddr_storage from {};
            socklen_t length = sizeof from;
            const auto n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                continue;
            const auto source = nfapi::preload::Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), length);
            {
                std::lock_guard lock(mutex);
                seen[std::string(buffer, std::size_t(n))].push_back(
                    source && source->bytes == bridge->bytes ? "bridge" : "direct");
            }
            arrived.notify_all();
            ::sendto(fd, buffer, std::size_t(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int fd = -1;
    int stop = -1;
    std::uint16_t boundPort = 0;
    std::optional<nfapi::preload::Address> bridge;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable arrived;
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

// A row of the table: the game's walk (CaptureTestGameDescriptors.cpp, CaptureTestGameHandOver.cpp),
// the labels of its exchanges whose datagrams leave directly when boosted (a reader without the
// library, or the client stopped), what the library says on the game's stderr, what the test does
// while each walk runs, and the library's answer and claim times (0: a minute to answer, and its
// own answer time to take a report).
struct Row {
    const char* name;
    std::set<std::string> direct;
    std::vector<std::string> said;
    std::function<void(EngineDescriptorsTest&, capturetest::Game&)> meanwhile;
    int answerTimeMs = 0;
    int claimTimeMs = 0;
};

struct Case {
    Row row;
    Family family;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.row.name << (c.family == Family::Ipv4 ? " over IPv4" : " over IPv6");
}

class EngineDescriptorsTest : public capturetest::EngineOnHarness, public testing::WithParamInterface<Case> {
public:
    // The walk under way is the boosted one.
    bool boosting() const { return static_cast<bool>(engine); }
    CountingEcho& atA() { return serverA; }

protected:
    EngineDescriptorsTest()
        : EngineOnHarness("proxify { file: capture_test_game; remote_ip: 127.0.1.51; }\n"
                          "proxify { file: capture_test_game; remote_ip: fd00:192:168:77::151; }\n",
            true)
    {
    }

    bool ipv4() const { return GetParam().family == Family::Ipv4; }
    const Row& row() const { return GetParam().row; }

    QStringList arguments() const
    {
        return { "descriptors", row().name, ipv4() ? kServerHost4 : kServerHost6, QString::number(serverA.port()),
            QString::number(serverB.port()), ipv4() ? kLetGoHost4 : kLetGoHost6, QString::number(serverC.port()) };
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
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QString::fromStdString(capturetest::preloadLibrary()));
        environment.insert(nfapi::preload::kSocketEnvironment, QString::fromStdString(captureSocket.path()));
        // A loaded machine may leave the client's threads unrun past the library's own answer time
        // too: the rows that are not about it give the client the walk's step.
        environment.insert(nfapi::preload::kTimeoutEnvironment,
            QString::number(row().answerTimeMs ? row().answerTimeMs : kLiveAnswerMs));
        // A loaded machine may leave the client's threads unrun past the library's own claim time.
        environment.insert(nfapi::preload::kClaimEnvironment,
            QString::number(row().claimTimeMs ? row().claimTimeMs : capturetest::kLiveClaimMs));
        capturetest::Game game(QString::fromStdString(capturetest::gameProgram()), arguments(), environment);
        return finish(game);
    }

    Walk finish(capturetest::Game& game)
    {
        if (row().meanwhile)
            row().meanwhile(*this, game);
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
    // the bridge unless the row's reader left the capture before it.
    CountingEcho::Arrivals routed(const CountingEcho::Arrivals& direct) const
    {
        CountingEcho::Arrivals expected;
        for (const auto& [payload, arrivals] : direct) {
            const auto label = payload.substr(payload.find(' ') + 1);
            expected[payload].assign(arrivals.size(), row().direct.count(label) ? "direct" : "bridge");
        }
        return expected;
    }

    // A walk's every exchange waits at most the game's own bound; some rows have a few.
    static constexpr std::chrono::seconds kWalkEnds { 60 };

    CountingEcho serverA { ipv4() ? kServerHost4 : kServerHost6, ipv4() ? kBridgeHost4 : kBridgeHost6 };
    CountingEcho serverB { ipv4() ? kServerHost4 : kServerHost6, ipv4() ? kBridgeHost4 : kBridgeHost6 };
    CountingEcho serverC { ipv4() ? kLetGoHost4 : kLetGoHost6, ipv4() ? kBridgeHost4 : kBridgeHost6 };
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
    EXPECT_EQ(walk.said, row().said);
}

constexpr int kUnansweredBound = 1024;
// An answer and a claim time far longer than any walk: a call that waited for the stopped
// client would hold the walk until its end.
constexpr int kForever = 600000;

// The flood's datagrams past the bound of unanswered ones, which leave directly.
std::set<std::string> pastTheBound()
{
    std::set<std::string> labels;
    for (int i = kUnansweredBound; i < kUnansweredBound + 64; ++i)
        labels.insert("m" + std::to_string(i));
    return labels;
}

// The client stopped (its broker's, driver's and I/O threads where they wait, as SIGSTOP stops
// them) from the game's line `ready` until its line `done` says its calls returned, then going on:
// with answer and claim times far longer than the test waits, no call waited meanwhile. `arrived`:
// datagrams that reach server A before the client goes on (they did not wait for it).
std::function<void(EngineDescriptorsTest&, capturetest::Game&)> frozenUntil(
    std::string ready, std::string done, std::vector<std::string> arrived = {})
{
    return [ready, done, arrived](EngineDescriptorsTest& test, capturetest::Game& game) {
        ASSERT_EQ(game.waitLine(ready), ready) << game.errors();
        testsupport::ThreadFreezer freezer({ "nf-broker", "nf-worker", "client-io" });
        if (test.boosting())
            ASSERT_TRUE(freezer.freeze()) << "the client's threads stopped";
        game.tell("go");
        EXPECT_EQ(game.waitLine(done.substr(0, done.find('=') + 1)), done) << "a call waited for the frozen client";
        for (const auto& payload : arrived)
            EXPECT_TRUE(test.atA().waitFor(payload)) << payload << " waits for the frozen client";
        freezer.thaw();
        game.tell("go");
    };
}

// While the game floods past the bound of unanswered datagrams.
const auto frozenFlood = frozenUntil("flood-ready", "flood=" + std::to_string(kUnansweredBound + 64) + " sent");

const char* const kShortOfDescriptors
    = "too few free descriptors for the capture (Too many open files); running uncaptured";

std::set<std::string> numbered(const std::string& label, int count)
{
    std::set<std::string> labels;
    for (int i = 0; i < count; ++i)
        labels.insert(label + "-" + std::to_string(i));
    return labels;
}

// A socket's non-blocking datagrams and its close while the client is stopped, and a new process's
// first datagram then: none waits; the socket's leave directly before the client goes on, the new
// process's is the client's once it does.
Row frozenNonBlocking()
{
    const auto direct = numbered("nb", 10);
    std::vector<std::string> arrived;
    for (const auto& label : direct)
        arrived.push_back(std::string("nonblocking-frozen ") + label);
    return Row { "nonblocking-frozen", direct, {}, frozenUntil("frozen-ready", "frozen=done", arrived), kForever,
        kForever };
}

const std::vector<Row> kRows = {
    Row { "dup" },
    Row { "dup2" },
    Row { "dup3" },
    Row { "fcntl-dupfd" },
    Row { "fcntl-dupfd-cloexec" },
    // The copy's first use a read.
    Row { "dup-read" },
    Row { "dup2-read" },
    Row { "dup3-read" },
    Row { "fcntl-dupfd-read" },
    Row { "fcntl-dupfd-cloexec-read" },
    Row { "closed-original" },
    // A socket in two processes, one after the other or at once, stays captured in each.
    Row { "pass-to-fork" },
    Row { "pass-to-fork-connected" },
    Row { "pass-to-exec" },
    Row { "pass-to-exec-connected" },
    Row { "fork" },
    Row { "fork-connected" },
    Row { "fork-both" },
    Row { "daemon" },
    Row { "daemon-connected" },
    // A child made without the fork handlers sends as the kernel does.
    Row { "raw-fork", { "child" } },
    Row { "raw-fork-connected", { "child" } },
    Row { "vfork-close-range-exec" },
    Row { "vfork-close-exit" },
    Row { "clone-vm-close" },
    Row { "spawn-close" },
    // Readers the library does not own read the server's datagrams; an image without it sends
    // as the kernel does.
    Row { "exec-bare-connected", { "image-1" } },
    Row { "exec-kept-connected" },
    Row { "exec-again" },
    Row { "raw-read" },
    Row { "recvmmsg" },
    // A reply that waits in the socket when another reader takes it over.
    Row { "unread-pass" },
    Row { "unread-fork" },
    Row { "unread-raw-fork" },
    Row { "unread-exec" },
    Row { "reconnect" },
    Row { "disconnect" },
    Row { "fionread" },
    Row { "descriptor-limit", { "first", "second", "third" }, { kShortOfDescriptors } },
    Row { "flood-nonblocking", pastTheBound(), {}, frozenFlood, kForever, kForever },
    Row { "flood-dontwait", pastTheBound(), {}, frozenFlood, kForever, kForever },
    // The bound is the flooding socket's: another one's datagram waits for the client.
    Row { "flood-other-socket", pastTheBound(), {},
        frozenUntil("flood-ready", "flood=" + std::to_string(kUnansweredBound + 64 + 1) + " sent"), kForever,
        kForever },
    // A non-blocking socket's first datagram.
    Row { "nonblocking-first", {}, {}, frozenUntil("nonblocking-ready", "nonblocking=sent"), kForever, kForever },
    frozenNonBlocking(),
    // Every call that ends a number lets its socket's unanswered datagrams leave first.
    Row { "ended-close" },
    Row { "ended-dup2-onto" },
    Row { "ended-close-range" },
    Row { "ended-closefrom" },
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto family : { Family::Ipv4, Family::Ipv6 })
        for (const auto& row : kRows)
            all.push_back(Case { row, family });
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EngineDescriptorsTest, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.row.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name + (info.param.family == Family::Ipv4 ? "_ipv4" : "_ipv6");
    });

} // namespace
