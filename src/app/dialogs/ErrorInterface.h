#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

namespace services {
class UserMessagesReceiver;
}

namespace dialogs {
Q_NAMESPACE

// The severity of every dialog, notification, toast and snackbar.
enum class DialogSeverity : int { Success = 0, Info = 1, Warning = 2, Error = 3 };
Q_ENUM_NS(DialogSeverity)

} // namespace dialogs

using dialogs::DialogSeverity;

// "success", "info", "warning", "error"; empty for any other value.
QString dialogSeverityName(int severity);
inline QString dialogSeverityName(DialogSeverity severity)
{
    return dialogSeverityName(static_cast<int>(severity));
}

// What the requester of one dialog learns: shown, each button press, dismissed. Deletes itself
// after dismissed.
class DialogCallback : public QObject {
    Q_OBJECT
public:
    explicit DialogCallback(QObject* parent);

Q_SIGNALS:
    void shown();
    void dismissed();
    void leftButtonClicked();
    void rightButtonClicked();
};

struct DialogRequest {
    QString title;
    QString message;
    DialogSeverity severity = DialogSeverity::Info;
    QString leftText;
    QString rightText;
    bool leftActive = true;
    QString subBody;
    DialogCallback* callback = nullptr;
};

// The one channel from native code to the QML shell for dialogs, notifications, toasts and
// snackbars. Modal dialogs are shown one at a time; at most five wait. GUI thread only: other
// threads hand their work over with postToMainThread first.
class ErrorInterface : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t maxQueued = 5;

    static ErrorInterface* instance();

    // Shows the dialog now or queues it; never returns null. A request beyond the queue's limit
    // is discarded: its callback gets dismissed on the next event-loop turn.
    DialogCallback* showDialog(const QString& title, const QString& message, DialogSeverity severity,
        const QString& leftText = {}, const QString& rightText = {}, bool leftActive = true,
        const QString& subBody = {});

    // The login's in-app messages, which QML's answers go to; cleared when the receiver goes.
    void setUserMessagesReceiver(services::UserMessagesReceiver* receiver);

    std::size_t queuedCount() const { return queue.size(); }
    bool isShowing() const { return current != nullptr; }

    Q_INVOKABLE void dismissed();
    Q_INVOKABLE void leftButtonClicked();
    Q_INVOKABLE void rightButtonClicked();
    Q_INVOKABLE void notifyUserMessageShown(qlonglong msg_id);
    Q_INVOKABLE void dontShowUserMessageAnymore(qlonglong msg_id);

Q_SIGNALS:
    void displayDialog(const QString& title, const QString& message, const QString& severity,
        const QString& buttonLeftText, const QString& buttonRightText, bool leftButtonActive,
        const QString& subBodyText);
    void displayNotification(const QString& title, const QString& message, const QString& severity);
    void displayCsat(const QString& connection_id, const QString& app_name, const QString& app_icon, int app_id,
        bool defer_when_backgrounded);
    void displayFsRemoved(int app_id, const QString& app_name, const QString& app_categ, const QString& fs_name,
        const QString& fs_country_code);
    void displayFsUnavailable(int app_id, const QString& app_name, const QString& app_categ, const QString& fs_name,
        const QString& fs_country_code);
    // The service itself does not answer: the app goes directly until it does again.
    void displayServiceUnreachable(int app_id, const QString& app_name, const QString& app_categ);
    void displayCustomServerRemoved(
        int app_id, const QString& app_name, const QString& app_categ, const QString& cs_name);
    void displayToast(const QString& title, const QString& message, const QString& severity);
    void displaySnackbar(const QString& title, const QString& message, const QString& severity);
    void displayAsiaAutomaticFSDialog();
    void userMessageAdded(qlonglong msg_id, const QJsonObject& msg);
    void userMessageUpdated(qlonglong msg_id, const QJsonObject& msg);
    void userMessageRemoved(qlonglong msg_id);
    void reuseDetected();
    void trafficShaperDisabledForDrWebConfict();

private:
    ErrorInterface() = default;
    void show(const DialogRequest& request);

    DialogCallback* current = nullptr;
    std::deque<DialogRequest> queue;
    QPointer<services::UserMessagesReceiver> userMessages;
};
