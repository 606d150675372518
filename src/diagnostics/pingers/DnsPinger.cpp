/*
 * Times DNS servers with one UDP socket shared by all probes of the pinger. `readReplies` turns
 * each acceptable response into `replyReceived`, and each probe listens to that signal for its own
 * query id. The matching response and the probe's timer compete through `decide()`, and the one
 * that wins it emits the outcome, so probes may overlap.
 */
#include "diagnostics/pingers/DnsPinger.h"

#include "diagnostics/dns/DnsMessage.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <cstdlib>

DnsPinger::DnsPinger(QObject* parent)
    : Pinger(parent)
    , nextQueryId(static_cast<std::uint16_t>(std::rand() & 0x7fff))
    , socket(new QUdpSocket(this))
{
    socket->bind(QHostAddress::Any, 0);
    connect(socket, &QUdpSocket::readyRead, this, &DnsPinger::readReplies);
}

void DnsPinger::ping(const QHostAddress& server, std::chrono::milliseconds timeout)
{
    // The bind address may change between probes, so it is compared before each one. Port 0 lets
    // the system choose the port.
    if (!bindAddress.isNull() && bindAddress != socket->localAddress()) {
        socket->close();
        socket->bind(bindAddress, 0);
    }
    auto* tracker = new DeleteTracker(this);
    auto* timer = new QTimer(tracker);
    const auto sent = std::chrono::steady_clock::now();
    const std::uint16_t id = nextQueryId++;
    connect(this, &DnsPinger::replyReceived, tracker,
        [this, tracker, timer, sent, id, server](std::uint16_t queryId, bool hasIp) {
            // Each waiting probe sees each response: the id is compared first, so that another
            // probe's response does not use up this one's decision.
            if (queryId != id || !tracker->decide())
                return;
            timer->stop();
            const int rtt = elapsedMs(sent);
            Q_EMIT success(rtt, -1);
            if (checkIpRecords)
                Q_EMIT dnsReply(server, hasIp, rtt);
        });
    const auto query = dns::makeQuery(id, queryName.toStdString(), dns::typeA);
    socket->writeDatagram(reinterpret_cast<const char*>(query.data()), qint64(query.size()), server, port);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, tracker] {
        if (tracker->decide())
            Q_EMIT failed(QAbstractSocket::SocketTimeoutError);
    });
    timer->start(timeout);
}

void DnsPinger::readReplies()
{
    // Read until empty: Qt does not signal `readyRead` again while datagrams are left unread.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        const QByteArray data = datagram.data();
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
        const auto header = dns::MessageReader(bytes).header();
        if (!header || !header->isResponse() || header->opcode() != 0 || header->questions != 1)
            continue;
        Q_EMIT replyReceived(header->id, checkIpRecords && hasIpRecords(bytes));
    }
}

bool DnsPinger::hasIpRecords(std::span<const std::uint8_t> response)
{
    const dns::MessageReader reader(response);
    const auto header = reader.header();
    if (!header || !header->isResponse())
        return false;
    // `at` is an offset from the message's start. Questions vary in length, so they must be walked
    // to find the first answer.
    std::size_t at = dns::headerSize;
    for (std::uint16_t i = 0; i < header->questions; ++i) {
        const auto question = reader.question(at);
        if (!question)
            return false;
        at = question->end;
    }
    for (std::uint16_t i = 0; i < header->answers; ++i) {
        const auto record = reader.record(at);
        if (!record)
            return false;
        // Other records are stepped over: with a CNAME followed by an A of 4 bytes, the second
        // round returns true.
        if (record->klass == dns::classIn
            && ((record->type == dns::typeA && record->dataLength == 4)
                || (record->type == dns::typeAaaa && record->dataLength == 16)))
            return true;
        at = record->end;
    }
    return false;
}
