import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The tools tab's failures over the fake ScannerController: a refused start, the errors and ends
// without a result of Ping and MTR and the notice each gets, and ends that are not reported.
TestCase {
    id: testCase
    name: "ToolsTabFailures"
    when: windowShown
    visible: true
    width: 1400
    height: 1000

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer { id: snackbarLayer; anchors.fill: parent }

    Component {
        id: tabComponent
        ToolsTab { width: 1350 }
    }
    SignalSpy { id: popupSpy; signalName: "requestInterfacesPopup" }

    readonly property int pingTest: 2
    readonly property int mtrTest: 4
    readonly property var iface: ({ name: "Ethernet", device: "eth0", isp: "Loopback ISP", priority: 1,
                                    macAddress: "00:11:22:33:44:55" })

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ScannerController.fakeReset()
        TrackManager.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function make() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab !== null)
        popupSpy.clear()
        popupSpy.target = tab
        return tab
    }
    function part(tab, name) {
        const found = probe.find(tab, name)
        verify(found !== null, name)
        return found
    }
    function titles(name) { return probe.snackbarTitles(snackbarLayer, name) }
    function texts(name) { return probe.snackbarTexts(snackbarLayer, name) }
    function selectTool(tab, index) { mouseClick(part(tab, "toolTabMouse" + index)) }
    function finish(payload) { verify(ScannerController.fakeEmit("finished", [pingTest, payload])) }

    function startPing(tab, tool, host, count) {
        selectTool(tab, tool)
        part(tab, "hostField").text = host
        part(tab, "pingCountField").text = count
        mouseClick(part(tab, "startButton"))
        compare(popupSpy.count, 1)
        tab.selectedInterface = testCase.iface
        tab.startTest()
    }

    function test_startRefused() {
        const tab = make()
        ScannerController.fakeAnswer("startPingTest", false)
        startPing(tab, 1, "127.0.0.1", "4")
        verify(!tab.impl.isRunning)
        tryVerify(() => titles("tools-test-error").length === 1)
    }

    function test_errors_data() {
        return [
            { tag: "lookup failed", error: "Host x LOOKUP FAILED: no", snackbar: "tools-test-invalid-host" },
            { tag: "dns", error: "DNS gave nothing", snackbar: "tools-test-invalid-host" },
            { tag: "other", error: "socket closed", snackbar: "tools-test-error" },
        ]
    }

    function test_errors(data) {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "4")
        verify(ScannerController.fakeEmit("errorOccurred", [pingTest, data.error]))
        verify(!tab.impl.isRunning)
        tryVerify(() => titles(data.snackbar).length === 1)
    }

    // The scanner ends a failing test before it names the error: the error still shows.
    function test_endWithoutResultThenError_data() {
        return [
            { tag: "lookup failed", error: "Host nosuch.invalid lookup failed: Host not found", snackbar: "tools-test-invalid-host" },
            { tag: "no error follows", error: null, snackbar: "tools-test-error" },
        ]
    }

    function test_endWithoutResultThenError(data) {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "4")
        finish({ duration: 3 })
        if (data.error !== null)
            verify(ScannerController.fakeEmit("errorOccurred", [pingTest, data.error]))
        tryVerify(() => titles(data.snackbar).length === 1)
        wait(50)
        compare(titles("tools-test-error").length + titles("tools-test-invalid-host").length, 1)
    }

    // A name with addresses of the other family only: the test ends without a result, then the
    // error says why; neither the generic failure nor "the host is incorrect" shows.
    function test_aNameTheInterfaceCannotReachSaysWhy_data() {
        return [
            { tag: "ping", mtr: false },
            { tag: "mtr", mtr: true },
        ]
    }

    function test_aNameTheInterfaceCannotReachSaysWhy(data) {
        const tab = make()
        const reason = "v4only.example has no address the chosen interface can reach (IPv6)"
        let test = pingTest
        if (data.mtr) {
            part(tab, "serverIpDomainField").text = "v4only.example"
            mouseClick(part(tab, "startButton"))
            tab.selectedInterface = testCase.iface
            tab.startTest()
            verify(tab.impl.mtrIsRunning)
            test = mtrTest
        } else {
            startPing(tab, 1, "v4only.example", "4")
        }
        verify(ScannerController.fakeEmit("finished", [test, {}]))
        verify(ScannerController.fakeEmit("errorOccurred", [test, reason]))
        tryVerify(() => titles("tools-test-unreachable-family").length === 1)
        compare(texts("tools-test-unreachable-family"), [reason + " Pick another network interface or host."])
        wait(50)
        compare(titles("tools-test-error").length + titles("tools-test-invalid-host").length, 0)
    }

    function test_leavingEndsQuietly() {
        const tab = make()
        startPing(tab, 2, "127.0.0.1", "0")
        tab.visible = false
        compare(ScannerController.fakeCallCount("stop"), 1)
        finish({ duration: 3 })
        verify(!tab.impl.isRunning)
        wait(50)
        compare(titles("tools-test-error").length, 0)
    }

    function test_mtrWithoutHops() {
        const tab = make()
        tab.startTest()
        verify(ScannerController.fakeEmit("finished", [mtrTest, {}]))
        tryVerify(() => titles("tools-test-error").length === 1)
    }
}
