#include "routes/community/CommunityServersPing.h"

#include "app/log/Log.h"
#include "catalogue/CommunityServer.h"

#include <QMetaObject>
#include <QtEndian>

CommunityServersPing::CommunityServersPing(PingerFactory pingers, QObject* parent, bool admitLoopback)
    : QObject(parent)
    , pingers(std::move(pingers))
    , admitLoopback(admitLoopback)
{
}

CommunityServersPing::~CommunityServersPing() = default;

bool CommunityServersPing::addServer(const std::shared_ptr<CommunityServer>& server)
{
    if (started) {
        LOG(error, "Cannot add community servers to ping after ping start");
        return false;
    }
    if (!server)
        return false;
    const QHostAddress address(qFromBigEndian(server->address));
    const bool pingable = address.isGlobal() || (admitLoopback && address.isLoopback());
    if (address.isNull() || !pingable) {
        LOG(debug, makeFormat("Community server has bad address to ping: %1%") % address.toString().toStdString());
        return false;
    }
    targets.push_back({ server, address });
    return true;
}

void CommunityServersPing::start()
{
    if (started)
        return;
    started = true;
    if (targets.empty()) {
        QMetaObject::invokeMethod(this, &CommunityServersPing::allServersPinged, Qt::QueuedConnection);
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Pinger* pinger = pingers.icmp(this);
        targets[i].pinger = pinger;
        connect(pinger, &Pinger::success, this, [this, i](int rtt, int) {
            targets[i].rttSum += rtt;
            targets[i].successes += 1;
            onAttemptFinished(i);
        });
        connect(pinger, &Pinger::failed, this, [this, i] { onAttemptFinished(i); });
    }
    // Connected first, pinged after: a pinger that answers at once still finds its handlers.
    for (auto& target : targets)
        target.pinger->ping(target.address, attemptTimeout);
}

void CommunityServersPing::onAttemptFinished(std::size_t index)
{
    Target& target = targets[index];
    target.attempts += 1;
    if (target.attempts < attemptsPerServer) {
        target.pinger->ping(target.address, attemptTimeout);
        return;
    }
    if (target.attempts > attemptsPerServer)
        return;
    // A server on the same network may answer in under a millisecond: 0 ms is an answer.
    if (target.successes > 0)
        Q_EMIT serverPinged(target.server, target.rttSum / target.successes);
    finishedCount += 1;
    if (finishedCount >= targetCount())
        Q_EMIT allServersPinged();
}
