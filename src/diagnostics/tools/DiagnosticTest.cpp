#include "diagnostics/tools/DiagnosticTest.h"

#include "app/log/Log.h"
#include "runtime/net/HostLookup.h"

#include <QTimer>

DiagnosticTest::DiagnosticTest(QObject* parent)
    : QObject(parent)
{
    // Connected first, so the test's own reaction runs before any handler its owner adds later.
    connect(
        this, &DiagnosticTest::finished, this,
        [this] {
            stopped = true;
            abortHostLookups(false);
        },
        Qt::DirectConnection);
    connect(
        this, &DiagnosticTest::errorOccurred, this,
        [this](const QString& error) {
            Log::error(error.toStdString());
            failed = true;
            stop();
        },
        Qt::DirectConnection);
}

void DiagnosticTest::setDuration(int ms)
{
    if (started) {
        Log::error("Cannot set duration: test already started");
        return;
    }
    durationMs = ms;
}

void DiagnosticTest::start()
{
    if (started) {
        Log::error("Test already started");
        return;
    }
    if (stopped)
        return;
    started = true;
    if (durationMs > 0) {
        deadlineTimer = new QTimer(this);
        deadlineTimer->setInterval(durationMs);
        deadlineTimer->setSingleShot(true);
        connect(deadlineTimer, &QTimer::timeout, this, &DiagnosticTest::stop);
        connect(this, &DiagnosticTest::finished, deadlineTimer, &QTimer::stop);
        deadlineTimer->start();
    }
    onStart();
}

void DiagnosticTest::stop()
{
    if (!started) {
        Log::error("Test not started");
        return;
    }
    // A lookup the test depends on turns this stop into an error, which completes the stop itself.
    abortHostLookups(true);
    if (stopped)
        return;
    Result* taken = failed ? nullptr : result();
    // Judging the result may itself have failed the test, completing the stop inside that call.
    if (stopped)
        return;
    onStop();
    stopped = true;
    Q_EMIT finished(taken);
}

void DiagnosticTest::abortHostLookups(bool report)
{
    bool anyFailsTest = false;
    for (const PendingLookup& lookup : std::as_const(pendingLookups)) {
        hostlookup::drop(lookup.lookupId);
        anyFailsTest = anyFailsTest || lookup.failTest;
    }
    pendingLookups.clear();
    if (report && anyFailsTest)
        Q_EMIT errorOccurred(tr("DNS resolution timed out"));
}

void DiagnosticTest::runBeforeDeadline(int marginMs, std::function<void()> action)
{
    if (!deadlineTimer) {
        Log::warning("No deadline set");
        return;
    }
    // An expired timer reports -1: the action then runs at the next event-loop pass.
    const int delay = std::max(0, deadlineTimer->remainingTime() - marginMs);
    QTimer::singleShot(delay, this, [this, action = std::move(action)] {
        if (!stopped)
            action();
    });
}

QHostAddress DiagnosticTest::chooseAddress(const QList<QHostAddress>& addresses, const QHostAddress& bound)
{
    const auto family = bound.protocol();
    const bool anyFamily = family != QAbstractSocket::IPv4Protocol && family != QAbstractSocket::IPv6Protocol;
    QHostAddress lastIpv6;
    for (const QHostAddress& address : addresses) {
        if (!anyFamily && address.protocol() != family)
            continue;
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            lastIpv6 = address;
    }
    return lastIpv6;
}

void DiagnosticTest::resolveHost(
    const QString& host, std::function<void(const QHostAddress&)> onResolved, bool failTest)
{
    if (stopped) {
        Log::warning("Test stopped, refusing to resolve host");
        return;
    }
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        QTimer::singleShot(0, this, [this, literal, onResolved = std::move(onResolved)] {
            if (!stopped)
                onResolved(literal);
        });
        return;
    }
    Log::info(QStringLiteral("Resolving host %1...").arg(host).toStdString());
    // The lookup's id is known only once lookupHost returns; the completion is queued to this
    // thread, so it always finds the entry appended below.
    const int id = hostlookup::start(host, this,
        [this, host, failTest, onResolved](const QHostInfo& info) { onLookedUp(host, info, failTest, onResolved); });
    pendingLookups.append({ id, failTest });
}

void DiagnosticTest::onLookedUp(const QString& host, const QHostInfo& info, bool failTest,
    const std::function<void(const QHostAddress&)>& onResolved)
{
    pendingLookups.removeIf(
        [&](const PendingLookup& p) { return p.lookupId == info.lookupId() && p.failTest == failTest; });
    if (stopped)
        return;
    if (info.error() != QHostInfo::NoError) {
        const QString text = tr("Host %1 lookup failed: %2").arg(host, info.errorString());
        if (failTest)
            Q_EMIT errorOccurred(text);
        else
            Log::error(text.toStdString());
        return;
    }
    const QHostAddress chosen = chooseAddress(info.addresses(), bindAddress_);
    if (chosen.isNull()) {
        // The reason reaches the screen: a name with addresses of the other family only is no
        // wrong host, the chosen interface cannot reach it.
        const bool ipv6 = bindAddress_.protocol() == QAbstractSocket::IPv6Protocol;
        const QString text = info.addresses().isEmpty()
            ? tr("Host %1 lookup failed: no address found").arg(host)
            : tr("%1 has no address the chosen interface can reach (%2)")
                  .arg(host, ipv6 ? QStringLiteral("IPv6") : QStringLiteral("IPv4"));
        if (failTest)
            Q_EMIT errorOccurred(text);
        else
            Log::error(text.toStdString());
        return;
    }
    if (Log::exists())
        Log::info(QStringLiteral("Resolved %1 to %2: ").arg(host, chosen.toString()).toStdString());
    onResolved(chosen);
}
