#include "analytics/AlertsReceiver.h"

#include "account/Account.h"
#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The receiver that takes alerts as they come; null between a logout and the next sign-in.
AlertsReceiver* activeReceiver = nullptr;

// Interrupts the engine once the time limit has passed, unless stopped before.
class Watchdog {
public:
    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : thread([this, &engine, limit] {
            std::unique_lock lock(mutex);
            if (!ended.wait_for(lock, limit, [this] { return finished; }))
                engine.setInterrupted(true);
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        ended.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::thread thread;
};

QString textOf(const QJSValue& value)
{
    return value.isUndefined() ? QString() : value.toString();
}

} // namespace

AlertsReceiver::AlertsReceiver(Hooks hooks, QObject* parent)
    : QObject(parent)
    , hooks(std::move(hooks))
{
    activeReceiver = this;
}

AlertsReceiver::~AlertsReceiver()
{
    if (activeReceiver == this)
        activeReceiver = nullptr;
}

std::vector<AlertsReceiver::PendingAlert>& AlertsReceiver::pendingAlerts()
{
    static std::vector<PendingAlert> alerts;
    return alerts;
}

void AlertsReceiver::on_alert_received(std::int64_t time, const char* text, std::size_t length)
{
    QString script = text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString();
    postToMainThread(QCoreApplication::instance(), [time, script = std::move(script)] { deliver(time, script); });
}

void AlertsReceiver::deliver(qint64 time, const QString& script)
{
    if (activeReceiver && activeReceiver->ready)
        activeReceiver->processAlert(script, time);
    else
        pendingAlerts().push_back({ time, script });
}

std::int64_t AlertsReceiver::readSeconds() const
{
    return lastAlertTime.isNull() ? 0 : lastAlertTime.toSecsSinceEpoch();
}

void AlertsReceiver::onMainScreenShown()
{
    const std::int64_t before = readSeconds();
    if (hooks.markAsRead)
        hooks.markAsRead(before);
    const auto waiting = std::exchange(pendingAlerts(), {});
    for (const auto& alert : waiting)
        processAlert(alert.script, alert.time);
    // The held-back alerts just shown count as seen too, not only at the next main screen.
    if (hooks.markAsRead && readSeconds() != before)
        hooks.markAsRead(readSeconds());
    ready = true;
}

void AlertsReceiver::processAlert(const QString& script, qint64 time)
{
    if (script.isEmpty())
        return;
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(time * 1000, Qt::UTC).toLocalTime();
    const std::string shown = t.toString(Qt::TextDate).toStdString();
    if (!lastAlertTime.isNull() && t <= lastAlertTime) {
        LOG(debug, makeFormat("[AlertsReceiver] Ignore alert due to timestamp: (%1%)") % shown);
        return;
    }
    lastAlertTime = t;
    LOG(debug, makeFormat("[AlertsReceiver] Received new alert (%1%)") % shown);
    const AlertEvaluation result = evaluateAlert(script);
    if (!result.error.isEmpty()) {
        LOG(error, makeFormat("[AlertsReceiver] Cannot evaluate alert: %1%") % result.error.toStdString());
        return;
    }
    if (!result.content.isEmpty() && hooks.showToast)
        hooks.showToast(result.title, result.content);
}

AlertsReceiver::AlertEvaluation AlertsReceiver::evaluateAlert(const QString& script) const
{
    const auto account = hooks.account ? hooks.account() : nullptr;
    if (!account)
        return {};
    QJSEngine engine;
    QJSValue user = engine.newObject();
    user.setProperty(QStringLiteral("email"), account->email);
    user.setProperty(QStringLiteral("id"), account->userId);
    user.setProperty(QStringLiteral("region"), account->region);
    user.setProperty(QStringLiteral("country_code"), account->countryCode);
    user.setProperty(QStringLiteral("city"), account->city);
    user.setProperty(QStringLiteral("asn"), account->asn);
    user.setProperty(QStringLiteral("isp"), account->isp);
    user.setProperty(QStringLiteral("client_language"), hooks.language ? hooks.language() : QString());
    user.setProperty(QStringLiteral("has_isp_contract"), account->ispContract.has_value());
    QJSValue alert = engine.newObject();
    engine.globalObject().setProperty(QStringLiteral("user"), user);
    engine.globalObject().setProperty(QStringLiteral("alert"), alert);

    AlertEvaluation result;
    const auto stopped = [&] {
        result.error = QStringLiteral("Script stopped after %1 ms").arg(hooks.scriptTimeLimit.count());
        return result;
    };
    {
        Watchdog watchdog(engine, hooks.scriptTimeLimit);
        const QJSValue value = engine.evaluate(script, QString(), 1);
        if (engine.isInterrupted())
            return stopped();
        if (value.isError()) {
            result.error = QStringLiteral("Line %1: %2)")
                               .arg(value.property(QStringLiteral("lineNumber")).toInt())
                               .arg(value.toString());
            return result;
        }
        // Called through a wrapper that catches: a thrown value that is no Error object would
        // otherwise pass for a result.
        QJSValue caller = engine.evaluate(QStringLiteral("(function (f) { try { if (typeof f === 'function') f(); "
                                                         "return null; } catch (e) { return String(e); } })"));
        const QJSValue thrown = caller.call({ value });
        if (engine.isInterrupted())
            return stopped();
        if (!thrown.isNull()) {
            result.error = QStringLiteral("Bad call result: ") + thrown.toString();
            return result;
        }
    }
    result.title = textOf(alert.property(QStringLiteral("title")));
    result.content = textOf(alert.property(QStringLiteral("content")));
    LOG(debug,
        makeFormat("[AlertsReceiver] alert: %1% - %2%") % result.title.toStdString() % result.content.toStdString());
    return result;
}
