/*
 * Switches the proxy flag and counts start and stop calls, emitting the change signal only when
 * the flag really flips; `reset` clears the counters and makes starts succeed again.
 */
#include "support/qml/FakeAppController.h"

namespace qmlfakes {

bool FakeAppController::startProxy()
{
    ++startProxyCalls;
    if (startResult && !proxyRunning) {
        proxyRunning = true;
        Q_EMIT proxyRunningChanged(true);
    }
    return startResult;
}

void FakeAppController::stopProxy()
{
    ++stopProxyCalls;
    if (proxyRunning) {
        proxyRunning = false;
        Q_EMIT proxyRunningChanged(false);
    }
}

void FakeAppController::reset()
{
    startProxyCalls = stopProxyCalls = 0;
    startResult = true;
    if (proxyRunning) {
        proxyRunning = false;
        Q_EMIT proxyRunningChanged(false);
    }
}

} // namespace qmlfakes
