#pragma once

#include <QJsonObject>
#include <QObject>

namespace services {

// The in-app messages of one login. Made after login, a child of the application object,
// deleted later by the logout; each BrevanoApp::mainScreenShown makes it fetch (its maker
// connects the two). GUI thread.
class UserMessagesReceiver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // QML's answers, passed on by the dialog channel: the message was shown to the user, or the
    // user asked never to see it again.
    virtual void notifyShown(qlonglong msgId) = 0;
    virtual void dontShowAnymore(qlonglong msgId) = 0;

Q_SIGNALS:
    void messageAdded(qlonglong msg_id, const QJsonObject& msg);
    void messageUpdated(qlonglong msg_id, const QJsonObject& msg);
    void messageRemoved(qlonglong msg_id);
};

} // namespace services
