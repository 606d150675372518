/*
 * Turns session statistics into the figures of the last-session summary, publishes them as
 * properties and stores them as JSON. set() takes a finished session through figuresOf, updates
 * the members, emits the signals and saves; keep() sends the same figures straight to the store
 * and leaves members and signals alone. load() reads the stored text back, accepting it only if
 * its app is in the registry. An app id of 0 means no summary. The storage comes from the current
 * CatalogueContext at each call, so that context decides whether anything is read or written.
 */
#include "catalogue/LastSessionData.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/SessionStats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace {

QString lastSessionTwoDigits(std::int64_t value)
{
    // Pads with zeros to at least two digits: 5 gives "05", and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int lastSessionMean(const SessionStats::Accumulator& accumulator)
{
    // Without samples there is no mean, and the division below needs a count above zero.
    if (accumulator.count == 0)
        return LastSessionData::NotMeasured;
    // The cast drops the fraction: a sum of 125 over 2 samples gives 62.
    return static_cast<int>(static_cast<double>(accumulator.sum) / static_cast<double>(accumulator.count));
}

// The share of the session's ping periods that no route answered, in whole percent; unknown when
// the periods were not counted (an earlier session's figure would be shown as this one's).
int lastSessionLoss(const SessionStats& session)
{
    const auto loss = unansweredPercent(session.ping_periods, session.avg_ping.count);
    // Any negative result stands for an unknown share and becomes the one marker the page knows.
    return loss < 0 ? LastSessionData::NotMeasured : loss;
}

} // namespace

LastSessionData::LastSessionData(QObject* parent)
    : services::LastSessionData(parent)
{
}

