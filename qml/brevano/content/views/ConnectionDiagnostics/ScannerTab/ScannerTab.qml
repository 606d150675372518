import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Qt.labs.platform as Platform
import Brevano.LayeringSystem
import brevano

// The analyzer's scanner tab: a header with export, history and "Run scanner", and below it the
// shown scan result or, before any scan was kept, an invitation to run one. A scan runs in the
// bandwidth drawer in its scanner mode when the drawer is part of the build, else in the analyzer
// page's running modal; either way the controller keeps each completed speed test, and when the
// scan ends the tab reads the history again and shows the newest entry.
//
// The export writes the shown result as a PNG at a file the user picks, with the personal details
// masked and the watermark in its corner.
//
// The page hands in its scanner state and the item a scan's drawer covers; the drawer is created
// from its file, so it is known here only as an object.
ColumnLayout {
    id: scannerTab
    objectName: "scannerTab"

    // The analyzer page's scanner state, read and written here.
    required property ScannerPageState pageState
    // What the drawer of a scan covers: the page.
    required property Item drawerHost

    property var historyData: ScannerController.getSpeedtestHistory().slice().reverse()
    property int selectedHistoryIndex: 0
    // The export's note shows in the window's corner, where the page's floating Export button
    // stands: the button gives way meanwhile.
    readonly property bool exportNoteShown: exportSavedEntry.state === LayerEntry.AboutToBeShown
                                            || exportSavedEntry.state === LayerEntry.Visible
    property bool isSaving: false
    property var speedTestJsonData
    // The scanner mode of the traffic shaper's bandwidth drawer; tests hand in a stand-in.
    property url bandwidthDrawerUrl: Qt.resolvedUrl("../../TrafficShaper/BandwidthDrawer.qml")
    readonly property var drawerComponent: {
        const component = Qt.createComponent(bandwidthDrawerUrl, Component.PreferSynchronous)
        return component.status === Component.Ready ? component : null
    }
    // Where the export goes once chosen; empty while none.
    property string exportPath: ""

    signal viewHistoryClicked()

    function readHistory() {
        historyData = ScannerController.getSpeedtestHistory().slice().reverse()
    }

    function handleHistoryItemSelected(index) {
        scannerTab.pageState.scannerTabState = "resultsPage"
        resultsPage.loadHistoryByIndex(index)
    }

    function startScan() {
        if (drawerComponent) {
            bandwidthDrawer.active = true
        } else {
            scannerTab.pageState.speedTest = true
            scannerTab.pageState.isScannerRunning = true
        }
    }

    // After a scan the newest entry is the one shown, header included.
    function showNewest() {
        scannerTab.pageState.scannerHistoryResultIndex = 0
        resultsPage.updateHistory()
        resultsPage.loadHistoryByIndex(0)
    }

    // The drawer closed without "View results".
    function handleDrawerClosed() {
        bandwidthDrawer.active = false
        readHistory()
        if (historyData.length > 0) {
            scannerTab.pageState.scannerTabState = "resultsPage"
            showNewest()
        } else {
            scannerTab.pageState.scannerTabState = "initialPage"
        }
    }

    // The drawer ended with "View results".
    function handleViewResults() {
        bandwidthDrawer.active = false
        readHistory()
        if (historyData.length > 0)
            showNewest()
        scannerTab.pageState.scannerTabState = "resultsPage"
        scannerTab.pageState.isScannerRunning = false
        if (!AppController.scannerModalShownFlag) {
            scannerTab.pageState.showScannerFinishModal = true
            AppController.scannerModalShownFlag = true
        }
    }

    function openSaveDialog() {
        isSaving = true
        saveResultToFile.open()
    }

    // The local path of the chosen file with the ".png" it must end in; empty for anything that
    // is not a local file.
    function exportPathOf(fileUrl) {
        const text = String(fileUrl)
        if (!text.startsWith("file:///"))
            return ""
        let path = decodeURIComponent(text.substring("file://".length))
        if (path.endsWith("/"))
            return ""
        if (!path.toLowerCase().endsWith(".png"))
            path += ".png"
        return path
    }

    function exportResultTo(fileUrl) {
        const path = exportPathOf(fileUrl)
        if (path === "") {
            isSaving = false
            Snackbar.show("scanner-export-failed", Snackbar.warning, qsTr("Export failed"),
                          qsTr("Choose a file on this computer to save the result to."))
            return
        }
        exportPath = path
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_EXPORT_USED)
        const started = exportOverlay.grabToImage(result => {
            const saved = result.saveToFile(path)
            isSaving = false
            exportPath = ""
            if (saved) {
                exportSavedEntry.savedPath = path
                exportSavedEntry.open()
            } else
                Snackbar.show("scanner-export-failed", Snackbar.warning, qsTr("Export failed"),
                              qsTr("The scanner result could not be saved to %1.").arg(path))
        })
        if (!started) {
            isSaving = false
            exportPath = ""
            Snackbar.show("scanner-export-failed", Snackbar.warning, qsTr("Export failed"),
                          qsTr("The scanner result could not be drawn."))
        }
    }

    spacing: 24

    component HeaderButtonBackground: Rectangle {
        property bool highlighted: false
        color: "transparent"
        radius: 4
        border.width: 1
        border.color: Theme.border
        Rectangle {
            anchors.fill: parent
            z: parent.z - 1
            radius: 8
            color: Theme.surfaceHover
            border.width: 1
            border.color: Theme.border
            opacity: parent.highlighted ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }

    Rectangle {
        id: scannerTabHeader
        objectName: "scannerTabHeader"
        Layout.fillWidth: true
        Layout.preferredHeight: 92
        color: Theme.surfacePanel
        radius: 8

        RowLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 0

            Text {
                objectName: "scannerTabTitle"
                text: qsTr("Connection diagnostic")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Theme.fontSizeSubtitle
                Layout.rightMargin: 8
            }
            BVHelpTooltip {
                objectName: "scannerTabHelp"
                tooltip: qsTr("Scan your network to identify potential issues and analyze performance.")
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Button {
                id: exportButton
                objectName: "exportButton"
                enabled: scannerTab.pageState.scannerTabState === "resultsPage"
                Layout.preferredHeight: 44
                Layout.preferredWidth: exportButtonText.contentWidth + 28
                Layout.rightMargin: 16
                contentItem: null
                background: HeaderButtonBackground {
                    highlighted: exportButton.enabled && exportButtonHover.hovered
                }
                // Above the background, which the control keeps below its other children.
                Text {
                    id: exportButtonText
                    objectName: "exportButtonText"
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\uf33d")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: exportButton.enabled ? Theme.textPrimary : Theme.border
                }
                HoverHandler {
                    id: exportButtonHover
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: scannerTab.openSaveDialog()
            }
            FileDialog {
                id: saveResultToFile
                objectName: "saveResultToFile"
                title: qsTr("Export Result")
                fileMode: FileDialog.SaveFile
                nameFilters: ["PNG files (*.png)"]
                defaultSuffix: "png"
                currentFolder: {
                    const homes = Platform.StandardPaths.standardLocations(Platform.StandardPaths.HomeLocation)
                    return homes.length > 0 ? homes[0] : ""
                }
                onAccepted: scannerTab.exportResultTo(selectedFile)
                onRejected: scannerTab.isSaving = false
            }
            Button {
                id: viewHistoryButton
                objectName: "viewHistoryButton"
                enabled: scannerTab.pageState.scannerTabState === "resultsPage" && scannerTab.historyData.length > 0
                Layout.preferredHeight: 44
                Layout.preferredWidth: viewHistoryButtonText.contentWidth + 28
                Layout.rightMargin: 16
                contentItem: null
                background: HeaderButtonBackground {
                    highlighted: viewHistoryButton.enabled && viewHistoryHover.hovered
                    opacity: viewHistoryButton.enabled && viewHistoryButton.pressed ? 0.6 : 1
                }
                // Above the background, which the control keeps below its other children.
                Text {
                    id: viewHistoryButtonText
                    objectName: "viewHistoryButtonText"
                    anchors.centerIn: parent
                    text: qsTr("View history")
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: Theme.fontSizeBodyLarge
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: viewHistoryButton.enabled ? Theme.textPrimary : Theme.border
                    opacity: viewHistoryButton.enabled && viewHistoryButton.pressed ? 0.6 : 1
                }
                HoverHandler {
                    id: viewHistoryHover
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: scannerTab.viewHistoryClicked()
            }
            Rectangle {
                id: separator
                objectName: "separator"
                visible: viewHistoryButton.visible
                Layout.preferredWidth: 1
                Layout.preferredHeight: 22
                Layout.rightMargin: 16
                color: Theme.surfaceHover
            }
            Button {
                id: runScannerButton
                objectName: "runScannerButton"
                Layout.fillHeight: true
                Layout.preferredWidth: runScannerButtonIcon.contentWidth + runScannerButtonText.contentWidth + 48
                contentItem: null
                background: Rectangle {
                    radius: 4
                    color: runScannerButton.enabled && runScannerHover.hovered ? Theme.accent : Theme.brand
                    opacity: runScannerButton.enabled && runScannerButton.pressed ? 0.6 : 1
                }
                // Above the background, which the control keeps below its other children.
                RowLayout {
                    id: runScannerButtonRowLayout
                    anchors.fill: parent
                    opacity: runScannerButton.enabled && runScannerButton.pressed ? 0.6 : 1
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 8
                    Text {
                        id: runScannerButtonIcon
                        objectName: "runScannerButtonIcon"
                        text: IconGlyphs.glyph("\uf04b")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: Theme.textPrimary
                        Layout.alignment: Qt.AlignCenter
                    }
                    Text {
                        id: runScannerButtonText
                        objectName: "runScannerButtonText"
                        text: qsTr("Run scanner")
                        font.family: Theme.fontBody
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: Theme.textPrimary
                        horizontalAlignment: Text.AlignHCenter
                        Layout.alignment: Qt.AlignCenter
                    }
                }
                HoverHandler {
                    id: runScannerHover
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_START_USED)
                    resultsPage.clearResults()
                    scannerTab.pageState.scannerTabState = "resultsPage"
                    scannerTab.startScan()
                }
            }
        }

        // Off screen: only its drawing is wanted.
        ScannerExportPicture {
            id: exportOverlay
            results: resultsPageRect
            resultIndex: resultsPage.resultIndex
            selectedHistory: resultsPage.selectedHistory
            shown: scannerTab.isSaving
            x: -(width + 100)
            y: 0
        }
    }

    Rectangle {
        id: resultsPageRect
        objectName: "resultsPageRect"
        color: "transparent"
        visible: scannerTab.pageState.scannerTabState === "resultsPage"
        Layout.fillWidth: true
        Layout.preferredHeight: childrenRect.height
        Layout.minimumHeight: 429
        Layout.bottomMargin: 36

        ResultsPage {
            id: resultsPage
            resultIndex: scannerTab.selectedHistoryIndex
            onLastResultAsked: scannerTab.showNewest()
            scannerRunning: scannerTab.pageState.isScannerRunning || bandwidthDrawer.active
            speedTest: scannerTab.pageState.speedTest
            speedTestJsonData: scannerTab.speedTestJsonData
        }
    }

    Rectangle {
        id: emptyState
        objectName: "emptyState"
        visible: scannerTab.pageState.scannerTabState === "initialPage" && scannerTab.historyData.length === 0
        color: Theme.surfacePanel
        radius: 8
        Layout.fillWidth: true
        Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 431 * 0.66 : 431

        EmptyStateComponent {
            id: emptyStateComponent
            anchors.centerIn: parent
            iconSource: IconGlyphs.glyph("\uf8da")
            noResultText: qsTr("No scanner run yet")
            textNotFound: qsTr("Run scanner to analyze your connection without Brevano. Data will appear.")
            auxTextNotFound: qsTr("Ready to start? <a href=\"#\">Run scanner</a>")
            onLinkActivatedAction: {
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_START_USED)
                scannerTab.startScan()
            }
        }
    }

    Loader {
        id: bandwidthDrawer
        objectName: "bandwidthDrawer"
        active: false
        visible: active
        sourceComponent: scannerTab.drawerComponent
        onLoaded: {
            const drawer = item
            drawer.parent = scannerTab.drawerHost
            drawer.modal = true
            drawer.isScanerMode = true
            drawer.headerText = qsTr("Connection scan")
            drawer.introSecondLineText = qsTr("A speed test is required to diagnose your network.")
            // The interface step shows where the scan has more than one interface to run over.
            drawer.numberOfTabs = Qt.binding(() => {
                void AppController.activeInterfacesModel
                return ScannerController.testInterfaces().length >= 2 ? 3 : 2
            })
            drawer.isStartBtnVisible = Qt.binding(() => !(drawer.currentIndex === 1 && drawer.numberOfTabs === 3))
            drawer.open()
        }
    }
    // Connected here, not on the drawer, so that a drawer closed by the tab's own end calls nothing.
    Connections {
        target: bandwidthDrawer.item
        ignoreUnknownSignals: true
        function onClosed() { scannerTab.handleDrawerClosed() }
        function onGoToPrioritizerClicked() { scannerTab.handleViewResults() }
    }

    // The running modal's scan ended (results viewed, cancelled or failed).
    Connections {
        target: scannerTab.pageState
        function onIsScannerRunningChanged() {
            if (scannerTab.pageState.isScannerRunning || bandwidthDrawer.active)
                return
            scannerTab.readHistory()
            if (scannerTab.historyData.length > 0) {
                scannerTab.pageState.scannerTabState = "resultsPage"
                scannerTab.showNewest()
            } else {
                scannerTab.pageState.scannerTabState = "initialPage"
            }
        }
    }

    onVisibleChanged: {
        if (visible)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_CONTENT_VIEWED)
    }

    // With the tab its results go: the page's next scanner tab starts from its first view.
    Component.onDestruction: {
        if (scannerTab.pageState)
            scannerTab.pageState.scannerTabState = "initialPage"
    }

    Component.onCompleted: {
        if (scannerTab.pageState.isScannerRunning) {
            scannerTab.pageState.scannerTabState = "resultsPage"
        } else if (historyData.length > 0) {
            scannerTab.pageState.scannerTabState = "resultsPage"
            resultsPage.loadHistoryByIndex(selectedHistoryIndex)
        } else {
            scannerTab.pageState.scannerTabState = "initialPage"
        }
    }

    // Says where the picture went and opens its folder.
    BVSnackbarEntry {
        id: exportSavedEntry
        objectName: "scannerExportSavedEntry"
        property string savedPath: ""
        readonly property string folderPath: savedPath.substring(0, Math.max(0, savedPath.lastIndexOf("/")))
        name: "scanner-export-completed"
        title: qsTr("Export completed!")
        supportText: qsTr("Saved to %1").arg(savedPath)
        ctaText: qsTr("Open folder")
        type: BVSnackbarEntry.Type.Success
        function ctaClickHandler() {
            AppController.openUrl("file://" + encodeURI(folderPath === "" ? "/" : folderPath))
            close()
        }
    }
}
