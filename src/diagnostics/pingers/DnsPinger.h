#pragma once

#include "app/constants/PublicTargets.h"
#include "diagnostics/pingers/Pinger.h"

#include <QString>

#include <cstdint>
#include <span>

class QUdpSocket;

// Measures a DNS server: one standard query (type A, recursion desired) over UDP and the time to
// the response with its id. Any response ends its probe, an error answer too; with
// `checkIpRecords` the answer is also searched for address records (`dnsReply`). Responses are
// read with the checked DNS reader: short or malformed datagrams are dropped one by one without
// holding up the ones behind them, and owner names are walked whether compressed or not.
class DnsPinger : public Pinger {
    Q_OBJECT
public:
    explicit DnsPinger(QObject* parent = nullptr);

    QString queryName = PublicTargets::current().dnsQueryName;
    std::uint16_t nextQueryId = 0;
    bool checkIpRecords = false;
    // The server's port: 53 but for tests' stand-in resolvers.
    std::uint16_t port = 53;

    void ping(const QHostAddress& server, std::chrono::milliseconds timeout) override;

    // Whether a DNS response holds an address record (A with 4 bytes or AAAA with 16, class IN)
    // in its answer section.
    static bool hasIpRecords(std::span<const std::uint8_t> response);

Q_SIGNALS:
    void dnsReply(const QHostAddress& dns_server, bool has_ip_records, int rtt);
    void replyReceived(std::uint16_t query_id, bool has_ip_records);

private:
    void readReplies();

    QUdpSocket* socket = nullptr;
};
