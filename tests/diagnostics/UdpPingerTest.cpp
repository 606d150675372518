// The UDP pinger and the bridge pinger against loopback responders and a bridge of the local
// service: the bridge datagram on the wire, which replies are accepted, and which probe a reply
// ends.
#include "diagnostics/pingers/UdpBridgePinger.h"

#include "support/LocalService.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using testsupport::UdpResponder;

namespace {

QByteArray bytes(std::initializer_list<std::uint8_t> list)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(list)), qsizetype(list.size()));
}

QByteArray pongFor(const QByteArray& ping)
{
    const auto pong = libbrevano::relay::pongFor(reinterpret_cast<const std::uint8_t*>(ping.constData()));
    return QByteArray(reinterpret_cast<const char*>(pong.data()), qsizetype(pong.size()));
}

TEST(UdpBridgePingerTest, PingsCarryTheirSequenceAndPongsAreAccepted)
{
    UdpResponder bridge([](const QByteArray& ping) { return std::vector { pongFor(ping) }; });
    UdpBridgePinger pinger(bridge.port());
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);
    pinger.ping(QHostAddress::LocalHost, 2000ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(bridge.received.at(0), bytes({ 0x01, 0x08, 0x00, 0x00, 0x05, 0x01, 0x01, 0x01, 0x05, 0x1E, 0x01, 0x01 }));
    EXPECT_EQ(success[0][1].toInt(), -1);

    // Around the wrap: 255 is followed by 0, and both pongs are accepted.
    pinger.nextSequence = 255;
    for (const std::uint8_t expected : { 255, 0 }) {
        pinger.ping(QHostAddress::LocalHost, 2000ms);
        ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs)) << int(expected);
        EXPECT_EQ(std::uint8_t(bridge.received.back().at(11)), expected);
    }
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(pinger.pendingCount(), 0u);
}

TEST(UdpBridgePingerTest, RepliesThatAreNotThePongAreDropped)
{
    const QByteArray good = pongFor(bytes({ 0x01, 0x08, 0x00, 0x00, 0x05, 0x01, 0x01, 0x01, 0x05, 0x1E, 0x01, 0x01 }));
    struct Case {
        const char* what;
        QByteArray reply;
    };
    const Case cases[] = {
        { "11 bytes", good.left(11) },
        { "13 bytes", good + '\0' },
        { "message kind 1", QByteArray(good).replace(7, 1, "\x01") },
        { "byte 9 changed", QByteArray(good).replace(9, 1, "\x1f") },
        { "a sequence never sent", QByteArray(good).replace(11, 1, "\x09") },
        { "empty", QByteArray() },
    };
    for (const auto& c : cases) {
        UdpResponder bridge([&c](const QByteArray&) { return std::vector { c.reply }; });
        UdpBridgePinger pinger(bridge.port());
        QSignalSpy success(&pinger, &Pinger::success);
        QSignalSpy failed(&pinger, &Pinger::failed);
        pinger.ping(QHostAddress::LocalHost, 300ms);
        ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs)) << c.what;
        EXPECT_EQ(failed[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SocketTimeoutError) << c.what;
        EXPECT_EQ(success.count(), 0) << c.what;
    }

    // A good pong from another port is not the bridge's.
    UdpResponder bridge;
    UdpResponder other;
    UdpBridgePinger pinger(bridge.port());
    QSignalSpy failed(&pinger, &Pinger::failed);
    QSignalSpy success(&pinger, &Pinger::success);
    pinger.ping(QHostAddress::LocalHost, 300ms);
    ASSERT_TRUE(bridge.waitForRequests(1));
    other.sender = bridge.sender;
    other.senderPort = bridge.senderPort;
    other.send(pongFor(bridge.received[0]));
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(success.count(), 0);
}

TEST(UdpBridgePingerTest, APongEndsTheProbeItAnswersTimedFromItsOwnPing)
{
    UdpResponder bridge;
    UdpBridgePinger pinger(bridge.port());
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);

    // Two probes out; only the newer one is answered. It succeeds; the older one times out.
    pinger.ping(QHostAddress::LocalHost, 400ms);
    QTest::qWait(150);
    pinger.ping(QHostAddress::LocalHost, 2000ms);
    ASSERT_TRUE(bridge.waitForRequests(2));
    bridge.send(pongFor(bridge.received[1]));
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_LT(success[0][0].toInt(), 150) << "timed from the answered ping, not the older one";
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SocketTimeoutError);
    EXPECT_EQ(pinger.pendingCount(), 0u) << "the expired probe left the queue when its timer fired";

    // The older probe's pong, late, ends nothing: not the probe now waiting either.
    pinger.ping(QHostAddress::LocalHost, 300ms);
    ASSERT_TRUE(bridge.waitForRequests(3));
    bridge.send(pongFor(bridge.received[0]));
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(success.count(), 1);
    EXPECT_EQ(failed.count(), 2);
}

TEST(UdpPingerTest, RepliesEndTheOldestWaitingProbeAndExpiredProbesLeaveTheQueue)
{
    UdpResponder server;
    UdpPinger pinger(server.port());
    pinger.payload = "status?";
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);

    for (int i = 0; i < 3; ++i)
        pinger.ping(QHostAddress::LocalHost, 200ms);
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_EQ(server.received[0], "status?");
    while (failed.count() < 3)
        ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(pinger.pendingCount(), 0u);

    // Replies match by order: one reply ends the older of two waiting probes.
    pinger.ping(QHostAddress::LocalHost, 2000ms);
    pinger.ping(QHostAddress::LocalHost, 300ms);
    ASSERT_TRUE(server.waitForRequests(5));
    server.send("anything");
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(pinger.pendingCount(), 1u);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed.count(), 4);
}

} // namespace

namespace {

// A bridge of the local service, on its own loopback address and ping port, answers the
// pinger's datagram as the service's bridges do; a bridge that loses everything leaves the
// probe to its time-out.
TEST(UdpBridgePingerTest, ALocalServiceBridgeAnswersAndADroppingOneTimesOut)
{
    testsupport::LocalService service;
    ASSERT_FALSE(service.service().relays().bridges().empty());
    auto* bridge = service.service().relays().bridges().front().get();
    const auto port = bridge->pingPort() ? bridge->pingPort() : bridge->relayPort();
    const QHostAddress address(bridge->plan().ipv4);
    UdpBridgePinger pinger(port);
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);
    const auto pongsBefore = bridge->counters().pongs.load();
    pinger.ping(address, 10s);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_GE(success[0][0].toInt(), 0);
    EXPECT_EQ(bridge->counters().pongs.load(), pongsBefore + 1);
    EXPECT_EQ(failed.count(), 0);

    bridge->faults().drop = true;
    pinger.ping(address, 20ms);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(success.count(), 1);
    EXPECT_EQ(pinger.pendingCount(), 0u);
    bridge->faults().drop = false;
}

} // namespace
