#pragma once

#include "app/services/UserMessagesReceiver.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class Account;
class QNetworkReply;
class QTimer;
class WsNetworkAccessManager;

struct UserMessagesTiming {
    std::chrono::milliseconds pollInterval { 300000 };
    // From the first shown message of a batch to the batch's notice.
    std::chrono::milliseconds shownBatchDelay { 10000 };
};

// The service's in-app messages for the signed-in account: polled (at every showing of the main
// screen, then five minutes after each reply), compared with the previous list and announced as
// added, updated or removed; each expires at its own time. Every accepted list is acknowledged to
// the event service, and the messages the interface showed follow in batches. The messages the
// user never wants to see again are kept in the setting "seen_user_message_ids". GUI thread.
//
// The login token travels in the requests; it is never written to the log.
class UserMessagesReceiver : public services::UserMessagesReceiver {
    Q_OBJECT
public:
    // What the receiver needs of the application, each optional.
    struct Hooks {
        // The signed-in account; null while nobody is signed in (nothing is then sent).
        std::function<std::shared_ptr<const Account>()> account;
        // The interface language's code, such as "pt_BR"; "en_US" when not given.
        std::function<QString()> languageCode;
        // The login's event-service address (host[:port]); empty while there is none.
        std::function<QString()> eventServiceAddress;
        // The stored text of "seen_user_message_ids", and its replacement.
        std::function<QString()> readSeenIds;
        std::function<void(const QString&)> writeSeenIds;
        // Now, in 100-nanosecond ticks since 1970-01-01 UTC; the system clock when not given.
        std::function<qint64()> now;
    };
    using Timing = UserMessagesTiming;

    struct MessageState {
        qint64 timestamp = -1;
        // Seconds since 1970-01-01 UTC; negative: never expires.
        qint64 expirationTimestamp = -1;
        QTimer* expiryTimer = nullptr;
    };

    static constexpr qint64 ticksPerSecond = 10000000;
    static constexpr qint64 ticksPerMs = 10000;
    // A QTimer counts at most 2^31 - 1 ms; an expiration this far ahead or more gets no timer.
    static constexpr qint64 longestExpiryTicks = (qint64(1) << 31) * ticksPerMs;

    UserMessagesReceiver(QObject* parent, Hooks hooks, Timing timing = {});
    ~UserMessagesReceiver() override;

    void notifyShown(qlonglong msgId) override;
    void dontShowAnymore(qlonglong msgId) override;

    // Asks the service for the current list now (the poll timer waits for its reply).
    void fetch();

    // The request's parts, assembled when used.
    static QString messageListPath(const QString& languageCode);
    static QString receivedNoticePath();
    static QString shownNoticePath();
    static QByteArray tokenHeaderName();
    static QByteArray tokenPrefix();
    static QByteArray contentHeaderName();
    static QByteArray acceptHeaderName();
    static QByteArray commonHeaderValue();
    static QString sessionKey();

    // What tests look at.
    const QHash<qint64, MessageState>& messageTable() const { return messages; }
    const QSet<qint64>& seenMessageIds() const { return seenIds; }
    int pendingShownCount() const { return int(pendingShown.size()); }
    QTimer* pollTimerForTests() const { return pollTimer; }
    // The web-service client of the fetches; tests shorten its timing.
    WsNetworkAccessManager* webServiceClient() const { return webService; }

private:
    void onReplyFinished(QNetworkReply* reply);
    void handleMessages(const QByteArray& body);
    void notifyReceived(const QJsonArray& items);
    void flushShown();
    void expireMessage(qint64 id);
    void loadSeenIds();
    void saveSeenIds();
    // Posts a notice {"session": {...}, "items": items} to the event service's path.
    void postNotice(const QString& path, const QJsonArray& items);
    QTimer* startExpiryTimer(qint64 id, qint64 remainingTicks);
    static void dropTimer(QTimer*& timer);
    std::shared_ptr<const Account> currentAccount() const;
    qint64 nowTicks() const;

    Hooks hooks;
    Timing timing;
    WsNetworkAccessManager* webService = nullptr;
    QTimer* pollTimer = nullptr;
    QHash<qint64, MessageState> messages;
    QHash<qint64, qint64> pendingShown;
    QSet<qint64> seenIds;
};
