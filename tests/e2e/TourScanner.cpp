#include "TourScanner.h"
#include "ShellSingletons.h"

#include "TourScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace tour {

namespace {

// The export lands beside the tour's pictures, so it can be looked at with them.
QString exportFile()
{
    return QDir(tourEnvironment("BREVANO_TOUR_DIR", ".")).filePath(QStringLiteral("scan-export.png"));
}

QObject* runningModal(QQuickWindow* window)
{
    return tourFind(window, "scannerRunningModalDialog");
}

// The scan runs in the bandwidth drawer when the build has it, else in the running modal.
QObject* drawer(QQuickWindow* window)
{
    return tourFind(window, "bandwidthDrawerPopup");
}

} // namespace

void tourOpenScannerTab(QQuickWindow* window)
{
    shellHolder(window, "currentTabIndexDiagnosticsPage")->setProperty("currentTabIndexDiagnosticsPage", 1);
}

bool tourScannerEmptyShown(QQuickWindow* window)
{
    return tourShown(window, "scannerTab") && tourShown(window, "emptyState");
}

void tourRunScanner(QQuickWindow* window)
{
    if (!tourClick(window, "runScannerButton"))
        tourSay("no run button on the scanner tab");
    // The drawer's introduction leads on to the test.
    if (drawer(window) && !tourClick(window, "startTestBtn"))
        tourSay("no start button on the bandwidth drawer");
}

// Pictured once the download is being measured, with a speed on show.
bool tourScannerMeasuring(QQuickWindow* window)
{
    if (QObject* panel = drawer(window))
        return panel->property("opened").toBool() && panel->property("isTestRunning").toBool()
            && panel->property("currentIndex").toInt() > 0;
    QObject* modal = runningModal(window);
    return modal && modal->property("opened").toBool() && modal->property("speedtestState").toInt() >= 6
        && tourShown(window, "lastResult");
}

bool tourScannerDone(QQuickWindow* window)
{
    if (QObject* panel = drawer(window))
        return panel->property("isTestFinished").toBool() && !panel->property("testFailed").toBool();
    QObject* modal = runningModal(window);
    return modal && modal->property("opened").toBool() && modal->property("phase").toString() == "done";
}

void tourViewScanResults(QQuickWindow* window)
{
    if (!tourClick(window, drawer(window) ? "startTestBtn" : "runningModalViewResults"))
        tourSay("no view-results button");
}

bool tourScanFinishModalShown(QQuickWindow* window)
{
    return tourDialogOpen(window, "scannerFinishModal") && !runningModal(window) && !drawer(window);
}

void tourCloseScanFinishModal(QQuickWindow* window)
{
    if (QObject* modal = tourFind(window, "scannerFinishModal"))
        QMetaObject::invokeMethod(modal, "close");
}

bool tourScanResultsShown(QQuickWindow* window)
{
    QObject* page = tourFind(window, "resultsPage");
    return page && page->property("speedTestResultsLoaded").toBool() && !page->property("scannerRunning").toBool()
        && !tourDialogOpen(window, "scannerFinishModal") && tourShown(window, "lastResultLoader")
        && tourShown(window, "bufferBloatGradeLoader");
}

void tourScrollScanResults(QQuickWindow* window)
{
    QObject* page = tourFind(window, "diagnosticsPage");
    QObject* flickable = page ? page->property("flickable").value<QObject*>() : nullptr;
    if (!flickable)
        return tourSay("no flickable on the network analyzer page");
    const qreal bottom = flickable->property("contentHeight").toReal() - flickable->property("height").toReal();
    flickable->setProperty("contentY", bottom > 0 ? bottom : 0);
}

void tourExportScanResult(QQuickWindow* window)
{
    QFile::remove(exportFile());
    // As the save dialog's acceptance does, with the file named by the tour instead of a person.
    QObject* tab = tourFind(window, "scannerTab");
    if (!tab || !tab->setProperty("isSaving", true)
        || !QMetaObject::invokeMethod(
            tab, "exportResultTo", Q_ARG(QVariant, QUrl::fromLocalFile(exportFile()).toString())))
        tourSay("the scan result could not be exported");
}

