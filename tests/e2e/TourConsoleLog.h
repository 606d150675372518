#pragma once

// The tour on the log window of the debug-banner mode. The tour's client runs without that
// option, so the step makes the window from the application module and feeds it lines through
// the application object, as the log writer would.

class QQuickWindow;

namespace tour {

void tourShowConsoleLog(QQuickWindow* window);
bool tourConsoleLogShown(QQuickWindow* window);
QQuickWindow* tourConsoleLogWindow();
void tourCloseConsoleLog(QQuickWindow* window);

} // namespace tour
