#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>

#include <chrono>

// The common face of every latency probe: one `ping` starts one probe to one target and its
// outcome arrives later as exactly one `success` or `failed`. A pinger has no start or stop; it is
// idle until pinged and may be reused for any number of probes and targets. Probes may overlap;
// outcomes carry no probe identity, so a user that overlaps probes counts outcomes.
//
// Contract: set the subclass's members and `bindAddress`, connect the signals, then ping.
// Deleting a pinger ends its outstanding probes without a signal. Lives on one thread (the GUI
// thread in practice) and needs its event loop.
class Pinger : public QObject {
    Q_OBJECT
public:
    enum class Protocol { Icmp = 0, Tcp = 1, Udp = 2 };
    Q_ENUM(Protocol)

    using QObject::QObject;

    // The local address probes leave from; null lets the system choose.
    QHostAddress bindAddress;

public Q_SLOTS:
    virtual void ping(const QHostAddress& target, std::chrono::milliseconds timeout) = 0;

Q_SIGNALS:
    void failed(QAbstractSocket::SocketError ec);
    // rtt in whole milliseconds; ttl of the reply where the pinger sees it, else -1.
    void success(int rtt, int ttl);
};

// The context of one probe: its timer, sockets and handler connections hang off it, so that
// deleting it ends everything the probe set up. The first handler to run sets `done`; later
// events of the same probe see it and do nothing.
class DeleteTracker : public QObject {
public:
    using QObject::QObject;
    bool done = false;

    // Marks the probe decided and deletes the tracker at the next event-loop pass; false when an
    // earlier handler already decided it.
    bool decide()
    {
        if (done)
            return false;
        done = true;
        deleteLater();
        return true;
    }
};

// Whole milliseconds since `start` on the steady clock, truncated.
inline int elapsedMs(std::chrono::steady_clock::time_point start)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
