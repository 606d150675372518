#pragma once

#include <QHostAddress>
#include <QHostInfo>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// The common base of the analyzer's one-shot measurements (ping, DNS, MTR, speed test). A test
// runs exactly once: `start`, then it ends by itself (its deadline, its last probe) or by `stop`;
// either way `finished` is emitted exactly once, with the test's result or null.
//
// Contract for an owner: construct the concrete test (its constructor sets the duration), call
// `setBindAddress`, connect `errorOccurred`, `updated` and `finished`, then `start`; optionally
// `stop` later. A test that fails stops itself before the owner hears the error: the owner gets
// `finished` with null first and the error text through `errorOccurred` after it, because the
// test's own reactions are connected in its constructor. On `finished` the owner reads the result
// (owned by the test, alive as long as it) and disposes of the test. Misuse (a second start, a
// stop before start, a late duration) is logged and ignored.
//
// Lives on the GUI thread and needs its event loop: timers, single-shot calls and host-lookup
// completions all run there. Destroying a test cancels its timers and drops its lookups.
class DiagnosticTest : public QObject {
    Q_OBJECT
public:
    // A measured outcome; each test's result lists its own JSON keys. Created and destroyed by its
    // test as the concrete type.
    class Result {
    public:
        virtual ~Result() = default;
        virtual QJsonObject toJson() const = 0;
    };

    explicit DiagnosticTest(QObject* parent = nullptr);

    // The local address probes leave from (null lets the system choose); read when probing starts.
    void setBindAddress(const QHostAddress& address) { bindAddress_ = address; }
    // Before `start` only: the run length in ms, after which the test stops by itself (0: none).
    void setDuration(int ms);

    bool isStarted() const { return started; }
    bool isStopped() const { return stopped; }

    // The address an answered lookup resolves to: the first IPv4 address wherever it stands,
    // else the last IPv6 address; null for an empty list. Bound to an address, only addresses of
    // its family count (probes cannot leave an IPv6 address for an IPv4 one).
    static QHostAddress chooseAddress(const QList<QHostAddress>& addresses, const QHostAddress& bound = {});

public Q_SLOTS:
    void start();
    void stop();

Q_SIGNALS:
    void errorOccurred(const QString& error);
    void updated(const QJsonObject& result);
    void finished(DiagnosticTest::Result* result = nullptr);

protected:
    virtual void onStart() = 0;
    // Runs once, inside `stop`, after the result was taken and before `finished`.
    virtual void onStop() { }
    // The test's result, or null when there is none (nothing measured, or the run judged failed).
    virtual Result* result() = 0;

    const QHostAddress& bindAddress() const { return bindAddress_; }
    bool hasFailed() const { return failed; }

    // Resolves the host and calls `onResolved` with one address (an address literal on the next
    // event-loop pass, without a lookup). With `failTest` a failed lookup fails the test; without
    // it the failure is only logged. Nothing is called once the test has stopped.
    void resolveHost(const QString& host, std::function<void(const QHostAddress&)> onResolved, bool failTest);
    // Runs the action once, `marginMs` before the deadline, unless the test has stopped by then.
    void runBeforeDeadline(int marginMs, std::function<void()> action);

private:
    struct PendingLookup {
        int lookupId;
        bool failTest;
    };

    void abortHostLookups(bool report);
    void onLookedUp(const QString& host, const QHostInfo& info, bool failTest,
        const std::function<void(const QHostAddress&)>& onResolved);

    QHostAddress bindAddress_;
    bool started = false;
    bool stopped = false;
    bool failed = false;
    int durationMs = 0;
    QTimer* deadlineTimer = nullptr;
    QList<PendingLookup> pendingLookups;
};

Q_DECLARE_METATYPE(DiagnosticTest::Result*)
