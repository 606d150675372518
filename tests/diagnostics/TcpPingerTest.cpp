// The TCP pinger against loopback listeners: a connection's time, a refused port, one outcome
// per probe, and port discovery that a refusal elsewhere does not cut short.
#include "diagnostics/pingers/TcpPinger.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>

using namespace std::chrono_literals;

namespace {

TEST(TcpPingerTest, AListeningPortSucceedsAndAClosedOneIsRefused)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const auto closedPort = closed.serverPort();
    closed.close();

    TcpPinger pinger(server.serverPort());
    pinger.bindAddress = QHostAddress::LocalHost;
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);
    pinger.ping(QHostAddress::LocalHost, 500ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(success[0][1].toInt(), -1);

    pinger.setPort(closedPort);
    pinger.ping(QHostAddress::LocalHost, 500ms);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::ConnectionRefusedError);
    // Nothing more arrives for either probe: not the time-out, not a second error.
    ASSERT_TRUE(testsupport::passTimers(500ms));
    EXPECT_EQ(success.count(), 1);
    EXPECT_EQ(failed.count(), 1);
}

TEST(TcpPingerTest, DiscoveryKeepsThePortThatAnswersDespiteRefusalsOnTheOthers)
{
    // An address of its own on loopback, where only 443 listens: 80 and 853 refuse at once.
    const QHostAddress host("127.36.0.1");
    QTcpServer server;
    if (!server.listen(host, 443))
        GTEST_SKIP() << "cannot listen on " << host.toString().toStdString() << ":443 here";
    TcpPinger pinger(0);
    QSignalSpy found(&pinger, &TcpPinger::openPortFound);
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);
    std::vector<const char*> order;
    QObject::connect(&pinger, &TcpPinger::openPortFound, [&] { order.push_back("found"); });
    QObject::connect(&pinger, &Pinger::success, [&] { order.push_back("success"); });
    pinger.ping(host, 2000ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs)) << "failed instead: " << failed.count();
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found[0][0].value<std::uint16_t>(), 443);
    EXPECT_EQ(order, (std::vector<const char*> { "found", "success" }));
    EXPECT_EQ(pinger.port, 443);
    EXPECT_EQ(failed.count(), 0);

    // With every discovery port refused, the probe fails with the refusal, once.
    TcpPinger none(0);
    QSignalSpy noneFailed(&none, &Pinger::failed);
    none.ping(QHostAddress("127.36.0.2"), 2000ms);
    ASSERT_TRUE(noneFailed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(noneFailed[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(none.port, 0);
}

TEST(TcpPingerTest, DeletingThePingerWithAProbeOutstandingSignalsNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto* pinger = new TcpPinger(server.serverPort());
    QSignalSpy success(pinger, &Pinger::success);
    QSignalSpy failed(pinger, &Pinger::failed);
    pinger->ping(QHostAddress::LocalHost, 100ms);
    delete pinger;
    ASSERT_TRUE(testsupport::passTimers(100ms)); // past the probe's time-out
    EXPECT_EQ(success.count() + failed.count(), 0);
}

} // namespace
