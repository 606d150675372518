#pragma once

#include "diagnostics/pingers/Pinger.h"

#include <QByteArray>

#include <cstdint>
#include <deque>

class QNetworkDatagram;
class QTimer;
class QUdpSocket;

// One datagram with `payload` to the target's UDP port, timed to the first accepted reply.
// Replies carry nothing that names their probe, so an accepted reply ends the oldest probe still
// waiting (matching by order). A probe that times out leaves the queue when its timer fires, so
// the queue holds only waiting probes however many go unanswered.
class UdpPinger : public Pinger {
    Q_OBJECT
public:
    UdpPinger(std::uint16_t port, QObject* parent = nullptr);
    ~UdpPinger() override;

    std::uint16_t port = 0;
    QByteArray payload;

    void ping(const QHostAddress& target, std::chrono::milliseconds timeout) override;
    // Whether a received datagram answers this pinger: here, that it comes from `port`.
    virtual bool checkReply(const QNetworkDatagram& datagram);

    // Probes sent and neither answered nor timed out.
    std::size_t pendingCount() const { return pending.size(); }

protected:
    // Which probe a reply answers: a tag given at send time (see `sendTagged`), or -1 for the
    // oldest waiting probe.
    virtual int replyTag(const QNetworkDatagram& datagram) const;
    void sendTagged(const QHostAddress& target, std::chrono::milliseconds timeout, int tag);
    // Whether a probe sent with this tag is still waiting.
    bool waiting(int tag) const;

private:
    struct Probe {
        std::chrono::steady_clock::time_point sent;
        QTimer* timer = nullptr;
        int tag = -1;
    };
    void readReplies();

    QUdpSocket* socket = nullptr;
    std::deque<Probe> pending;
};
