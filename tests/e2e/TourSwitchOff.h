#pragma once

// The tour's end of a played session: the demo game's switch-off asked on its page while its
// connection is live, answered "Yes, turn off", and the home page's summary of the session then.

class QQuickWindow;

namespace tour {

void tourAskToSwitchOffDemoGame(QQuickWindow* window);
bool tourSwitchOffAsked(QQuickWindow* window);
void tourSwitchOffDemoGame(QQuickWindow* window);
bool tourLastSessionShown(QQuickWindow* window);

} // namespace tour
