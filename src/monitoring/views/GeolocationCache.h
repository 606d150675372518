#pragma once

#include <boost/asio/ip/address.hpp>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class ClientBase;

// Where game servers are ("<country code> <city>"), kept per address for the process. The routing
// library answers on its I/O thread, and asking it blocks the asker: the connection views would
// freeze the window once per new connection. So a miss starts one lookup on the thread pool
// and `resolved` tells the views when the text is there.
//
// IPv4 and IPv6 servers are placed alike (a v4-mapped address counts as IPv4). A library error
// is kept as the empty text; a runtime that stops meanwhile keeps nothing, so the next ask tries
// again. GUI thread.
class GeolocationCache : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The key the views compare `resolved` with: the address's text, unmapped.
    static QString keyOf(const boost::asio::ip::address& address);

    // The known text; nothing while it is unknown, in which case a lookup through `client` starts
    // unless one for the address runs already. A null client starts nothing.
    std::optional<QString> text(const boost::asio::ip::address& address, const std::shared_ptr<ClientBase>& client);

Q_SIGNALS:
    void resolved(const QString& key, const QString& text);

private:
    QHash<QString, QString> known;
    QSet<QString> pending;
};
