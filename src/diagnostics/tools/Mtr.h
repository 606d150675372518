#pragma once

#include "diagnostics/pingers/IcmpPacket.h"
#include "diagnostics/tools/DiagnosticTest.h"

#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IcmpPinger;
class QTimer;

// The path to a host, hop by hop: every cycle sends one ICMP echo for each TTL from 1 to 30,
// credits routers' time-exceeded answers and the host's echo replies to their hops, learns the
// lowest TTL at which the host answers, and looks up the routers' names. From the first cycle
// after the host answered, each cycle starts with a snapshot (`updated`) of hops 0 to that TTL;
// index 0 is a placeholder, as there is no TTL 0. It measures until stopped (or until its
// duration, when one is given); its result keeps hops 1 to the host's TTL, and a run in which the
// host never answered fails with "No route to the test server".
//
// The cycle interval and the echo payload size are settings (`intervalMs`, `pingSize`).
class Mtr : public DiagnosticTest {
    Q_OBJECT
public:
    enum Error { NoError = 0, WaitingReply = 1, NoReply = 2, Unreacheable = 3 };
    Q_ENUM(Error)

    struct Hop {
        QHostAddress address;
        QString host;
        Error error = WaitingReply;
        std::uint32_t sent = 0;
        std::uint32_t recv = 0;
        std::uint32_t rttSum = 0;
        std::uint32_t minRtt = 0; // 0: none yet
        std::uint32_t maxRtt = 0;
        std::uint32_t lastRtt = 0;
        std::uint32_t averageRtt() const { return recv == 0 ? 0 : rttSum / recv; }
    };

    class Result : public DiagnosticTest::Result {
    public:
        std::vector<Hop> hops;
        std::uint64_t reportedCount = 0;
        QJsonObject toJson() const override;
    };

    // Makes the echo pinger of one TTL; tests hand in pingers whose answers they write.
    using PingerMaker = std::function<IcmpPinger*(QObject* parent)>;

    static constexpr int maxTtl = 30;
    static constexpr int echoTimeoutMs = 1000;
    static constexpr int deadlineMarginMs = 1000;

    Mtr(const QString& host, int durationMs, QObject* parent = nullptr, PingerMaker maker = {});

    // The settings of the tool (internet_diagnostic): the cycle interval, at least 500 ms, and
    // the payload size, at least 1 byte (more than 65,535 is clamped to that).
    static int intervalMs();
    static int pingSize();
    // False when there is no store or it refused the value (or, for a reset, the erase).
    [[nodiscard]] static bool setIntervalMs(int value);
    [[nodiscard]] static bool setPingSize(int value);
    [[nodiscard]] static bool resetIntervalMs();
    [[nodiscard]] static bool resetPingSize();

protected:
    void onStart() override;
    DiagnosticTest::Result* result() override;

private:
    void onHostResolved(const QHostAddress& address);
    void sendProbes();
    void onEchoCompleted(std::uint8_t requestedTtl, const icmpecho::EchoReply& reply);
    void onReverseLookup(const QHostAddress& address, const QHostInfo& info);
    void countReply(Hop& hop, int rtt, bool fromTarget, int requestedTtl);
    Hop* hop(int ttl);
    void finalize();

    QString host;
    int probeIntervalMs;
    QTimer* probeTimer;
    std::unique_ptr<Result> mtrResult;
    QHash<QHostAddress, QString> reverseNames;
    QHostAddress target;
    std::vector<int> pendingReverseLookups;
    int serverTtl = 0;
    bool finalized = false;
    std::vector<IcmpPinger*> pingers;
    PingerMaker makePinger;
};
