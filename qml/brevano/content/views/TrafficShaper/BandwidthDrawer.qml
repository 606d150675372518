import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Speedtest
import brevano

// The modal panel that measures the connection's download and upload bandwidth with the scanner's
// speed test and hands the figures on: the traffic-shaper page takes them as the shaper's
// bandwidth, the scanner tab (scanner mode) as the speed-test step of a scan, with bufferbloat and,
// when several interfaces are active, a step that picks the interface. It slides in from the right
// edge of its parent and is closed only by its footer or its user; its user destroys it on
// `closed`, so every opening starts afresh.
//
// The scanner controller's signals drive the state while a test runs; the footer, the interface
// cards and Retry start the test themselves. The footer and the pages are files of their own: the
// footer is told the step and says what was clicked, and the pages read the drawer's state from
// their loader (BandwidthDrawerPageHost.qml).
Popup {
    id: popup
    objectName: "bandwidthDrawerPopup"

    property int currentIndex: 0
    property int numberOfTabs: 2
    property bool isScanerMode: false
    property bool isTestRunning: false
    property bool isTestFinished: false
    property bool testFailed: false
    property bool isBandwidthDataSet: false
    // A speed test this drawer started is running (Cancel stops only that one).
    property bool ownsSpeedtest: false
    // The drawer shows the speed test it started, from its start to its end, never one it was
    // refused beside nor the next one (the scanner resets its state for a new test before it
    // announces it): another run's figures could otherwise become the shaper's limits. Only the
    // followed test's error may still come after its end, until another test starts.
    property bool followsSpeedtest: false
    // The figures of the followed test's end, which the shaper takes on Apply.
    property real measuredDownload: 0
    property real measuredUpload: 0
    // The traffic shaper refused the figures of the last apply; the drawer stays as it was.
    property bool applyFailed: false
    readonly property bool isMultiInternetEnabled: MultiInternetController.enableMultiInternet
    readonly property int speedtestState: ScannerController.speedtestState
    property string introSecondLineText: ""
    // The slide in and out; tests set 0.
    property int slideDuration: 100

    property alias headerText: headerDrawer.text
    // The start button's label and visibility (the footer's own rule and true unless set).
    property alias secondBtnText: footerBar.startButtonText
    property alias isStartBtnVisible: footerBar.startButtonVisible

    signal goToPrioritizerClicked()

    // A typed figure: a whole number of Mbps above 0, digits only; 0 for any other text (a
    // fraction, a sign, letters or a hexadecimal prefix).
    function manualMbps(text) {
        const digits = String(text).trim()
        if (!/^[0-9]+$/.test(digits))
            return 0
        const value = Number(digits)
        return value > 0 && Number.isSafeInteger(value) ? value : 0
    }
    // Whether what the user typed can be applied: an empty field keeps the measured figure, a
    // filled one must give a bandwidth.
    function manualEntryValid(page) {
        if (!page)
            return true
        return (page.manualDownload === "" || manualMbps(page.manualDownload) > 0)
            && (page.manualUpload === "" || manualMbps(page.manualUpload) > 0)
    }
    // The page's typed figures, while the results page shows.
    readonly property BandwidthDrawerResultsPage resultsPage: pageLoader.item as BandwidthDrawerResultsPage

    // What the scanner runs for others (a scan, a ping) is theirs to stop.
    function cancel() {
        if (popup.ownsSpeedtest && ScannerController.currentTest === ScannerController.Speedtest)
            ScannerController.stop()
        if (popup.isScanerMode)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_CANCEL_CLICKED)
        popup.close()
    }

    function start() {
        if ((popup.currentIndex === 0 && popup.numberOfTabs !== 3)
            || (popup.currentIndex === 1 && popup.numberOfTabs === 3)) {
            TrackManager.track(TrackReasons.SPEED_TEST_CONNECTION_TEST_USED)
            if (popup.isScanerMode)
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_START_USED)
            popup.currentIndex += 1
            ScannerController.selectedInterfaceMac = ""
            popup.startMeasurement()
        } else if (popup.numberOfTabs === 3 && popup.currentIndex === 0) {
            popup.currentIndex += 1
        } else if (popup.isTestFinished) {
            popup.apply()
        }
    }

    // A scan's figures belong to the scan: they may come from another interface than the one
    // the shaper limits, so only the traffic shaper's own drawer sets its limits. The shaper's
    // refusal is shown in the footer and the drawer stays.
    function apply() {
        if (popup.isScanerMode) {
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_RESULTS_VIEWED)
        } else if (!popup.applyToShaper()) {
            popup.applyFailed = true
            return
        }
        popup.applyFailed = false
        popup.goToPrioritizerClicked()
        popup.close()
    }

    function applyToShaper() {
        const row = bandwidthData.get(0)
        const page = popup.resultsPage
        let download = row.downloadSpeedCurrent
        let upload = row.uploadSpeedCurrent
        const manual = !!page && (page.manualDownload !== "" || page.manualUpload !== "")
        if (!manual)
            return TrafficShaperController.setLimitsFromSpeedtest(popup.measuredDownload, popup.measuredUpload)
        if (page.manualDownload !== "")
            download = popup.manualMbps(page.manualDownload)
        if (page.manualUpload !== "")
            upload = popup.manualMbps(page.manualUpload)
        if (!(download > 0) || !(upload > 0))
            return false
        if (!TrafficShaperController.setLimitsFromBandwidth(download * 1000, upload * 1000))
            return false
        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_DRAWER_MANUAL_BANDWIDTH_CONFIG)
        return true
    }

    // The interface list's card: the test bound to that interface.
    function measureInterface(iface) {
        TrackManager.track(TrackReasons.SPEED_TEST_CONNECTION_TEST_USED)
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_START_USED)
        popup.currentIndex = 2
        ScannerController.selectedInterfaceMac = iface.macAddress || ""
        popup.startMeasurement()
    }

    function retryMeasurement() {
        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SPEEDTEST_RETRY_CLICKED)
        popup.startMeasurement()
    }

    // The steps' bars; the last step is the measurement: its bar fills with the test's phases and
    // is full only once the test has ended.
    function stepFill(step) {
        return step !== popup.numberOfTabs - 1 ? (popup.currentIndex >= step ? 1 : 0)
            : popup.currentIndex < (popup.isScanerMode ? 2 : 1) ? 0
            : popup.isTestFinished ? 1
            : popup.speedtestState >= Speedtest.UploadPreTest ? 2 / 3
            : popup.speedtestState >= Speedtest.DownloadPreTest ? 1 / 3 : 0
    }

    // A test the scanner refuses (another one runs) shows the failed look at once.
    function startMeasurement() {
        popup.applyFailed = false
        // The controller announces the start and the first states inside the call.
        popup.followsSpeedtest = true
        speedtestEvents.starting = true
        const started = ScannerController.startSpeedtest(true, true, popup.isScanerMode)
        speedtestEvents.starting = false
        popup.followsSpeedtest = started
        popup.ownsSpeedtest = started
        popup.isTestRunning = started
        popup.isTestFinished = !started
        popup.testFailed = !started
        return started
    }

    width: 640
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0

    Overlay.modal: Rectangle {
        objectName: "bandwidthDrawerDimming"
        radius: 20
        color: "#CC0B0C0F"
    }

    background: Rectangle {
        objectName: "bandwidthDrawerBackground"
        radius: 20 * ShellWindow.resizeAspectRatio
        color: Theme.surfacePanel
    }

    enter: Transition {
        NumberAnimation {
            property: "x"
            from: popup.parent ? popup.parent.width : 0
            to: popup.parent ? popup.parent.width - popup.width : 0
            duration: popup.slideDuration
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "x"
            from: popup.parent ? popup.parent.width - popup.width : 0
            to: popup.parent ? popup.parent.width : 0
            duration: popup.slideDuration
            easing.type: Easing.InOutQuad
        }
    }

    onClosed: ShellWindow.overlay = false

    ListModel {
        id: bandwidthData
        objectName: "bandwidthData"

        ListElement {
            downloadSpeedCurrent: 0
            uploadSpeedCurrent: 0
            isp: " - "
            ip: " - "
            interfaceName: " - "
        }
    }

    Connections {
        id: speedtestEvents
        target: ScannerController

        property bool starting: false
        // The followed test is running (or being started): its states and figures are the drawer's.
        readonly property bool running: popup.followsSpeedtest && (starting || popup.ownsSpeedtest)

        function onStarted(test, report) {
            if (test !== ScannerController.Speedtest)
                return
            // One speed test runs at a time: a start while this drawer's runs is its own.
            if (!starting && !popup.ownsSpeedtest)
                popup.followsSpeedtest = false
            if (!popup.followsSpeedtest)
                return
            const text = value => typeof value === "string" && value !== "" ? value : " - "
            bandwidthData.setProperty(0, "isp", text(report.isp))
            bandwidthData.setProperty(0, "ip", text(report.ip))
            const iface = report.networkInterface
            bandwidthData.setProperty(0, "interfaceName", iface && typeof iface === "object" ? text(iface.name) : " - ")
        }
        function onSpeedtestStateChanged() {
            if (!running)
                return
            const state = ScannerController.speedtestState
            const transferring = state === Speedtest.DownloadTest || state === Speedtest.UploadTest
            popup.isTestRunning = transferring
            popup.testFailed = false
            if (state === Speedtest.FetchServers) {
                popup.isTestFinished = false
                popup.isBandwidthDataSet = true
            }
            if (transferring)
                popup.currentIndex = popup.isScanerMode ? 2 : 1
        }
        function onSpeedtestDownloadSpeedChanged() {
            if (running)
                bandwidthData.setProperty(0, "downloadSpeedCurrent", Math.round(ScannerController.speedtestDownloadSpeed))
        }
        function onSpeedtestUploadSpeedChanged() {
            if (running)
                bandwidthData.setProperty(0, "uploadSpeedCurrent", Math.round(ScannerController.speedtestUploadSpeed))
        }
        function onFinished(test, report) {
            if (test !== ScannerController.Speedtest || !running)
                return
            const download = ScannerController.speedtestDownloadSpeed
            const upload = ScannerController.speedtestUploadSpeed
            const succeeded = download > 0 && upload > 0
            popup.measuredDownload = download
            popup.measuredUpload = upload
            popup.ownsSpeedtest = false
            popup.isTestFinished = true
            popup.testFailed = !succeeded
            if (succeeded) {
                bandwidthData.setProperty(0, "downloadSpeedCurrent", Math.round(download))
                bandwidthData.setProperty(0, "uploadSpeedCurrent", Math.round(upload))
            }
        }
        function onErrorOccurred(test, error) {
            if (test !== ScannerController.Speedtest || !popup.followsSpeedtest)
                return
            popup.ownsSpeedtest = false
            popup.isTestFinished = true
            popup.testFailed = true
            TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SYSTEM_SPEEDTEST_ERROR)
        }
    }

    Flickable {
        id: bodyFlick
        objectName: "bodyFlick"

        readonly property bool compact: ShellWindow.resizeAspectRatio < 1

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footerBar.top
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: compact ? bodyColumn.implicitHeight + 24 : height
        interactive: compact

        ScrollBar.vertical: CustomScrollBar {
            objectName: "bodyScrollBar"
            policy: bodyFlick.compact ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: bodyColumn
            objectName: "bodyColumn"
            width: bodyFlick.width

            Text {
                id: headerDrawer
                objectName: "headerDrawer"
                Layout.topMargin: 24
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: Font.DemiBold
                wrapMode: Text.NoWrap
            }

            RowLayout {
                id: tabIndicators
                objectName: "tabIndicators"
                spacing: 8
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                Layout.bottomMargin: 12

                // Three bars made once, not by a model rebuilt at each change: Qt 6.4 may lay a
                // layout out over the bars such a model deleted.
                StepBar { objectName: "tabIndicator0"; fill: popup.stepFill(0); visible: popup.numberOfTabs > 0 }
                StepBar { objectName: "tabIndicator1"; fill: popup.stepFill(1); visible: popup.numberOfTabs > 1 }
                StepBar { objectName: "tabIndicator2"; fill: popup.stepFill(2); visible: popup.numberOfTabs > 2 }
            }

            BandwidthDrawerPageHost {
                id: pageLoader
                objectName: "pageLoader"

                function getSourceComponent() {
                    if (popup.currentIndex === 0)
                        return page0
                    if (popup.isTestRunning)
                        return page1
                    if (popup.isScanerMode && popup.currentIndex === 1 && popup.numberOfTabs === 3)
                        return pageMid_scanner
                    return page1
                }

                introSecondLineText: popup.introSecondLineText
                isScanerMode: popup.isScanerMode
                isTestFinished: popup.isTestFinished
                testFailed: popup.testFailed
                isBandwidthDataSet: popup.isBandwidthDataSet
                isMultiInternetEnabled: popup.isMultiInternetEnabled
                figures: bandwidthData.count > 0 ? bandwidthData.get(0) : null
                // The room left in the body under the steps (which ends at the footer).
                availableHeight: bodyFlick.height - y - 12
                onRetryRequested: popup.retryMeasurement()
                onInterfaceChosen: iface => popup.measureInterface(iface)

                sourceComponent: getSourceComponent()
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                Layout.alignment: Qt.AlignTop
            }
        }
    }

    MenuSeparatorCustom {
        objectName: "drawerSeparator"
        width: parent.width
        anchors.bottom: footerBar.top
    }

    BandwidthDrawerFooter {
        id: footerBar
        objectName: "footerBar"
        currentIndex: popup.currentIndex
        isScanerMode: popup.isScanerMode
        applyFailed: popup.applyFailed
        // After a failed test both figures must be typed; whatever is typed must be a bandwidth,
        // or the apply step would hand the shaper no number.
        startEnabled: popup.currentIndex === 0
            || (popup.isTestFinished && !popup.testFailed && popup.manualEntryValid(popup.resultsPage))
            || (popup.testFailed && !!popup.resultsPage && popup.resultsPage.manualDownload !== ""
                && popup.resultsPage.manualUpload !== "" && popup.manualEntryValid(popup.resultsPage))
        onCancelClicked: popup.cancel()
        onStartClicked: popup.start()
    }

    Component {
        id: page0
        BandwidthDrawerIntroPage {}
    }

    Component {
        id: pageMid_scanner
        BandwidthDrawerInterfaceList {}
    }

    Component {
        id: page1
        BandwidthDrawerResultsPage {}
    }

    // One step's bar, filled as far as the step has gone (0 to 1).
    component StepBar: Rectangle {
        id: stepBar
        property real fill: 0
        radius: 6
        color: Theme.surfaceHover
        Layout.preferredHeight: 6
        Layout.fillWidth: true

        Rectangle {
            objectName: "tabIndicatorFill"
            width: parent.width * stepBar.fill
            height: parent.height
            radius: parent.radius
            color: Theme.brand
            visible: stepBar.fill > 0
        }
    }
}
