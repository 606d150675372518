// The tour's look at the messages dialog. The local service publishes two messages for the demo
// account (1001 and 1002, service/world/*.json); the first fetch comes when the main screen shows.
#include "TourUserMessages.h"

#include "TourScreens.h"

#include <QJSValue>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

namespace {

QObject* messagesDialog(QQuickWindow* window)
{
    return tourFind(window, "notificationsDialog");
}

} // namespace

bool tourUserMessageShown(QQuickWindow* window, int id)
{
    QObject* dialog = messagesDialog(window);
    if (!dialog || !dialog->property("opened").toBool() || dialog->property("isLoading").toBool())
        return false;
    const QJSValue current = dialog->property("currentNotification").value<QJSValue>();
    if (!current.isObject() || current.property(QStringLiteral("id")).toInt() != id)
        return false;
    QQuickItem* picture = tourItemNamed(window->contentItem(), QStringLiteral("urlImage"));
    // Image.Ready
    return picture && picture->isVisible() && picture->property("status").toInt() == 1;
}

void tourCloseUserMessage(QQuickWindow* window)
{
    QObject* dialog = messagesDialog(window);
    if (!dialog || !dialog->property("opened").toBool())
        return tourSay("no message dialog to close");
    QMetaObject::invokeMethod(dialog, "close");
}

bool tourUserMessagesClosed(QQuickWindow* window)
{
    QObject* dialog = messagesDialog(window);
    return dialog && !dialog->property("opened").toBool() && !dialog->property("visible").toBool();
}

} // namespace tour
