import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The scanner tab over a stand-in analyzer page: its view states, the header's buttons, a scan
// in the drawer or in the page's running modal, reopening a kept result, and the export of the
// shown result as a PNG.
TestCase {
    id: testCase
    name: "ScannerTab"
    when: windowShown
    visible: true
    width: 1100
    height: 1400

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        PageStandIn {}
    }

    readonly property var result: ({ downloadSpeed: 80, uploadSpeed: 20, downloadVolume: 10, uploadVolume: 3,
        bufferbloat: { grade: "B", noloadRtt: 10, downloadRtt: 50, uploadRtt: 60, downloadJitter: 2, uploadJitter: 3 } })

    property var page: null

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function entries(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ timestamp: 1700000000 + i, isp: "isp " + i, country: "PT", ip: "127.0.0." + i,
                result: { downloadSpeed: i + 1, uploadSpeed: 1 } })
        return list
    }

    function open(history, properties) {
        ScannerController.fakeAnswer("getSpeedtestHistory", history || [])
        page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page !== null && page.tab !== null)
        waitForItemPolished(page.tab)
        return page
    }

    function part(name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        ScannerController.fakeReset()
        TrackManager.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function test_firstStartShowsEmptyState_data() {
        return [
            { tag: "large", ratio: 1, height: 431 },
            { tag: "small", ratio: 0.75, height: 431 * 0.66 },
        ]
    }

    function test_firstStartShowsEmptyState(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        open([])
        compare(page.scannerTabState, "initialPage")
        verify(part("emptyState").visible)
        verify(!part("resultsPageRect").visible)
        tryCompare(part("emptyState"), "height", data.height)
        compare(part("exportButton").enabled, false)
        compare(part("viewHistoryButton").enabled, false)
        verify(Qt.colorEqual(part("viewHistoryButtonText").color, "#313741"))
        verify(Qt.colorEqual(part("exportButtonText").color, "#313741"))
        compare(part("runScannerButton").enabled, true)
    }

    function test_startWithHistoryShowsEntry_data() {
        return [
            { tag: "newest", index: 0, speed: 5 },
            { tag: "fourth newest", index: 3, speed: 2 },
        ]
    }

    function test_startWithHistoryShowsEntry(data) {
        open(entries(5), { scannerHistoryResultIndex: data.index })
        compare(page.scannerTabState, "resultsPage")
        verify(part("resultsPageRect").visible)
        verify(!part("emptyState").visible)
        compare(part("resultsPage").speedTestJsonData.downloadSpeed, data.speed)
        compare(part("viewHistoryButton").enabled, true)
        compare(part("exportButton").enabled, true)
    }

    // A tab that goes with its results leaves the page's state at the first view.
    function test_destructionReturnsThePageToTheFirstView() {
        open(entries(2))
        compare(page.scannerTabState, "resultsPage")
        part("tabLoader").active = false
        tryCompare(page, "scannerTabState", "initialPage")
    }

    function test_contentViewedOnEveryReturn() {
        open([])
        TrackManager.fakeReset()
        page.tab.visible = false
        page.tab.visible = true
        page.tab.visible = false
        page.tab.visible = true
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_CONTENT_VIEWED,
                            TrackReasons.NETWORK_ANALYZER_SCANNER_CONTENT_VIEWED])
    }

    function test_runButtonOpensDrawerAndCancelReturnsToEmptyState() {
        ScannerController.fakeAnswer("testInterfaces", [{ macAddress: "a" }])
        AppController.fakeSet("activeInterfacesModel", [{ macAddress: "a" }])
        open([])
        mouseClick(part("runScannerButton"))
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_START_USED])
        compare(page.scannerTabState, "resultsPage")
        const loader = part("bandwidthDrawer")
        verify(loader.active)
        const drawer = loader.item
        verify(drawer.opened || drawer.visible)
        compare(drawer.parent, page)
        compare(drawer.isScanerMode, true)
        compare(drawer.modal, true)
        compare(drawer.headerText, "Connection scan")
        compare(drawer.introSecondLineText, "A speed test is required to diagnose your network.")
        compare(drawer.numberOfTabs, 2)
        compare(drawer.isStartBtnVisible, true)
        compare(part("resultsPage").scannerRunning, true)
        verify(part("resultsPageRect").visible)

        drawer.close()
        tryCompare(loader, "active", false)
        compare(page.scannerTabState, "initialPage")
        verify(part("emptyState").visible)
    }

    // The interface step shows where the scanner has two interfaces or more to run over, however
    // many the interface model lists; read again as the model changes.
    function test_drawerPagesFollowInterfaces() {
        ScannerController.fakeAnswer("testInterfaces", [{ macAddress: "a" }, { macAddress: "b" }])
        AppController.fakeSet("activeInterfacesModel", [{ macAddress: "a" }, { macAddress: "b" }, { macAddress: "c" }])
        open([])
        mouseClick(part("runScannerButton"))
        const drawer = part("bandwidthDrawer").item
        compare(drawer.numberOfTabs, 3)
        compare(drawer.isStartBtnVisible, true)
        drawer.currentIndex = 1
        compare(drawer.isStartBtnVisible, false)
        ScannerController.fakeAnswer("testInterfaces", [{ macAddress: "a" }])
        AppController.fakeSet("activeInterfacesModel", [{ macAddress: "a" }, { macAddress: "c" }])
        compare(drawer.numberOfTabs, 2)
        compare(drawer.isStartBtnVisible, true)
    }

    function test_emptyStateLinkKeepsEmptyState() {
        open([])
        part("emptyStateComponent").linkActivatedAction()
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_START_USED])
        verify(part("bandwidthDrawer").active)
        compare(page.scannerTabState, "initialPage")
        verify(part("emptyState").visible)

        // A completed test and "View results": the new result, and the finish modal once.
        ScannerController.fakeAnswer("getSpeedtestHistory", [{ timestamp: 9, isp: "new", result: testCase.result }])
        part("bandwidthDrawer").item.goToPrioritizerClicked()
        compare(part("bandwidthDrawer").active, false)
        compare(page.scannerTabState, "resultsPage")
        compare(part("resultsPage").speedTestJsonData.downloadSpeed, 80)
        compare(page.showScannerFinishModal, true)
        compare(AppController.scannerModalShownFlag, true)
        compare(part("viewHistoryButton").enabled, true)
    }

    function test_finishModalOnlyOnce() {
        AppController.scannerModalShownFlag = true
        open(entries(1))
        mouseClick(part("runScannerButton"))
        part("bandwidthDrawer").item.goToPrioritizerClicked()
        compare(page.showScannerFinishModal, false)
    }

    function test_viewResultsAfterFailedTestWithEmptyHistory() {
        open([])
        mouseClick(part("runScannerButton"))
        part("bandwidthDrawer").item.goToPrioritizerClicked()
        compare(page.scannerTabState, "resultsPage")
        compare(part("resultsPage").speedTest, false)
    }

    function test_newScanShowsNewestWithItsHeader() {
        open(entries(3))
        page.scannerHistoryResultIndex = 2
        mouseClick(part("runScannerButton"))
        ScannerController.fakeAnswer("getSpeedtestHistory", entries(4))
        part("bandwidthDrawer").item.close()
        tryCompare(part("bandwidthDrawer"), "active", false)
        compare(page.scannerHistoryResultIndex, 0)
        compare(part("resultsPage").resultIndex, 0)
        compare(part("resultsPage").speedTestJsonData.downloadSpeed, 4)
    }

    function test_withoutDrawerTheRunningModalScans() {
        open([], { drawerUrl: Qt.resolvedUrl("NoSuchDrawer.qml") })
        mouseClick(part("runScannerButton"))
        compare(part("bandwidthDrawer").active, false)
        compare(page.speedTest, true)
        compare(page.isScannerRunning, true)
        compare(part("resultsPage").scannerRunning, true)

        // The page ends the run once the results are asked for.
        ScannerController.fakeAnswer("getSpeedtestHistory", [{ timestamp: 9, isp: "new", result: testCase.result }])
        page.isScannerRunning = false
        compare(page.scannerTabState, "resultsPage")
        compare(part("resultsPage").speedTestJsonData.uploadSpeed, 20)
        compare(part("viewHistoryButton").enabled, true)
    }

    // A pick from the history loads that entry and leaves the page's scan choices as they are.
    function test_handleHistoryItemSelected() {
        open(entries(20))
        page.speedTest = true
        page.tab.handleHistoryItemSelected(19)
        compare(page.scannerTabState, "resultsPage")
        compare(page.speedTest, true)
        compare(part("resultsPage").speedTestJsonData.downloadSpeed, 1, "index 19 is the oldest")
    }

    function test_viewHistoryButtonEmits() {
        open(entries(2))
        const spy = createTemporaryObject(spyComponent, testCase, { target: page.tab, signalName: "viewHistoryClicked" })
        mouseClick(part("viewHistoryButton"))
        compare(spy.count, 1)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: imageComponent
        Image { cache: false }
    }

    // A snackbar asked for exists under its name from the call on.
    function asked(name) {
        const entry = findChild(Snackbar, "snackbarEntry_" + name)
        return entry ? entry.title : null
    }

    function test_exportWritesMaskedPicture() {
        open(entries(2))
        const path = probe.scratchFolder() + "/scan result"
        mouseClick(part("exportButton"))
        compare(page.tab.isSaving, true)
        const dialog = part("saveResultToFile")
        compare(dialog.title, "Export Result")
        compare(dialog.nameFilters, ["PNG files (*.png)"])
        compare(dialog.defaultSuffix, "png")
        verify(String(dialog.currentFolder).startsWith("file:///"))
        verify(part("exportOverlay").visible)
        compare(part("exportMaskedTitle").text, "Last result")
        verify(findChild(part("exportMaskedLastResult"), "lastResultInfosValue").text.indexOf("*") === 0)

        dialog.selectedFile = "file://" + encodeURI(path)
        dialog.accepted()
        compare(tracked().filter(e => e === TrackReasons.NETWORK_ANALYZER_SCANNER_EXPORT_USED).length, 1)
        const saved = part("scannerExportSavedEntry")
        compare(saved.savedPath, "", "no success before the file is written")
        tryCompare(page.tab, "isSaving", false)
        verify(!part("exportOverlay").visible)
        // The success says where the file went and opens its folder.
        tryCompare(saved, "savedPath", path + ".png")
        // The page's floating Export button gives way to the note while it shows.
        tryVerify(() => page.tab.exportNoteShown)
        compare(saved.title, "Export completed!")
        compare(saved.supportText, "Saved to " + path + ".png")
        compare(saved.ctaText, "Open folder")
        saved.ctaClickHandler()
        compare(AppController.fakeArgs("openUrl")[0], "file://" + encodeURI(probe.scratchFolder()))

        // Saved with the suffix it lacked: the header band over the results, apart from the first
        // card as the cards are from each other (they touched), framed by a margin on every side,
        // so that no card runs to the picture's edge (the cards were flush with both edges, the
        // right ones without their right border); the watermark in the bottom-right corner, half
        // the picture high and faint over the cards.
        const image = createTemporaryObject(imageComponent, testCase, { source: "file://" + encodeURI(path + ".png") })
        tryCompare(image, "status", Image.Ready)
        const results = part("resultsPageRect")
        compare(image.sourceSize.width, Math.ceil(results.width) + 48)
        compare(image.sourceSize.height, Math.ceil(results.height) + 86 + 24 + 48)
        image.width = image.sourceSize.width
        image.height = image.sourceSize.height
        waitForRendering(image)
        const drawn = grabImage(image)
        const background = Qt.color(Theme.background)
        const isBackground = (x, y) => {
            const c = drawn.pixel(x, y)
            return Math.abs(c.r - background.r) < 0.02 && Math.abs(c.g - background.g) < 0.02
                && Math.abs(c.b - background.b) < 0.02
        }
        // Down the picture, through the header, the summary card and the results' cards (the
        // right margin above the watermark's corner).
        for (let y = 30; y < image.height - 30; y += 40) {
            verify(isBackground(8, y), "the left margin at " + y + ": " + drawn.pixel(8, y))
            if (y < image.height / 2)
                verify(isBackground(image.width - 8, y), "the right margin at " + y + ": " + drawn.pixel(image.width - 8, y))
        }
        verify(!isBackground(24 + 12, 24 + 43), "the header band inside the margin")
        for (const x of [24 + 12, image.width / 2])
            verify(isBackground(x, 24 + 86 + 12), "the gap under the header band at " + x + ": " + drawn.pixel(x, 24 + 86 + 12))
        verify(!isBackground(24 + 12, 24 + 86 + 24 + 12), "the summary card under the gap")
        const watermark = part("watermark")
        const overlay = part("exportOverlay")
        compare(watermark.height, overlay.height / 2)
        compare(watermark.y + watermark.height, overlay.height)
        compare(watermark.x + watermark.width, overlay.width)
        verify(watermark.paintedWidth > 0, "the mark is drawn")
        fuzzyCompare(watermark.paintedWidth, watermark.width, 1, "the mark fills its corner")
        verify(watermark.opacity <= 0.5, "the figures under the mark still read")
    }

    function test_exportCancelledOrUnusable() {
        open(entries(1))
        page.tab.openSaveDialog()
        const dialog = part("saveResultToFile")
        dialog.rejected()
        compare(page.tab.isSaving, false)
        compare(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_SCANNER_EXPORT_USED), -1)

        // Not a file of this machine: nothing written, nothing counted, a warning instead.
        page.tab.openSaveDialog()
        dialog.selectedFile = "http://127.0.0.1/result.png"
        dialog.accepted()
        compare(page.tab.isSaving, false)
        compare(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_SCANNER_EXPORT_USED), -1)
        compare(asked("scanner-export-failed"), "Export failed")

        // A file that cannot be written: a warning, never the success.
        page.tab.openSaveDialog()
        dialog.selectedFile = "file://" + probe.scratchFolder() + "/no/such/folder/result.png"
        dialog.accepted()
        tryCompare(page.tab, "isSaving", false)
        tryVerify(() => asked("scanner-export-failed") === "Export failed")
        compare(part("scannerExportSavedEntry").savedPath, "")
        dialog.close()
    }

    function test_exportPathOf_data() {
        return [
            { tag: "suffix added", url: "file:///tmp/a", path: "/tmp/a.png" },
            { tag: "suffix kept", url: "file:///tmp/a.PNG", path: "/tmp/a.PNG" },
            { tag: "escapes decoded", url: "file:///tmp/my%20scan.png", path: "/tmp/my scan.png" },
            { tag: "folder", url: "file:///tmp/", path: "" },
            { tag: "remote", url: "https://127.0.0.1/a.png", path: "" },
            { tag: "empty", url: "", path: "" },
        ]
    }

    function test_exportPathOf(data) {
        open([])
        compare(page.tab.exportPathOf(data.url), data.path)
    }
}
