import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtCharts
import RttChartController
import brevano
import "../../../Scripts.js" as Scripts

// The network analyzer's real-time monitoring tab. Whether monitoring runs, which interfaces
// exist and which one is shown live in DiagnosticsController; the tab keeps only which interface
// position and which of its three servers (internet, gateway, cloud) it shows, and hands that
// server to the health panel, the latency chart and the logs and settings popups of the page.
// Only the selected server's series exist in the chart at any time.
// The page's popup loaders and the main window's names come from the contexts; monitored
// objects and chart series are known to the linter only as objects.
// qmllint disable unqualified deferred-property-id type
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

    spacing: 24

    Connections {
        target: DiagnosticsController
        function onInterfacesChanged() {
            const iface = DiagnosticsController.selectedInterface
            const list = DiagnosticsController.interfaces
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
            const list = DiagnosticsController.interfaces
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

    GradientBrushHelper {
        id: brushHelper
    }

    QtObject {
        id: impl

        readonly property var serverData: [
            { serverName: qsTr("Internet"), color: "#9F22EB", visible: true, serverPropertyName: "internetServer" },
            { serverName: qsTr("Gateway"), color: "#4083FF", visible: true, serverPropertyName: "gatewayServer" },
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
            return health === BVHealthStatus.Critical ? "#EB8322"
                 : health === BVHealthStatus.Unstable ? "#EED80E" : "#878D97"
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
        color: "#111317"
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
                color: "#EBECED"
                font.family: "Ubuntu"
                font.pixelSize: 18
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
                color: "#878D97"
                font.family: "Ubuntu"
                font.pixelSize: 14
                font.weight: 500
                Layout.alignment: Qt.AlignCenter
                Layout.leftMargin: 32 * ShellWindow.resizeAspectRatio
            }
            Text {
                id: ipAddressValue
                objectName: "ipAddressValue"
                text: {
                    const iface = root.selectedInterfaceData
                    const address = iface ? iface.publicIpAddress : ""
                    return address === undefined || address === null ? "" : String(address)
                }
                color: "#EBECED"
                font.family: "Ubuntu"
                font.pixelSize: 14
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
                    border.color: "#313741"
                    opacity: viewLogsButton.enabled && viewLogsButton.pressed ? 0.6 : 1
                    Rectangle {
                        anchors.fill: parent
                        color: "#242933"
                        radius: 4
                        border.color: "#313741"
                        z: parent.z - 1
                        opacity: viewLogsButton.enabled && viewLogsButton.hovered ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Text {
                        id: viewLogsButtonText
                        objectName: "viewLogsButtonText"
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: qsTr("View logs")
                        font.family: "Ubuntu"
                        font.weight: 700
                        font.pixelSize: 16 * ShellWindow.resizeAspectRatio
                        color: viewLogsButton.enabled ? "#EBECED" : "#313741"
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_LOGS_VIEWED)
                    ShellWindow.overlay = true
                    logsPopup.requiredProp = {
                        diagnosticsSever: root.selectedServer,
                        interfaceData: root.selectedInterfaceData,
                        serverName: impl.selectedRow.serverName
                    }
                    logsPopup.active = true
                }
            }
            Rectangle {
                objectName: "interfacesSeparator"
                width: 1
                color: "#242933"
                visible: _comboInterfaces.visible
                Layout.fillHeight: true
                Layout.rightMargin: 8
            }
            BVComboBoxWide {
                id: _comboInterfaces
                objectName: "comboInterfaces"
                model: DiagnosticsController.interfaces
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
        color: "#111317"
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
                Rectangle {
                    id: awsCombinedWrapper
                    objectName: "awsCombinedWrapper"
                    radius: 4
                    clip: true
                    color: wrapperHover.hovered ? "#242933" : "#191D24"
                    border.color: serversButtonGroup.checkedIndex === 2 ? "#22EBA3" : "transparent"
                    visible: impl.serverData[2].visible
                    Layout.preferredWidth: awsCombinedRow.implicitWidth
                    Layout.fillHeight: true

                    HoverHandler {
                        id: wrapperHover
                        cursorShape: Qt.PointingHandCursor
                    }
                    RowLayout {
                        id: awsCombinedRow
                        anchors.fill: parent
                        spacing: 0

                        Item {
                            id: awsButtonArea
                            objectName: "awsButtonArea"
                            readonly property string badgeColor: impl.badgeColor(impl.serverData[2].serverPropertyName)
                            readonly property bool hasBadge: impl.badgeVisible(impl.serverData[2].serverPropertyName)
                            Layout.fillHeight: true
                            Layout.preferredWidth: Math.ceil(32 * ShellWindow.resizeAspectRatio + awsButtonLabel.implicitWidth + 4
                                                             + (hasBadge ? 18 + 8 * ShellWindow.resizeAspectRatio : 0))
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 16 * ShellWindow.resizeAspectRatio
                                anchors.rightMargin: 16 * ShellWindow.resizeAspectRatio
                                spacing: 0
                                Text {
                                    id: awsButtonLabel
                                    objectName: "awsButtonLabel"
                                    text: impl.serverData[2].serverName
                                    color: "#EBECED"
                                    font.family: "Ubuntu"
                                    font.weight: 700
                                    font.pixelSize: 14 * ShellWindow.resizeAspectRatio
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignVCenter
                                }
                                Item {
                                    visible: awsButtonArea.hasBadge
                                    Layout.preferredWidth: 8 * ShellWindow.resizeAspectRatio
                                    Layout.preferredHeight: 1
                                }
                                BVBadgeIcon {
                                    objectName: "awsBadge"
                                    icon: IconGlyphs.glyph("\uf06a")
                                    color: awsButtonArea.badgeColor
                                    visible: awsButtonArea.hasBadge
                                    Layout.preferredWidth: 18
                                    Layout.preferredHeight: 18
                                    Layout.alignment: Qt.AlignVCenter
                                }
                            }
                            MouseArea {
                                objectName: "awsButtonMouseArea"
                                anchors.fill: parent
                                onClicked: {
                                    const name = impl.serverData[2].serverName
                                    impl.selectServer(2, name)
                                    if (!rttChart.ifSeriesExist(name))
                                        rttChart.showSeries()
                                    rttChart.showHideSeries(name)
                                }
                            }
                            BrevanoToolTip {
                                hoverTarget: awsButtonArea
                                title: impl.serverData[2].serverName
                                showTooltip: awsButtonLabel.truncated
                            }
                        }
                        Rectangle {
                            objectName: "awsDivider"
                            width: 1
                            color: wrapperHover.hovered ? "#191D24" : "#242933"
                            visible: serversButtonGroup.checkedIndex === 2
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            Layout.fillHeight: true
                        }
                        ComboBoxAmazonServer {
                            id: amazonServersCombobox
                            transparentBackground: true
                            currentIndex: amazonServersCurrentIndex
                            visible: serversButtonGroup.checkedIndex === 2
                            Layout.preferredWidth: 260
                            Layout.fillHeight: true
                        }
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
                    font.pixelSize: 16
                    font.weight: 700
                    palette.buttonText: "#EBECED"
                    enabled: DiagnosticsController.enabled
                    Layout.preferredWidth: 52
                    Layout.fillHeight: true
                    background: Rectangle {
                        id: background
                        anchors.fill: parent
                        radius: 4
                        border.color: "#313741"
                        color: settingsButton.hovered ? "#191D24" : "transparent"
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_SETTINGS_VIEWED)
                        settingsPopup.active = true
                        const popup = settingsPopup.item
                        if (!popup)
                            return
                        popup.selectedServer = impl.selectedRow
                        const iface = root.selectedInterfaceData
                        if (iface)
                            popup.gatewayIp = iface.gatewayIpAddress ? iface.gatewayIpAddress : ""
                    }
                }
                Rectangle {
                    width: 1
                    color: "#242933"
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
                    border.color: "#242933"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    RttChart {
                        id: rttChart
                        width: parent.width
                        height: parent.height
                        visible: DiagnosticsController.enabled
                        titleText: qsTr("Latency chart")

                        property var basePacketLossSeries: null

                        legendModel: impl.isInternetServer
                                     ? [{ color: impl.serverData[0].color, text: DiagnosticsController.internetHost1 },
                                        { color: "#FAAD3F", text: DiagnosticsController.internetHost2 }]
                                     : []
                        lastValueText: {
                            const server = root.selectedServer
                            if (!server)
                                return ""
                            let value
                            if (!impl.isInternetServer || selectedLegendIndex < 0)
                                value = server.lastPing
                            else if (selectedLegendIndex === 0)
                                value = server.lastPingHost1
                            else if (selectedLegendIndex === 1)
                                value = server.lastPingHost2
                            return value === undefined || value === null ? "" : String(value)
                        }
                        lastValueNum: parseFloat(lastValueText)

                        function showSeries() {
                            removeAllSeries()
                            basePacketLossSeries = null
                            const row = impl.selectedRow
                            const internet = row.serverPropertyName === "internetServer"
                            const server = root.selectedServer
                            if (!server)
                                return
                            const line = createSeries(ChartView.SeriesTypeLine, row.serverName, server.source)
                            line.color = row.color
                            line.width = 1
                            line.metric = "latency"
                            if (internet && server.server2Available) {
                                const second = createSeries(ChartView.SeriesTypeLine, row.serverName, server.source2)
                                second.color = "#FAAD3F"
                                second.width = 1
                                second.metric = "latency"
                            }
                            basePacketLossSeries = createScatterSeries(row.serverName,
                                internet ? server.aggregatePacketLossSource : server.packetLossSource,
                                RttChartController.PacketLoss, "packetLoss", "#EB8322")
                            createScatterSeries(row.serverName,
                                internet ? server.aggregateUptimeSource : server.uptimeSource,
                                RttChartController.Uptime, "uptime", "#22EBA3")
                        }
                        function createScatterSeries(name, source, type, metric, brushColor) {
                            const series = createSeries(ChartView.SeriesTypeScatter, name, source, type)
                            series.metric = metric
                            series.markerShape = ScatterSeries.MarkerShapeRectangle
                            series.markerSize = 27
                            series.borderWidth = 0
                            series.borderColor = "transparent"
                            if (brushColor !== undefined)
                                series.brush = brushHelper.gradientBrush(10, 27, 3, brushColor)
                            return series
                        }
                        function getPacketLossSource() {
                            const server = root.selectedServer
                            if (!server)
                                return undefined
                            if (!impl.isInternetServer)
                                return server.packetLossSource
                            return selectedLegendIndex < 0 ? server.aggregatePacketLossSource
                                 : selectedLegendIndex === 0 ? server.packetLossPercSource : server.packetLossPercSource2
                        }
                        function getUptimeSource() {
                            const server = root.selectedServer
                            if (!server)
                                return undefined
                            if (!impl.isInternetServer)
                                return server.uptimeSource
                            return selectedLegendIndex < 0 ? server.aggregateUptimeSource
                                 : selectedLegendIndex === 0 ? server.uptimeSource : server.uptimeSource2
                        }
                        function clearFilteredSeries() {
                            removeFilteredSeries(impl.serverData[0].serverName)
                        }
                        // The percentage of the nearest lost second close enough to the marker.
                        function lossAt(source, x) {
                            const tolerance = 550 * (timeframeComboBox.currentValue ? timeframeComboBox.currentValue : 1)
                            if (!source || !source.valueAt)
                                return -1
                            const value = source.valueAt(x, tolerance)
                            return value === undefined || value === null ? -1 : value
                        }

                        onSelectedLegendIndexChanged: {
                            const name = impl.selectedRow.serverName
                            clearFilteredSeries()
                            if (selectedLegendIndex >= 0) {
                                const tag = "filtered" + selectedLegendIndex
                                createScatterSeries(name, getPacketLossSource(), RttChartController.PacketLoss, tag, "#EB8322")
                                createScatterSeries(name, getUptimeSource(), RttChartController.Uptime, tag, "#22EBA3")
                                showHideSeries(name, tag)
                            } else {
                                showHideSeries(name, "all")
                            }
                        }
                        onHoverMousePosChanged: {
                            if (hoverMousePos.x < 0) {
                                tooltipItems = []
                                tooltipAnchorY = -1
                                return
                            }
                            const hit = nearestPoint(basePacketLossSeries, hoverMousePos)
                            if (!hit) {
                                tooltipItems = nearestLineData(hoverMousePos)
                                tooltipAnchorY = -1
                                return
                            }
                            const server = root.selectedServer
                            const rows = []
                            if (selectedLegendIndex !== 1)
                                rows.push({ color: impl.selectedRow.color,
                                            value: server ? lossAt(server.packetLossPercSource, hit.point.x) : -1,
                                            unit: "%" })
                            if (impl.isInternetServer && server && server.server2Available && selectedLegendIndex !== 0)
                                rows.push({ color: "#FAAD3F", value: lossAt(server.packetLossPercSource2, hit.point.x),
                                            unit: "%" })
                            tooltipItems = rows
                            tooltipAnchorY = hit.screenY
                            hoverTimeText = Scripts.formatTimestampWithLocale(hit.point.x / 1000,
                                                                              AppController.applicationLanguage, true)
                        }
                        Component.onCompleted: {
                            if (root.selectedServer && !ifSeriesExist(impl.selectedRow.serverName))
                                showSeries()
                        }

                        LatencyChartCaption {
                            objectName: "chartCaption"
                            visible: DiagnosticsController.enabled
                            server: root.selectedServer
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "offStatePanel"
        color: "#111317"
        radius: 8
        visible: !DiagnosticsController.enabled
        Layout.fillWidth: true
        Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 375 : 550

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 16

            BVPowerRoundButton {
                objectName: "powerButton"
                Layout.alignment: Qt.AlignHCenter
                onClicked: {
                    DiagnosticsController.enabled = true
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_MONITORING_START_USED)
                    serversButtonGroup.checkedIndex = 0
                    root.selectedServerName = "internetServer"
                    rttChart.showHideSeries(impl.serverData[serversButtonGroup.checkedIndex].serverName, "all")
                }
            }
            Text {
                objectName: "offStateTitle"
                text: qsTr("Click to turn on Real-time Monitoring")
                color: "#EBECED"
                font.family: "Ubuntu"
                font.pixelSize: 16
                font.weight: 500
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
            }
            Text {
                objectName: "offStateText"
                text: qsTr("See your connection quality live and detect issues instantly.")
                color: "#878D97"
                font.family: "Ubuntu"
                font.pixelSize: 14
                font.weight: 400
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
