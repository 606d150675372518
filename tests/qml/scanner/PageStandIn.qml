import QtQuick
import brevano

// The analyzer page as the scanner tab sees it: the page's state it reads and writes, reached
// through the id `diagnosticsPage`, and the tab with its history index bound as the page binds it.
Item {
    id: diagnosticsPage
    width: 1000
    height: 1400

    property bool dnsTest: false
    property bool pingTest: false
    property bool speedTest: false
    property bool mtrTest: false
    property bool isScannerRunning: false
    property bool showScannerFinishModal: false
    property string scannerTabState: "initialPage"
    property int scannerHistoryResultIndex: 0
    property url drawerUrl: Qt.resolvedUrl("StandInDrawer.qml")
    property alias tab: tabLoader.item

    Loader {
        id: tabLoader
        width: parent.width
        sourceComponent: ScannerTab {
            selectedHistoryIndex: diagnosticsPage.scannerHistoryResultIndex
            bandwidthDrawerUrl: diagnosticsPage.drawerUrl
        }
    }
}
