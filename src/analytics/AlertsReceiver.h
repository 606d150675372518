#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Account;

// Alerts the service pushes to the signed-in user: a time stamp and a small script that decides
// what the user is told. One receiver per sign-in, made after sign-in with the application object
// as parent and deleted by the logout.
//
// The routing library calls `on_alert_received` on its own thread; everything else runs on the
// GUI thread. Alerts wait in a process-wide list until a receiver has seen the main screen
// (`onMainScreenShown`), then each alert newer than the last accepted one is evaluated in a fresh
// script engine, which a watchdog interrupts after `Hooks::scriptTimeLimit`, and a result with
// content becomes a plain-text toast.
class AlertsReceiver : public QObject {
    Q_OBJECT
public:
    // A script that runs past this is stopped and counts as failed.
    static constexpr std::chrono::milliseconds defaultScriptTimeLimit { 1000 };

    // What the receiver needs of the application; every member may be empty.
    struct Hooks {
        // The signed-in account; null while nobody is signed in.
        std::function<std::shared_ptr<const Account>()> account;
        // The interface language's short code, e.g. "pt" for "pt_BR", "zh_Hant" for "zh_TW".
        std::function<QString()> language;
        // Tells the routing library how far alerts were seen (seconds since 1970, 0 for none).
        std::function<void(std::int64_t seconds)> markAsRead;
        // Shows a toast of severity "info"; both texts are plain text.
        std::function<void(const QString& title, const QString& content)> showToast;
        std::chrono::milliseconds scriptTimeLimit = defaultScriptTimeLimit;
    };

    struct PendingAlert {
        qint64 time = 0;
        QString script;
    };

    struct AlertEvaluation {
        QString title;
        QString content;
        QString error;
    };

    AlertsReceiver(Hooks hooks, QObject* parent);
    ~AlertsReceiver() override;

    // The routing library's alert callback. Any thread: copies the alert and hands it to the
    // GUI thread, where the receiver that exists then takes it or it waits.
    static void on_alert_received(std::int64_t time, const char* text, std::size_t length);
    // The GUI thread's side of the callback.
    static void deliver(qint64 time, const QString& script);
    // The alerts that wait for a ready receiver, oldest first. GUI thread.
    static std::vector<PendingAlert>& pendingAlerts();

    // The main screen was shown: alerts are marked read, the waiting ones processed, and from now
    // on alerts are processed as they come.
    void onMainScreenShown();
    void processAlert(const QString& script, qint64 time);
    AlertEvaluation evaluateAlert(const QString& script) const;

    bool isReady() const { return ready; }
    const QDateTime& last_alert_time() const { return lastAlertTime; }

private:
    std::int64_t readSeconds() const;

    Hooks hooks;
    QDateTime lastAlertTime;
    bool ready = false;
};
