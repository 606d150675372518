import QtQml

// What the analyzer page keeps of its scanner while the page lives: what a scan includes, whether
// one runs, whether the finish dialog is due, which view the scanner tab shows and which kept
// result. The page owns it; the scanner tab reads and writes it.
QtObject {
    property bool speedTest: false
    property bool isScannerRunning: false
    property bool showScannerFinishModal: false
    // "initialPage" or "resultsPage".
    property string scannerTabState: "initialPage"
    property int scannerHistoryResultIndex: 0
}
