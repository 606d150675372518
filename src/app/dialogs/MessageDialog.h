#pragma once

#include <QObject>
#include <QString>

// A question on top of the dialog channel: button presses become accepted or rejected, and
// closing without an answer counts as rejected. The first answer wins. Deletes itself after
// dismissed; one whose show() never runs is the caller's to delete.
class MessageDialog : public QObject {
    Q_OBJECT
public:
    // Left "Yes" accepts, right "No" rejects; the body is text, a blank line and the details.
    static MessageDialog* question(const QString& title, const QString& text, const QString& details);
    // The right button accepts, the left rejects.
    static MessageDialog* withButtons(const QString& title, const QString& text, const QString& subBody,
        const QString& leftText, const QString& rightText, bool leftActive);

    void show();

    const QString& bodyText() const { return text; }

Q_SIGNALS:
    void dismissed();
    void accepted();
    void rejected();

private:
    MessageDialog();
    void answer(bool accept);

    bool shownOnce = false;
    bool acceptedSent = false;
    bool rejectedSent = false;
    QString title;
    QString text;
    QString leftText;
    QString rightText;
    bool leftActive = true;
    QString subBody;
    bool rightAccepts = false;
};
