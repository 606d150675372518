#include "monitoring/pingrule/UserPingReport.h"

#include "app/log/Log.h"
#include "app/services/EventService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>
#include <QUuid>

namespace {

// The report's protocol numbers are those of the upper ping protocols: ICMP 1, TCP 2, UDP 3.
int reportProtocolOf(std::uint32_t flag)
{
    switch (flag) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 0;
    }
}

} // namespace

UserPingReport::UserPingReport(QObject* parent, EventServiceLookup lookup)
    : QObject(parent)
    , lookup(std::move(lookup))
{
}

UserPingReport::~UserPingReport()
{
    std::unique_lock guard(serialization->lock);
    if (serialization->running) {
        LOG(error, "[UserPingReport] Serialization is still in progress, wait for finished...");
        serialization->ended.wait(guard, [this] { return !serialization->running; });
    }
}

void UserPingReport::add_sample(
    std::uint32_t bridge_id, std::uint32_t protocol, std::uint8_t ip_version, std::int32_t ping)
{
    std::lock_guard guard(lock);
    // Tested under the lock that finalize_and_send takes to move the entries out: a sample is
    // either in the moved entries or dropped.
    if (finalizing.load())
        return;
    entries[Key { bridge_id, protocol }].push_back(Sample { ip_version, ping });
}

bool UserPingReport::has_samples() const
{
    std::lock_guard guard(lock);
    return !finalizing.load() && !entries.empty();
}

void UserPingReport::finalize_and_send(services::EventService* events)
{
    if (finalizing.exchange(true)) {
        LOG(error, "[UserPingReport] Finalization has been already initiated");
        return;
    }
    if (events)
        header.insert(QStringLiteral("session"), events->session());
    header.insert(QStringLiteral("networkmap_id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (startTime) {
        const auto elapsed = std::chrono::steady_clock::now() - *startTime;
        header.insert(QStringLiteral("elapsed_seconds"),
            static_cast<qint64>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
    }
    connect(this, &UserPingReport::json_serialized, this, &UserPingReport::send_serialized, Qt::QueuedConnection);

    Entries moved;
    {
        std::lock_guard guard(lock);
        moved.swap(entries);
    }
    {
        std::lock_guard guard(serialization->lock);
        serialization->running = true;
    }
    QThreadPool::globalInstance()->start(
        [this, state = serialization, head = header, moved = std::move(moved)]() mutable {
            const auto began = std::chrono::steady_clock::now();
            QByteArray body = serialize(std::move(head), moved);
            if (Log::exists()) {
                const auto spent
                    = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
                LOG(debug, makeFormat("[UserPingReport] Time to finalize: %1% ms. (thread pool)") % spent.count());
            }
            // Handed over under the state's lock, not as a queued signal's argument: this thread
            // would still drop its reference to the shared body after the report's thread had
            // freed it, ordered only by Qt's own locks.
            {
                std::lock_guard guard(state->lock);
                state->body = std::move(body);
            }
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QByteArray ready;
                    {
                        std::lock_guard guard(serialization->lock);
                        ready.swap(serialization->body);
                    }
                    Q_EMIT json_serialized(ready);
                },
                Qt::QueuedConnection);
            // The last touch of the report: its destructor may run as soon as this is told.
            std::lock_guard guard(state->lock);
            state->running = false;
            state->ended.notify_all();
        });
}

QByteArray UserPingReport::serialize(QJsonObject head, const Entries& entries)
{
    QJsonArray items;
    std::uint32_t flags = 0;
    for (const auto& [key, samples] : entries) {
        QJsonArray pings;
        for (const auto& sample : samples)
            pings.append(QJsonObject {
                { QStringLiteral("ip_version"), sample.ip_version }, { QStringLiteral("ping"), sample.ping } });
        items.append(QJsonObject { { QStringLiteral("bridge_id"), static_cast<qint64>(key.bridge_id) },
            { QStringLiteral("protocol"), reportProtocolOf(key.protocol) }, { QStringLiteral("pings2"), pings } });
        flags |= key.protocol;
    }
    QJsonArray protocols;
    for (const std::uint32_t flag : { 1u, 2u, 4u })
        if (flags & flag)
            protocols.append(reportProtocolOf(flag));
    head.insert(QStringLiteral("items"), items);
    head.insert(QStringLiteral("protocols"), protocols);
    return QJsonDocument(head).toJson(QJsonDocument::Compact);
}

void UserPingReport::send_serialized(const QByteArray& data)
{
    // Looked up again: a logout since finalization drops the body.
    if (auto* events = lookup ? lookup() : nullptr)
        events->sendData(QString::fromLatin1(eventPath), data, false);
    Q_EMIT finished();
}
