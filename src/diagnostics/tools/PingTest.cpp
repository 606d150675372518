#include "diagnostics/tools/PingTest.h"

#include "app/log/Log.h"
#include "diagnostics/pingers/DnsPinger.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/pingers/TcpPinger.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimer>

#include <cmath>
#include <stdexcept>

using namespace std::chrono_literals;

PingTest::PingTest(int ipProtocol, const QString& host, int count, int intervalMs, QObject* parent,
    std::uint16_t tcpPort, const PingerMaker& maker)
    : DiagnosticTest(parent)
    , host(host)
    , intervalMs(intervalMs)
    , count(count)
    , ipProtocol(ipProtocol)
    , pinger(maker(ipProtocol, this))
{
    if (count > 0)
        setDuration(count * intervalMs + deadlineMarginMs);
    if (ipProtocol == 6) {
        tcpPinger = qobject_cast<TcpPinger*>(pinger);
        if (tcpPinger && tcpPort > 0)
            tcpPinger->setPort(tcpPort);
    }
    connect(pinger, &Pinger::success, this, &PingTest::onProbeSuccess);
    connect(pinger, &Pinger::failed, this, &PingTest::onProbeFailed);
}

Pinger* PingTest::makePinger(int ipProtocol, QObject* parent)
{
    switch (ipProtocol) {
    case 1: return new IcmpPinger(parent);
    case 6: return new TcpPinger(0, parent);
    case 17: return new DnsPinger(parent);
    default: throw std::invalid_argument("proto");
    }
}

QString PingTest::totalText() const
{
    return count > 0 ? QString::number(count) : QString(QChar(0x221E));
}

void PingTest::onStart()
{
    Log::info(QStringLiteral("[PingTest] Start %1 test (host: %2, count: %3, interval: %4 ms, timeout: %5 ms)")
                  .arg(protocolToString(fromIpProtocol(ipProtocol)), host)
                  .arg(count)
                  .arg(intervalMs)
                  .arg(probeTimeoutMs)
                  .toStdString());
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        onHostResolved(literal);
        return;
    }
    resolveHost(
        host, [this](const QHostAddress& address) { onHostResolved(address); }, true);
}

void PingTest::onHostResolved(const QHostAddress& address)
{
    target = address;
    Log::info(QStringLiteral("[PingTest] Host resolved to %1. Probes will be sent every %2 ms.")
                  .arg(address.toString())
                  .arg(intervalMs)
                  .toStdString());
    pinger->bindAddress = bindAddress();
    probeTimer = new QTimer(this);
    probeTimer->setInterval(intervalMs);
    connect(probeTimer, &QTimer::timeout, this, &PingTest::sendProbe);
    connect(this, &DiagnosticTest::finished, probeTimer, &QTimer::stop);
    probeTimer->start();
    if (count > 0)
        runBeforeDeadline(deadlineMarginMs, [this] {
            Log::debug("Waiting for remaining ping replies...");
            probeTimer->stop();
        });
    testResult = std::make_unique<Result>();
    testResult->serverIpAddress = target.toString();
    testResult->protocol = ipProtocol;
    if (const auto* icmp = qobject_cast<IcmpPinger*>(pinger))
        testResult->pingSize = icmp->payloadSize;
    sendProbe();
}

void PingTest::sendProbe()
{
    if (count > 0 && testResult->sent >= std::uint32_t(count))
        return;
    if (Log::exists())
        Log::info(QStringLiteral("[PingTest] Sending probe %1/%2 to %3")
                      .arg(testResult->sent + 1)
                      .arg(totalText(), target.toString())
                      .toStdString());
    pinger->ping(target, std::chrono::milliseconds(probeTimeoutMs));
    ++testResult->sent;
}

void PingTest::Result::addReply(int rtt, int ttl)
{
    // `received` already counts this reply.
    if (received == 1) {
        minRtt = maxRtt = rtt;
    } else {
        minRtt = std::min(minRtt, rtt);
        maxRtt = std::max(maxRtt, rtt);
    }
    if (lastRtt >= 0)
        jitter += (std::abs(rtt - lastRtt) - jitter) * 0.0625;
    lastRtt = rtt;
    sumRtt += std::uint32_t(rtt);
    samples.push_back({ rtt, ttl, QDateTime::currentMSecsSinceEpoch() });
}

