#pragma once

#include "diagnostics/pingers/Pinger.h"

#include <cstdint>

// The time a TCP connection takes to stand: connect, report the time to `connected`, drop it.
// Nothing is ever written. With port 0 a probe discovers a port by trying 80, 443 and 853 at
// once: the first that connects is kept (`openPortFound`, then `success`) and later probes use it
// alone. A discovery fails only when every port failed (with the last port's error) or on the
// time-out; a quick refusal on one port does not hide another that connects.
class TcpPinger : public Pinger {
    Q_OBJECT
public:
    explicit TcpPinger(std::uint16_t port, QObject* parent = nullptr);

    std::uint16_t port = 0;
    void setPort(std::uint16_t value) { port = value; }

    void ping(const QHostAddress& target, std::chrono::milliseconds timeout) override;

Q_SIGNALS:
    void openPortFound(std::uint16_t port);
};
