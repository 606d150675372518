#pragma once

// The tour's steps on the service's in-app messages: the demo account's sign-in greets it with two
// picture dialogs, shown one after the other.

class QQuickWindow;

namespace tour {

// The messages dialog is open on message `id`, with its picture in.
bool tourUserMessageShown(QQuickWindow* window, int id);
// Closes the message on show, as its close button does; the next one follows.
void tourCloseUserMessage(QQuickWindow* window);
bool tourUserMessagesClosed(QQuickWindow* window);

} // namespace tour
