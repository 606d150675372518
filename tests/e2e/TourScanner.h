#pragma once

// The tour's steps on the network analyzer's scanner tab: before a scan, while one runs against
// the local service's speed-test server, its outcome, results, export and history, and the
// scan's interface step.

class QQuickWindow;

namespace tour {

void tourOpenScannerTab(QQuickWindow* window);
bool tourScannerEmptyShown(QQuickWindow* window);
void tourRunScanner(QQuickWindow* window);
bool tourScannerMeasuring(QQuickWindow* window);
bool tourScannerDone(QQuickWindow* window);
void tourViewScanResults(QQuickWindow* window);
bool tourScanFinishModalShown(QQuickWindow* window);
void tourCloseScanFinishModal(QQuickWindow* window);
bool tourScanResultsShown(QQuickWindow* window);
void tourScrollScanResults(QQuickWindow* window);
void tourExportScanResult(QQuickWindow* window);
bool tourScanResultExported(QQuickWindow* window);
void tourOpenScanHistory(QQuickWindow* window);
bool tourScanHistoryShown(QQuickWindow* window);
void tourViewHistoryEntry(QQuickWindow* window);
bool tourHistoryEntryShown(QQuickWindow* window);
void tourShowScanInterfaces(QQuickWindow* window);
bool tourScanInterfacesShown(QQuickWindow* window);
void tourCloseScanInterfaces(QQuickWindow* window);

} // namespace tour
