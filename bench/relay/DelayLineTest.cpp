// The benchmarks' delay line: it holds every packet for its delay, both ways, and hands them on
// whole and in the order they came.
#include "DelayLine.h"
#include "ndisapi/NetworkNamespace.h"
#include "support/OwnNetworkNamespace.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using relaybench::DelayLine;

sockaddr_in at(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

// A UDP socket bound to `address` (port chosen by the system); -1 on failure.
int boundSocket(std::uint32_t address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    auto local = at(address, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t portOf(int fd)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// The next datagram within `timeout`, or empty.
std::string receive(int fd, std::chrono::milliseconds timeout = 10s)
{
    pollfd p { fd, POLLIN, 0 };
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return {};
    std::vector<char> buffer(65536);
    const auto n = ::recv(fd, buffer.data(), buffer.size(), 0);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

} // namespace

TEST(DelayLine, HoldsEveryPacketForItsDelayBothWaysAndKeepsTheirOrder)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    testsupport::NetworkNamespace far;
    ASSERT_TRUE(far.valid()) << far.error();
    DelayLine line(far.descriptor());
    if (!line.valid())
        GTEST_SKIP() << "no delay line here: " << line.error();
    constexpr auto oneWay = 40ms;
    line.setDelay(oneWay);

    const int near = boundSocket(DelayLine::nearAddress);
    int farSocket = -1;
    ASSERT_TRUE(far.run([&] { farSocket = boundSocket(DelayLine::farAddress); }));
    ASSERT_GE(near, 0);
    ASSERT_GE(farSocket, 0);
    auto toFar = at(DelayLine::farAddress, portOf(farSocket));
    auto toNear = at(DelayLine::nearAddress, portOf(near));

    // A burst of numbered datagrams of different sizes (together within a socket's default
    // buffer), then one near the line's MTU: each arrives whole, in order, and no sooner than the
    // delay after it was sent.
    const auto sent = Clock::now();
    std::vector<std::string> burst;
    for (int i = 0; i < 30; ++i)
        burst.push_back(std::to_string(i) + ":" + std::string(100 + static_cast<std::size_t>(i) * 150, 'a' + i % 26));
    burst.push_back("30:" + std::string(60000, 'z'));
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const auto& datagram = burst[i];
        ASSERT_EQ(
            ::sendto(near, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&toFar), sizeof toFar),
            static_cast<ssize_t>(datagram.size()));
        if (i + 1 == burst.size() - 1)
            for (std::size_t j = 0; j + 1 < burst.size(); ++j) {
                const auto got = receive(farSocket);
                ASSERT_EQ(got.substr(0, got.find(':')), burst[j].substr(0, burst[j].find(':')));
                EXPECT_TRUE(got == burst[j]) << "datagram " << j << " changed";
            }
    }
    EXPECT_GE(Clock::now() - sent, oneWay);
    EXPECT_TRUE(receive(farSocket) == burst.back()) << "the largest datagram did not pass whole";

    // The way back is delayed too: a round trip takes both delays.
    const auto asked = Clock::now();
    const std::string question = "there?";
    ::sendto(near, question.data(), question.size(), 0, reinterpret_cast<sockaddr*>(&toFar), sizeof toFar);
    ASSERT_EQ(receive(farSocket), question);
    const std::string answer = "here";
    ::sendto(farSocket, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&toNear), sizeof toNear);
    ASSERT_EQ(receive(near), answer);
    EXPECT_GE(Clock::now() - asked, 2 * oneWay);
    EXPECT_EQ(line.outbound().dropped.load() + line.inbound().dropped.load(), 0u);
    EXPECT_GE(line.outbound().packets.load(), burst.size() + 1);
    EXPECT_GE(line.inbound().packets.load(), 1u);
    ::close(near);
    ::close(farSocket);
}
