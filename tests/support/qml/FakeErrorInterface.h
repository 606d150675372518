#pragma once

// The singleton ErrorInterface: the channel through which native code asks for dialogs,
// notices and in-app messages, and the answers QML gives it.
#include "support/qml/RecordingFake.h"
#include <QJsonObject>

namespace qmlfakes {

class FakeErrorInterface : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::RecordingFake;

    Q_INVOKABLE void dismissed() { record(QStringLiteral("dismissed"), {}); }
    Q_INVOKABLE void leftButtonClicked() { record(QStringLiteral("leftButtonClicked"), {}); }
    Q_INVOKABLE void rightButtonClicked() { record(QStringLiteral("rightButtonClicked"), {}); }
    Q_INVOKABLE void notifyUserMessageShown(qlonglong msg_id)
    {
        record(QStringLiteral("notifyUserMessageShown"), { QVariant::fromValue(msg_id) });
    }
    Q_INVOKABLE void dontShowUserMessageAnymore(qlonglong msg_id)
    {
        record(QStringLiteral("dontShowUserMessageAnymore"), { QVariant::fromValue(msg_id) });
    }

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
};

} // namespace qmlfakes