bool tourScanResultExported(QQuickWindow* window)
{
    QObject* tab = tourFind(window, "scannerTab");
    return tab && !tab->property("isSaving").toBool() && QFileInfo(exportFile()).size() > 0
        && tourShown(window, "snackbarStyle");
}

void tourOpenScanHistory(QQuickWindow* window)
{
    if (QObject* page = tourFind(window, "diagnosticsPage"))
        if (QObject* flickable = page->property("flickable").value<QObject*>())
            flickable->setProperty("contentY", 0);
    if (!tourClick(window, "viewHistoryButton"))
        tourSay("no history button on the scanner tab");
}

bool tourScanHistoryShown(QQuickWindow* window)
{
    QObject* list = tourFind(window, "historyListView");
    return tourDialogOpen(window, "scannerHistoryPanel") && list && list->property("count").toInt() > 0;
}

// As the first row's view button does.
void tourViewHistoryEntry(QQuickWindow* window)
{
    QObject* popup = tourFind(window, "scannerHistoryPanel");
    if (!popup || !QMetaObject::invokeMethod(popup, "requestLoadHistory", Q_ARG(int, 0)))
        tourSay("no history entry to view");
}

bool tourHistoryEntryShown(QQuickWindow* window)
{
    return !tourFind(window, "scannerHistoryPanel") && !shellHolder(window, "overlay")->property("overlay").toBool()
        && tourScanResultsShown(window);
}

// The scan's interface step as a machine with two connections online gets it (the tour's machine
// may have one): the scanner tab's own drawer, moved on to its interface list.
void tourShowScanInterfaces(QQuickWindow* window)
{
    // The export's snackbar has done its part; a user starting a scan has it gone.
    tourRunInEngine(window, QStringLiteral("Snackbar.close(\"scanner-export-completed\")"));
    if (QObject* loader = tourFind(window, "bandwidthDrawer"))
        loader->setProperty("active", true);
    QObject* panel = drawer(window);
    if (!panel) {
        tourSay("no scanner drawer to open");
        return;
    }
    panel->setProperty("numberOfTabs", 3);
    panel->setProperty("currentIndex", 1);
}

bool tourScanInterfacesShown(QQuickWindow* window)
{
    QObject* panel = drawer(window);
    auto* list = qobject_cast<QQuickItem*>(tourFind(window, "pageMid_scanner"));
    if (!panel || !list)
        return false;
    // The step shows with two connections or more. On a machine with fewer, the scan's own
    // interfaces (the scanner's list, named as the scan's result names them) come first and one
    // more of the demo network stands in beside them, with only what a stand-in can say: its
    // name, its adapter and an address of its own. Its provider and public addresses it cannot
    // know, and they read "-".
    if (list->property("count").toInt() < 2) {
        const QVariant shown = list->property("interfacesData");
        QVariantList records
            = shown.canConvert<QJSValue>() ? shown.value<QJSValue>().toVariant().toList() : shown.toList();
        int priority = 0;
        for (const QVariant& record : std::as_const(records))
            priority = std::max(priority, record.toMap().value(QStringLiteral("priority")).toInt());
        records.append(QVariantMap { { QStringLiteral("priority"), priority + 1 },
            { QStringLiteral("name"), QStringLiteral("Wi-Fi") },
            { QStringLiteral("device"), QStringLiteral("Demo wireless adapter") }, { QStringLiteral("isp"), QString() },
            { QStringLiteral("ipv4"), QStringLiteral("192.168.1.23") }, { QStringLiteral("ipv6"), QString() },
            { QStringLiteral("publicIPv4"), QString() }, { QStringLiteral("publicIPv6"), QString() },
            { QStringLiteral("macAddress"), QStringLiteral("02:00:00:00:00:02") } });
        list->setProperty("interfacesData", records);
    }
    auto* page = qobject_cast<QQuickItem*>(panel->property("parent").value<QObject*>());
    return panel->property("opened").toBool() && page
        && panel->property("x").toReal() == page->width() - panel->property("width").toReal() && list->isVisible()
        && tourShown(window, "interfaceListFooter");
}

// Closed as its close button does; the tab goes back to its results.
void tourCloseScanInterfaces(QQuickWindow* window)
{
    if (QObject* panel = drawer(window))
        QMetaObject::invokeMethod(panel, "close");
}

} // namespace tour
