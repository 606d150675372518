#include "diagnostics/collector/Diagnostics.h"
#include "support/OwnNetworkNamespace.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;

namespace {

// A collector on a loopback port: sends its greeting, records the client's answer and the
// frames it reads. Reads on its own thread until the client goes or `stop`.
class LoopbackCollector {
public:
    explicit LoopbackCollector(std::string greeting)
        : acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        worker = std::thread([this, greeting] {
            boost::system::error_code ec;
            asio::ip::tcp::socket socket(io);
            acceptor.accept(socket, ec);
            if (ec)
                return;
            {
                std::lock_guard lock(mutex);
                accepted = true;
                changed.notify_all();
            }
            asio::write(socket, asio::buffer(greeting), ec);
            std::vector<char> chunk(4096);
            for (;;) {
                const auto n = socket.read_some(asio::buffer(chunk), ec);
                if (ec)
                    break;
                std::lock_guard lock(mutex);
                received.append(chunk.data(), n);
                changed.notify_all();
                if (closeAfterAnswer && received.size() >= 3)
                    break;
            }
            socket.close(ec);
        });
    }
    ~LoopbackCollector()
    {
        boost::system::error_code ec;
        // Closing the acceptor does not wake an accept already blocked on another thread (it
        // hung a test whose client never connects, once the worker got there first): a
        // connection of our own ends that wait, and the worker reads its end at once.
        bool clientCame = false;
        {
            std::lock_guard lock(mutex);
            clientCame = accepted;
        }
        if (!clientCame) {
            asio::ip::tcp::socket waker(io);
            waker.connect(acceptor.local_endpoint(), ec);
        }
        acceptor.close(ec);
        worker.join();
    }

    std::string port() const { return std::to_string(acceptor.local_endpoint().port()); }
    // Waits (generously) until `count` bytes arrived; the bytes so far.
    std::string waitFor(std::size_t count)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, testsupport::walkStepBound, [&] { return received.size() >= count; });
        return received;
    }

    // Waits (generously) until a client connected.
    bool waitForClient()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, testsupport::walkStepBound, [&] { return accepted; });
    }

    std::atomic<bool> closeAfterAnswer { false };

private:
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    std::string received;
    bool accepted = false;
};

struct Frame {
    std::string ms;
    std::string seq;
    std::string type;
    std::string payload;
};

// Splits the bytes after "OK\n" into frames by their length prefixes.
std::vector<Frame> frames(const std::string& bytes)
{
    std::vector<Frame> out;
    std::size_t at = 3;
    while (at < bytes.size()) {
        const auto bar = bytes.find('|', at);
        const auto length = std::stoul(bytes.substr(at, bar - at));
        const std::string body = bytes.substr(bar, length);
        at = bar + length;
        Frame f;
        std::size_t p = 1;
        auto field = [&] {
            const auto next = body.find('|', p);
            std::string value = body.substr(p, next - p);
            p = next + 1;
            return value;
        };
        f.ms = field();
        f.seq = field();
        f.type = field();
        f.payload = body.substr(p);
        out.push_back(f);
    }
    return out;
}

std::string greeting(const std::string& tail = " v1\n")
{
    return Diagnostics::protocolIdentifier() + tail;
}

std::size_t totalLength(const std::vector<std::pair<std::string, std::string>>& reports, std::uint64_t firstSeq)
{
    // Enough to know when all frames are in: the lengths are checked by parsing afterwards.
    std::size_t total = 3;
    std::uint64_t seq = firstSeq;
    for (const auto& [type, payload] : reports) {
        const std::string body = "|0000000000000|" + std::to_string(seq++) + "|" + type + "|" + payload;
        total += std::to_string(body.size()).size() + body.size();
    }
    return total;
}

TEST(DiagnosticsCollector, ServerAddressParts)
{
    struct Case {
        std::string argument, host, port;
    };
    for (const auto& c : { Case { "", "localhost", "10450" }, Case { ":", "localhost", "10450" },
             Case { "1234", "localhost", "1234" }, Case { "collector:", "collector", "10450" },
             Case { "collector:99", "collector", "99" }, Case { ":99", "localhost", "99" } }) {
        EXPECT_EQ(Diagnostics::parseAddress(c.argument), std::make_pair(c.host, c.port)) << c.argument;
    }
}

TEST(DiagnosticsCollector, GreetingsAcceptedAndRefused)
{
    const std::string id = Diagnostics::protocolIdentifier();
    ASSERT_GE(id.size(), 1u);
    ASSERT_LE(id.size(), 16u);
    struct Case {
        std::string greeting;
        bool accepted;
    };
    for (const auto& c :
        { Case { id + " v1\n", true }, Case { id + "/v1.2 extra\n", true }, Case { id + "v1\n", false },
            Case { id + " v2\n", false }, Case { "Other v1\n", false }, Case { id + "\n", false } }) {
        EXPECT_EQ(Diagnostics::acceptsGreeting(c.greeting), c.accepted) << c.greeting;
    }
}

