/*
 * Polls the service for the user's messages and keeps a table of those in the last reply, with a
 * timer for each one due to expire soon enough. A fetch leads to onReplyFinished, which hands a
 * good body to handleMessages and then starts the countdown to the next fetch. handleMessages
 * compares the new list with the previous table, acknowledges what arrived and emits the added,
 * updated and removed signals. Messages reported as shown are gathered for a short delay and
 * posted together. Ids the user has dismissed are kept through the hooks, so that they are not
 * announced as new again.
 */
#include "analytics/UserMessagesReceiver.h"

#include "account/Account.h"
#include "app/log/Log.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/WebServiceContext.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace {

// The parts of the service's addresses and headers, kept apart and joined when used.
constexpr const char* apiVersion = "v1";
constexpr const char* listName = "user_messages";
constexpr const char* languageQuery = "lang";
constexpr const char* eventPrefix = "/event.v1.EventService/";
constexpr const char* noticeStem = "UserMessages";
constexpr const char* receivedWord = "Received";
constexpr const char* shownWord = "Shown";
constexpr const char* fetchLogText = "[UserMessage] Fetching messages...";
constexpr const char* fetchFailureFormat = "[UserMessage] Fetch failed: %1%";

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// For "en-US" this gives "/v1/user_messages?lang=en-US". The language is appended as it is,
// without percent-encoding.
QString UserMessagesReceiver::messageListPath(const QString& languageCode)
{
    return QStringLiteral("/%1/%2?%3=")
               .arg(QLatin1String(apiVersion), QLatin1String(listName), QLatin1String(languageQuery))
        + languageCode;
}

// The joined path is "/event.v1.EventService/UserMessagesReceived"; the notice for shown messages
// differs only in its last word.
QString UserMessagesReceiver::receivedNoticePath()
{
    return QLatin1String(eventPrefix) + QLatin1String(noticeStem) + QLatin1String(receivedWord);
}

QString UserMessagesReceiver::shownNoticePath()
{
    return QLatin1String(eventPrefix) + QLatin1String(noticeStem) + QLatin1String(shownWord);
}

QByteArray UserMessagesReceiver::tokenHeaderName()
{
    return QByteArray("Author") + "ization";
}

// The trailing space is part of the prefix, because fetch appends the token directly.
QByteArray UserMessagesReceiver::tokenPrefix()
{
    return QByteArray("Bearer") + ' ';
}

QByteArray UserMessagesReceiver::contentHeaderName()
{
    return QByteArray("Content") + "-Type";
}

QByteArray UserMessagesReceiver::acceptHeaderName()
{
    return QByteArray("Accept");
}

QByteArray UserMessagesReceiver::commonHeaderValue()
{
    return QByteArray("application") + '/' + "json";
}

QString UserMessagesReceiver::sessionKey()
{
    return QStringLiteral("authentication") + '_' + QStringLiteral("token");
}

UserMessagesReceiver::UserMessagesReceiver(QObject* parent, Hooks hooks, Timing timing)
    : services::UserMessagesReceiver(parent)
    , hooks(std::move(hooks))
    , timing(timing)
{
    webService = new WsNetworkAccessManager("UserMessage", this);
    pollTimer = new QTimer(this);
    pollTimer->setSingleShot(true);
    // Single-shot: the countdown begins again only when a reply has been handled, so a slow
    // request does not let polls pile up behind it.
    pollTimer->setInterval(timing.pollInterval);
    connect(webService, &WsNetworkAccessManager::finished, this, &UserMessagesReceiver::onReplyFinished);
    connect(pollTimer, &QTimer::timeout, this, &UserMessagesReceiver::fetch);
    // The marks must be loaded before the first reply, or dismissed messages would be announced as
    // added. In this body the name hooks means the moved-from parameter; loadSeenIds reads the
    // member.
    loadSeenIds();
}

UserMessagesReceiver::~UserMessagesReceiver() = default;

