import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The route diagram card: what a refresh says for each answer of the controller (success only
// once the measurement ran), the multi-internet row with its status and interface choice, the
// estimated ping box and its label, the height that follows the routes, and the guided tour's
// sample.
TestCase {
    id: testCase
    name: "DiagramPage"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        DiagramPage {
            width: 1100
            gameIcon: "image://appicon/5"
        }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function snackbarTitle(name) {
        const children = findChild(snackbarLayer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                return findChild(style, "snackbarTitle").text
        }
        return null
    }
    function shows(name, title) {
        tryVerify(() => snackbarTitle(name) === title, stepBound, name + " shows " + title)
    }
    // A snackbar asked for exists under its name from the call on, long before it is painted:
    // right after the page acted, its absence proves that none was asked for.
    function asked(name) {
        const entry = findChild(Snackbar, "snackbarEntry_" + name)
        return entry ? entry.title : null
    }
    function showsNothing(name) {
        compare(asked(name), null, name)
    }

    function route(name, second) {
        const e = { bsName: name, bsRegion: "NA", bsRoute: "IPv4 route", bsPing: "31", fsPing: "12" }
        if (second) {
            e.bs2Name = second
            e.bs2Region = "NA"
            e.bs2Route = "IPv4 route"
            e.bs2Ping = "8"
        }
        return e
    }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatioDiagram = 1
        GamePageController.fakeReset()
        MultiInternetController.fakeReset()
        MultiInternetController.fakeSetInterfaceNames([])
        GamePageController.fakeSet("automaticFs", false)
    }

    // The language is the whole test program's: put back also after a failure.
    property string languageAtStart: ""

    function initTestCase() {
        languageAtStart = Qt.uiLanguage
    }

    function cleanup() {
        snackbarCloser.closeAll()
        Qt.uiLanguage = languageAtStart
    }

    function test_refreshSaysWhatHappened_data() {
        return [
            { tag: "measured", answer: "started", finished: true, name: "diagram-updated",
              title: "Diagram updated successfully." },
            { tag: "measurement failed", answer: "started", finished: false, name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" },
            { tag: "nothing to measure, automatic routes", answer: "nothingToMeasure", automatic: true,
              name: "diagram-updated", title: "Diagram updated successfully." },
            { tag: "nothing to measure, chosen server", answer: "nothingToMeasure", name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" },
            { tag: "no network map", answer: "unavailable", name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" },
            { tag: "the run did not start", answer: "failed", name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" }
        ]
    }
    function test_refreshSaysWhatHappened(data) {
        GamePageController.fakeSet("automaticFs", data.automatic === true)
        const page = createTemporaryObject(pageComponent, testCase)
        ShellToasts.isToastAutoHideVisible = true
        GamePageController.fakeAnswer("refreshRoutesPing", data.answer)
        mouseClick(findChild(page, "updateDiagramButton"))
        compare(GamePageController.fakeCallCount("refreshRoutesPing"), 1)
        verify(!ShellToasts.isToastAutoHideVisible)
        const other = data.name === "diagram-updated" ? "diagram-update-failed" : "diagram-updated"
        if (data.finished !== undefined) {
            compare(asked("diagram-updating"), "Measuring the routes again...")
            // No outcome before the measurement ends.
            showsNothing("diagram-updated")
            showsNothing("diagram-update-failed")
            GamePageController.routesPingFinished(data.finished)
        } else {
            showsNothing("diagram-updating")
        }
        compare(asked(data.name), data.title)
        showsNothing(other)
        shows(data.name, data.title)
    }

    // A refresh a moment after the last one is not measured again: it never claims success at
    // once. It waits for a measurement still running, or repeats the outcome of the one that ended.
    function test_aThrottledRefreshReportsTheRealOutcome_data() {
        return [
            { tag: "while the first runs, measured", during: true, finished: true, name: "diagram-updated",
              title: "Diagram updated successfully." },
            { tag: "while the first runs, failed", during: true, finished: false, name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" },
            { tag: "while the first runs, automatic routes", during: true, automatic: true, finished: false,
              name: "diagram-update-failed", title: "Diagram updated failed. Try again" },
            { tag: "after a measured one", during: false, finished: true, name: "diagram-updated",
              title: "Diagram updated successfully." },
            { tag: "after a failed one", during: false, finished: false, name: "diagram-update-failed",
              title: "Diagram updated failed. Try again" },
            { tag: "after one the page did not see", during: true, unseen: true, finished: true,
              name: "diagram-updated", title: "Diagram updated successfully." },
        ]
    }
    function test_aThrottledRefreshReportsTheRealOutcome(data) {
        GamePageController.fakeSet("automaticFs", data.automatic === true)
        const page = createTemporaryObject(pageComponent, testCase)
        const button = findChild(page, "updateDiagramButton")
        const other = data.name === "diagram-updated" ? "diagram-update-failed" : "diagram-updated"
        if (!data.unseen) {
            GamePageController.fakeAnswer("refreshRoutesPing", "started")
            mouseClick(button)
        }
        if (!data.during) {
            GamePageController.routesPingFinished(data.finished)
            shows(data.name, data.title)
            Snackbar.close(data.name)
            tryVerify(() => asked(data.name) === null, stepBound)
        }
        GamePageController.fakeAnswer("refreshRoutesPing", "throttled")
        mouseClick(button)
        if (data.during) {
            showsNothing("diagram-updated")
            showsNothing("diagram-update-failed")
            compare(asked("diagram-updating"), "Measuring the routes again...")
            verify(page.refreshPending)
            GamePageController.routesPingFinished(data.finished)
        }
        verify(!page.refreshPending)
        compare(asked(data.name), data.title)
        showsNothing(other)
        shows(data.name, data.title)
    }

    // A measurement the page did not ask for (the periodic one) says nothing.
    function test_unaskedMeasurementSaysNothing() {
        createTemporaryObject(pageComponent, testCase)
        GamePageController.routesPingFinished(true)
        showsNothing("diagram-updated")
        GamePageController.routesPingFinished(false)
        showsNothing("diagram-update-failed")
    }

    // A refresh whose measurement never reports stops waiting, at the next refresh or after a
    // while: a later measurement nobody asked for then says nothing.
    function test_unreportedRefreshIsForgotten_data() {
        return [
            { tag: "next refresh without a network map", next: "unavailable" },
            { tag: "next refresh with nothing to measure", next: "nothingToMeasure" },
            { tag: "the wait ran out" }
        ]
    }
    function test_unreportedRefreshIsForgotten(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        const timer = findChild(page, "refreshPendingTimer")
        GamePageController.fakeAnswer("refreshRoutesPing", "started")
        mouseClick(findChild(page, "updateDiagramButton"))
        verify(page.refreshPending)
        verify(timer.running)
        if (data.next) {
            GamePageController.fakeAnswer("refreshRoutesPing", data.next)
            mouseClick(findChild(page, "updateDiagramButton"))
            verify(!timer.running)
        } else {
            verify(timer.interval >= 10000)
            timer.stop()
            timer.triggered()
        }
        verify(!page.refreshPending)
        showsNothing("diagram-updated")
        GamePageController.routesPingFinished(true)
        showsNothing("diagram-updated")
    }

    function test_multiInternetRow_data() {
        return [
            { tag: "off", on: false, names: ["eth0", "wlan0"], automatic: false, active: 2, shown: false,
              label: "Estimated ping", enabled: false },
            { tag: "no active interface", on: true, names: [], automatic: false, active: 0, shown: false,
              label: "Estimated ping", enabled: false },
            { tag: "automatic choice", on: true, names: ["eth0", "wlan0"], automatic: true, active: 2, shown: false,
              label: "Estimated ping (All)", enabled: true },
            { tag: "one interface", on: true, names: ["eth0"], automatic: false, active: 1, shown: true,
              status: "inactive", tip: "Multi internet inactive", label: "Estimated ping (eth0)", enabled: false,
              selector: "eth0" },
            { tag: "two interfaces", on: true, names: ["eth0", "wlan0"], automatic: false, active: 2, shown: true,
              status: "active", tip: "Multi internet enabled", label: "Estimated ping (All)", enabled: true,
              selector: "All" }
        ]
    }
    function test_multiInternetRow(data) {
        MultiInternetController.fakeSetInterfaceNames(data.names)
        MultiInternetController.fakeSet("numActiveInterfaces", data.active)
        MultiInternetController.enableMultiInternet = data.on
        GamePageController.fakeSet("automaticFs", data.automatic)
        const page = createTemporaryObject(pageComponent, testCase)
        const row = findChild(page, "multiInternetRow")
        const header = findChild(page, "rowLayoutDiagramHeader")
        compare(row.visible, data.shown)
        compare(header.height, data.shown ? 104 : 44)
        compare(findChild(page, "estimatedPingLabel").text, data.label)
        const selector = findChild(page, "comboBoxNetworkInterface")
        compare(selector.enabled, data.enabled)
        if (!data.shown)
            return
        verify(findChild(page, "multiInternetStatusIcon").source.toString().endsWith(
                   "solid-globe-circle-" + data.status + ".svg"))
        compare(findChild(page, "multiInternetToolTip").title, data.tip)
        compare(findChild(page, "currentSelectionText").text, data.selector)
        compare(findChild(page, "currentSelectionText").opacity, data.enabled ? 1 : 0.4)
    }

    // The list changes while the page shows: the row, the selector and the label follow.
    function test_interfaceListChangesAreFollowed() {
        MultiInternetController.enableMultiInternet = true
        MultiInternetController.fakeSet("numActiveInterfaces", 1)
        MultiInternetController.fakeSetInterfaceNames(["eth0"])
        const page = createTemporaryObject(pageComponent, testCase)
        compare(findChild(page, "estimatedPingLabel").text, "Estimated ping (eth0)")
        MultiInternetController.fakeSetInterfaceNames(["wlan0"])
        compare(findChild(page, "estimatedPingLabel").text, "Estimated ping (wlan0)")
        MultiInternetController.fakeSetInterfaceNames([])
        verify(!findChild(page, "multiInternetRow").visible)
        compare(findChild(page, "estimatedPingLabel").text, "Estimated ping")
    }

    // The choice goes to the controller only when the user makes it, and the box shows the row the
    // controller holds, also when the controller falls back to "All".
    function test_interfaceSelectorFollowsTheController() {
        MultiInternetController.enableMultiInternet = true
        MultiInternetController.fakeSet("numActiveInterfaces", 2)
        MultiInternetController.fakeSetInterfaceNames(["eth0", "wlan0"])
        GamePageController.fakeSet("networkInterfaceListIndex", 2)
        const page = createTemporaryObject(pageComponent, testCase)
        const selector = findChild(page, "comboBoxNetworkInterface")
        compare(selector.currentIndex, 2)
        compare(selector.currentText, "wlan0")
        compare(findChild(page, "estimatedPingLabel").text, "Estimated ping (wlan0)")

        selector.activated(1)
        compare(GamePageController.networkInterfaceListIndex, 1)
        compare(selector.currentIndex, 1)

        GamePageController.fakeSet("networkInterfaceListIndex", 0)
        compare(selector.currentIndex, 0)
        compare(findChild(page, "currentSelectionText").text, "All")
    }

    function test_selectorPopupChoosesARow() {
        MultiInternetController.enableMultiInternet = true
        MultiInternetController.fakeSet("numActiveInterfaces", 2)
        MultiInternetController.fakeSetInterfaceNames(["eth0", "wlan0"])
        GamePageController.fakeSet("routes", [route("Dallas")])
        const page = createTemporaryObject(pageComponent, testCase)
        const selector = findChild(page, "comboBoxNetworkInterface")
        verify(selector.width >= 154 && selector.width <= 284)
        mouseClick(selector)
        tryVerify(() => selector.popup.opened)
        const list = selector.popup.contentItem
        tryVerify(() => list.count === 3)
        compare(selector.popup.height, 48 * 3)
        const wlan = list.itemAtIndex(2)
        mouseClick(wlan)
        tryVerify(() => !selector.popup.visible)
        compare(GamePageController.networkInterfaceListIndex, 2)
    }

    function test_estimatedPingBox_data() {
        return [
            { tag: "known, by hand", ping: 57, automatic: false, shown: true, value: "57 ms" },
            { tag: "not known yet", ping: 0, automatic: false, shown: false, value: "-" },
            { tag: "automatic choice, its region measured", ping: 57, automatic: true, shown: true, value: "57 ms" },
            { tag: "automatic choice, not measured yet", ping: 0, automatic: true, shown: true, value: "-" }
        ]
    }
    function test_estimatedPingBox(data) {
        GamePageController.fakeSet("lastEstimatedPing", data.ping)
        GamePageController.fakeSet("automaticFs", data.automatic)
        const page = createTemporaryObject(pageComponent, testCase)
        compare(findChild(page, "estimatedPingBox").visible, data.shown)
        compare(findChild(page, "estimatedPingValue").text, data.value)
    }

    // The rows come translated: a change of language asks for them again, once per change.
    function test_aChangeOfLanguageAsksForTheRowsAgain() {
        const language = languageAtStart
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page !== null)
        compare(GamePageController.fakeCallCount("translateRoutes"), 0)
        Qt.uiLanguage = language === "ru_RU" ? "es_ES" : "ru_RU"
        compare(GamePageController.fakeCallCount("translateRoutes"), 1)
        Qt.uiLanguage = language
        compare(GamePageController.fakeCallCount("translateRoutes"), 2)
    }

    function test_heightFollowsTheRoutes() {
        GamePageController.fakeSet("routes", [])
        const page = createTemporaryObject(pageComponent, testCase)
        const diagram = findChild(page, "diagramRect")
        compare(diagram.height, 150)
        compare(page.implicitHeight, 44 + 150)
        GamePageController.fakeSet("routes", [route("Dallas", "Oregon"), route("Ashburn")])
        compare(diagram.height, 290)
        compare(page.implicitHeight, 44 + 290)
        fuzzyCompare(diagram.y, 44 * 0.85, 0.01)
        compare(diagram.width, 1100 * 0.6)
    }

    function test_tutorialShowsTheSample() {
        GamePageController.fakeSet("routes", [route("Dallas")])
        const page = createTemporaryObject(pageComponent, testCase)
        const diagram = findChild(page, "diagramRect")
        compare(diagram.model.length, 1)
        ShellTutorial.isTutorialRunning = true
        compare(diagram.model.length, 2)
        compare(diagram.model[0].bsName, "Dallas95")
        compare(diagram.model[0].bs2Name, "Oregon02")
        compare(diagram.height, 290)
        // The sample's texts carry their unit: no second one is added.
        const column = findChild(diagram, "routesColumn")
        tryVerify(() => findChild(column, "pingLeftSide") !== null)
        compare(findChild(findChild(column, "pingLeftSide"), "pingValueText").text, "136 ms")
        ShellTutorial.isTutorialRunning = false
        compare(diagram.model.length, 1)
    }
}
