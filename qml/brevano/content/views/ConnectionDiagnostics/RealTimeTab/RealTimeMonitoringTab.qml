pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The network analyzer's real-time monitoring tab. Whether monitoring runs, which interfaces
// exist and which one is shown live in DiagnosticsController; the tab keeps only which interface
// position and which of its three servers (internet, gateway, cloud) it shows, and hands that
// server to the health panel and the latency chart; the page opens the logs and settings popups
// it asks for. Only the selected server's series exist in the chart at any time.
ColumnLayout {
    id: root
    objectName: "realTimeMonitoringTab"

    property int selectedInterfaceIndex: 0
    property string selectedServerName: "internetServer"
    readonly property int selectedServerIndex: serversButtonGroup.checkedIndex
    // The one interface the whole page shows (header, badges, chart, logs): the controller's
    // selection, found at `selectedInterfaceIndex` (which follows it wherever it is made); none
    // while the controller has none.
    readonly property var selectedInterfaceData: {
        const list = DiagnosticsController.interfaces
        const entry = list && selectedInterfaceIndex >= 0 && selectedInterfaceIndex < list.length
                      ? list[selectedInterfaceIndex] : undefined
        return entry && entry === DiagnosticsController.selectedInterface ? entry : undefined
    }
    readonly property var selectedServer: selectedInterfaceData ? selectedInterfaceData[selectedServerName] : undefined

    // The logs popup for { diagnosticsSever, interfaceData, serverName }.
    signal logsRequested(var details)
    // The settings popup for the selected server's row and the gateway address of its interface
    // (undefined with no interface shown).
    signal settingsRequested(var serverRow, var gatewayIp)

    spacing: 24

    Connections {
        target: DiagnosticsController
        function onInterfacesChanged() {
            const iface = DiagnosticsController.selectedInterface
            const list = DiagnosticsController.interfaces /* Qt 6.4 qmllint does not resolve a QList<T*> property */ // qmllint disable type
            let found = false
            if (iface) {
                for (let i = 0; i < list.length; ++i) {
                    if (list[i] === iface) {
                        root.selectedInterfaceIndex = i
                        found = true
                        break
                    }
                }
            }
            if (!found) {
                if (list.length > 0)
                    DiagnosticsController.selectedInterface = list[0]
                root.selectedInterfaceIndex = 0
            }
            rttChart.showSeries()
        }
        // Chosen elsewhere (another screen of the analyzer): the page shows that interface too.
        function onSelectedInterfaceChanged(iface) {
            const list = DiagnosticsController.interfaces /* Qt 6.4 qmllint does not resolve a QList<T*> property */ // qmllint disable type
            for (let i = 0; list && i < list.length; ++i) {
                if (list[i] === iface) {
                    if (root.selectedInterfaceIndex !== i) {
                        root.selectedInterfaceIndex = i
                        rttChart.showSeries()
                    }
                    return
                }
            }
        }
    }

    QtObject {
        id: impl

        readonly property var serverData: [
            { serverName: qsTr("Internet"), color: "#9F22EB", visible: true, serverPropertyName: "internetServer" },
            { serverName: qsTr("Gateway"), color: Theme.info, visible: true, serverPropertyName: "gatewayServer" },
            { serverName: qsTr("Amazon AWS"), color: "#EB229B", visible: true, serverPropertyName: "awsServer" }
        ]
        readonly property var selectedRow: serverData[Math.max(0, Math.min(2, root.selectedServerIndex))]
        readonly property bool isInternetServer: selectedRow.serverPropertyName === "internetServer"

        // The health of a server of the page's interface; undefined without one.
        function healthOf(key) {
            const iface = root.selectedInterfaceData
            const server = iface ? iface[key] : null
            return server ? server.health : undefined
        }
        function badgeVisible(key) {
            const health = healthOf(key)
            return health === BVHealthStatus.Critical || health === BVHealthStatus.Unstable
                    || health === BVHealthStatus.Unknown
        }
        function badgeColor(key) {
            const health = healthOf(key)
            return health === BVHealthStatus.Critical ? Theme.error
                 : health === BVHealthStatus.Unstable ? Theme.warning : Theme.textSecondary
        }
        function selectServer(index, tabName) {
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_CLICKED, { "tab_name": tabName })
            serversButtonGroup.checkedIndex = index
            root.selectedServerName = serverData[index].serverPropertyName
        }
    }

    onSelectedServerChanged: {
        if (!selectedServer)
            return
        const minutes = timeframeComboBox.currentValue
        selectedServer.periodMinutes = minutes ? minutes : 1
        const name = impl.selectedRow.serverName
        if (!rttChart.ifSeriesExist(name))
            rttChart.showSeries()
        else
            rttChart.basePacketLossSeries = rttChart.findSeriesByMetric(name, "packetLoss")
        rttChart.scrollToTheNewest()
    }

    onVisibleChanged: {
        if (visible)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_VIEWED)
    }

    Component.onCompleted: {
        const list = DiagnosticsController.interfaces
        if (list && list.length > 0)
            DiagnosticsController.selectedInterface = list[root.selectedInterfaceIndex]
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_VIEWED)
    }

    Rectangle {
        id: _headerRect
        objectName: "headerRect"
        color: Theme.surfacePanel
        radius: 8
        visible: DiagnosticsController.enabled
        Layout.fillWidth: true
        Layout.preferredHeight: 92

        RowLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 8

            Text {
                id: serverMonitoringText
                objectName: "serverMonitoringText"
                text: qsTr("Monitor your internet service")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                Layout.fillWidth: true
                // Whole pixels: a layout that rounds a fractional width down would elide the text.
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.rightMargin: 16
                TruncationAid { label: serverMonitoringText }
            }
            TurnOffButton {
                objectName: "turnOffButton"
                visible: DiagnosticsController.enabled
                Layout.rightMargin: -8
                onClicked: {
                    DiagnosticsController.enabled = false
                    if (!DiagnosticsController.enabled)
                        rttChart.removeAllSeries()
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_MONITORING_STOP_USED)
                }
            }
            Text {
                id: ipAddressText
                objectName: "ipAddressText"
                text: qsTr("IP address ")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
                Layout.alignment: Qt.AlignCenter
                Layout.leftMargin: 32 * ShellWindow.resizeAspectRatio
            }
            Text {
                id: ipAddressValue
                objectName: "ipAddressValue"
                text: {
                    // An interface whose public address is not known says so.
                    const iface = root.selectedInterfaceData
                    if (!iface)
                        return ""
                    const address = iface.publicIpAddress
                    return address === undefined || address === null || address === "" ? qsTr("Unavailable") : String(address)
                }
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                Layout.fillWidth: true
                TruncationAid { label: ipAddressValue }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Button {
                id: viewLogsButton
                objectName: "viewLogsButton"
                enabled: DiagnosticsController.enabled
                contentItem: null
                Layout.fillHeight: true
                Layout.rightMargin: 24
                Layout.preferredWidth: viewLogsButtonText.contentWidth + 28 * ShellWindow.resizeAspectRatio
                background: Rectangle {
                    radius: 4
                    color: "transparent"
                    border.color: Theme.border
                    opacity: viewLogsButton.enabled && viewLogsButton.pressed ? 0.6 : 1
                    Rectangle {
                        anchors.fill: parent
                        color: Theme.surfaceHover
                        radius: 4
                        border.color: Theme.border
                        z: parent.z - 1
                        opacity: viewLogsButton.enabled && viewLogsButton.hovered ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                }
                // Above the background, which the control keeps below its other children; dimmed
                // with it while pressed.
                Text {
                    id: viewLogsButtonText
                    objectName: "viewLogsButtonText"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("View logs")
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
                    color: viewLogsButton.enabled ? Theme.textPrimary : Theme.border
                    opacity: viewLogsButton.enabled && viewLogsButton.pressed ? 0.6 : 1
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_LOGS_VIEWED)
                    ShellWindow.overlay = true
                    root.logsRequested({
                        diagnosticsSever: root.selectedServer,
                        interfaceData: root.selectedInterfaceData,
                        serverName: impl.selectedRow.serverName
                    })
                }
            }
            Rectangle {
                objectName: "interfacesSeparator"
                width: 1
                color: Theme.surfaceHover
                visible: _comboInterfaces.visible
                Layout.fillHeight: true
                Layout.rightMargin: 8
            }
            BVComboBoxWide {
                id: _comboInterfaces
                objectName: "comboInterfaces"
                model: DiagnosticsController.interfaces /* Qt 6.4 qmllint does not resolve a QList<T*> property */ // qmllint disable type
                textRole: "name"
                currentIndex: root.selectedInterfaceIndex
                displayText: {
                    const list = DiagnosticsController.interfaces
                    const entry = list && currentIndex >= 0 && currentIndex < list.length ? list[currentIndex] : null
                    return entry && entry.name ? entry.name : ""
                }
                visible: DiagnosticsController.enabled && MultiInternetController.enableMultiInternet
                popup.width: width + 20
                Layout.minimumWidth: 180 * ShellWindow.resizeAspectRatio
                Layout.preferredWidth: 180 * ShellWindow.resizeAspectRatio
                Layout.fillHeight: true
                onActivated: index => {
                    root.selectedInterfaceIndex = index
                    const iface = DiagnosticsController.interfaces[index]
                    DiagnosticsController.selectedInterface = iface
                    rttChart.showSeries()
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERFACE_CHANGE_CONFIG,
                                       { "network_interface": iface && iface.name ? iface.name : "" })
                }
            }
        }
    }

    Rectangle {
        id: contentRect
        objectName: "contentRect"
        color: Theme.surfacePanel
        radius: 8
        visible: DiagnosticsController.enabled
        Layout.fillWidth: true
        Layout.preferredHeight: DiagnosticsController.enabled ? 430 : 92 * ShellWindow.resizeAspectRatio

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 24

            RowLayout {
                objectName: "serverBar"
                spacing: 16
                Layout.fillWidth: true
                Layout.preferredHeight: 44

                ButtonGroup {
                    id: serversButtonGroup
                    property int checkedIndex: 0
                    exclusive: true
                }
                Repeater {
                    id: serversButtonRepeater
                    model: impl.serverData
                    ButtonSelectServer {
                        id: serverButton
                        required property int index
                        required property var modelData
                        objectName: "serverButton" + index
                        serverName: modelData.serverName
                        checked: index === serversButtonGroup.checkedIndex
                        ButtonGroup.group: serversButtonGroup
                        visible: modelData.visible && index !== 2
                        badgeVisible: impl.badgeVisible(modelData.serverPropertyName)
                        badgeColor: impl.badgeColor(modelData.serverPropertyName)
                        Layout.alignment: Qt.AlignCenter
                        Layout.fillHeight: true
                        Layout.minimumWidth: buttonWidth
                        Layout.preferredWidth: buttonWidth
                        Layout.maximumWidth: 250 * ShellWindow.resizeAspectRatio
                        BrevanoToolTip {
                            hoverTarget: serverButton
                            title: serverButton.modelData.serverName
                            showTooltip: serverButton.width >= 250 * ShellWindow.resizeAspectRatio
                        }
                        onClicked: {
                            impl.selectServer(index, serverName)
                            const name = serverName
                            if (!rttChart.ifSeriesExist(name))
                                rttChart.showSeries()
                            rttChart.showHideSeries(name)
                        }
                        Component.onCompleted: {
                            if (checked)
                                rttChart.showHideSeries(serverName)
                        }
                    }
                }
                AwsServerButton {
                    id: awsCombinedWrapper
                    serverRow: impl.serverData[2]
                    selected: serversButtonGroup.checkedIndex === 2
                    badgeColor: impl.badgeColor(serverRow.serverPropertyName)
                    hasBadge: impl.badgeVisible(serverRow.serverPropertyName)
                    visible: serverRow.visible
                    Layout.preferredWidth: implicitWidth
                    Layout.fillHeight: true
                    onClicked: {
                        const name = serverRow.serverName
                        impl.selectServer(2, name)
                        if (!rttChart.ifSeriesExist(name))
                            rttChart.showSeries()
                        rttChart.showHideSeries(name)
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                Button {
                    id: settingsButton
                    objectName: "settingsButton"
                    text: IconGlyphs.glyph("\uf085")
                    font.family: IconFonts.fontAwesome
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 700
                    palette.buttonText: Theme.textPrimary
                    enabled: DiagnosticsController.enabled
                    Layout.preferredWidth: 52
                    Layout.fillHeight: true
                    background: Rectangle {
                        anchors.fill: parent
                        radius: 4
                        border.color: Theme.border
                        color: settingsButton.hovered ? Theme.surfaceCard : "transparent"
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_SETTINGS_VIEWED)
                        const iface = root.selectedInterfaceData
                        root.settingsRequested(impl.selectedRow,
                                               iface ? (iface.gatewayIpAddress ? iface.gatewayIpAddress : "") : undefined)
                    }
                }
                Rectangle {
                    width: 1
                    color: Theme.surfaceHover
                    Layout.preferredHeight: 24
                }
                BVComboBoxWide {
                    id: timeframeComboBox
                    objectName: "timeframeComboBox"
                    textRole: "label"
                    valueRole: "value"
                    enabled: DiagnosticsController.enabled
                    Layout.preferredWidth: 108
                    Layout.fillHeight: true
                    model: [
                        { label: qsTr("1 min"), value: 1 },
                        { label: qsTr("5 min"), value: 5 },
                        { label: qsTr("15 min"), value: 15 },
                        { label: qsTr("30 min"), value: 30 }
                    ]
                    onActivated: index => {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERVAL_CHANGE_CONFIG,
                                           { "refresh_interval": model[index].value })
                    }
                    onCurrentValueChanged: {
                        if (currentValue === undefined)
                            return
                        rttChart.setTimeframe(currentValue)
                        if (root.selectedServer)
                            root.selectedServer.periodMinutes = currentValue
                    }
                }
            }

            RowLayout {
                objectName: "chartRow"
                spacing: 24
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.bottomMargin: -10

                HealthMonitoringPanel {
                    objectName: "healthMonitoringPanel"
                    serverStatistic: root.selectedServer
                    Layout.preferredWidth: 350 * ShellWindow.resizeAspectRatio
                    Layout.fillHeight: true
                }
                Rectangle {
                    objectName: "chartFrame"
                    color: "transparent"
                    radius: 8
                    border.width: 1
                    border.color: Theme.surfaceHover
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    RealTimeLatencyChart {
                        id: rttChart
                        width: parent.width
                        height: parent.height
                        tab: root
                        tabState: impl
                        timeframeMinutes: timeframeComboBox.currentValue ? timeframeComboBox.currentValue : 1
                    }
                }
            }
        }
    }

    RealTimeOffStatePanel {
        objectName: "offStatePanel"
        visible: !DiagnosticsController.enabled
        Layout.fillWidth: true
        Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 375 : 550
        onPowerClicked: {
            DiagnosticsController.enabled = true
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_MONITORING_START_USED)
            serversButtonGroup.checkedIndex = 0
            root.selectedServerName = "internetServer"
            rttChart.showHideSeries(impl.serverData[serversButtonGroup.checkedIndex].serverName, "all")
        }
    }
}