QString LastSessionData::formatSessionTime(std::int64_t seconds)
{
    // The hours part appears only from one hour on: 125 seconds give "02:05", 3725 give
    // "01:02:05", and 86400 reach 24 hours and give "1 day+".
    const auto hours = seconds / 3600;
    if (hours >= 24)
        return QStringLiteral("1 day+");
    const QString minutesAndSeconds
        = lastSessionTwoDigits(seconds % 3600 / 60) + QLatin1Char(':') + lastSessionTwoDigits(seconds % 60);
    return hours > 0 ? lastSessionTwoDigits(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

template <typename T, typename Signal> void LastSessionData::assign(T& member, const T& value, Signal signal)
{
    // An unchanged value emits nothing, so QML bindings are not evaluated again without need.
    if (member == value)
        return;
    // Stored before the signal, so a handler that reads the property already gets the new value.
    member = value;
    Q_EMIT(this->*signal)(value);
}

void LastSessionData::setAppId(int id)
{
    if (m_appId == id)
        return;
    m_appId = id;
    // Emitted on every change of id, also from one app to another, where the value stays true.
    Q_EMIT availableChanged(available());
}

void LastSessionData::takeApp(const App& app)
{
    // The id goes first, so handlers of availableChanged run while name, icon and figures may
    // still be those of the previous summary.
    setAppId(static_cast<int>(app.m_id));
    assign(m_appName, app.m_name, &LastSessionData::appNameChanged);
    assign(m_appIcon, QStringLiteral("image://appicon/%1").arg(app.m_id), &LastSessionData::appIconChanged);
    // The catalogue carries no separate game flag: the service files games under a "game" category.
    assign(m_isGame, app.m_category.contains(QStringLiteral("game"), Qt::CaseInsensitive),
        &LastSessionData::isGameChanged);
}

void LastSessionData::load()
{
    load(AppsRegistry::current());
}

void LastSessionData::load(AppsRegistry* registry)
{
    auto* storage = CatalogueContext::current().storage();
    const QString text = storage ? storage->state.lastSessionData.read().toString() : QString();
    // Clearing only the id is enough to withdraw the summary: available() turns false, while the
    // other members keep their last values.
    if (text.isEmpty() || !registry) {
        setAppId(0);
        return;
    }
    QJsonParseError error {};
    const auto document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON is not sufficient: an array such as "[1]" parses without error but is no object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // The text stays as it is: the next recorded session replaces it.
        LOG(warning,
            makeFormat("[LastSessionData] stored summary is not a JSON object (%1%), ignored")
                % error.errorString().toStdString());
        setAppId(0);
        return;
    }
    const QJsonObject object = document.object();
    // A missing or non-integer id reads as 0, so the stored "{}" ends up as no summary through the
    // check below.
    const int id = object.value(QStringLiteral("appId")).toInt(0);
    const App* app = id > 0 ? registry->findApp(id) : nullptr;
    if (!app) {
        setAppId(0);
        return;
    }
    LOG(debug, makeFormat("[LastSessionData] loaded, appId=%1%") % id);
    takeApp(*app);
    assign(
        m_connectionId, object.value(QStringLiteral("connectionId")).toString(), &LastSessionData::connectionIdChanged);
    assign(m_duration, object.value(QStringLiteral("duration")).toString(), &LastSessionData::durationChanged);
    // A key absent from the text reads as 0, not as NotMeasured; an unknown figure was stored
    // explicitly as -1 and comes back as such.
    const auto number = [&](const char* key) { return object.value(QLatin1String(key)).toInt(0); };
    assign(m_minPing, number("minPing"), &LastSessionData::minPingChanged);
    assign(m_maxPing, number("maxPing"), &LastSessionData::maxPingChanged);
    assign(m_avgPing, number("avgPing"), &LastSessionData::avgPingChanged);
    assign(m_avgJitter, number("avgJitter"), &LastSessionData::avgJitterChanged);
    assign(m_pktLossPerc, number("pktLossPerc"), &LastSessionData::pktLossPercChanged);
    // Comes after the last assignment, so a handler finds the complete summary; it is also the
    // notify signal of appId.
    Q_EMIT changed();
}

void LastSessionData::set(const SessionStats& session)
{
    set(session, AppsRegistry::current());
}

LastSessionData::Figures LastSessionData::figuresOf(const SessionStats& session)
{
    // The single conversion from raw statistics, shared by set() and keep(), so a kept record and
    // a finished one have the same form.
    Figures figures;
    figures.appId = static_cast<int>(session.app_id);
    figures.connectionId = session.connection_id;
    figures.duration = formatSessionTime(session.duration);
    // A session without a ping sample (or without a measured minimum) shows its figures as unknown,
    // not as 0 ms.
    const bool measured = session.avg_ping.count > 0;
    // With 3 samples, a minimum of 0 and a maximum of 80, the minimum becomes -1 while the maximum
    // stays 80.
    figures.minPing = measured && session.min_ping > 0 ? static_cast<int>(session.min_ping) : NotMeasured;
    figures.maxPing = measured ? static_cast<int>(session.max_ping) : NotMeasured;
    figures.avgPing = lastSessionMean(session.avg_ping);
    figures.avgJitter = lastSessionMean(session.jitter);
    figures.pktLossPerc = lastSessionLoss(session);
    return figures;
}

void LastSessionData::set(const SessionStats& session, AppsRegistry* registry)
{
    const App* app = registry ? registry->findApp(static_cast<int>(session.app_id)) : nullptr;
    // A session whose app the registry lacks hides the summary but writes nothing, so the stored
    // text remains.
    if (!app) {
        setAppId(0);
        return;
    }
    LOG(debug, makeFormat("[LastSessionData] set: appId=%1%") % session.app_id);
    takeApp(*app);
    const Figures figures = figuresOf(session);
    assign(m_connectionId, figures.connectionId, &LastSessionData::connectionIdChanged);
    assign(m_duration, figures.duration, &LastSessionData::durationChanged);
    assign(m_minPing, figures.minPing, &LastSessionData::minPingChanged);
    assign(m_maxPing, figures.maxPing, &LastSessionData::maxPingChanged);
    assign(m_avgPing, figures.avgPing, &LastSessionData::avgPingChanged);
    assign(m_avgJitter, figures.avgJitter, &LastSessionData::avgJitterChanged);
    assign(m_pktLossPerc, figures.pktLossPerc, &LastSessionData::pktLossPercChanged);
    Q_EMIT changed();
    // Emitted only for a session passed to set(), never by load(), which lets listeners tell a new
    // result from a restored one.
    Q_EMIT recorded();
    // Runs after the signals and reads the members, so it stores what they hold once the handlers
    // have returned.
    save();
}

void LastSessionData::keep(const SessionStats& session)
{
    keep(session, AppsRegistry::current());
}

void LastSessionData::keep(const SessionStats& session, AppsRegistry* registry)
{
    // An app the next start would not find is not worth a summary there either. Kept every few
    // seconds, it is logged only when refused.
    if (!registry || !registry->findApp(static_cast<int>(session.app_id)))
        return;
    // Writes the session's own figures rather than the members, so the summary on display is
    // untouched. A later set() that finds its app overwrites this text.
    store(textOf(figuresOf(session)), static_cast<int>(session.app_id));
}

LastSessionData::Figures LastSessionData::figures() const
{
    // Positional initialisation: the order must match the fields of Figures, since swapped
    // neighbours of the same type would still compile.
    return { m_appId, m_connectionId, m_duration, m_minPing, m_maxPing, m_avgPing, m_avgJitter, m_pktLossPerc };
}

QByteArray LastSessionData::textOf(const Figures& figures)
{
    QJsonObject object;
    // Without an app the object stays empty and the text is "{}". The key names must match those
    // load() reads.
    if (figures.appId > 0) {
        object.insert(QStringLiteral("appId"), figures.appId);
        object.insert(QStringLiteral("connectionId"), figures.connectionId);
        object.insert(QStringLiteral("duration"), figures.duration);
        object.insert(QStringLiteral("minPing"), figures.minPing);
        object.insert(QStringLiteral("maxPing"), figures.maxPing);
        object.insert(QStringLiteral("avgPing"), figures.avgPing);
        object.insert(QStringLiteral("avgJitter"), figures.avgJitter);
        object.insert(QStringLiteral("pktLossPerc"), figures.pktLossPerc);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray LastSessionData::storedText() const
{
    return textOf(figures());
}

bool LastSessionData::store(const QByteArray& text, int appId)
{
    auto* storage = CatalogueContext::current().storage();
    // Without a storage there is nothing to refuse, so the result is true; only a failed write
    // gives false.
    if (storage && !storage->state.lastSessionData.write(QString::fromUtf8(text))) {
        LOG(warning, makeFormat("[LastSessionData] not stored, appId=%1%") % appId);
        return false;
    }
    return true;
}

void LastSessionData::save() const
{
    // Refused, the figures hold for this run and the next start shows the last ones stored.
    if (store(storedText(), m_appId))
        LOG(debug, makeFormat("[LastSessionData] saved, appId=%1%") % m_appId);
}
