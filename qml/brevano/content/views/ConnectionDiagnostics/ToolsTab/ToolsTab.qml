pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The analyzer's Tools tab: MTR, Ping and TCPing against a host the user types. The picker card
// chooses the tool and holds its fields and Start/Stop button; the interface bar
// (ToolsInterfaceBar) names the network interface and provider of the last run; below it the MTR
// view or one of the two Ping/TCPing views. Tests run in ScannerController; the state object
// `impl` (ToolsTabState) starts, stops and follows them and turns each Ping or TCPing delivery
// into what its view shows. One Ping-or-TCPing run and one MTR run may go at once. Starting asks
// the host page for an interface (`requestInterfacesPopup`), which answers with `startTest`.
Item {
    id: root
    objectName: "toolsTab"

    enum TestType { MTR, Ping, TCPing, Total }

    readonly property int currentToolIndex: impl.currentToolIndex
    property alias selectedInterface: impl.selectedInterface
    // The state object and the settings dialog, for tests and the tour.
    readonly property alias impl: impl
    readonly property alias settingsDialog: settingsPopup

    signal requestInterfacesPopup()

    implicitHeight: layout.implicitHeight

    function requestTestStart() {
        if (impl.currentToolIndex === ToolsTab.TestType.MTR && impl.mtrIsRunning) {
            startTest()
            return
        }
        if (impl.currentToolIndex !== ToolsTab.TestType.MTR && impl.isRunning) {
            impl.stopPingTest()
            return
        }
        if (!impl.canStartCurrentTest())
            return
        impl.selectedInterface = null
        ScannerController.selectedInterfaceMac = ""
        requestInterfacesPopup()
    }

    // The picker's button: on the MTR tab, with no MTR run on, it stops a ping or TCPing started
    // on another tab (its label says Stop), which would otherwise have no stop in sight. The
    // views' own start links only start.
    function requestStartOrStop() {
        if (impl.currentToolIndex === ToolsTab.TestType.MTR && !impl.mtrIsRunning && impl.isRunning) {
            impl.stopPingTest()
            return
        }
        requestTestStart()
    }

    function startTest() {
        if (impl.currentToolIndex === ToolsTab.TestType.MTR)
            impl.startStopMtrTest()
        else
            impl.startPingTest(impl.currentToolIndex)
    }

    // Only the tab's own runs: the scanner's other tests (a speed test of the scanner tab) go on.
    function stopOnLeave() {
        if (!impl.isRunning && !impl.mtrIsRunning)
            return
        if (impl.mtrIsRunning)
            impl.mtrStopRequested = true
        if (impl.isRunning)
            impl.leaveStopRequested = true
        ScannerController.stop()
    }

    onVisibleChanged: {
        if (visible)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_CONTENT_VIEWED)
        else
            stopOnLeave()
    }
    Component.onCompleted: if (visible) TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_CONTENT_VIEWED)
    // A dialog that goes with the tab no longer reports its close: the window's cover goes too.
    Component.onDestruction: {
        stopOnLeave()
        if (settingsPopup.opened)
            ShellWindow.overlay = false
    }

    ToolsTabState {
        id: impl
        picker: testPicker
    }

    Connections {
        target: ScannerController
        function onErrorOccurred(test, error) { impl.onErrorOccurred(test, error) }
        function onUpdated(test, payload) {
            if (test === impl.testMtr)
                impl.onMtrTestUpdated(payload)
            else if (test === impl.testPing)
                impl.onPingTestUpdated(payload)
        }
        function onFinished(test, payload) {
            if (test === impl.testPing)
                impl.onPingTestFinished(payload)
            else if (test === impl.testMtr)
                impl.onMtrTestFinished()
        }
    }

    SettingsPopup {
        id: settingsPopup
        onOpenedChanged: {
            ShellWindow.overlay = opened
            if (!opened)
                return
            isMtr = impl.currentToolIndex === ToolsTab.TestType.MTR
            isTcp = impl.currentToolIndex === ToolsTab.TestType.TCPing
            showPingSize = isMtr
            showTcpPort = isTcp
            const interval = isMtr ? ScannerController.mtrIntervalMs
                           : isTcp ? ScannerController.tcpPingIntervalMs : ScannerController.pingIntervalMs
            loadValues(interval, ScannerController.mtrPingSize, ScannerController.tcpPort)
        }
        // Each value is read back: what the store refused keeps its stored value, which the
        // dialog shows at its next opening. Saved is reported only when all of it was kept.
        onRightButtonClicked: {
            if (validationMessage !== "")
                return
            const interval = parseInt(intervalMs, 10)
            const pingSize = parseInt(pingSizeBytes, 10)
            let kept = true
            if (impl.currentToolIndex === ToolsTab.TestType.MTR) {
                ScannerController.mtrPingSize = pingSize
                ScannerController.mtrIntervalMs = interval
                kept = ScannerController.mtrPingSize === pingSize && ScannerController.mtrIntervalMs === interval
                if (kept)
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_SETTINGS_SAVED_SUBMIT)
            } else if (impl.currentToolIndex === ToolsTab.TestType.TCPing) {
                ScannerController.tcpPingIntervalMs = interval
                let port = 0
                if (portMode === "custom") {
                    const text = String(tcpPort ? tcpPort : "").trim()
                    const n = parseInt(text, 10)
                    port = text !== "" && isFinite(n) ? n : 0
                }
                ScannerController.tcpPort = port
                kept = ScannerController.tcpPingIntervalMs === interval && ScannerController.tcpPort === port
                if (kept)
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_SETTINGS_SAVED_SUBMIT)
            } else {
                ScannerController.pingIntervalMs = interval
                kept = ScannerController.pingIntervalMs === interval
            }
            close()
            if (!kept)
                impl.sayNotSaved(qsTr("Settings not saved"))
        }
        onLeftButtonClicked: {
            ScannerController.resetPingIntervalMs()
            ScannerController.resetTcpPingIntervalMs()
            ScannerController.resetMtrIntervalMs()
            ScannerController.resetMtrPingSize()
            ScannerController.resetTcpPort()
            const reset = ScannerController.pingIntervalMs === ScannerController.defaultPingIntervalMs
                && ScannerController.tcpPingIntervalMs === ScannerController.defaultTcpPingIntervalMs
                && ScannerController.mtrIntervalMs === ScannerController.defaultMtrIntervalMs
                && ScannerController.mtrPingSize === settingsPopup.defaultPingSizeBytes
                && ScannerController.tcpPort === ScannerController.defaultTcpPort
            close()
            if (!reset)
                impl.sayNotSaved(qsTr("Settings not reset"))
        }
    }

    readonly property string hostPattern: "^(?:localhost|(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(?:\\.(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)){3})|(?=.{1,253}$)(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)+[A-Za-z]{2,63}|(?:[0-9A-Fa-f]*:[0-9A-Fa-f:]+))$"

    ColumnLayout {
        id: layout
        objectName: "toolsLayout"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 24

        // The test picker card.
        Rectangle {
            id: testPicker
            objectName: "testPicker"
            property alias host: hostField.text
            property alias mtrServer: serverIpDomainField.text
            property alias pingCount: pingCountField.text
            readonly property bool compact: ShellWindow.resizeAspectRatio < 1
            Layout.fillWidth: true
            Layout.preferredHeight: 92
            radius: 8
            color: Theme.surfacePanel

            RowLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: testPicker.compact ? 8 : 16

                Text {
                    id: chooseTestTitle
                    objectName: "chooseTestTitle"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 8
                    // Its whole width before the row's spacer takes any.
                    Layout.minimumWidth: implicitWidth
                    text: qsTr("Choose your test")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeSubtitle
                    font.weight: 600
                    elide: Text.ElideRight
                    HoverHandler { id: chooseTestTitleHover }
                    BrevanoToolTip {
                        title: chooseTestTitle.text
                        visible: chooseTestTitleHover.hovered && chooseTestTitle.truncated
                    }
                }
                Repeater {
                    model: ToolsTab.TestType.Total
                    Rectangle {
                        id: tabDelegateRoot
                        required property int index
                        objectName: "toolTab" + index
                        Layout.alignment: Qt.AlignVCenter
                        implicitHeight: 44
                        implicitWidth: textLabel.implicitWidth + 32
                        radius: 4
                        color: Theme.surfaceCard
                        border.width: 1
                        border.color: index === impl.currentToolIndex ? Theme.success : "transparent"
                        Text {
                            id: textLabel
                            objectName: "toolTabLabel" + tabDelegateRoot.index
                            anchors.centerIn: parent
                            text: impl.getTabName(tabDelegateRoot.index)
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                        }
                        MouseArea {
                            objectName: "toolTabMouse" + tabDelegateRoot.index
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOL_TAB_CLICKED,
                                                   { "tool_name": textLabel.text })
                                impl.currentToolIndex = tabDelegateRoot.index
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                RowLayout {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 12

                    RowLayout {
                        id: mtrParamsRow
                        objectName: "mtrParamsRow"
                        spacing: 12
                        visible: impl.currentToolIndex === ToolsTab.TestType.MTR
                        BrevanoTextField {
                            id: serverIpDomainField
                            objectName: "serverIpDomainField"
                            Layout.preferredWidth: 200
                            Layout.preferredHeight: 44
                            labelText: qsTr("Server IP or domain")
                            text: "example.com"
                            required: true
                            errorMessage: qsTr("Please enter a valid host.")
                            errorTextWidth: testPicker.compact ? 220 : 300
                            validatorRegex: new RegExp(root.hostPattern)
                            enabled: !impl.mtrIsRunning
                        }
                        Rectangle { Layout.alignment: Qt.AlignVCenter; implicitWidth: 1; implicitHeight: 22; color: Theme.surfaceHover }
                        BVToolButton {
                            id: settingsBtn
                            objectName: "settingsBtn"
                            iconButton: "\uf013"
                            enabled: !impl.mtrIsRunning
                            onClicked: {
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_PANEL_SETTINGS_VIEWED)
                                settingsPopup.open()
                            }
                        }
                        BVToolButton {
                            id: refreshBtn
                            objectName: "refreshBtn"
                            iconButton: "\uf021"
                            enabled: !impl.mtrIsRunning
                            // A new run asks for the interface, as Start does.
                            onClicked: {
                                if (impl.mtrIsRunning)
                                    return
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_MTR_REFRESH_CLICKED)
                                root.requestTestStart()
                            }
                        }
                    }
                    RowLayout {
                        id: pingsParamsRow
                        objectName: "pingsParamsRow"
                        spacing: 12
                        visible: impl.currentToolIndex !== ToolsTab.TestType.MTR
                        BrevanoTextField {
                            id: hostField
                            objectName: "hostField"
                            Layout.preferredWidth: 200
                            Layout.preferredHeight: 44
                            labelText: qsTr("Host")
                            text: "8.8.8.8"
                            required: true
                            errorMessage: qsTr("Please enter a valid host.")
                            errorTextWidth: testPicker.compact ? 220 : 300
                            validatorRegex: new RegExp(root.hostPattern)
                            enabled: !impl.isRunning
                        }
                        BrevanoTextField {
                            id: pingCountField
                            objectName: "pingCountField"
                            Layout.preferredWidth: 75
                            Layout.preferredHeight: 44
                            labelText: qsTr("Ping count")
                            text: "4"
                            required: true
                            errorMessage: qsTr("Use 0 (continuous) or at least 4")
                            validatorRegex: /^(?:0|[4-9]|\d{2,})$/
                            enabled: !impl.isRunning
                            onEditingFinished: if (text.trim() === "") text = "4"
                        }
                        Rectangle { Layout.alignment: Qt.AlignVCenter; implicitWidth: 1; implicitHeight: 22; color: Theme.surfaceHover }
                        BVToolButton {
                            id: pingSettingsBtn
                            objectName: "pingSettingsBtn"
                            iconButton: "\uf013"
                            enabled: !impl.isRunning
                            onClicked: settingsPopup.open()
                        }
                    }

                    Button {
                        id: startButton
                        objectName: "startButton"
                        readonly property bool isMtr: impl.currentToolIndex === ToolsTab.TestType.MTR
                        readonly property bool isPingOrTcp: impl.currentToolIndex === ToolsTab.TestType.Ping
                                                            || impl.currentToolIndex === ToolsTab.TestType.TCPing
                        property bool mtrRunning: testContent.mtrTool ? testContent.mtrTool.isRunning : false
                        readonly property bool showStop: (isMtr && (mtrRunning || impl.isRunning))
                                                         || (isPingOrTcp && impl.isRunning)
                        Layout.preferredHeight: 44
                        leftPadding: 14
                        rightPadding: 14
                        topPadding: 0
                        bottomPadding: 0
                        implicitWidth: contentRow.implicitWidth + leftPadding + rightPadding + 8
                        enabled: showStop || impl.canStartCurrentTest()
                        background: Rectangle {
                            radius: 4
                            implicitHeight: 44
                            color: !startButton.enabled ? Theme.surfaceHover : hhStartButton.hovered ? Theme.accent : Theme.brand
                            opacity: startButton.pressed ? 0.7 : 1
                            Behavior on color { ColorAnimation { duration: 120 } }
                            Behavior on opacity { NumberAnimation { duration: 100 } }
                        }
                        contentItem: Item {}
                        // Centred on the button as on its content, whose paddings are even.
                        RowLayout {
                            id: contentRow
                            anchors.centerIn: parent
                            spacing: 12
                            Text {
                                objectName: "startButtonLabel"
                                text: startButton.showStop ? qsTr("Stop") : qsTr("Start")
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBodyLarge
                                font.weight: 600
                                font.bold: true
                                color: Theme.textPrimary
                                opacity: startButton.enabled ? 1 : 0.4
                            }
                            Text {
                                id: playIcon
                                objectName: "playIcon"
                                visible: !startButton.showStop
                                text: "\uf04b"
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: Theme.fontSizeBody
                                color: Theme.textPrimary
                                opacity: startButton.enabled ? 1 : 0.4
                            }
                            Rectangle {
                                objectName: "stopMark"
                                visible: startButton.showStop
                                implicitWidth: 16
                                implicitHeight: 16
                                radius: 8
                                color: Theme.textPrimary
                                Text {
                                    anchors.centerIn: parent
                                    text: "\uf04d"
                                    font.family: IconFonts.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: 8
                                    color: Theme.brand
                                }
                            }
                        }
                        HoverHandler {
                            id: hhStartButton
                            cursorShape: startButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                        onClicked: root.requestStartOrStop()
                    }
                }
            }
        }

        ToolsInterfaceBar {
            pageState: impl
            mtrHasRows: testContent.mtrTool !== null && testContent.mtrTool.hasRows
            Layout.fillWidth: true
            Layout.preferredHeight: 70
        }

        // The content area.
        Rectangle {
            id: testContent
            objectName: "testContent"
            // The MTR view while it exists (on the MTR tab only).
            readonly property MTRTool mtrTool: mtrLoader.item as MTRTool
            Layout.fillWidth: true
            Layout.bottomMargin: 36
            Layout.preferredHeight: {
                const base = 424 * ShellWindow.resizeAspectRatio
                if (impl.currentToolIndex === ToolsTab.TestType.MTR && mtrTool && mtrTool.hasRows)
                    return Math.max(base, mtrTool.implicitHeight)
                if (ShellWindow.resizeAspectRatio < 1 && ((impl.currentToolIndex === ToolsTab.TestType.Ping && impl.pingHasResult)
                                              || (impl.currentToolIndex === ToolsTab.TestType.TCPing && impl.tcpHasResult)))
                    return 424
                return base
            }
            color: "transparent"

            // The MTR view is made on its tab and goes when the tab is left. By its file: a
            // loader cannot make a component of this bound file.
            Loader {
                id: mtrLoader
                objectName: "mtrLoader"
                anchors.fill: parent
                // Kept while another tab of the analyzer shows: a trace under way goes on.
                active: impl.currentToolIndex === ToolsTab.TestType.MTR
                visible: active
                source: "MTRTool.qml"
                onLoaded: {
                    const tool = testContent.mtrTool
                    tool.canStart = Qt.binding(() => impl.canStartCurrentTest())
                    tool.interfaceName = Qt.binding(() => impl.activeInterfaceName)
                    tool.providerName = Qt.binding(() => impl.activeProviderName)
                    tool.isRunning = Qt.binding(() => impl.mtrIsRunning)
                    tool.model = Qt.binding(() => impl.mtrHops)
                }
            }
            Connections {
                target: testContent.mtrTool
                function onStartRequested() { root.requestTestStart() }
            }
            PingTcpingTool {
                objectName: "pingTool"
                anchors.fill: parent
                visible: impl.currentToolIndex === ToolsTab.TestType.Ping
                toolIndex: ToolsTab.TestType.Ping
                statusTitle: qsTr("Ping status")
                resultsTitle: qsTr("Results")
                emptyTitle: qsTr("No Ping test run yet")
                emptyDescription: qsTr("This tool verifies host reachability by sending packets and measures latency, packet loss, and jitter.")
                emptyActionText: qsTr("Ready to start? <a href='start'>Start test</a>")
                chartAutoscroll: true
                chartVisibleMinutes: 1
                canStart: impl.canStartCurrentTest()
                bannerText: impl.pingBannerText
                latencyText: impl.pingLatencyText
                footerText: impl.pingFooterText
                rawResultsText: impl.pingRawOutput
                statsModel: impl.pingStatsModel
                connectionStatus: impl.pingConnectionStatus
                hasResult: impl.pingHasResult
                chartData: impl.pingChartData
                chartHasStats: impl.pingChartHasStats
                chartAvgMs: impl.pingChartAvgMs
                chartMinMs: impl.pingChartMinMs
                chartMaxMs: impl.pingChartMaxMs
                chartIntervalMs: impl.pingChartIntervalMs
                chartExpectedPointCount: impl.pingChartExpectedPointCount
                chartWindowMs: impl.pingChartWindowMs
                viewMode: impl.pingViewMode
                onStartRequested: root.requestTestStart()
                onViewModeRequested: mode => {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_VIEW_TOGGLE_CLICKED,
                                       { "view_mode": mode === 0 ? "list" : "chart" })
                    impl.pingViewMode = mode
                }
            }
            PingTcpingTool {
                objectName: "tcpingTool"
                anchors.fill: parent
                visible: impl.currentToolIndex === ToolsTab.TestType.TCPing
                toolIndex: ToolsTab.TestType.TCPing
                statusTitle: qsTr("TCPing status")
                resultsTitle: qsTr("Results")
                emptyTitle: qsTr("No TCPing test run yet")
                emptyDescription: qsTr("This tool checks the availability of an address by verifying if a specific TCP port is open and accessible.")
                emptyActionText: qsTr("Ready to start? <a href='start'>Start test</a>")
                chartAutoscroll: true
                chartVisibleMinutes: 1
                canStart: impl.canStartCurrentTest()
                bannerText: impl.tcpBannerText
                latencyText: impl.tcpLatencyText
                footerText: impl.tcpFooterText
                rawResultsText: impl.tcpRawOutput
                statsModel: impl.tcpStatsModel
                connectionStatus: impl.tcpConnectionStatus
                hasResult: impl.tcpHasResult
                chartData: impl.tcpChartData
                chartHasStats: impl.tcpChartHasStats
                chartAvgMs: impl.tcpChartAvgMs
                chartMinMs: impl.tcpChartMinMs
                chartMaxMs: impl.tcpChartMaxMs
                chartIntervalMs: impl.tcpChartIntervalMs
                chartExpectedPointCount: impl.tcpChartExpectedPointCount
                chartWindowMs: impl.tcpChartWindowMs
                viewMode: impl.tcpViewMode
                onStartRequested: root.requestTestStart()
                onViewModeRequested: mode => {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_TCPING_VIEW_TOGGLE_CLICKED,
                                       { "view_mode": mode === 0 ? "list" : "chart" })
                    impl.tcpViewMode = mode
                }
            }
        }
    }
}
