/*
 * Answers repeat questions from a hash, and on a miss sends one pool thread to ask the routing
 * library. The worker touches neither container: it posts its result back to the GUI thread, where
 * the key leaves `pending`, the text enters `known` and `resolved` is emitted. Both containers
 * therefore need no lock.
 */
#include "monitoring/views/GeolocationCache.h"

#include "monitoring/connection/Connection.h"
#include "runtime/ClientBase.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

QString GeolocationCache::keyOf(const boost::asio::ip::address& address)
{
    return QString::fromStdString(unmapAddress(address).to_string());
}

std::optional<QString> GeolocationCache::text(
    const boost::asio::ip::address& address, const std::shared_ptr<ClientBase>& client)
{
    const auto unmapped = unmapAddress(address);
    const QString key = keyOf(unmapped);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    // A caller arriving while the key is pending gets nothing now and relies on `resolved`.
    if (!client || pending.contains(key))
        return std::nullopt;
    pending.insert(key);
    QThreadPool::globalInstance()->start([self = QPointer<GeolocationCache>(this), client, key, unmapped] {
        std::optional<QString> text;
        try {
            const auto answer = client->runAndWait([api = client->api, unmapped] {
                return unmapped.is_v4() ? api->get_ip_geolocation(unmapped.to_v4())
                                        : api->get_ip_geolocation(unmapped.to_v6());
            });
            if (answer)
                text = geolocationText(*answer);
        } catch (const std::exception&) {
            // Work the stopping runtime dropped: nothing learnt.
        }
        // The cache is only looked at on the GUI thread: it may be gone by now.
        auto* app = QCoreApplication::instance();
        if (!app)
            return;
        // The call is posted to the application object because the cache may be destroyed
        // meanwhile; `self` is tested only once back on the GUI thread.
        QMetaObject::invokeMethod(
            app,
            [self, key, text] {
                if (!self)
                    return;
                // Cleared before the text is tested, since a key left pending would block later
                // lookups.
                self->pending.remove(key);
                if (!text)
                    return;
                self->known.insert(key, *text);
                Q_EMIT self->resolved(key, *text);
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}
