#include "app/dialogs/MessageDialog.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"

namespace {
void logQuestion(const QString& title, const QString& text)
{
    LOG(info, QStringLiteral("Question: [%1] %2").arg(title, text).toStdString());
}
} // namespace

MessageDialog::MessageDialog()
{
    connect(this, &MessageDialog::dismissed, this, &QObject::deleteLater, Qt::DirectConnection);
}

MessageDialog* MessageDialog::question(const QString& title, const QString& text, const QString& details)
{
    auto* dialog = new MessageDialog;
    dialog->title = title;
    dialog->text = text + QStringLiteral("\n\n") + details;
    dialog->leftText = tr("Yes");
    dialog->rightText = tr("No");
    logQuestion(title, text);
    return dialog;
}

MessageDialog* MessageDialog::withButtons(const QString& title, const QString& text, const QString& subBody,
    const QString& leftText, const QString& rightText, bool leftActive)
{
    auto* dialog = new MessageDialog;
    dialog->title = title;
    dialog->text = text;
    dialog->subBody = subBody;
    dialog->leftText = leftText;
    dialog->rightText = rightText;
    dialog->leftActive = leftActive;
    dialog->rightAccepts = true;
    logQuestion(title, text);
    return dialog;
}

void MessageDialog::show()
{
    if (shownOnce)
        return;
    shownOnce = true;
    auto* callback = ErrorInterface::instance()->showDialog(
        title, text, DialogSeverity::Info, leftText, rightText, leftActive, subBody);
    connect(callback, &DialogCallback::dismissed, this, [this] {
        if (!acceptedSent && !rejectedSent)
            answer(false);
        Q_EMIT dismissed();
    });
    connect(callback, &DialogCallback::leftButtonClicked, this, [this] { answer(!rightAccepts); });
    connect(callback, &DialogCallback::rightButtonClicked, this, [this] { answer(rightAccepts); });
}

void MessageDialog::answer(bool accept)
{
    // A second press must not add the other answer or run a second handler.
    if (acceptedSent || rejectedSent)
        return;
    if (accept) {
        acceptedSent = true;
        Q_EMIT accepted();
    } else {
        rejectedSent = true;
        Q_EMIT rejected();
    }
}
