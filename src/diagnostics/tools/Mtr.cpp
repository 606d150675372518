#include "diagnostics/tools/Mtr.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"
#include "runtime/net/HostLookup.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int minIntervalMs = 500;
constexpr int defaultIntervalMs = 1000;
constexpr int defaultPingSize = 64;

DiskStorage* settingsStore()
{
    return DiagnosticToolsContext::current().storage();
}

// What an echo outcome tells: the target answered, a router on the path did, the destination is
// unreachable, or nothing usable.
enum class Answer { Target, Router, Unreachable, Nothing };

Answer classify(icmpecho::EchoReply::Status status)
{
    using S = icmpecho::EchoReply::Status;
    switch (status) {
    case S::Success: return Answer::Target;
    case S::TimeExceeded: return Answer::Router;
    case S::Unreachable: return Answer::Unreachable;
    case S::TimedOut:
    case S::Other: break;
    }
    return Answer::Nothing;
}

} // namespace

int Mtr::intervalMs()
{
    DiskStorage* store = settingsStore();
    const int value = store ? store->internetDiagnostic.mtrIntervalMs.read().toInt() : defaultIntervalMs;
    return std::max(value, minIntervalMs);
}

int Mtr::pingSize()
{
    DiskStorage* store = settingsStore();
    const int value = store ? store->internetDiagnostic.mtrPingSize.read().toInt() : defaultPingSize;
    return std::clamp(value, 1, 65535);
}

bool Mtr::setIntervalMs(int value)
{
    DiskStorage* store = settingsStore();
    return store && store->internetDiagnostic.mtrIntervalMs.write(value);
}

bool Mtr::setPingSize(int value)
{
    DiskStorage* store = settingsStore();
    return store && store->internetDiagnostic.mtrPingSize.write(value);
}

bool Mtr::resetIntervalMs()
{
    DiskStorage* store = settingsStore();
    return store && store->internetDiagnostic.mtrIntervalMs.erase();
}

bool Mtr::resetPingSize()
{
    DiskStorage* store = settingsStore();
    return store && store->internetDiagnostic.mtrPingSize.erase();
}

Mtr::Mtr(const QString& host, int durationMs, QObject* parent, PingerMaker maker)
    : DiagnosticTest(parent)
    , host(host)
    , probeIntervalMs(intervalMs())
    , probeTimer(new QTimer(this))
    , makePinger(maker ? std::move(maker) : [](QObject* p) { return new IcmpPinger(p); })
{
    probeTimer->setInterval(probeIntervalMs);
    setDuration(durationMs);
    connect(
        this, &DiagnosticTest::finished, this,
        [this] {
            for (const int id : pendingReverseLookups)
                hostlookup::drop(id);
            pendingReverseLookups.clear();
        },
        Qt::DirectConnection);
    connect(probeTimer, &QTimer::timeout, this, &Mtr::sendProbes);
    connect(this, &DiagnosticTest::finished, probeTimer, &QTimer::stop);
}

void Mtr::onStart()
{
    if (Log::exists())
        Log::info("Starting MTR for " + host.toStdString());
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        onHostResolved(literal);
        return;
    }
    resolveHost(
        host,
        [this](const QHostAddress& address) {
            // The host's hop shows the name the user typed.
            reverseNames[address] = host;
            onHostResolved(address);
        },
        true);
}

void Mtr::onHostResolved(const QHostAddress& address)
{
    target = address;
    runBeforeDeadline(deadlineMarginMs, [this] {
        Log::debug("Waiting for remaining MTR replies...");
        probeTimer->stop();
    });
    mtrResult = std::make_unique<Result>();
    mtrResult->hops.resize(maxTtl + 1);
    const int size = pingSize();
    for (int ttl = 1; ttl <= maxTtl; ++ttl) {
        IcmpPinger* pinger = makePinger(this);
        pinger->bindAddress = bindAddress();
        pinger->payloadSize = std::uint16_t(size);
        pinger->ttl = std::uint8_t(ttl);
        connect(pinger, &IcmpPinger::echoSendCompleted, this, &Mtr::onEchoCompleted);
        pingers.push_back(pinger);
    }
    sendProbes();
    probeTimer->start();
}

Mtr::Hop* Mtr::hop(int ttl)
{
    const auto count = mtrResult ? mtrResult->hops.size() : 0;
    if (ttl > 0 && std::size_t(ttl) < count)
        return &mtrResult->hops[std::size_t(ttl)];
    if (Log::exists())
        Log::error(makeFormat("[MTR] TTL out of hops range: ttl=%1%, hops=%2%") % ttl % count);
    return nullptr;
}

void Mtr::sendProbes()
{
    if (isStopped() || !mtrResult)
        return;
    if (serverTtl > 0 && hop(serverTtl)) {
        mtrResult->reportedCount = std::uint64_t(serverTtl) + 1;
        Q_EMIT updated(mtrResult->toJson());
    }
    // An owner may stop the test from its `updated` handler: the hops are then final.
    for (int ttl = 1; ttl <= maxTtl && !isStopped(); ++ttl)
        if (Hop* h = hop(ttl)) {
            ++h->sent;
            pingers[std::size_t(ttl - 1)]->ping(target, std::chrono::milliseconds(echoTimeoutMs));
        }
}

