#include "app/dialogs/ErrorInterface.h"

#include "app/log/Log.h"
#include "app/services/UserMessagesReceiver.h"

#include <QTimer>

QString dialogSeverityName(int severity)
{
    switch (static_cast<DialogSeverity>(severity)) {
    case DialogSeverity::Success: return QStringLiteral("success");
    case DialogSeverity::Info: return QStringLiteral("info");
    case DialogSeverity::Warning: return QStringLiteral("warning");
    case DialogSeverity::Error: return QStringLiteral("error");
    }
    return {};
}

DialogCallback::DialogCallback(QObject* parent)
    : QObject(parent)
{
    connect(this, &DialogCallback::dismissed, this, &QObject::deleteLater, Qt::DirectConnection);
}

ErrorInterface* ErrorInterface::instance()
{
    static ErrorInterface* interface = new ErrorInterface;
    return interface;
}

DialogCallback* ErrorInterface::showDialog(const QString& title, const QString& message, DialogSeverity severity,
    const QString& leftText, const QString& rightText, bool leftActive, const QString& subBody)
{
    auto* callback = new DialogCallback(this);
    DialogRequest request { title, message, severity, leftText, rightText, leftActive, subBody, callback };
    if (!current) {
        show(request);
    } else if (queue.size() < maxQueued) {
        queue.push_back(request);
    } else {
        LOG(error,
            makeFormat("Max number of queued dialogs reached, discarding %1% - %2%") % title.toStdString()
                % message.toStdString());
        QTimer::singleShot(0, this, [callback] { Q_EMIT callback->dismissed(); });
    }
    return callback;
}

void ErrorInterface::show(const DialogRequest& request)
{
    Q_EMIT displayDialog(request.title, request.message, dialogSeverityName(request.severity), request.leftText,
        request.rightText, request.leftActive, request.subBody);
    Q_EMIT request.callback->shown();
    current = request.callback;
}

void ErrorInterface::dismissed()
{
    // The dialog stays current while its callback hears of the dismissal: a dialog asked for
    // from there queues behind the waiting ones instead of being shown and then overwritten.
    if (auto* callback = current) {
        Q_EMIT callback->dismissed();
        if (current == callback)
            current = nullptr;
    }
    if (!current && !queue.empty()) {
        const DialogRequest next = queue.front();
        queue.pop_front();
        show(next);
    }
}

void ErrorInterface::leftButtonClicked()
{
    if (current)
        Q_EMIT current->leftButtonClicked();
}

void ErrorInterface::rightButtonClicked()
{
    if (current)
        Q_EMIT current->rightButtonClicked();
}

void ErrorInterface::setUserMessagesReceiver(services::UserMessagesReceiver* receiver)
{
    userMessages = receiver;
}

void ErrorInterface::notifyUserMessageShown(qlonglong msg_id)
{
    if (userMessages)
        userMessages->notifyShown(msg_id);
}

void ErrorInterface::dontShowUserMessageAnymore(qlonglong msg_id)
{
    if (userMessages)
        userMessages->dontShowAnymore(msg_id);
}
