// What the application tells the user (error and info dialogs, notifications, the turn-off
// confirmation) and its reactions to the apps of a login.
#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/dialogs/MessageDialog.h"
#include "app/log/Log.h"
#include "app/services/AppsModel.h"
#include "app/services/RecentApps.h"
#include "app/services/TrackEvents.h"
#include "app/storage/DiskStorage.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace {

// Times of the connection-started events are kept in 100-nanosecond units since 1970.
constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksPerHour = 3600 * ticksPerSecond;

std::int64_t nowTicks()
{
    return QDateTime::currentMSecsSinceEpoch() * 10'000;
}

} // namespace

DialogCallback* BrevanoApp::showError(const QString& title, const QString& message)
{
    LOG(error, makeFormat("Error: %1% - %2%") % title.toStdString() % message.toStdString());
    return ErrorInterface::instance()->showDialog(title, message, DialogSeverity::Error, QString(), QString(), false);
}

DialogCallback* BrevanoApp::showInfo(const QString& title, const QString& message)
{
    LOG(info, makeFormat("Info: %1% - %2%") % title.toStdString() % message.toStdString());
    return ErrorInterface::instance()->showDialog(title, message, DialogSeverity::Info, QString(), QString(), false);
}

void BrevanoApp::notify(const QString& title, const QString& message, DialogSeverity severity)
{
    const QString name = dialogSeverityName(severity);
    LOG(info,
        makeFormat("Notification [%1%]: %2% - %3%") % name.toStdString() % title.toStdString() % message.toStdString());
    Q_EMIT ErrorInterface::instance()->displayNotification(title, message, name);
}

MessageDialog* BrevanoApp::showTurnOffConfirmation()
{
    auto* dialog = MessageDialog::withButtons(tr("Turn off Brevano optimization"),
        tr("All active connections will be stopped. You won’t be able to optimize any applications until the toggle is "
           "turned back on."),
        tr("Do you want to continue?"), tr("Cancel"), tr("Yes, turn off?"), false);
    dialog->show();
    return dialog;
}

void BrevanoApp::onAppRegionNotFound(App* app, const std::string& fsName, const std::string& fsCountryCode)
{
    LOG(info, makeFormat("Region '%1%' removed for app #%2%") % fsName % app->m_id);
    Q_EMIT ErrorInterface::instance()->displayFsRemoved(static_cast<int>(app->m_id), app->m_name, app->m_category,
        QString::fromStdString(fsName), QString::fromStdString(fsCountryCode));
}

void BrevanoApp::onAppEnabledChanged(App* app)
{
    if (recentApps)
        recentApps->on_app_enabled_changed(app);
    if (appsModel)
        appsModel->updateAppEnabled(app);
    // The running capture engine brings the app's existing connections in line.
    if (const auto engine = getWinpkFilterThread())
        engine->on_app_status_changed(app);
}

void BrevanoApp::loadLastConnectionStartedEvents()
{
    lastConnectionStartedEvents.clear();
    if (!settingsStore)
        return;
    const auto document
        = QJsonDocument::fromJson(settingsStore->state.lastConnectionStartedEvents.read().toString().toUtf8());
    for (const auto& entry : document.array()) {
        const auto pair = entry.toArray();
        const qint64 id = pair.at(0).toInteger();
        const qint64 seconds = pair.at(1).toInteger();
        // A time too large for the tick count would overflow it.
        if (pair.size() == 2 && id > 0 && id <= std::numeric_limits<int>::max() && seconds > 0
            && seconds <= std::numeric_limits<std::int64_t>::max() / ticksPerSecond)
            lastConnectionStartedEvents[static_cast<int>(id)] = seconds * ticksPerSecond;
    }
}

void BrevanoApp::onAppSessionStarted(App* app)
{
    const int id = static_cast<int>(app->m_id);
    const std::int64_t now = nowTicks();
    const auto found = lastConnectionStartedEvents.find(id);
    if (found != lastConnectionStartedEvents.end() && (now - found->second) / ticksPerHour < 24) {
        Q_EMIT appSessionStarted(app);
        return;
    }
    LOG(debug, makeFormat("Send connection_started event for app #%1% - %2%") % id % app->m_name.toStdString());
    sendTrackEvent(static_cast<int>(services::TrackEvent::OPTIMIZATION_CONNECTION_START_USED),
        { { QStringLiteral("app_id"), id }, { QStringLiteral("app_name"), app->m_name } });
    lastConnectionStartedEvents[id] = now;
    if (settingsStore) {
        QJsonArray saved;
        for (const auto& [appId, ticks] : lastConnectionStartedEvents) {
            if ((now - ticks) / ticksPerHour < 24)
                saved.append(QJsonArray { appId, static_cast<qint64>(ticks / ticksPerSecond) });
        }
        // Not kept, a start within the day may send the event once more: it is only counted twice.
        if (!settingsStore->state.lastConnectionStartedEvents.write(
                QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact))))
            LOG(warning, "The connection events sent were not stored");
    }
    Q_EMIT appSessionStarted(app);
}