void PingTest::onProbeSuccess(int rtt, int ttl)
{
    if (isStopped() || !testResult)
        return;
    ++testResult->received;
    testResult->addReply(rtt, ttl);
    if (tcpPinger)
        testResult->port = tcpPinger->port;
    Q_EMIT updated(testResult->toJson());
    if (Log::exists())
        Log::info(QStringLiteral("[PingTest] Reply %1/%2 from %3: rtt=%4 ms, ttl=%5")
                      .arg(testResult->received)
                      .arg(totalText(), target.toString())
                      .arg(rtt)
                      .arg(ttl)
                      .toStdString());
    afterOutcome();
}

void PingTest::onProbeFailed()
{
    if (isStopped() || !testResult)
        return;
    testResult->samples.push_back({ -1, -1, QDateTime::currentMSecsSinceEpoch() });
    if (tcpPinger)
        testResult->port = tcpPinger->port;
    Q_EMIT updated(testResult->toJson());
    if (Log::exists())
        Log::warning(QStringLiteral("[PingTest] Probe failed/timeout after %1 ms for %2 (sent=%3, received=%4)")
                         .arg(probeTimeoutMs)
                         .arg(target.toString())
                         .arg(testResult->sent)
                         .arg(testResult->received)
                         .toStdString());
    afterOutcome();
}

void PingTest::afterOutcome()
{
    if (count > 0 && testResult->samples.size() >= std::size_t(count))
        stop();
}

QJsonObject PingTest::Result::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("sent")] = qint64(sent);
    o[QStringLiteral("received")] = qint64(received);
    o[QStringLiteral("minRtt")] = minRtt;
    o[QStringLiteral("maxRtt")] = maxRtt;
    o[QStringLiteral("avgRtt")] = qint64(received == 0 ? 0 : sumRtt / received);
    o[QStringLiteral("jitter")] = qint64(std::trunc(jitter));
    o[QStringLiteral("packetLossPerc")] = qint64(received == 0 ? 100 : 100 - received * 100 / sent);
    o[QStringLiteral("serverIpAddress")] = serverIpAddress;
    o[QStringLiteral("protocol")] = int(fromIpProtocol(protocol));
    if (pingSize > 0)
        o[QStringLiteral("pingSize")] = pingSize;
    if (protocol == 6 && port > 0)
        o[QStringLiteral("port")] = port;
    QJsonArray list;
    for (const Sample& s : samples)
        list.append(QJsonObject { { QStringLiteral("rtt"), s.rtt }, { QStringLiteral("ttl"), s.ttl },
            { QStringLiteral("timestamp"), qint64(s.timestamp) } });
    o[QStringLiteral("samples")] = list;
    return o;
}

int toIpProtocol(Pinger::Protocol protocol)
{
    switch (protocol) {
    case Pinger::Protocol::Icmp: return 1;
    case Pinger::Protocol::Tcp: return 6;
    case Pinger::Protocol::Udp: return 17;
    }
    return -1;
}

Pinger::Protocol fromIpProtocol(int ipProtocol)
{
    switch (ipProtocol) {
    case 1: return Pinger::Protocol::Icmp;
    case 6: return Pinger::Protocol::Tcp;
    case 17: return Pinger::Protocol::Udp;
    }
    Log::error(makeFormat("Invalid protocol: %1%") % ipProtocol);
    return Pinger::Protocol::Icmp;
}

QString protocolToString(Pinger::Protocol protocol)
{
    switch (protocol) {
    case Pinger::Protocol::Icmp: return QStringLiteral("icmp");
    case Pinger::Protocol::Tcp: return QStringLiteral("tcp");
    case Pinger::Protocol::Udp: return QStringLiteral("udp");
    }
    Log::error(makeFormat("Unknown protocol: %1%") % int(protocol));
    return QStringLiteral("icmp");
}

Pinger::Protocol protocolFromString(const QString& text)
{
    if (text == QLatin1String("tcp"))
        return Pinger::Protocol::Tcp;
    if (text == QLatin1String("udp"))
        return Pinger::Protocol::Udp;
    if (text == QLatin1String("icmp"))
        return Pinger::Protocol::Icmp;
    Log::error(makeFormat("Unknown protocol string: %1%") % text.toStdString());
    return Pinger::Protocol::Icmp;
}
