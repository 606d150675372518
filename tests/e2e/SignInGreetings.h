#pragma once

// What greets a sign-in on the home page, closed as a person closes it, as it comes: the guided
// tour's welcome card (when the tour holds one back for a new user: it decides as the first network
// map ends, before the home page shows), the service's messages to the account (once their fetch,
// which starts as the home page shows, is answered; one after the other in one dialog, which
// closes by itself on a picture it cannot show) and the news of the account's provider contract
// (which the home page takes as it is made). Each waits for the others, in the order their events
// give them.
#include "WindowUser.h"

#include "support/LogKeeper.h"

#include <QJSValue>
#include <QPointer>

#include <string>

namespace lifecycletest {

// Closes each greeting by its button as it comes, until none is due any more; what is still due,
// empty when nothing is.
inline std::string closeTheGreetings(const WindowUser& user)
{
    const QStringList closers { "exploreButton", "notificationsCloseButton", "ispClaimButton" };
    const QPointer<QObject> messages = user.object(QStringLiteral("notificationsDialog"));
    const QPointer<QObject> tour = user.object(QStringLiteral("shellGuidedTour"));
    const QPointer<QObject> welcome = user.object(QStringLiteral("guidedTourModalLoader"));
    const QPointer<QObject> news = user.object(QStringLiteral("ispModal"));
    if (!messages || !tour || !welcome || !news)
        return "the greetings' dialogs are not there";
    const auto queued
        = [&] { return messages->property("notifications").value<QJSValue>().property("length").toInt(); };
    // Every fetch of the messages started (the first as the home page shows) has its answer.
    const auto messagesAnswered = [] {
        using testsupport::LogKeeper;
        const int asked = LogKeeper::count("[UserMessage] Fetching messages...");
        return asked > 0
            && LogKeeper::count("[UserMessage] Received ") + LogKeeper::count("[UserMessage] Fetch failed")
                + LogKeeper::count("[UserMessage] Invalid reply")
            >= asked;
    };
    const auto due = [&] {
        QStringList left;
        if (!messages || !tour || !welcome || !news)
            return QStringList { QStringLiteral("the home page, gone meanwhile") };
        if (!messagesAnswered() || queued() > 0 || messages->property("visible").toBool())
            left << QStringLiteral("the service's messages");
        if (tour->property("welcomePending").toBool() || welcome->property("active").toBool())
            left << QStringLiteral("the welcome card");
        if (news->property("showISPDialog").toBool() || news->property("visible").toBool())
            left << QStringLiteral("the provider's news");
        return left;
    };
    // What the messages' dialog shows, which its next message replaces.
    const auto shownMessage = [&] {
        if (!messages)
            return -1;
        const QJSValue message = messages->property("currentNotification").value<QJSValue>();
        return message.isObject() ? message.property(QStringLiteral("id")).toInt() : -1;
    };
    // A greeting that does not take a click (one still sliding in) is clicked again, a few times.
    for (int click = 0; click < 12; ++click) {
        QQuickItem* closer = nullptr;
        QString name;
        const bool settled = testsupport::waitUntil([&] {
            if (due().isEmpty())
                return true;
            for (const QString& each : closers)
                if ((closer = user.find(each)) && user.reachable(closer)) {
                    name = each;
                    return true;
                }
            closer = nullptr;
            return false;
        });
        if (!settled)
            return "still due: " + due().join(QStringLiteral(", ")).toStdString();
        if (!closer)
            return {};
        const int before = shownMessage();
        if (!user.click(closer))
            continue;
        testsupport::waitUntil([&] {
            QQuickItem* now = user.find(name);
            return !now || (name == QLatin1String("notificationsCloseButton") && shownMessage() != before);
        });
    }
    return "still due after every click: " + due().join(QStringLiteral(", ")).toStdString();
}

} // namespace lifecycletest
