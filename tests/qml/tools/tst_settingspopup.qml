import QtQuick
import QtTest
import brevano
import "../stubs"

// The tools' settings dialog: the checks of the interval, the ping size and the custom port with
// their joined message and the state of "Done", loading stored values, and the restore on close.
TestCase {
    id: testCase
    name: "SettingsPopup"
    when: windowShown
    visible: true
    width: 1000
    height: 800

    MainStub { id: mainStub }
    PageProbe { id: probe }

    Component {
        id: popupComponent
        SettingsPopup {}
    }

    function init() {
        mainStub.reset()
        ScannerController.fakeReset()
    }

    function make(properties) {
        const popup = createTemporaryObject(popupComponent, testCase, properties || {})
        verify(popup !== null)
        return popup
    }
    function part(popup, name) {
        const found = probe.find(popup, name)
        verify(found !== null, name)
        return found
    }

    function test_validation_data() {
        return [
            { tag: "empty interval", interval: "", message: "Please enter a valid interval in milliseconds." },
            { tag: "letters", interval: "12a", message: "Please enter a valid interval in milliseconds." },
            { tag: "blank", interval: " ", message: "Please enter a valid interval in milliseconds." },
            { tag: "negative", interval: "-5", message: "Please enter a valid interval in milliseconds." },
            { tag: "499", interval: "499", message: "Interval should be at least 500ms" },
            { tag: "500", interval: "500", message: "" },
            { tag: "4000", interval: "4000", message: "" },
            { tag: "4001", interval: "4001", message: "Interval should be lower than 4000ms" },
            { tag: "ping size 0", showPingSize: true, size: "0", message: "Ping size should be at least 1 B" },
            { tag: "ping size 1472", showPingSize: true, size: "1472", message: "" },
            { tag: "ping size 1473", showPingSize: true, size: "1473", message: "Ping size should be lower than 1472 B" },
            { tag: "hidden ping size", showPingSize: false, size: "0", message: "" },
            { tag: "auto port", showTcpPort: true, mode: "auto", port: "", message: "" },
            { tag: "custom, empty", showTcpPort: true, mode: "custom", port: "", message: "Please enter a port number." },
            { tag: "port 0", showTcpPort: true, mode: "custom", port: "0", message: "Port must be a number between 1 and 65535." },
            { tag: "port 70000", showTcpPort: true, mode: "custom", port: "70000", message: "Port must be a number between 1 and 65535." },
            { tag: "port 443", showTcpPort: true, mode: "custom", port: "443", message: "" },
            { tag: "two errors", showTcpPort: true, showPingSize: false, interval: "1", mode: "custom", port: "",
              message: "Interval should be at least 500ms\nPlease enter a port number." },
            { tag: "interval and port 70000", showTcpPort: true, interval: "100", mode: "custom", port: "70000",
              message: "Interval should be at least 500ms\nPort must be a number between 1 and 65535." },
        ]
    }

    function test_validation(data) {
        const popup = make({ showPingSize: data.showPingSize === true, showTcpPort: data.showTcpPort === true })
        popup.open()
        tryCompare(popup, "opened", true)
        popup.intervalMs = data.interval !== undefined ? data.interval : "1000"
        if (data.size !== undefined)
            popup.pingSizeBytes = data.size
        if (data.mode !== undefined)
            popup.portMode = data.mode
        if (data.port !== undefined)
            popup.tcpPort = data.port
        compare(popup.validationMessage, data.message)
        compare(part(popup, "validationWarning").visible, data.message !== "")
        compare(part(popup, "rightButton").enabled, data.message === "")
        compare(probe.find(popup, "tcpPortText").parent.visible, data.mode === "custom")
        // Every wrong field is outlined, and the whole message shows, one line per fault.
        compare(part(popup, "intervalText").invalid, data.message.includes("nterval"))
        compare(part(popup, "pingSizeText").invalid, data.message.includes("ing size"))
        compare(part(popup, "tcpPortText").invalid, data.message.includes("ort"))
        if (data.message !== "") {
            waitForRendering(part(popup, "validationWarning"))
            verify(!part(popup, "inlineMessageText").truncated, "message cut")
            compare(part(popup, "inlineMessageText").lineCount, data.message.split("\n").length)
        }
        popup.close()
    }

    function test_loadValues_data() {
        return [
            { tag: "stored", args: [1500, 100, 8080], interval: "1500", size: "100", mode: "custom", port: "8080" },
            { tag: "below the minimum", args: [300, 0, 0], interval: "1000", size: "64", mode: "auto", port: "" },
            { tag: "not numbers", args: ["x", "", null], interval: "1000", size: "64", mode: "auto", port: "" },
            { tag: "above the maximum", args: [5000, 64, 0], interval: "5000", size: "64", mode: "auto", port: "",
              message: "Interval should be lower than 4000ms" },
        ]
    }

    function test_loadValues(data) {
        const popup = make({ showTcpPort: true, showPingSize: true })
        popup.loadValues(data.args[0], data.args[1], data.args[2])
        compare(popup.intervalMs, data.interval)
        compare(popup.pingSizeBytes, data.size)
        compare(popup.portMode, data.mode)
        compare(popup.tcpPort, data.port)
        compare(popup.validationMessage, data.message || "")
    }

    function test_closeRestoresLoadedValues() {
        const popup = make({ showTcpPort: true })
        popup.open()
        tryCompare(popup, "opened", true)
        popup.loadValues(2000, 64, 0)
        popup.intervalMs = "700"
        popup.portMode = "custom"
        mouseClick(part(popup, "settingsCloseMouse"))
        tryCompare(popup, "opened", false)
        compare(popup.intervalMs, "2000")
        compare(popup.portMode, "auto")
    }

    function test_loadingButton() {
        const popup = make({ isRightButtonLoading: true })
        popup.open()
        tryCompare(popup, "opened", true)
        verify(!part(popup, "rightButton").enabled)
        verify(part(popup, "rightButtonLoadingIcon").visible)
        compare(String(part(popup, "rightButtonText").color), "#555c68")
        compare(String(part(popup, "rightButtonBackground").color), "#242933")
        popup.close()
    }

    function test_outsideClickKeepsItOpen() {
        const popup = make()
        popup.open()
        tryCompare(popup, "opened", true)
        mouseClick(testCase, 5, 5)
        verify(popup.opened)
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "opened", false)
    }
}
