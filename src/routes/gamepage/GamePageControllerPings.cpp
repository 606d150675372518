#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "routes/gamepage/GamePageContext.h"

#include <libbrevano/network_map.h>

#include <QTcpSocket>
#include <QTimer>

// The page's route pings: the periodic routes ping, the custom region pings, the IPv6 test and
// the community-server pings. Only the IPv6 test runs in this build yet: the others do nothing
// and report nothing done.

bool GamePageController::updateRoutesPing()
{
    return false;
}

void GamePageController::startPeriodicRoutesPing()
{
}

void GamePageController::stopPeriodicRoutesPing()
{
}

void GamePageController::startCustomRegionPings()
{
}

void GamePageController::stopCustomRegionPings()
{
}

void GamePageController::recheckIPv6Availability()
{
    if (m_ipv6Test) {
        LOG(debug, "IPv6 test already in progress");
        return;
    }
    const auto user = libbrevano::LowerPingProtocols::m_user_protocols.load();
    const auto lowerProtocol = user != 0 ? user : libbrevano::LowerPingProtocols::m_remote_protocols.load();
    if (lowerProtocol != 0 && lowerProtocol != 2) {
        m_ipv6Candidate = false;
        return;
    }
    m_ipv6Test = std::make_unique<Ipv6TestState>();
    auto* socket = m_ipv6Test->socket = new QTcpSocket(this);
    auto* timer = m_ipv6Test->timer = new QTimer(this);
    connect(socket, &QTcpSocket::connected, this, [this] { endIpv6Test(true, "Test IPv6 socket connected"); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        endIpv6Test(false, (makeFormat("Test IPv6 socket error: %1%") % static_cast<int>(error)).str());
    });
    connect(timer, &QTimer::timeout, this, [this] { endIpv6Test(false, "Test IPv6 socket timed out"); });
    LOG(debug, "Start IPv6 test");
    timer->setSingleShot(true);
    timer->start(3000);
    socket->connectToHost(context.ipv6TestHost(), context.ipv6TestPort(), QIODevice::ReadWrite,
        QAbstractSocket::IPv6Protocol);
}

void GamePageController::endIpv6Test(bool available, const std::string& logLine)
{
    const auto test = std::exchange(m_ipv6Test, nullptr);
    if (!test)
        return;
    test->socket->disconnect(this);
    test->socket->deleteLater();
    test->timer->stop();
    test->timer->deleteLater();
    LOG(debug, logLine);
    m_ipv6Candidate = available;
    // The shown app's settings pop-up follows at once rather than at the next app load, so a
    // recheck the user asked for is not left looking ignored.
    if (m_currentApp)
        assign(m_ipv6RoutesAvailable, m_ipv6Candidate, &GamePageController::ipv6RoutesAvailableChanged);
    Q_EMIT ipv6TestFinished(available);
}

void GamePageController::updateCommunityServersPing()
{
    LOG(debug, "[GamePage] Community-server pings are not in this build");
}
