#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/dialogs/MessageDialog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

namespace {

// Closes whatever the channel shows, so each test starts idle.
void drain(ErrorInterface* ei)
{
    while (ei->isShowing() || ei->queuedCount() > 0)
        ei->dismissed();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ErrorInterface, ShowsOneAtATimeQueuesFiveAndDiscardsTheRest)
{
    auto* ei = ErrorInterface::instance();
    drain(ei);
    QSignalSpy display(ei, &ErrorInterface::displayDialog);

    std::vector<std::string> journal;
    auto track = [&](DialogCallback* cb, const std::string& name) {
        QObject::connect(cb, &DialogCallback::shown, [&journal, name] { journal.push_back(name + " shown"); });
        QObject::connect(cb, &DialogCallback::dismissed, [&journal, name] { journal.push_back(name + " dismissed"); });
    };

    auto* first = ei->showDialog("t0", "m0", DialogSeverity::Error, "OK");
    EXPECT_EQ(display.count(), 1); // shown inside the call, before a late handler could connect
    track(first, "d0");
    for (int i = 1; i <= 6; ++i)
        track(ei->showDialog(QString("t%1").arg(i), "m", DialogSeverity::Info), "d" + std::to_string(i));
    EXPECT_EQ(ei->queuedCount(), 5u);
    EXPECT_EQ(display.count(), 1);

    QCoreApplication::processEvents(); // the sixth waiting request is discarded on the next turn
    EXPECT_EQ(journal, (std::vector<std::string> { "d6 dismissed" }));

    for (int i = 0; i < 6; ++i)
        ei->dismissed();
    EXPECT_EQ(display.count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(display[i][0].toString(), QString("t%1").arg(i));
    EXPECT_EQ(display[0][2].toString(), "error");
    EXPECT_EQ(display[1][2].toString(), "info");
    EXPECT_EQ(journal.size(), 12u);
    EXPECT_EQ(journal[1], "d0 dismissed");
    EXPECT_EQ(journal[2], "d1 shown");
    EXPECT_FALSE(ei->isShowing());
}

TEST(ErrorInterface, SeverityNamesAndButtonsReachTheCurrentCallbackOnce)
{
    EXPECT_EQ(dialogSeverityName(DialogSeverity::Success), "success");
    EXPECT_EQ(dialogSeverityName(DialogSeverity::Warning), "warning");
    EXPECT_EQ(dialogSeverityName(7), "");

    auto* ei = ErrorInterface::instance();
    drain(ei);
    ei->leftButtonClicked(); // nothing current: ignored
    QPointer<DialogCallback> cb = ei->showDialog("q", "m", DialogSeverity::Info, "Cancel", "Restart", false);
    QSignalSpy left(cb.data(), &DialogCallback::leftButtonClicked);
    QSignalSpy right(cb.data(), &DialogCallback::rightButtonClicked);
    ei->rightButtonClicked();
    ei->dismissed();
    ei->rightButtonClicked(); // after dismissal: nobody hears it
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(right.count(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return cb.isNull(); })); // deleted after dismissed
}

TEST(ErrorInterface, ADialogAskedForWhileTheCurrentOneIsDismissedWaitsBehindTheQueuedOnes)
{
    auto* ei = ErrorInterface::instance();
    drain(ei);
    QSignalSpy display(ei, &ErrorInterface::displayDialog);
    auto* first = ei->showDialog("first", "m", DialogSeverity::Info);
    ei->showDialog("queued", "m", DialogSeverity::Info);
    QPointer<DialogCallback> followUp;
    std::vector<std::string> journal;
    QObject::connect(first, &DialogCallback::dismissed, [&] {
        followUp = ei->showDialog("follow-up", "m", DialogSeverity::Info);
        QObject::connect(followUp, &DialogCallback::shown, [&] { journal.push_back("follow-up shown"); });
        QObject::connect(followUp, &DialogCallback::dismissed, [&] { journal.push_back("follow-up dismissed"); });
    });

    ei->dismissed();
    ASSERT_EQ(display.count(), 2);
    EXPECT_EQ(display[1][0].toString(), "queued");
    EXPECT_EQ(ei->queuedCount(), 1u) << "the follow-up waits";
    ei->dismissed();
    ASSERT_EQ(display.count(), 3);
    EXPECT_EQ(display[2][0].toString(), "follow-up");
    ei->dismissed();
    EXPECT_EQ(journal, (std::vector<std::string> { "follow-up shown", "follow-up dismissed" }));
    EXPECT_FALSE(ei->isShowing());
    EXPECT_TRUE(testsupport::waitUntil([&] { return followUp.isNull(); })) << "its callback is not lost";
}

TEST(ErrorInterface, ErrorAndInfoDialogsHaveNoButtonAndNoActiveLeftButton)
{
    auto* ei = ErrorInterface::instance();
    drain(ei);
    QSignalSpy display(ei, &ErrorInterface::displayDialog);
    appInstance->showError("Failed", "It broke");
    ei->dismissed();
    appInstance->showInfo("Note", "It worked");
    ei->dismissed();
    ASSERT_EQ(display.count(), 2);
    const std::vector<QString> severities { "error", "info" };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(display[i][2].toString(), severities[i]);
        EXPECT_TRUE(display[i][3].toString().isEmpty());
        EXPECT_TRUE(display[i][4].toString().isEmpty());
        EXPECT_FALSE(display[i][5].toBool()) << "leftButtonActive";
        EXPECT_TRUE(display[i][6].toString().isEmpty());
    }
}

