// The tour's look at the messages dialog and an alert's toast. The local service publishes two
// messages for the demo account (1001 and 1002, service/world/*.json); the first fetch comes when
// the main screen shows. The tour's alerts file starts empty (scripts/tour).
#include "TourUserMessages.h"

#include "TourScreens.h"
#include "app/BrevanoApp.h"

#include <libbrevano/api.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <QJSValue>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

namespace {

const char* const alertTitle = "Maintenance tonight";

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
    QQuickItem* picture = tourFindItem(window->contentItem(), QStringLiteral("urlImage"));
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

void tourPollAlertsOften()
{
    const auto api = appInstance ? appInstance->getApi() : nullptr;
    if (!api)
        return tourSay("no session whose alert polls could come often");
    api->set_alert_poll_period__threadsafe(std::chrono::milliseconds(500));
}

void tourAddServiceAlert(QQuickWindow* window)
{
    QMetaObject::invokeMethod(window, "closeToasts");
    const QString path = qEnvironmentVariable("BREVANO_ALERTS_FILE");
    const QString script = QStringLiteral("(function () { alert.title = '%1'; alert.content = 'The Frankfurt bridges "
                                          "restart at 02:00 UTC; boosted games keep their routes.' })")
                               .arg(QLatin1String(alertTitle));
    const QJsonArray alerts { QJsonObject {
        { QStringLiteral("time"), QDateTime::currentSecsSinceEpoch() }, { QStringLiteral("script"), script } } };
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(alerts).toJson()) < 0
        || !file.commit())
        tourSay("no alerts file to add an alert to (BREVANO_ALERTS_FILE)");
}

bool tourServiceAlertShown(QQuickWindow* window)
{
    QObject* loader = tourFind(window, "toastMessage");
    auto* toast = loader ? qobject_cast<QQuickItem*>(loader->property("item").value<QObject*>()) : nullptr;
    return toast && toast->isVisible() && loader->property("message").toString() == QLatin1String(alertTitle);
}

} // namespace tour
