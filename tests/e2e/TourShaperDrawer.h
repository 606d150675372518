#pragma once

// The tour on the traffic-shaper page switched on, its reset of the priorities, its bandwidth drawer (measuring against
// the local service's speed-test server, the manual entry, a failed test, the scanner's interface list) and its
// exceptions panel (empty, listed, the clear confirmation, cleared).

#include <QString>

class QQuickWindow;

namespace tour {

void tourSwitchOnTrafficShaper(QQuickWindow* window);
bool tourTrafficShaperWorking(QQuickWindow* window);
void tourAskTrafficShaperReset(QQuickWindow* window);
void tourShowTrafficShaperPrioritiesEmpty(QQuickWindow* window);
void tourOpenBandwidthDrawer(QQuickWindow* window);
bool tourBandwidthIntroShown(QQuickWindow* window);
void tourStartBandwidthTest(QQuickWindow* window);
bool tourBandwidthMeasuring(QQuickWindow* window);
bool tourBandwidthFinished(QQuickWindow* window);
void tourTypeBandwidth(QQuickWindow* window);
bool tourBandwidthTyped(QQuickWindow* window);
void tourShowFailedBandwidthTest(QQuickWindow* window);
bool tourFailedBandwidthTestShown(QQuickWindow* window);
void tourShowExceptions(QQuickWindow* window);
bool tourExceptionsEmptyShown(QQuickWindow* window);
void tourAddExceptions(QQuickWindow* window);
bool tourExceptionsListed(QQuickWindow* window);
void tourAskToClearExceptions(QQuickWindow* window);
bool tourClearExceptionsAsked(QQuickWindow* window);
void tourClearExceptions(QQuickWindow* window);
bool tourExceptionsCleared(QQuickWindow* window);

} // namespace tour
