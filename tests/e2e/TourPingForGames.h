#pragma once

// The screenshot tour's road through "Ping for games": the analyzer's tab before any result, the
// game library, the region choice, the progress dialog of a run and the tab with its results.

class QQuickWindow;

namespace tour {

void tourShowPingForGamesTab(QQuickWindow* window);
bool tourPingForGamesEmptyShown(QQuickWindow* window);
void tourOpenPingLibrary(QQuickWindow* window);
bool tourPingLibraryShown(QQuickWindow* window);
void tourPickPingGame(QQuickWindow* window);
bool tourPingRegionsShown(QQuickWindow* window);
void tourStartGamePing(QQuickWindow* window);
bool tourGamePingProgressShown(QQuickWindow* window);
bool tourGamesPingResultsShown(QQuickWindow* window);

} // namespace tour
