#pragma once

// What the capture library's tests in real processes share: the stand-in game runs with the
// library preloaded, a test broker answers, and loopback peers show what went over the wire.

#include "support/capture/EchoServer.h"
#include "support/capture/Game.h"
#include "support/capture/TestBroker.h"
#include "support/capture/UdpPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>

namespace capturetest {

// A TCP port on `host` that is bound but never listens: a connect that reaches it is refused.
class DeadPort {
public:
    explicit DeadPort(const std::string& host)
    {
        auto address = *Address::parse(host, 0);
        sockaddr_storage storage {};
        socklen_t length = address.toSockaddr(storage);
        fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&storage), length);
        length = sizeof storage;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
        port = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port;
    }
    ~DeadPort() { ::close(fd); }
    std::uint16_t port = 0;

private:
    int fd = -1;
};

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
inline QString q(std::uint16_t port)
{
    return QString::number(port);
}

inline std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// The stand-in game with the library preloaded and the client's socket, its answer time and the
// time it gives the client to take a datagram's report (its claim time) set: a test that stops
// the client on purpose gives the client that runs before it as long to take the first report as
// to answer it.
inline Game capturedGame(const std::string& socketPath, QStringList args, int answerMs, int claimMs)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QString::fromStdString(preloadLibrary()));
    environment.insert(nfapi::preload::kSocketEnvironment, QString::fromStdString(socketPath));
    environment.insert(nfapi::preload::kTimeoutEnvironment, QString::number(answerMs));
    environment.insert(nfapi::preload::kClaimEnvironment, QString::number(claimMs));
    return Game(QString::fromStdString(gameProgram()), std::move(args), environment);
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.start()); }

    SocketFolder folder;
    TestBroker broker { folder.path() };
};

} // namespace capturetest
