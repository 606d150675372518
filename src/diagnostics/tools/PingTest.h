#pragma once

#include "diagnostics/pingers/Pinger.h"
#include "diagnostics/tools/DiagnosticTest.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TcpPinger;
class QTimer;

// A series of probes to one host at a fixed interval over ICMP, TCP or UDP (a DNS query to port
// 53 of the host), reported after every outcome as a growing result: counts, RTT minimum, maximum
// and average, jitter, loss and the samples. With a positive count the test lasts
// count × interval + 1 s and ends at the count-th outcome; with none it probes until stopped.
// The run's length is counted from `start`, the host lookup included: a slow resolver leaves
// less time for the probes, so a run can end with fewer than `count` outcomes (its result says how
// many were sent). That bounds every run by what the user asked for, whatever the resolver does.
// Every probe times out after one second. A failed probe is data (a sample with RTT -1), not an
// error; only the host lookup can fail the test.
class PingTest : public DiagnosticTest {
    Q_OBJECT
public:
    struct Sample {
        std::int32_t rtt; // -1 for a failed probe
        std::int32_t ttl; // -1 where the pinger cannot see it
        std::int64_t timestamp; // ms since the epoch, when the outcome was handled
    };

    class Result : public DiagnosticTest::Result {
    public:
        QString serverIpAddress;
        std::uint32_t sent = 0;
        std::uint32_t received = 0;
        int pingSize = 0;
        int port = 0;
        int protocol = 0;
        std::vector<Sample> samples;
        int minRtt = 0;
        int maxRtt = 0;
        std::uint32_t sumRtt = 0;
        double jitter = 0;
        int lastRtt = -1;

        void addReply(int rtt, int ttl);
        QJsonObject toJson() const override;
    };

    // Makes the test's pinger for an IP protocol number; tests hand in pingers of their own.
    using PingerMaker = std::function<Pinger*(int ipProtocol, QObject* parent)>;

    static constexpr int probeTimeoutMs = 1000;
    static constexpr int deadlineMarginMs = 1000;

    PingTest(int ipProtocol, const QString& host, int count, int intervalMs, QObject* parent = nullptr,
        std::uint16_t tcpPort = 0, const PingerMaker& maker = makePinger);

    // 1 → ICMP, 6 → TCP (port 0: discovered), 17 → DNS query; any other number throws
    // std::invalid_argument("proto").
    static Pinger* makePinger(int ipProtocol, QObject* parent);

protected:
    void onStart() override;
    DiagnosticTest::Result* result() override { return testResult.get(); }

private:
    void onHostResolved(const QHostAddress& address);
    void sendProbe();
    void onProbeSuccess(int rtt, int ttl);
    void onProbeFailed();
    void afterOutcome();
    QString totalText() const;

    QString host;
    int intervalMs;
    int count;
    int ipProtocol;
    Pinger* pinger;
    TcpPinger* tcpPinger = nullptr;
    QTimer* probeTimer = nullptr;
    std::unique_ptr<Result> testResult;
    QHostAddress target;
};

// Conversions between the pinger protocols, IP protocol numbers and the names "icmp", "tcp",
// "udp". Anything unknown is logged and mapped to ICMP (or -1 for the number).
int toIpProtocol(Pinger::Protocol protocol);
Pinger::Protocol fromIpProtocol(int ipProtocol);
QString protocolToString(Pinger::Protocol protocol);
Pinger::Protocol protocolFromString(const QString& text);
