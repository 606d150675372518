import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The network analyzer page: a tab bar over the real-time monitoring, scanner, ping for games and
// tools tabs, and the host of every popup those tabs open. Each tab and popup is loaded from its
// own file, so one that is not part of the build leaves its place empty instead of breaking the
// page. Popups live only while shown: their loader is activated to open one and deactivated by its
// `closed()`. The current tab is kept by the main window, since the page is made anew on each visit.
//
// The tabs and popups say what they need by their signals and, for the scanner tab, by the
// scanner state it is made with; the page answers each. Loaded tabs and popups are known to it
// only as objects.
Brevano_Page {
    id: diagnosticsPage
    objectName: "diagnosticsPage"

    // The scanner's state, which the scanner tab reads and writes; named here for the page's
    // users.
    ScannerPageState { id: scannerState }
    property alias speedTest: scannerState.speedTest
    property alias isScannerRunning: scannerState.isScannerRunning
    property alias showScannerFinishModal: scannerState.showScannerFinishModal
    // "initialPage" or "resultsPage".
    property alias scannerTabState: scannerState.scannerTabState
    property alias scannerHistoryResultIndex: scannerState.scannerHistoryResultIndex
    property bool openDialog: false

    // The files of the tabs and hosted popups, relative to this page; tests hand in stand-ins.
    property var parts: ({
        realTimeTab: "RealTimeTab/RealTimeMonitoringTab.qml",
        scannerTab: "ScannerTab/ScannerTab.qml",
        pingMonitoringTab: "PingMonitoringTab/PingMonitoring.qml",
        toolsTab: "ToolsTab/ToolsTab.qml",
        logsPopup: "RealTimeTab/LogsPopup.qml",
        settingsPopup: "RealTimeTab/SettingsRealTimePopup.qml",
        libraryPopup: "PingMonitoringTab/LibraryPopup.qml",
        interfacesPopup: "NetworkInterfacesPopup.qml",
        scannerHistoryPopup: "ScannerTab/ScannerHistoryPopup.qml",
        scannerRunningModal: "ScannerTab/ScannerRunningModal.qml",
        scannerFinishModal: "ScannerTab/ScannerFinishModal.qml"
    })

    // The tabs themselves (null while a tab's file is missing).
    readonly property var realTimeTab: realTimeTabLoader.item
    readonly property var scannerTab: scannerTabLoader.item
    readonly property var pingMonitoringTab: pingMonitoringTabLoader.item
    readonly property var toolsTab: toolsTabLoader.item

    // The interfaces a tool can run over, by priority, named as its result will name them (the
    // scanner's list); read again whenever the interface model changes.
    function orderedInterfaces() {
        void AppController.activeInterfacesModel /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        return ScannerController.testInterfaces()
    }

    function partUrl(name) {
        return Qt.resolvedUrl(parts[name])
    }

    function macOf(iface) {
        return iface && iface.macAddress ? String(iface.macAddress) : ""
    }

    function trackToolInterfaceChoice() {
        if (!toolsTab)
            return
        // The tools tab's TestType values: MTR 0, Ping 1, TCPing 2.
        const tool = toolsTab.currentToolIndex
        if (tool === 0)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_INTERFACE_SELECT_CONFIG)
        else if (tool === 1)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_PING_INTERFACE_SELECT_CONFIG)
        else if (tool === 2)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_INTERFACE_SELECT_CONFIG)
    }

    // The tools tab asks for an interface when the user starts a tool.
    function chooseToolsInterface() {
        const interfaces = orderedInterfaces()
        if (interfaces.length === 0) {
            ScannerController.selectedInterfaceMac = ""
            toolsTab.selectedInterface = null
            toolsTab.startTest()
        } else if (interfaces.length === 1) {
            const iface = interfaces[0]
            toolsTab.selectedInterface = iface
            ScannerController.selectedInterfaceMac = macOf(iface)
            trackToolInterfaceChoice()
            toolsTab.startTest()
        } else {
            interfacesPopupLoader.active = true
            ShellWindow.overlay = true
        }
    }

    // An interface without a hardware address cannot be used: the popup stays open.
    function selectInterface(iface) {
        const mac = macOf(iface)
        if (!iface || mac === "")
            return
        console.log("Selected interface:", mac)
        if (toolsTab)
            toolsTab.selectedInterface = iface
        ScannerController.selectedInterfaceMac = mac
        if (interfacesPopupLoader.item)
            interfacesPopupLoader.item.close()
        trackToolInterfaceChoice()
        if (toolsTab)
            toolsTab.startTest()
    }

    function showHistoryEntry(index) {
        scannerHistoryResultIndex = index
        ShellSession.currentTabIndexDiagnosticsPage = 1
        scannerTabState = "resultsPage"
        if (scannerTab)
            scannerTab.handleHistoryItemSelected(index)
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_RESULTS_VIEWED)
        if (scannerHistoryPopup.item)
            scannerHistoryPopup.item.close()
    }

    // The finish dialog follows only the first scan whose results the user opens.
    function endScannerRun() {
        isScannerRunning = false
        if (!AppController.scannerModalShownFlag) {
            showScannerFinishModal = true
            AppController.scannerModalShownFlag = true
        }
        ShellWindow.overlay = false
    }

    title: qsTr("Network Analyzer")
    headerImage: "NetworkAnalyzer.png"
    scrollEnabled: containerRoot.height + 100 > height

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        // The page's content area, inside its side margins.
        width: parent ? parent.width : diagnosticsPage.width
        spacing: 0

        TabBar {
            id: bar
            objectName: "diagnosticsTabBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 44 * ShellWindow.resizeAspectRatio
            currentIndex: ShellSession.currentTabIndexDiagnosticsPage
            background: Rectangle { color: "transparent"; radius: 8 * ShellWindow.resizeAspectRatio }
            // Every tab opens at the page's top: a scroll kept from a longer tab would raise the
            // header and the tab row of a shorter one.
            onCurrentIndexChanged: diagnosticsPage.flickable.contentY = 0

            Repeater {
                model: [qsTr("Real-time monitoring"), qsTr("Scanner"), qsTr("Ping for games"), qsTr("Tools")]

                TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    readonly property bool selected: TabBar.tabBar !== null && TabBar.tabBar.currentIndex === index
                    objectName: "diagnosticsTab" + index
                    width: implicitContentWidth + 32 * ShellWindow.resizeAspectRatio
                    // One height for every tab: a taller inactive tab read as the active one.
                    height: 44 * ShellWindow.resizeAspectRatio
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                    background: Rectangle {
                        radius: 8 * ShellWindow.resizeAspectRatio
                        color: tabButton.selected ? Theme.surfacePanel : Theme.background
                        // Square lower corners, so the selected tab joins the panel below.
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: parent.height / 3
                            color: parent.color
                        }
                    }
                    contentItem: Text {
                        objectName: "diagnosticsTabText" + tabButton.index
                        text: tabButton.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontBody
                        font.weight: 600
                        font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                        color: tabButton.selected ? Theme.textPrimary : Theme.textSecondary
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onPressed: ShellSession.currentTabIndexDiagnosticsPage = index
                }
            }
        }

        StackLayout {
            id: stack
            objectName: "diagnosticsStack"
            Layout.fillWidth: true
            Layout.preferredWidth: containerRoot.width
            currentIndex: bar.currentIndex
            Layout.preferredHeight: {
                const tabs = [diagnosticsPage.realTimeTab, diagnosticsPage.scannerTab,
                              diagnosticsPage.pingMonitoringTab, diagnosticsPage.toolsTab]
                const tab = currentIndex >= 0 && currentIndex < tabs.length ? tabs[currentIndex] : null
                return tab ? tab.implicitHeight : 0
            }

            Loader {
                id: realTimeTabLoader
                objectName: "realTimeTabLoader"
                Layout.fillWidth: true
                Layout.fillHeight: stack.currentIndex === 0
                source: diagnosticsPage.partUrl("realTimeTab")
                onLoaded: if ("spacing" in item) item.spacing = Qt.binding(() => 24 * ShellWindow.resizeAspectRatio)
            }
            Loader {
                id: scannerTabLoader
                objectName: "scannerTabLoader"
                Layout.fillWidth: true
                Layout.fillHeight: stack.currentIndex === 1
                // The drawer of a scan covers the page.
                Component.onCompleted: setSource(diagnosticsPage.partUrl("scannerTab"),
                                                 { pageState: scannerState, drawerHost: diagnosticsPage })
                onLoaded: {
                    if ("selectedHistoryIndex" in item)
                        item.selectedHistoryIndex = Qt.binding(() => diagnosticsPage.scannerHistoryResultIndex)
                }
            }
            Loader {
                id: pingMonitoringTabLoader
                objectName: "pingMonitoringTabLoader"
                Layout.fillWidth: true
                Layout.fillHeight: stack.currentIndex === 2
                source: diagnosticsPage.partUrl("pingMonitoringTab")
            }
            Loader {
                id: toolsTabLoader
                objectName: "toolsTabLoader"
                Layout.fillWidth: true
                Layout.fillHeight: stack.currentIndex === 3
                source: diagnosticsPage.partUrl("toolsTab")
            }
        }
    }

    Connections {
        target: diagnosticsPage.scannerTab
        ignoreUnknownSignals: true
        function onViewHistoryClicked() {
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_HISTORY_VIEWED)
            scannerHistoryPopup.active = true
            ShellWindow.overlay = true
        }
    }
    Connections {
        target: diagnosticsPage.toolsTab
        ignoreUnknownSignals: true
        function onRequestInterfacesPopup() { diagnosticsPage.chooseToolsInterface() }
    }
    Connections {
        target: diagnosticsPage.realTimeTab
        ignoreUnknownSignals: true
        function onLogsRequested(details) {
            logsPopup.requiredProp = details
            logsPopup.active = true
        }
        function onSettingsRequested(serverRow, gatewayIp) {
            settingsPopup.active = true
            const popup = settingsPopup.item
            if (!popup)
                return
            popup.selectedServer = serverRow
            if (gatewayIp !== undefined)
                popup.gatewayIp = gatewayIp
        }
    }
    Connections {
        target: diagnosticsPage.pingMonitoringTab
        ignoreUnknownSignals: true
        function onLibraryRequested() { libraryPopup.active = true }
    }

    // The popup loaders, children of the page, which they cover. A created popup dims the window
    // and opens; its close unloads it.
    component PopupLoader: Loader {
        property bool raisesOverlay: true
        readonly property Popup popup: item as Popup
        signal popupClosed()
        // Made and about to open: the time to hand the popup what it needs to open.
        signal aboutToOpen()
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        active: false
        visible: active
        onLoaded: {
            if (popup)
                popup.closed.connect(popupClosed)
            aboutToOpen()
            if (raisesOverlay)
                ShellWindow.overlay = true
            if (popup)
                popup.open()
        }
        onPopupClosed: ShellWindow.overlay = false
    }

    // The window stays dimmed while another of the page's popups is open: one that closes after
    // the next has opened (its exit still running when the next was asked for) leaves the dim.
    readonly property var dimmingPopupLoaders: [logsPopup, libraryPopup, interfacesPopupLoader, scannerHistoryPopup,
                                                scannerRunningModal, settingsPopup]
    function keepOverlayForOpenPopups() {
        for (const loader of dimmingPopupLoaders) {
            if (loader.item && loader.item.visible) {
                ShellWindow.overlay = true
                return
            }
        }
    }

    PopupLoader {
        id: logsPopup
        objectName: "logsPopup"
        property var requiredProp: null
        source: diagnosticsPage.partUrl("logsPopup")
        onLoaded: {
            item.diagnosticsSever = Qt.binding(() => requiredProp ? requiredProp.diagnosticsSever : null)
            item.interfaceData = Qt.binding(() => requiredProp ? requiredProp.interfaceData : null)
            item.serverName = Qt.binding(() => requiredProp ? requiredProp.serverName : "")
        }
        onPopupClosed: active = false
    }
    PopupLoader {
        id: libraryPopup
        objectName: "libraryPopup"
        active: diagnosticsPage.openDialog
        source: diagnosticsPage.partUrl("libraryPopup")
        onPopupClosed: {
            active = false
            diagnosticsPage.openDialog = false
        }
    }
    Connections {
        target: libraryPopup.item
        ignoreUnknownSignals: true
        // From here a picked game opens the region choice.
        function onGamePicked(game) {
            ShellWindow.pagesLoader.navigate("../content/views/ConnectionDiagnostics/PingMonitoringTab/ContinentSelection.qml",
                                             "ContinentSelection", game)
        }
        function onCloseRequested() { libraryPopup.active = false }
    }
    PopupLoader {
        id: interfacesPopupLoader
        objectName: "interfacesPopupLoader"
        source: diagnosticsPage.partUrl("interfacesPopup")
        onLoaded: item.interfacesData = Qt.binding(() => diagnosticsPage.orderedInterfaces())
        onPopupClosed: active = false
    }
    Connections {
        target: interfacesPopupLoader.item
        ignoreUnknownSignals: true
        function onInterfaceSelected(iface) { diagnosticsPage.selectInterface(iface) }
    }
    PopupLoader {
        id: scannerHistoryPopup
        objectName: "scannerHistoryPopup"
        source: diagnosticsPage.partUrl("scannerHistoryPopup")
        onPopupClosed: active = false
    }
    Connections {
        target: scannerHistoryPopup.item
        ignoreUnknownSignals: true
        function onRequestLoadHistory(index) { diagnosticsPage.showHistoryEntry(index) }
    }
    Loader {
        id: saveScannerResultToFile
        objectName: "saveScannerResultToFile"
        active: diagnosticsPage.scannerTabState === "resultsPage" && bar.currentIndex === 1
                && diagnosticsPage.flickable.contentY > 218
        // It gives the corner to the export's note while that shows there: over the cards above
        // it would hide the results.
        visible: active && !(diagnosticsPage.scannerTab && diagnosticsPage.scannerTab.exportNoteShown)
        x: diagnosticsPage.width - width - 60
        y: diagnosticsPage.height - height - 60
        source: "ExportResultButton.qml"
    }
    Connections {
        target: saveScannerResultToFile.item
        ignoreUnknownSignals: true
        function onClicked() {
            if (diagnosticsPage.scannerTab)
                diagnosticsPage.scannerTab.openSaveDialog()
        }
    }
    PopupLoader {
        id: scannerRunningModal
        objectName: "scannerRunningModal"
        active: diagnosticsPage.isScannerRunning
        source: diagnosticsPage.partUrl("scannerRunningModal")
        // The scan starts as the modal opens.
        onAboutToOpen: item.speedTest = diagnosticsPage.speedTest
        onPopupClosed: diagnosticsPage.isScannerRunning = false
    }
    Connections {
        target: scannerRunningModal.item
        ignoreUnknownSignals: true
        function onViewResultsClicked() { diagnosticsPage.endScannerRun() }
        function onDismissed() { diagnosticsPage.scannerTabState = "initialPage" }
    }
    PopupLoader {
        id: scannerFinishModal
        objectName: "scannerFinishModalLoader"
        raisesOverlay: false
        width: undefined
        height: undefined
        active: diagnosticsPage.showScannerFinishModal
        source: diagnosticsPage.partUrl("scannerFinishModal")
        onPopupClosed: diagnosticsPage.showScannerFinishModal = false
    }
    Connections {
        target: scannerFinishModal.item
        ignoreUnknownSignals: true
        function onExportRequested() {
            if (diagnosticsPage.scannerTab)
                diagnosticsPage.scannerTab.openSaveDialog()
        }
    }
    PopupLoader {
        id: settingsPopup
        objectName: "settingsPopup"
        source: diagnosticsPage.partUrl("settingsPopup")
        onPopupClosed: active = false
    }

    function keepOverlayLater() {
        Qt.callLater(keepOverlayForOpenPopups) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }
    Component.onCompleted: {
        for (const loader of dimmingPopupLoaders)
            loader.popupClosed.connect(keepOverlayLater)
        if (bar.currentIndex === 1)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_CONTENT_VIEWED)
    }
    // A popup open as the page goes closes with it, once the page's names are gone: its close
    // must not come to the page then (Qt warned).
    Component.onDestruction: {
        for (const loader of dimmingPopupLoaders)
            loader.popupClosed.disconnect(keepOverlayLater)
    }
}
