import QtQuick
import brevano

// The analyzer page as the scanner tab sees it: the scanner state it hands the tab, named as the
// page names it, the item the drawer covers, and the tab with its history index bound as the page
// binds it.
Item {
    id: diagnosticsPage
    width: 1000
    height: 1400

    ScannerPageState { id: scannerState }
    property alias speedTest: scannerState.speedTest
    property alias isScannerRunning: scannerState.isScannerRunning
    property alias showScannerFinishModal: scannerState.showScannerFinishModal
    property alias scannerTabState: scannerState.scannerTabState
    property alias scannerHistoryResultIndex: scannerState.scannerHistoryResultIndex
    property url drawerUrl: Qt.resolvedUrl("StandInDrawer.qml")
    property alias tab: tabLoader.item

    Loader {
        id: tabLoader
        objectName: "tabLoader"
        width: parent.width
        sourceComponent: ScannerTab {
            pageState: scannerState
            drawerHost: diagnosticsPage
            selectedHistoryIndex: diagnosticsPage.scannerHistoryResultIndex
            bandwidthDrawerUrl: diagnosticsPage.drawerUrl
        }
    }
}
