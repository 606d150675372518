// A boosted program killed while a stream pours in, inside a network namespace this test makes:
// the client keeps running, and the socket that went with the program is logged once, not once
// for every piece the bridge still delivers after it.

#include "BoostedGameFixture.h"

#include <netinet/in.h>
#include <signal.h>

namespace lifecycletest {
namespace {

// Accepts one TCP connection on `host` and writes to it until the peer is gone, a piece every few
// milliseconds, as a download from a far server arrives: the reader's socket is mostly empty, so
// its program's end reaches the client as an end of stream, not as a reset.
class StreamServer {
public:
    explicit StreamServer(const std::string& host)
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        thread = std::thread([this] {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            const std::vector<char> chunk(16 * 1024, 's');
            while (!ending.load() && ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ::close(client);
        });
    }
    ~StreamServer()
    {
        ending = true;
        ::shutdown(listener, SHUT_RDWR);
        if (thread.joinable())
            thread.join();
        ::close(listener);
    }
    std::uint16_t port() const { return boundPort; }

private:
    int listener = -1;
    std::uint16_t boundPort = 0;
    std::atomic<bool> ending { false };
    std::thread thread;
};

TEST_F(BoostedGameTest, AKilledProgramsGoneSocketIsLoggedOnce)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ASSERT_TRUE(boostDemoGame());
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    QSignalSpy closed(app.get(), &BrevanoApp::connection_closed);

    // Frankfurt's range, which the demo game's rule sends through a bridge.
    StreamServer server("192.168.77.20");
    ASSERT_NE(server.port(), 0);
    capturetest::Game sink(nfapi::captureSocketPath(), { "sink", "192.168.77.20", QString::number(server.port()) });
    ASSERT_EQ(sink.waitLine("streaming"), "streaming") << sink.errors();
    ASSERT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "it goes through a bridge";

    testsupport::LogKeeper::clear();
    ASSERT_EQ(::kill(static_cast<pid_t>(sink.pid()), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; })) << "the connection ends with the program";
    EXPECT_TRUE(waitUntil([&] { return app->connections.empty(); }));

    int errors = 0;
    std::vector<std::string> aboutTheSocket;
    for (const auto& line : testsupport::LogKeeper::lines()) {
        errors += line.find("Bad file descriptor") != std::string::npos;
        if (line.find("app socket") != std::string::npos && line.rfind("0:", 0) == 0)
            aboutTheSocket.push_back(line);
    }
    EXPECT_EQ(errors, 0) << ::testing::PrintToString(testsupport::LogKeeper::lines());
    EXPECT_LE(aboutTheSocket.size(), 1u) << ::testing::PrintToString(aboutTheSocket);
    EXPECT_EQ(app->getStatus(), AppStatus::Running) << "the client goes on";
}

} // namespace
} // namespace lifecycletest