TEST(DiagnosticsCollector, FramesCarryLengthTimeSequenceTypeAndPayloadUnchanged)
{
    LoopbackCollector collector(greeting());
    Diagnostics client;
    client.enqueue("status", "before"); // not connected: dropped without a number
    std::atomic<bool> closed { false };
    QString error;
    client.handshake("127.0.0.1", collector.port(), closed, error);
    ASSERT_TRUE(client.isConnected()) << error.toStdString();

    const std::vector<std::pair<std::string, std::string>> reports { { "status", "running" }, { "dns_cache_clear", "" },
        { "log", "D|a|b\nc" } };
    const auto before
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    client.enqueue("status", "running");
    client.enqueue("dns_cache_clear", "");
    client.write(4, "a|b\nc");
    const std::string bytes = collector.waitFor(totalLength(reports, 0));
    ASSERT_EQ(bytes.substr(0, 3), "OK\n");
    const auto got = frames(bytes);
    ASSERT_EQ(got.size(), reports.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].seq, std::to_string(i));
        EXPECT_EQ(got[i].type, reports[i].first);
        EXPECT_EQ(got[i].payload, reports[i].second);
        EXPECT_GE(std::stoll(got[i].ms), before);
    }
}

TEST(DiagnosticsCollector, RefusedOrOverlongGreetingLeavesNoConnection)
{
    struct Case {
        std::string greeting;
        QString error;
        std::string answer;
    };
    const Case cases[] = {
        { greeting(" v2\n"), QStringLiteral("A protocol error has occurred. Ensure to use a compatible server"),
            "KO\n" },
        { std::string(40, 'x'), QString(), "" },
    };
    for (const auto& c : cases) {
        LoopbackCollector collector(c.greeting);
        Diagnostics client;
        std::atomic<bool> closed { false };
        QString error = QStringLiteral("Unknown error occurred");
        client.handshake("127.0.0.1", collector.port(), closed, error);
        EXPECT_FALSE(client.isConnected());
        if (!c.error.isEmpty())
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, QStringLiteral("Unknown error occurred")) << "a read error's own text";
        if (!c.answer.empty())
            EXPECT_EQ(collector.waitFor(3), c.answer);
        client.enqueue("status", "dropped");
    }
}

TEST(DiagnosticsCollector, ClosedFlagSetBeforeTheTaskStartsConnectsNothing)
{
    LoopbackCollector collector(greeting());
    Diagnostics client;
    std::atomic<bool> closed { true };
    QString error = QStringLiteral("Unknown error occurred");
    client.handshake("127.0.0.1", collector.port(), closed, error);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(error, QStringLiteral("Unknown error occurred"));
}

TEST(DiagnosticsCollector, CancelEndsTheWaitForAGreetingThatNeverComes)
{
    LoopbackCollector silent("");
    Diagnostics client;
    std::atomic<bool> closed { false };
    QString error = QStringLiteral("Unknown error occurred");
    auto task = std::async(std::launch::async, [&] { client.handshake("127.0.0.1", silent.port(), closed, error); });
    ASSERT_TRUE(silent.waitForClient());
    closed = true;
    client.cancelHandshake();
    ASSERT_EQ(task.wait_for(testsupport::walkStepBound), std::future_status::ready) << "the handshake still waits";
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(error, QStringLiteral("The connection was cancelled"));
}

// The first send error a client reports, however many follow.
struct FirstSendError {
    explicit FirstSendError(Diagnostics& client)
    {
        client.onSendError = [this](const QString& text) {
            if (!reported.exchange(true))
                failure.set_value(text);
        };
    }
    std::promise<QString> failure;
    std::atomic<bool> reported { false };
};

