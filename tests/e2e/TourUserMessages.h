#pragma once

// The tour's steps on the service's in-app messages: the demo account's sign-in greets it with two
// picture dialogs, shown one after the other; and on its alerts: one added to the service's alerts
// file while the client runs comes as a toast.

class QQuickWindow;

namespace tour {

// The messages dialog is open on message `id`, with its picture in.
bool tourUserMessageShown(QQuickWindow* window, int id);
// Closes the message on show, as its close button does; the next one follows.
void tourCloseUserMessage(QQuickWindow* window);
bool tourUserMessagesClosed(QQuickWindow* window);

// The session's alert polls come often from the next poll on (the first wait keeps its length).
void tourPollAlertsOften();
// Adds an alert to the service's alerts file (BREVANO_ALERTS_FILE), which the next poll hands
// over; its toast is the alert's.
void tourAddServiceAlert(QQuickWindow* window);
bool tourServiceAlertShown(QQuickWindow* window);

} // namespace tour
