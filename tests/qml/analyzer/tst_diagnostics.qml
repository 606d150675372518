import QtQuick
import QtTest
import brevano
import "../stubs"

// The network analyzer page over stand-in tabs and popups: the tab bar and the tab kept by the
// main window, the stack's height, the interface choice for the tools, the scanner's history,
// running and finish dialogs, the floating export button and a tab whose file is missing.
TestCase {
    id: testCase
    name: "Diagnostics"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    readonly property string tabFile: Qt.resolvedUrl("standins/StandInTab.qml")
    readonly property string popupFile: Qt.resolvedUrl("standins/StandInPopup.qml")
    readonly property var standIns: ({
        realTimeTab: tabFile, scannerTab: tabFile, pingMonitoringTab: tabFile, toolsTab: tabFile,
        logsPopup: popupFile, settingsPopup: popupFile, libraryPopup: popupFile, interfacesPopup: popupFile,
        scannerHistoryPopup: popupFile, scannerRunningModal: popupFile, scannerFinishModal: popupFile
    })

    Component {
        id: pageComponent
        Diagnostics { anchors.fill: undefined; width: 1000; height: 760; parts: testCase.standIns }
    }

    property var page: null

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        ScannerController.fakeReset()
        TrackManager.fakeReset()
    }

    function open(properties) {
        page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page !== null)
        return page
    }

    function part(name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    // The stack takes the height it prefers once the column has laid it out.
    function compareStackHeight(height) {
        tryCompare(part("diagnosticsStack"), "height", height)
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }

    function test_tabButtons_data() {
        return [
            { tag: "normal size", ratio: 1, textSize: 16, height: 44 },
            { tag: "compact size", ratio: 0.75, textSize: 14, height: 33 },
        ]
    }

    function test_tabButtons(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        open()
        const texts = ["Real-time monitoring", "Scanner", "Ping for games", "Tools"]
        for (let i = 0; i < 4; ++i) {
            compare(part("diagnosticsTabText" + i).text, texts[i])
            compare(part("diagnosticsTabText" + i).font.pixelSize, data.textSize)
            compare(part("diagnosticsTab" + i).height, data.height)
        }
    }

    // A tab opens at the page's top, whatever the tab before it was scrolled to, so the header and
    // the tab row stand at one height on every tab.
    function test_aTabOpensAtThePageTop() {
        ShellSession.currentTabIndexDiagnosticsPage = 3
        open()
        page.flickable.contentY = 40
        mouseClick(part("diagnosticsTab2"))
        compare(ShellSession.currentTabIndexDiagnosticsPage, 2)
        compare(page.flickable.contentY, 0)
    }

    // The page follows the main window's tab and sets it on a press; the stack is as tall as the
    // tab shown, and nothing for an index outside the four tabs.
    function test_tabSwitchingAndStackHeight() {
        ShellSession.currentTabIndexDiagnosticsPage = 2
        open()
        const stack = part("diagnosticsStack")
        compare(stack.currentIndex, 2)
        page.toolsTab.implicitHeight = 640
        mouseClick(part("diagnosticsTab3"))
        compare(ShellSession.currentTabIndexDiagnosticsPage, 3)
        compare(stack.currentIndex, 3)
        compareStackHeight(640)
        compare(page.realTimeTab.spacing, 24)
        ShellSession.currentTabIndexDiagnosticsPage = 7
        compareStackHeight(0)
        compare(tracked(), [])
    }

    function test_scannerContentEventAtCreation_data() {
        return [0, 1, 2, 3].map(index => ({ tag: "tab " + index, index: index }))
    }

    function test_scannerContentEventAtCreation(data) {
        ShellSession.currentTabIndexDiagnosticsPage = data.index
        open()
        compare(tracked(), data.index === 1 ? [TrackReasons.NETWORK_ANALYZER_SCANNER_CONTENT_VIEWED] : [])
    }

    // No interface: the tool runs without one. One: chosen at once, reported by the tool.
    function test_toolsInterfaceWithoutPopup_data() {
        return [
            { tag: "none", interfaces: [], mac: "", chosen: null, tool: 0, events: [] },
            { tag: "one mtr", interfaces: [{ name: "eth0", macAddress: "aa:bb" }], mac: "aa:bb", chosen: "eth0",
              tool: 0, events: [TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_INTERFACE_SELECT_CONFIG] },
            { tag: "one tcping without mac", interfaces: [{ name: "wlan0" }], mac: "", chosen: "wlan0",
              tool: 2, events: [TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_INTERFACE_SELECT_CONFIG] },
        ]
    }

    function test_toolsInterfaceWithoutPopup(data) {
        ScannerController.fakeAnswer("testInterfaces", data.interfaces)
        AppController.fakeSet("activeInterfacesModel", data.interfaces)
        ScannerController.selectedInterfaceMac = "stale"
        open()
        page.toolsTab.currentToolIndex = data.tool
        page.toolsTab.requestInterfacesPopup()
        compare(ScannerController.selectedInterfaceMac, data.mac)
        compare(page.toolsTab.selectedInterface ? page.toolsTab.selectedInterface.name : null, data.chosen)
        compare(page.toolsTab.calls, ["startTest"])
        compare(tracked(), data.events)
        verify(!part("interfacesPopupLoader").active)
        verify(!ShellWindow.overlay)
    }

    // Two or more: the popup lists the scanner's (those a tool can run over, by priority, named
    // as its result will name them), read again as the interface model changes; a choice without
    // a hardware address does nothing, a good one closes the popup, reports and starts the tool.
    function test_toolsInterfaceThroughPopup() {
        const offered = [{ name: "c", priority: 1, macAddress: "01", isp: "Account ISP" },
                         { name: "a", priority: 2, macAddress: "02" }, { name: "b", macAddress: "" }]
        ScannerController.fakeAnswer("testInterfaces", offered.slice(0, 2))
        AppController.fakeSet("activeInterfacesModel", [{ name: "a", macAddress: "02" }, { name: "c", macAddress: "01" }])
        open()
        page.toolsTab.currentToolIndex = 1
        page.toolsTab.requestInterfacesPopup()
        const loader = part("interfacesPopupLoader")
        verify(loader.active)
        verify(ShellWindow.overlay)
        const popup = loader.item
        tryVerify(() => popup.opened)
        compare(popup.interfacesData.map(iface => iface.name), ["c", "a"])
        ScannerController.fakeAnswer("testInterfaces", offered)
        AppController.fakeSet("activeInterfacesModel", [{ name: "a", macAddress: "02" }, { name: "b", macAddress: "" },
                                                        { name: "c", macAddress: "01" }])
        compare(popup.interfacesData.map(iface => iface.name), ["c", "a", "b"])
        compare(popup.interfacesData[0].isp, "Account ISP")
        compare(page.toolsTab.calls, [])

        popup.interfaceSelected(popup.interfacesData[2])
        verify(loader.active)
        compare(tracked(), [])

        popup.interfaceSelected(popup.interfacesData[1])
        compare(ScannerController.selectedInterfaceMac, "02")
        compare(page.toolsTab.selectedInterface.name, "a")
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_TOOLS_PING_INTERFACE_SELECT_CONFIG])
        compare(page.toolsTab.calls, ["startTest"])
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
    }

    function test_interfacesPopupClosedWithoutChoice() {
        ScannerController.fakeAnswer("testInterfaces", [{ name: "a", macAddress: "02" }, { name: "c", macAddress: "01" }])
        AppController.fakeSet("activeInterfacesModel", [{ name: "a", macAddress: "02" }, { name: "c", macAddress: "01" }])
        open()
        page.toolsTab.requestInterfacesPopup()
        const loader = part("interfacesPopupLoader")
        tryVerify(() => loader.item && loader.item.opened)
        loader.item.close()
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
        compare(page.toolsTab.calls, [])
    }

    function test_scannerHistoryEntry() {
        open()
        page.scannerTab.viewHistoryClicked()
        const loader = part("scannerHistoryPopup")
        verify(loader.active)
        verify(ShellWindow.overlay)
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_HISTORY_VIEWED])
        tryVerify(() => loader.item.opened)

        loader.item.requestLoadHistory(3)
        compare(ShellSession.currentTabIndexDiagnosticsPage, 1)
        compare(page.scannerTabState, "resultsPage")
        compare(page.scannerTab.selectedHistoryIndex, 3)
        compare(page.scannerTab.calls, ["history 3"])
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_HISTORY_VIEWED,
                            TrackReasons.NETWORK_ANALYZER_SCANNER_RESULTS_VIEWED])
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
    }

    // The running modal opens knowing the scan's steps; Cancel or Close goes back to the first
    // view. The finish dialog follows the first scan whose results are opened, never a closed one,
    // and its export goes to the scanner tab.
    function test_scannerRunEnd() {
        open()
        const running = part("scannerRunningModal")
        const finish = part("scannerFinishModalLoader")
        page.speedTest = true
        page.scannerTabState = "resultsPage"
        page.isScannerRunning = true
        verify(running.active)
        verify(running.item.speedTest)
        tryVerify(() => running.item.opened)
        running.item.dismissed()
        compare(page.scannerTabState, "initialPage")
        running.item.close()
        tryVerify(() => !page.isScannerRunning)
        verify(!finish.active)

        page.isScannerRunning = true
        running.item.viewResultsClicked()
        verify(!running.active)
        verify(finish.active)
        verify(AppController.scannerModalShownFlag)
        verify(!ShellWindow.overlay)
        tryVerify(() => finish.item.opened)
        finish.item.exportRequested()
        compare(page.scannerTab.calls, ["openSaveDialog"])
        finish.item.close()
        tryVerify(() => !page.showScannerFinishModal)

        page.isScannerRunning = true
        running.item.viewResultsClicked()
        verify(!finish.active)
    }

    function test_exportButtonOnlyOnScrolledResults() {
        ShellSession.currentTabIndexDiagnosticsPage = 1
        open()
        page.scannerTab.implicitHeight = 3000
        const loader = part("saveScannerResultToFile")
        page.flickable.contentY = 219
        verify(!loader.active)
        page.scannerTabState = "resultsPage"
        verify(loader.active)
        mouseClick(loader.item)
        compare(page.scannerTab.calls, ["openSaveDialog"])
        // While the export's note shows in the corner, the button gives way.
        verify(loader.visible)
        page.scannerTab.exportNoteShown = true
        verify(!loader.visible)
        page.scannerTab.exportNoteShown = false
        verify(loader.visible)
        page.flickable.contentY = 218
        verify(!loader.active)
        page.flickable.contentY = 400
        ShellSession.currentTabIndexDiagnosticsPage = 0
        verify(!loader.active)
    }

    function test_hostedPopupsOpenDimmedAndCloseUnloaded() {
        open()
        const logs = part("logsPopup")
        logs.requiredProp = { diagnosticsSever: "server", interfaceData: { name: "eth0" }, serverName: "Cloud" }
        logs.active = true
        tryVerify(() => logs.item.opened)
        verify(ShellWindow.overlay)
        compare(logs.item.serverName, "Cloud")
        compare(logs.item.diagnosticsSever, "server")
        logs.item.close()
        tryVerify(() => !logs.active)
        verify(!ShellWindow.overlay)

        const library = part("libraryPopup")
        page.openDialog = true
        tryVerify(() => library.item && library.item.opened)
        library.item.close()
        tryVerify(() => !library.active)
        verify(!page.openDialog)
        verify(!ShellWindow.overlay)
    }

    // The real-time tab's logs and settings and the ping tab's library open in the page's popups;
    // a game picked in the library opens the region choice.
    function test_tabsOpenThePagePopups() {
        open()
        page.realTimeTab.logsRequested({ diagnosticsSever: "server", interfaceData: { name: "eth0" }, serverName: "Cloud" })
        const logs = part("logsPopup")
        verify(logs.active)
        tryVerify(() => logs.item.opened)
        compare(logs.item.serverName, "Cloud")
        compare(logs.item.diagnosticsSever, "server")
        logs.item.close()
        tryVerify(() => !logs.active)

        const row = { serverName: "Gateway" }
        page.realTimeTab.settingsRequested(row, "192.168.1.1")
        const settings = part("settingsPopup")
        verify(settings.active)
        compare(settings.item.selectedServer, row)
        compare(settings.item.gatewayIp, "192.168.1.1")
        settings.item.close()
        tryVerify(() => !settings.active)

        page.pingMonitoringTab.libraryRequested()
        const library = part("libraryPopup")
        verify(library.active)
        tryVerify(() => library.item.opened)
        const game = { appId: 4, gameName: "Echo Talk", gameIcon: "icon", category: "Voice" }
        library.item.gamePicked(game)
        const navigations = mainStub.callsTo("navigate")
        compare(navigations.length, 1)
        compare(navigations[0].args[0], "../content/views/ConnectionDiagnostics/PingMonitoringTab/ContinentSelection.qml")
        compare(navigations[0].args[1], "ContinentSelection")
        compare(navigations[0].args[2], game)
        library.item.closeRequested()
        verify(!library.active)
    }

    // A popup that closes while another is open (the logs drawer still leaving as the settings
    // drawer comes) leaves the window dimmed for the one still open.
    function test_closingPopupLeavesTheOpenOneDimmed() {
        open()
        const logs = part("logsPopup")
        const settings = part("settingsPopup")
        logs.active = true
        tryVerify(() => logs.item.opened)
        settings.active = true
        tryVerify(() => settings.item.opened)
        logs.item.close()
        tryVerify(() => !logs.item || !logs.item.visible)
        tryVerify(() => ShellWindow.overlay)
        wait(0)
        verify(ShellWindow.overlay)
        settings.item.close()
        tryVerify(() => !settings.active)
        tryVerify(() => !ShellWindow.overlay)
    }

    // The page goes while one of its popups is open, as a game picked in the ping tab's library
    // opens the region choice in its place: the popup closes with it, and nothing of the page is
    // asked for once it is gone (Qt warned "Qt.callLater: first argument not a function or
    // signal", which fails the test).
    function test_thePageGoesWithAPopupOpen_data() {
        return ["logsPopup", "libraryPopup", "settingsPopup"].map(name => ({ tag: name, name: name }))
    }

    function test_thePageGoesWithAPopupOpen(data) {
        open()
        const loader = part(data.name)
        loader.active = true
        tryVerify(() => loader.item && loader.item.opened)
        page.destroy()
        tryVerify(() => page === null)
        wait(0)
    }

    // A tab whose file is not there leaves its place empty; the others still work.
    function test_missingTabShowsNothing() {
        const parts = Object.assign({}, standIns)
        parts.scannerTab = Qt.resolvedUrl("standins/NoSuchTab.qml")
        ignoreWarning(/NoSuchTab\.qml/)
        open({ parts: parts })
        compare(page.scannerTab, null)
        mouseClick(part("diagnosticsTab1"))
        compareStackHeight(0)
        page.toolsTab.requestInterfacesPopup()
        compare(page.toolsTab.calls, ["startTest"])
    }
}
