#pragma once

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>

namespace testsupport {

// Just enough HTTP/2 (prior knowledge, no TLS) for a LoopbackHttpServer in raw mode to answer
// one request per connection with status 200 and a body, or to break the connection with a
// protocol error before its SETTINGS.
namespace http2 {

inline const QByteArray clientPreface = QByteArrayLiteral("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");

enum FrameType : quint8 { Data = 0, Headers = 1, Settings = 4 };
enum Flags : quint8 { EndStream = 0x1, Ack = 0x1, EndHeaders = 0x4 };

inline QByteArray frame(quint8 type, quint8 flags, quint32 stream, const QByteArray& payload = {})
{
    const auto length = quint32(payload.size());
    QByteArray out;
    out += char(length >> 16);
    out += char(length >> 8);
    out += char(length);
    out += char(type);
    out += char(flags);
    stream &= 0x7fffffffu;
    out += char(stream >> 24);
    out += char(stream >> 16);
    out += char(stream >> 8);
    out += char(stream);
    return out + payload;
}

// Each new connection asks fail(n) (n counts connections from 1): true sends a DATA frame on
// stream 0 before any SETTINGS, a connection error the client reports as a protocol failure.
// Otherwise the request is answered with ":status 200" and a body: the request's own body
// when it has one (an echo), else okBody.
inline LoopbackHttpServer::RawHandler responder(
    std::function<bool(int)> fail, QByteArray okBody, std::shared_ptr<int> connections)
{
    struct Connection {
        bool prefaceSeen = false;
        QByteArray requestBody;
    };
    auto states = std::make_shared<QHash<int, Connection>>();
    return [=](const LoopbackHttpServer::Exchange& e, QByteArray& buffer) {
        Connection& c = (*states)[e.request().connection];
        if (!c.prefaceSeen) {
            if (buffer.size() < clientPreface.size())
                return;
            buffer.remove(0, clientPreface.size());
            c.prefaceSeen = true;
            if (fail(++*connections)) {
                e.send(frame(Data, 0, 0));
                e.closeLater(20);
                return;
            }
            e.send(frame(Settings, 0, 0));
        }
        while (buffer.size() >= 9) {
            const auto* p = reinterpret_cast<const uchar*>(buffer.constData());
            const quint32 length = (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
            if (quint32(buffer.size()) < 9 + length)
                return;
            const quint8 type = p[3];
            const quint8 flags = p[4];
            const quint32 stream
                = ((quint32(p[5]) << 24) | (quint32(p[6]) << 16) | (quint32(p[7]) << 8) | p[8]) & 0x7fffffffu;
            const QByteArray payload = buffer.mid(9, length);
            buffer.remove(0, 9 + length);
            if (type == Settings && !(flags & Ack))
                e.send(frame(Settings, Ack, 0));
            if (type == Data)
                c.requestBody += payload;
            if ((type == Headers || type == Data) && (flags & EndStream)) {
                // 0x88: ":status: 200" from the static table.
                e.send(frame(Headers, EndHeaders, stream, QByteArray(1, char(0x88))));
                e.send(frame(Data, EndStream, stream, c.requestBody.isEmpty() ? okBody : c.requestBody));
            }
        }
    };
}

} // namespace http2
} // namespace testsupport