void Mtr::onEchoCompleted(std::uint8_t requestedTtl, const icmpecho::EchoReply& reply)
{
    if (isStopped() || !mtrResult)
        return;
    Hop* requested = hop(requestedTtl);
    if (!requested)
        return;
    const Answer answer = classify(reply.status);
    const QHostAddress& from = reply.responder;
    const int rtt = std::max(reply.rttMs, 0);
    auto& hops = mtrResult->hops;

    Hop* h = nullptr;
    if (!from.isNull()) {
        const auto seen = std::find_if(hops.begin(), hops.end(), [&](const Hop& x) { return x.address == from; });
        if (seen != hops.end()) {
            const int i = int(seen - hops.begin());
            if (i != requestedTtl && answer == Answer::Target) {
                if (requestedTtl >= i) {
                    Log::debug("The actual server TTL is lower, ignore");
                    return;
                }
                if (Log::exists())
                    Log::debug(QStringLiteral("Refined server TTL: %1 to %2").arg(i).arg(requestedTtl).toStdString());
                *requested = *seen;
                *seen = Hop();
                countReply(*requested, rtt, true, requestedTtl);
                return;
            }
            if (i != requestedTtl && Log::exists())
                Log::debug(QStringLiteral("Intermediate hop %1 TTL changed from %2 to %3, ignore")
                               .arg(from.toString())
                               .arg(i)
                               .arg(requestedTtl)
                               .toStdString());
            h = &*seen;
        }
    }
    if (!h) {
        h = requested;
        if (!from.isNull()) {
            h->address = from;
            h->error = NoError;
            if (h->host.isEmpty())
                h->host = from.toString();
            const auto known = reverseNames.constFind(from);
            if (known == reverseNames.constEnd()) {
                reverseNames.insert(from, QString());
                const int id = hostlookup::start(
                    from.toString(), this, [this, from](const QHostInfo& info) { onReverseLookup(from, info); });
                pendingReverseLookups.push_back(id);
            } else {
                h->host = *known;
            }
        }
    }
    switch (answer) {
    case Answer::Unreachable: h->error = Unreacheable; return;
    case Answer::Nothing: return;
    case Answer::Router:
        if (from.isNull())
            return;
        break;
    case Answer::Target: break;
    }
    countReply(*h, rtt, answer == Answer::Target, requestedTtl);
}

void Mtr::countReply(Hop& h, int rtt, bool fromTarget, int requestedTtl)
{
    const auto value = std::uint32_t(rtt);
    h.recv = std::min(h.sent, h.recv + 1);
    h.rttSum += value;
    if (h.minRtt == 0 || h.minRtt > value)
        h.minRtt = value;
    h.maxRtt = std::max(h.maxRtt, value);
    h.lastRtt = value;
    if (fromTarget)
        serverTtl = requestedTtl;
}

void Mtr::onReverseLookup(const QHostAddress& address, const QHostInfo& info)
{
    std::erase(pendingReverseLookups, info.lookupId());
    if (isStopped())
        return;
    if (info.error() != QHostInfo::NoError || info.hostName().isEmpty()) {
        Log::debug(
            QStringLiteral("%1 reverse lookup failed: %2").arg(address.toString(), info.errorString()).toStdString());
        return;
    }
    reverseNames[address] = info.hostName();
    if (info.hostName() == address.toString())
        return;
    if (Log::exists())
        Log::debug(QStringLiteral("Address %1 resolved to %2").arg(address.toString(), info.hostName()).toStdString());
    if (!mtrResult)
        return;
    for (Hop& h : mtrResult->hops)
        if (h.address == address) {
            h.host = info.hostName();
            break;
        }
}

void Mtr::finalize()
{
    if (finalized || !mtrResult || mtrResult->hops.empty()) {
        finalized = true;
        return;
    }
    auto& hops = mtrResult->hops;
    std::vector<Hop> kept;
    if (serverTtl > 0)
        kept.assign(
            hops.begin() + 1, hops.begin() + std::min<std::ptrdiff_t>(serverTtl + 1, std::ptrdiff_t(hops.size())));
    for (Hop& h : kept)
        if (h.error == WaitingReply)
            h.error = NoReply;
    hops = std::move(kept);
    finalized = true;
}

DiagnosticTest::Result* Mtr::result()
{
    finalize();
    if (mtrResult && !mtrResult->hops.empty() && mtrResult->hops.back().address == target)
        return mtrResult.get();
    Q_EMIT errorOccurred(tr("No route to the test server"));
    return nullptr;
}

QJsonObject Mtr::Result::toJson() const
{
    QJsonArray list;
    const auto n = std::min<std::uint64_t>(reportedCount, hops.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Hop& h = hops[i];
        list.append(QJsonObject {
            { QStringLiteral("ip"), h.address.isNull() ? QString() : h.address.toString() },
            { QStringLiteral("host"), h.host },
            { QStringLiteral("rtt"), qint64(h.averageRtt()) },
            { QStringLiteral("minRtt"), qint64(h.minRtt) },
            { QStringLiteral("maxRtt"), qint64(h.maxRtt) },
            { QStringLiteral("lastRtt"), qint64(h.lastRtt) },
            { QStringLiteral("sent"), qint64(h.sent) },
            { QStringLiteral("recv"), qint64(h.recv) },
            { QStringLiteral("error"), int(h.error) },
        });
    }
    return QJsonObject { { QStringLiteral("hops"), list } };
}
