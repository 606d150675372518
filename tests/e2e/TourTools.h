#pragma once

// The tour's steps on the network analyzer's tools tab: MTR, Ping and TCPing run against the
// loopback address and the tools' settings dialog.

class QQuickWindow;

namespace tour {

void tourShowToolsTab(QQuickWindow* window);
bool tourToolsTabShown(QQuickWindow* window);
void tourRunMtr(QQuickWindow* window);
bool tourMtrResultsShown(QQuickWindow* window);
void tourOpenMtrSettings(QQuickWindow* window);
bool tourToolsSettingsShown(QQuickWindow* window);
void tourRunPing(QQuickWindow* window);
bool tourPingResultsShown(QQuickWindow* window);
void tourShowPingChart(QQuickWindow* window);
bool tourPingChartShown(QQuickWindow* window);
void tourOpenTcpingSettingsWithErrors(QQuickWindow* window);
bool tourTcpingSettingsErrorsShown(QQuickWindow* window);
void tourRunTcping(QQuickWindow* window);
bool tourTcpingResultsShown(QQuickWindow* window);

} // namespace tour
