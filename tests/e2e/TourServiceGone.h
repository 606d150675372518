#pragma once

// The tour's outage of the local service while the demo game plays: the service held still (its
// process stopped, so that nothing of it answers and it keeps its sessions), the notice on the
// game page, the page in that state with its pick still waiting to be applied, the hint of its
// disabled "Apply routes", the question before leaving it, the connection page, and the service
// answering again, with the game started again; and a re-optimization that no bridge answers.

class QQuickWindow;

namespace tour {

void tourStopServiceOnGamePage(QQuickWindow* window);
bool tourServiceGoneNoticeShown(QQuickWindow* window);
void tourAnswerServiceGoneNotice(QQuickWindow* window);
bool tourGamePageWithoutServiceShown(QQuickWindow* window);
void tourHoverApplyRoutesWithoutService(QQuickWindow* window);
bool tourApplyHintWithoutServiceShown(QQuickWindow* window);
void tourOpenConnectionPageWithoutService(QQuickWindow* window);
bool tourLeavingThePickAsked(QQuickWindow* window);
void tourLeaveThePick(QQuickWindow* window);
bool tourConnectionPageWithoutServiceShown(QQuickWindow* window);
void tourLetServiceAnswerAgain(QQuickWindow* window);
bool tourGamePageWithServiceShown(QQuickWindow* window);
// A re-optimization asked for while every bridge is silent (the service held still), its refusal,
// and the page with its routes once the service answers again.
void tourReoptimizeWithoutBridges(QQuickWindow* window);
bool tourReoptimizationRefusedShown(QQuickWindow* window);
void tourCloseReoptimizationRefused(QQuickWindow* window);
bool tourRoutesBackAfterTheRefusal(QQuickWindow* window);

} // namespace tour
