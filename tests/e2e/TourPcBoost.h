#pragma once

// The tour's walk through the PC boost page: its tabs, the add-app drawer with both sources, and
// the dialog on why the RAM cleaner is blocked.

class QQuickWindow;

namespace tour {

void tourOpenPcBoost(QQuickWindow* window);
void tourShowPcBoostTab(QQuickWindow* window, int index);
void tourOpenNotRecommended(QQuickWindow* window);
bool tourNotRecommendedShown(QQuickWindow* window);
void tourCloseNotRecommended(QQuickWindow* window);
bool tourPcBoostTabShown(QQuickWindow* window, const char* tab);
bool tourRamCleanerShown(QQuickWindow* window);
void tourOpenAddAppDrawer(QQuickWindow* window);
bool tourAddAppDrawerShown(QQuickWindow* window);
void tourChooseAddAppFiles(QQuickWindow* window);
bool tourAddAppFilesShown(QQuickWindow* window);
void tourAddChosenFiles(QQuickWindow* window);
bool tourAllowListShown(QQuickWindow* window);
bool tourRamCleanerErrorShown(QQuickWindow* window);
void tourShowDnsOptimizer(QQuickWindow* window);
bool tourDnsOptimizerShown(QQuickWindow* window);
// The DNS optimizer's tab reached from another page: the page, then the tab once it is in.
bool tourDnsOptimizerReached(QQuickWindow* window);

} // namespace tour
