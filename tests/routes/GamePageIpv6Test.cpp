// The game page's IPv6 test: when it runs, what each outcome leaves, and its time-out.
#include "routes/gamepage/GamePageController.h"
#include "support/GamePageFixture.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace routestest;
using testsupport::LogKeeper;

namespace {

class GamePageIpv6Test : public GamePageFixture { };

} // namespace

// The IPv6 test connects to the context's host over IPv6 only; which protocol codes let it run,
// what each outcome leaves, and that the shown app's property follows the finished test.
TEST_F(GamePageIpv6Test, Ipv6AvailabilityTest)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHostIPv6)) << "no ::1 on this machine";
    const quint16 open = listener.serverPort();
    addPageApp(5, 1);
    struct Case {
        const char* name;
        int user, remote;
        quint16 port;
        bool runs, available;
    };
    const Case cases[] = {
        { "auto, service auto, listening", 0, 0, open, true, true },
        { "auto, service IPv4 only", 0, 1, open, false, false },
        { "user IPv4 and IPv6 wins over the service", 2, 1, open, true, true },
        { "user IPv4 only", 1, 2, open, false, false },
        { "refused", 0, 2, 1, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        libbrevano::LowerPingProtocols::m_user_protocols.store(c.user);
        libbrevano::LowerPingProtocols::m_remote_protocols.store(c.remote);
        context.ipv6Port = c.port;
        LogKeeper::clear();
        GamePageController page(context, nullptr);
        QSignalSpy finished(&page, &GamePageController::ipv6TestFinished);
        page.setAppId(5);
        if (c.runs) {
            EXPECT_TRUE(page.ipv6RoutesAvailable()); // offered until a test says otherwise
            page.recheckIPv6Availability();
            EXPECT_EQ(LogKeeper::count("IPv6 test already in progress"), 1);
            ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
            EXPECT_EQ(finished.count(), 1);
            EXPECT_EQ(finished.at(0).at(0).toBool(), c.available);
        } else {
            page.recheckIPv6Availability();
            EXPECT_EQ(LogKeeper::count("Start IPv6 test"), 0);
        }
        EXPECT_EQ(page.ipv6RoutesAvailable(), c.available);
    }
    libbrevano::LowerPingProtocols::m_user_protocols.store(0);
    libbrevano::LowerPingProtocols::m_remote_protocols.store(0);
}

// A connection that neither succeeds nor fails ends the test at its time-out: no IPv6 routes.
// A listener whose one-place queue is taken leaves the next connection waiting for an answer.
TEST_F(GamePageIpv6Test, Ipv6TestEndsAtItsTimeOut)
{
    const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in6 address {};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << "no ::1 on this machine";
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int filler = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    context.ipv6Port = ntohs(address.sin6_port);
    context.pageTiming.ipv6TestTimeout = std::chrono::milliseconds(30);
    addPageApp(5, 1);
    LogKeeper::clear();
    GamePageController page(context, nullptr);
    QSignalSpy finished(&page, &GamePageController::ipv6TestFinished);
    page.setAppId(5);
    page.recheckIPv6Availability();
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(LogKeeper::count("Test IPv6 socket timed out"), 1);
    EXPECT_FALSE(page.ipv6RoutesAvailable());
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0))); // what the time-out queued
    EXPECT_EQ(finished.count(), 1) << "the abandoned socket reports nothing more";
    ::close(filler);
    ::close(listener);
}