TEST(MessageDialog, AnswersTable)
{
    struct Case {
        bool withButtons;
        std::vector<std::string> clicks; // "left", "right"
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        { false, { "left" }, { "accepted", "dismissed" } }, { false, { "right" }, { "rejected", "dismissed" } },
        { true, { "left" }, { "rejected", "dismissed" } }, { true, { "right" }, { "accepted", "dismissed" } },
        { false, {}, { "rejected", "dismissed" } },
        { true, { "right", "left", "right" }, { "accepted", "dismissed" } }, // the first answer wins
    };
    auto* ei = ErrorInterface::instance();
    for (const auto& c : cases) {
        drain(ei);
        MessageDialog* dialog = c.withButtons
            ? MessageDialog::withButtons("Turn off", "Sure?", "", "Cancel", "Yes, turn off?", false)
            : MessageDialog::question("Quit", "Really?", "Details");
        std::vector<std::string> seen;
        QObject::connect(dialog, &MessageDialog::accepted, [&] { seen.push_back("accepted"); });
        QObject::connect(dialog, &MessageDialog::rejected, [&] { seen.push_back("rejected"); });
        QObject::connect(dialog, &MessageDialog::dismissed, [&] { seen.push_back("dismissed"); });
        dialog->show();
        dialog->show(); // shown once
        EXPECT_EQ(ei->queuedCount(), 0u);
        for (const auto& click : c.clicks)
            click == "left" ? ei->leftButtonClicked() : ei->rightButtonClicked();
        ei->dismissed();
        EXPECT_EQ(seen, c.expected);
        QCoreApplication::processEvents();
    }
}

TEST(MessageDialog, QuestionBodyHoldsTextAndDetails)
{
    QSignalSpy display(ErrorInterface::instance(), &ErrorInterface::displayDialog);
    drain(ErrorInterface::instance());
    auto* dialog = MessageDialog::question("Title", "Text", "Details");
    EXPECT_EQ(dialog->bodyText(), "Text\n\nDetails");
    dialog->show();
    ASSERT_EQ(display.count(), 1);
    EXPECT_EQ(display[0][3].toString(), "Yes");
    EXPECT_EQ(display[0][4].toString(), "No");
    drain(ErrorInterface::instance());
}