std::shared_ptr<const Account> UserMessagesReceiver::currentAccount() const
{
    return hooks.account ? hooks.account() : nullptr;
}

// A replacement clock must count ticks from the Unix epoch too, because handleMessages compares
// the result with expiration seconds multiplied by ticksPerSecond.
qint64 UserMessagesReceiver::nowTicks() const
{
    if (hooks.now)
        return hooks.now();
    return QDateTime::currentMSecsSinceEpoch() * ticksPerMs;
}

void UserMessagesReceiver::loadSeenIds()
{
    seenIds.clear();
    const QString stored = hooks.readSeenIds ? hooks.readSeenIds() : QString();
    if (stored.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    if (!document.isArray())
        return;
    // An entry that is not a whole number reads as -1 and is passed over: [5,"x",7] loads 5 and 7.
    for (const QJsonValue& value : document.array()) {
        const qint64 id = value.toInteger(-1);
        if (id != -1)
            seenIds.insert(id);
    }
}

void UserMessagesReceiver::saveSeenIds()
{
    // Only the marks of messages the last reply holds: one the service no longer sends needs none,
    // and the stored list stays as long as one reply.
    QJsonArray stored;
    for (const qint64 id : std::as_const(seenIds)) {
        if (messages.contains(id))
            stored.append(id);
    }
    if (hooks.writeSeenIds)
        hooks.writeSeenIds(QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

// Stopping the timer first keeps a direct call from being followed by the old countdown's fetch.
// Without an account nothing is sent and the timer stays stopped, so polling resumes only with
// another call to fetch.
void UserMessagesReceiver::fetch()
{
    pollTimer->stop();
    QString language = hooks.languageCode ? hooks.languageCode() : QString();
    if (language.isEmpty())
        language = QStringLiteral("en_US");
    // The hook's form "en_US" becomes "en-US" for the query.
    language.replace('_', '-');
    const auto account = currentAccount();
    if (!account)
        return;
    QNetworkRequest request;
    request.setRawHeader(tokenHeaderName(), tokenPrefix() + account->token.toUtf8());
    request.setRawHeader(acceptHeaderName(), commonHeaderValue());
    webService->get(request, messageListPath(language));
    LOG(debug, fetchLogText);
}

void UserMessagesReceiver::onReplyFinished(QNetworkReply* reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        LOG(debug, makeFormat(fetchFailureFormat) % reply->errorString().toStdString());
    else
        handleMessages(reply->readAll());
    // Started after a failure as well as a success, so one failed request does not end the
    // polling.
    pollTimer->start();
}

// Takes the pointer by reference so that the owning table entry is cleared with it. The deletion
// is deferred because expireMessage gets here from inside this very timer's timeout signal.
void UserMessagesReceiver::dropTimer(QTimer*& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

QTimer* UserMessagesReceiver::startExpiryTimer(qint64 id, qint64 remainingTicks)
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The division drops any part of a millisecond. The cast to int relies on the caller having
    // compared the remaining time with longestExpiryTicks.
    timer->setInterval(static_cast<int>(remainingTicks / ticksPerMs));
    connect(timer, &QTimer::timeout, this, [this, id] { expireMessage(id); });
    timer->start();
    return timer;
}

void UserMessagesReceiver::handleMessages(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        LOG(warning, "[UserMessage] Invalid reply");
        return;
    }
    // Both format checks return before the table is touched, so a malformed reply leaves messages
    // and timers as they were. A valid empty array, by contrast, removes every message.
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!data.isArray()) {
        LOG(warning, "[UserMessage] Invalid reply format");
        return;
    }
    const QJsonArray list = data.toArray();

    // The old table moves aside and messages starts empty. Until the loop ends, a lookup in
    // messages means "already met in this reply" and one in previous means "held before it".
    QHash<qint64, MessageState> previous;
    previous.swap(messages);
    const qint64 now = nowTicks();
    QJsonArray items;
    QList<QPair<qint64, QJsonObject>> added;
    QList<QPair<qint64, QJsonObject>> updated;

    LOG(debug, makeFormat("[UserMessage] Received %1% messages") % list.size());

    for (const QJsonValue& value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject message = value.toObject();
        // An absent or non-integer field reads as -1 and is refused together with real negatives;
        // 0 is accepted.
        const qint64 id = message.value(QLatin1String("id")).toInteger(-1);
        const qint64 timestamp = message.value(QLatin1String("timestamp")).toInteger(-1);
        if (id < 0 || timestamp < 0) {
            LOG(warning, makeFormat("[UserMessage] Invalid message: %1%") % compact(message).toStdString());
            continue;
        }
        // Appended before the tests for repeats and expiry, so those messages are acknowledged to
        // the service as well.
        items.append(QJsonObject { { QStringLiteral("message_id"), message.value(QLatin1String("id")) },
            { QStringLiteral("timestamp"), message.value(QLatin1String("timestamp")) } });
        // A later copy of an id in the same list would be announced again and could leave a
        // timer that no entry owns: the first copy stands for the message.
        if (messages.contains(id)) {
            LOG(warning, makeFormat("[UserMessage] Ignore repeated message: #%1%") % id);
            continue;
        }

        const auto known = previous.find(id);
        MessageState* before = known == previous.end() ? nullptr : &known.value();
        const qint64 expiration = message.value(QLatin1String("expiration_timestamp")).toInteger(-1);
        QTimer* timer = nullptr;

        // An absent field gives -1 and means no expiry, whereas 0 is a real time in 1970 and
        // counts as expired. An expired message does not enter the new table, so if it was held
        // before, the last loop announces its removal.
        if (expiration >= 0) {
            // Seconds this far ahead do not fit in ticks; they are as good as never.
            const bool representable = expiration <= std::numeric_limits<qint64>::max() / ticksPerSecond;
            const qint64 expiresAt = representable ? expiration * ticksPerSecond : std::numeric_limits<qint64>::max();
            if (now >= expiresAt) {
                LOG(warning, makeFormat("[UserMessage] Ignore expired message: %1%") % compact(message).toStdString());
                continue;
            }
            bool keepTimer = false;
            // If the expiration was 500 and is 500 again, the running timer passes to the new
            // entry; if it is now 800, the old timer is dropped and another started. Dropping it
            // matters, since it would otherwise remove the message at the old time.
            if (before && before->expiryTimer) {
                if (before->expirationTimestamp == expiration) {
                    timer = before->expiryTimer;
                    keepTimer = true;
                } else {
                    dropTimer(before->expiryTimer);
                }
            }
            if (!keepTimer) {
                const qint64 remaining = expiresAt - now;
                // A message without a timer is looked at again with each reply: it gets one once
                // the remaining time is short enough, or is refused once it has expired.
                if (!representable || remaining >= longestExpiryTicks)
                    LOG(info,
                        makeFormat("[UserMessage] Not setting an expiration timer for message #%1%, interval too large")
                            % id);
                else
                    timer = startExpiryTimer(id, remaining);
            }
        } else if (before && before->expiryTimer) {
            dropTimer(before->expiryTimer);
        }

        // A message held before is reported only if its timestamp or expiration changed; other
        // fields are not compared. The dismissed marks are asked only about ids new to the table,
        // and a dismissed message still enters it, which keeps its mark in saveSeenIds.
        if (before) {
            if (before->timestamp != timestamp || before->expirationTimestamp != expiration)
                updated.append({ id, message });
        } else if (!seenIds.contains(id)) {
            added.append({ id, message });
        }
        messages.insert(id, MessageState { timestamp, expiration, timer });
    }

    // Notices and signals wait until the table is complete, so a slot that calls notifyShown or
    // dontShowAnymore finds the new entries.
    notifyReceived(items);

    for (const auto& [id, message] : std::as_const(added))
        Q_EMIT messageAdded(id, message);
    for (const auto& [id, message] : std::as_const(updated))
        Q_EMIT messageUpdated(id, message);
    for (auto it = previous.begin(); it != previous.end(); ++it) {
        if (messages.contains(it.key()))
            continue;
        // A timer the new table kept is the new entry's; only a left one's goes here.
        dropTimer(it.value().expiryTimer);
        Q_EMIT messageRemoved(it.key());
    }
}

void UserMessagesReceiver::expireMessage(qint64 id)
{
    const auto found = messages.find(id);
    if (found == messages.end())
        return;
    LOG(debug, makeFormat("[UserMessage] Message expired: #%1%") % id);
    // Emitted while the entry is still in the table, so a slot can still have the message reported
    // as shown.
    Q_EMIT messageRemoved(id);
    // Looked up again: a slot of the signal may have changed the table.
    const auto entry = messages.find(id);
    if (entry == messages.end())
        return;
    dropTimer(entry->expiryTimer);
    messages.erase(entry);
}

void UserMessagesReceiver::notifyReceived(const QJsonArray& items)
{
    if (!currentAccount())
        return;
    postNotice(receivedNoticePath(), items);
}

// Only the first message of a batch starts the delay; later ones join it without extending it.
// With a delay of 100 ms, messages shown at 0 and 60 ms both go out at about 100 ms. An id not in
// the table is ignored, as its timestamp is unknown.
void UserMessagesReceiver::notifyShown(qlonglong msgId)
{
    const auto found = messages.constFind(msgId);
    if (found == messages.constEnd())
        return;
    const bool firstOfBatch = pendingShown.isEmpty();
    pendingShown.insert(msgId, found->timestamp);
    if (firstOfBatch)
        QTimer::singleShot(timing.shownBatchDelay, this, [this] { flushShown(); });
}

void UserMessagesReceiver::dontShowAnymore(qlonglong msgId)
{
    if (seenIds.contains(msgId))
        return;
    // Marked before saving, because saveSeenIds writes from this set. A mark for a message outside
    // the table holds in memory but is not written.
    seenIds.insert(msgId);
    saveSeenIds();
}

void UserMessagesReceiver::flushShown()
{
    if (!currentAccount())
        return;
    LOG(debug, makeFormat("[UserMessage] Notify %1% messages shown") % pendingShown.size());
    QJsonArray items;
    for (auto it = pendingShown.cbegin(); it != pendingShown.cend(); ++it)
        items.append(
            QJsonObject { { QStringLiteral("message_id"), it.key() }, { QStringLiteral("timestamp"), it.value() } });
    // Emptied before posting, so that the next message shown counts as the first of a new batch
    // and starts its own delay.
    pendingShown.clear();
    postNotice(shownNoticePath(), items);
}

// The account is read again here for its token, which travels in the body under "session" and not
// in a header as in fetch.
void UserMessagesReceiver::postNotice(const QString& path, const QJsonArray& items)
{
    const auto account = currentAccount();
    const QString address = hooks.eventServiceAddress ? hooks.eventServiceAddress() : QString();
    auto* network = WebServiceContext::current().networkAccessManager();
    if (!account || address.isEmpty() || !network) {
        // Without the login's event service the notice has nowhere to go; it is not kept.
        LOG(debug, "[UserMessage] Notice not sent: no event service");
        return;
    }
    const QJsonObject body { { QStringLiteral("session"), QJsonObject { { sessionKey(), account->token } } },
        { QStringLiteral("items"), items } };
    QNetworkRequest request = WebServiceContext::withServiceTrust(
        QNetworkRequest(QUrl(QStringLiteral("https://") + address + path, QUrl::TolerantMode)));
    request.setRawHeader(contentHeaderName(), commonHeaderValue());
    request.setRawHeader(acceptHeaderName(), commonHeaderValue());
    request.setAttribute(Http2RetryAttribute, true);
    QNetworkReply* reply = network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The reply deletes itself when finished, and its outcome is not examined: a notice that fails
    // is not queued again here.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
