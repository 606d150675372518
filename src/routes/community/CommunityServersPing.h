#pragma once

#include "diagnostics/pingers/PingerFactory.h"

#include <QHostAddress>
#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

class CommunityServer;

// One measurement of a fixed set of community servers: each server's IPv4 address is pinged
// three times in a row (the servers in parallel) and one average per server is reported.
// Single use: add the servers, then start once. GUI thread; the pingers' outcomes arrive as
// signals on it.
//
// Every target ends with its third attempt, so `allServersPinged` follows exactly once after
// start, also when nothing could be pinged (then from the event loop, after start returned).
// Deleting the object ends every outstanding probe without a signal.
class CommunityServersPing : public QObject {
    Q_OBJECT
public:
    static constexpr int attemptsPerServer = 3;
    static constexpr std::chrono::milliseconds attemptTimeout { 1000 };

    // `pingers` makes one ICMP pinger per target at start. With `admitLoopback` a server on this
    // machine's loopback is pinged too: that is where the servers of a service on this machine stand.
    explicit CommunityServersPing(PingerFactory pingers, QObject* parent = nullptr, bool admitLoopback = false);
    ~CommunityServersPing() override;

    // Adds one target; false (nothing added) after start, or when the server's address is null
    // or not one Qt counts as global (link-local, multicast and the like; loopback unless admitted).
    bool addServer(const std::shared_ptr<CommunityServer>& server);
    void start();

    int targetCount() const { return static_cast<int>(targets.size()); }

Q_SIGNALS:
    // The average of the server's successful attempts in whole milliseconds.
    void serverPinged(std::shared_ptr<CommunityServer> server, int rtt);
    void allServersPinged();

private:
    struct Target {
        std::shared_ptr<CommunityServer> server;
        QHostAddress address;
        Pinger* pinger = nullptr;
        int rttSum = 0;
        int successes = 0;
        int attempts = 0;
    };

    void onAttemptFinished(std::size_t target);

    PingerFactory pingers;
    bool admitLoopback;
    bool started = false;
    int finishedCount = 0;
    std::vector<Target> targets;
};