TEST(DiagnosticsCollector, AWriteErrorEndsTheConnectionForGood)
{
    LoopbackCollector collector(greeting());
    collector.closeAfterAnswer = true;
    Diagnostics client;
    FirstSendError firstError(client);
    std::atomic<bool> closed { false };
    QString error;
    client.handshake("127.0.0.1", collector.port(), closed, error);
    ASSERT_TRUE(client.isConnected());
    collector.waitFor(3);
    // Writes to a peer that has gone fail sooner or later; keep reporting until one does.
    auto future = firstError.failure.get_future();
    const std::string big(64 * 1024, 'p');
    for (int i = 0; i < 2000 && future.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++i)
        client.enqueue("log", big);
    ASSERT_EQ(future.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_FALSE(future.get().isEmpty());
    EXPECT_FALSE(client.isConnected());
}

// A collector that greets, takes the answer and then reads nothing more: the client's writes
// back up until the connection's buffers are full.
class StalledCollector {
public:
    StalledCollector()
        : acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
        , socket(io)
    {
        worker = std::thread([this] {
            boost::system::error_code ec;
            acceptor.accept(socket, ec);
            if (!ec)
                asio::write(socket, asio::buffer(greeting()), ec);
        });
    }
    ~StalledCollector()
    {
        worker.join();
        boost::system::error_code ec;
        socket.close(ec);
    }
    std::string port() const { return std::to_string(acceptor.local_endpoint().port()); }

private:
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::ip::tcp::socket socket;
    std::thread worker;
};

// Fills the connection until the sender must wait for the collector.
void backUp(Diagnostics& client)
{
    const std::string big(64 * 1024, 'p');
    for (int i = 0; i < 400; ++i)
        client.enqueue("log", big);
}

TEST(DiagnosticsCollector, AStalledCollectorNeverHoldsUpTheExit)
{
    StalledCollector stalled;
    auto client = std::make_unique<Diagnostics>();
    client->timing.write = std::chrono::hours(1); // only the close may end the write
    client->onSendError = [](const QString&) {};
    std::atomic<bool> closed { false };
    QString error;
    client->handshake("127.0.0.1", stalled.port(), closed, error);
    ASSERT_TRUE(client->isConnected()) << error.toStdString();
    backUp(*client);
    std::promise<void> gone;
    auto future = gone.get_future();
    std::thread([&client, &gone] {
        client.reset();
        gone.set_value();
    }).detach();
    EXPECT_EQ(future.wait_for(testsupport::walkStepBound), std::future_status::ready)
        << "the exit waits for the collector";
    future.wait();
}

TEST(DiagnosticsCollector, AWriteThatTakesTooLongEndsTheConnection)
{
    StalledCollector stalled;
    Diagnostics client;
    client.timing.write = std::chrono::milliseconds(50);
    FirstSendError firstError(client);
    std::atomic<bool> closed { false };
    QString error;
    client.handshake("127.0.0.1", stalled.port(), closed, error);
    ASSERT_TRUE(client.isConnected());
    backUp(client);
    auto future = firstError.failure.get_future();
    ASSERT_EQ(future.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(future.get(), QStringLiteral("The diagnostics server took no data in time"));
    EXPECT_FALSE(client.isConnected());
}

TEST(DiagnosticsCollector, AGreetingThatNeverComesTimesOut)
{
    LoopbackCollector silent("");
    Diagnostics client;
    client.timing.greeting = std::chrono::milliseconds(50);
    std::atomic<bool> closed { false };
    QString error;
    auto task = std::async(std::launch::async, [&] { client.handshake("127.0.0.1", silent.port(), closed, error); });
    ASSERT_EQ(task.wait_for(testsupport::walkStepBound), std::future_status::ready) << "no Cancel was needed";
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(error, QStringLiteral("The diagnostics server did not answer in time"));
}

// A collector address that never answers the connect (a neighbour that never answers address
// resolution, in a namespace of the test's own): the connect's own deadline ends the attempt,
// long before the system would give up on the neighbour.
TEST(DiagnosticsCollector, AConnectThatNeverCompletesTimesOut)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    ASSERT_TRUE(testsupport::addVethPair(
        QStringLiteral("collector0"), QStringLiteral("collector1"), QStringLiteral("10.77.0.1/24")));
    Diagnostics client;
    client.timing.connect = std::chrono::milliseconds(50);
    std::atomic<bool> closed { false };
    QString error;
    const auto started = std::chrono::steady_clock::now();
    auto task = std::async(std::launch::async, [&] { client.handshake("10.77.0.2", "10450", closed, error); });
    ASSERT_EQ(task.wait_for(testsupport::walkStepBound), std::future_status::ready) << "no Cancel was needed";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the system's own give-up";
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(error, QStringLiteral("The diagnostics server did not answer in time"));
}

// The log carries account data in plain text: it leaves this machine only when the user agrees.
TEST(DiagnosticsCollector, ACollectorOffThisMachineIsAskedForFirst)
{
    const std::pair<const char*, bool> hosts[] = {
        { "localhost", true },
        { "127.0.0.1", true },
        { "127.8.9.10", true },
        { "::1", true },
        { "203.0.113.5", false },
        { "10.0.0.2", false },
        { "collector.example", false },
        { "", false },
    };
    for (const auto& [host, local] : hosts)
        EXPECT_EQ(Diagnostics::isLoopbackHost(host), local) << host;

    Diagnostics client;
    QString asked;
    client.confirmRemote = [&](const QString& host) {
        asked = host;
        return false;
    };
    EXPECT_FALSE(client.connect("203.0.113.5:10450"));
    EXPECT_EQ(asked, QStringLiteral("203.0.113.5"));
    EXPECT_FALSE(client.isConnected());
}

} // namespace
