pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts
import "LatencyText.js" as LatencyText

// The "Registered Logs" side panel of one monitored server: when its session started, two small
// statistics tables and the server's event log with a filter. The server holds the log and its
// filter; the panel writes the filter's four parts into it with "Done", shows whatever the server
// then offers, and gives the server back unfiltered when it closes. The page's loader hands in
// the three inputs right after creating the panel, so they are plain properties.
Popup {
    id: root
    objectName: "realTimeLogsPopup"

    property var diagnosticsSever: null
    property var interfaceData: null
    property string serverName: ""
    readonly property real scale_: ShellWindow.resizeAspectRatio

    width: 688
    height: ShellWindow.window.height
    padding: 0
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0

    background: Rectangle {
        radius: 20 * root.scale_
        color: Theme.surfacePanel
    }
    enter: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: root.parent ? root.parent.width : 0
            to: root.parent ? root.parent.width - root.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: root.parent ? root.parent.width - root.width : 0
            to: root.parent ? root.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    onDiagnosticsSeverChanged: impl.showFilteredLogs()
    onClosed: {
        ShellWindow.overlay = false
        filterPopup.clear()
        impl.resetServerFilter()
    }
    // A popup destroyed while open (its page unloaded) leaves no filter on the server either.
    Component.onDestruction: impl.resetServerFilter()

    QtObject {
        id: impl

        property var logData: []
        property var formattedDateTimeModel: getFormattedDateTimeModel()
        readonly property bool noFilters: !root.diagnosticsSever || root.diagnosticsSever.filterNumber === 0

        function showFilteredLogs() {
            if (!root.diagnosticsSever)
                return
            impl.logData = []
            const log = root.diagnosticsSever.log
            for (let i = 0; log && i < log.length; ++i)
                impl.pushLog(log[i])
            impl.updateLogsView()
        }
        function pushLog(line) {
            impl.logData.push({ time: line.time, message: line.message })
        }
        function updateLogsView() {
            statisticsListView.model = impl.logData
            statisticsListView.positionViewAtEnd()
            impl.updateFormattedDateTimeModel()
        }
        function updateFormattedDateTimeModel() {
            impl.formattedDateTimeModel = impl.getFormattedDateTimeModel()
        }
        function getFormattedDateTimeModel() {
            const result = []
            const seen = {}
            for (let i = 0; i < impl.logData.length; ++i) {
                const t = Number(impl.logData[i].time)
                const text = Qt.formatDateTime(new Date(t * 1000), "dd/MM/yyyy HH:mm")
                if (seen[text])
                    continue
                seen[text] = true
                const minute = Math.floor(t / 60) * 60
                result.push({ time: text, fromTime: minute, toTime: minute + 59 })
            }
            return result
        }
        function resetServerFilter() {
            if (!root.diagnosticsSever)
                return
            root.diagnosticsSever.logFromTimestamp = 0
            root.diagnosticsSever.logToTimestamp = 0
            root.diagnosticsSever.onlyPacketLoss = false
            root.diagnosticsSever.onlyPingSuccessful = false
        }
        // A ping figure with its unit, written as the tab beside the drawer writes it (an answer
        // under a millisecond is "<1 ms" there, not "0 ms"); none without a server.
        function ms(value) {
            return value === undefined || value === null ? "" : LatencyText.ms(value)
        }
        function getProtocolStringFromEnum(enumValue) {
            if (enumValue === DiagnosticsController.Protocol.Icmp)
                return "ICMP"
            if (enumValue === DiagnosticsController.Protocol.Tcp)
                return "TCP"
            if (enumValue === DiagnosticsController.Protocol.Udp)
                return "UDP"
            return undefined
        }
    }

    Connections {
        target: root.diagnosticsSever ? root.diagnosticsSever : null
        ignoreUnknownSignals: true
        function onLogChanged() { impl.showFilteredLogs() }
        function onMessageLogged(line) {
            if (!line || line.time === undefined || line.message === undefined)
                return
            impl.updateLogsView()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24 * root.scale_
        anchors.topMargin: root.scale_ < 1 ? 24 * root.scale_ : 0
        spacing: 24 * root.scale_

        RowLayout {
            spacing: 16 * root.scale_
            Layout.preferredHeight: 24
            Text {
                objectName: "logsTitle"
                text: qsTr("Registered Logs")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 500
                Layout.alignment: Qt.AlignHCenter
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Rectangle {
                width: 24 * root.scale_
                height: 24 * root.scale_
                color: "transparent"
                Layout.alignment: Qt.AlignHCenter
                Label {
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\ue59b")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                }
                MouseArea {
                    objectName: "logsCloseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.close()
                }
            }
        }

        Rectangle {
            objectName: "sessionDataBox"
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: Theme.surfaceHover
            Layout.fillWidth: true
            Layout.preferredHeight: root.scale_ < 1 ? 220 : 250

            ColumnLayout {
                id: sessionColumn
                anchors.fill: parent
                anchors.margins: spacing
                spacing: 24 * root.scale_

                Label {
                    text: qsTr("Session data")
                    color: "#E1E1E7"
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    Layout.alignment: Qt.AlignVCenter
                }
                // Both labels are narrowed to the box, so that a long server name elides and
                // shows itself whole on hover instead of running out of the box.
                RowLayout {
                    spacing: 8 * root.scale_
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Started")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                    }
                    Label {
                        id: sessionStartedLabel
                        objectName: "sessionStartedLabel"
                        text: root.interfaceData
                              ? Scripts.formatTimestampWithLocale(root.interfaceData.sessionTimestamp,
                                                                  AppController.applicationLanguage, true)
                              : ""
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        Layout.maximumWidth: implicitWidth
                        Layout.fillWidth: true
                        HoverHandler { id: startedHover }
                        BrevanoToolTip {
                            title: sessionStartedLabel.text
                            visible: startedHover.hovered && sessionStartedLabel.truncated
                        }
                    }
                    Item {
                        Layout.preferredWidth: 8
                        Layout.preferredHeight: 1
                    }
                    Label {
                        text: qsTr("Server")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                    }
                    Label {
                        id: sessionServerLabel
                        objectName: "sessionServerLabel"
                        text: root.serverName
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        HoverHandler { id: serverHover }
                        BrevanoToolTip {
                            title: sessionServerLabel.text
                            visible: serverHover.hovered && sessionServerLabel.truncated
                        }
                    }
                }
                RowLayout {
                    spacing: 24 * root.scale_
                    Layout.fillWidth: true
                    LogsStatisticsTable {
                        scale_: root.scale_
                        objectName: "interfaceTable"
                        rows: [
                            { label: qsTr("Network interface"), val: root.interfaceData ? root.interfaceData.name : "" },
                            { label: qsTr("Protocol"),
                              val: root.diagnosticsSever ? impl.getProtocolStringFromEnum(root.diagnosticsSever.pingProtocol) : "" },
                            { label: qsTr("IP address"), val: !root.interfaceData ? ""
                                                         : root.interfaceData.publicIpAddress ? root.interfaceData.publicIpAddress
                                                         : qsTr("Unavailable") }
                        ]
                    }
                    LogsStatisticsTable {
                        scale_: root.scale_
                        objectName: "pingTable"
                        rows: [
                            { label: qsTr("Highest ping"), val: impl.ms(root.diagnosticsSever ? root.diagnosticsSever.maxPing : undefined) },
                            { label: qsTr("Lowest ping"), val: impl.ms(root.diagnosticsSever ? root.diagnosticsSever.minPing : undefined) },
                            { label: qsTr("Average ping"), val: impl.ms(root.diagnosticsSever ? root.diagnosticsSever.avgPing : undefined) }
                        ]
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }

        Rectangle {
            id: logsArea
            objectName: "logsArea"
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: Theme.surfaceHover
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: 445 * root.scale_ - 24
            Component.onCompleted: {
                if (root.diagnosticsSever)
                    impl.showFilteredLogs()
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24 * root.scale_
                spacing: 24 * root.scale_

                RowLayout {
                    Layout.fillWidth: true
                    Layout.maximumHeight: 44
                    Label {
                        text: qsTr("Events")
                        color: "#E1E1E7"
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.bold: true
                        Layout.alignment: Qt.AlignVCenter
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                    Basic.Button {
                        id: filterButton
                        objectName: "filterButton"
                        Layout.preferredWidth: 96
                        Layout.preferredHeight: 44
                        leftPadding: 16
                        background: Rectangle {
                            anchors.fill: parent
                            radius: 4
                            color: filterButton.hovered ? Theme.surfaceHover : Theme.surfaceCard
                        }
                        contentItem: Row {
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                verticalAlignment: Text.AlignVCenter
                                text: IconGlyphs.glyph("\ue17c")
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: Theme.fontSizeBodyLarge
                                color: Theme.textPrimary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                verticalAlignment: Text.AlignVCenter
                                text: qsTr("Filter")
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                color: Theme.textPrimary
                            }
                        }
                        Item {
                            objectName: "filterCountBadge"
                            width: 16
                            height: 16
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: -8
                            visible: !impl.noFilters
                            Rectangle {
                                anchors.centerIn: parent
                                height: parent.height
                                width: height
                                radius: width / 2
                                color: Theme.brand
                            }
                            Text {
                                objectName: "filterCountText"
                                font.family: Theme.fontBody
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: -1
                                horizontalAlignment: Text.AlignLeft
                                text: root.diagnosticsSever ? root.diagnosticsSever.filterNumber : 0
                                color: Theme.textBright
                                font.pixelSize: Theme.fontSizeBody
                                font.bold: true
                            }
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onClicked: filterPopup.visible ? filterPopup.close() : filterPopup.open()
                    }
                }

                Rectangle {
                    radius: 6
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.surfaceHover
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: statisticsListView
                        objectName: "statisticsListView"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.margins: 8 * root.scale_
                        width: parent.width
                        height: parent.height - 2 * 8 * root.scale_
                        spacing: 16 * root.scale_
                        clip: true
                        model: impl.logData
                        displaced: Transition {
                            NumberAnimation { properties: "x,y"; duration: 1000 }
                        }
                        delegate: Row {
                            id: logRow
                            required property var modelData
                            readonly property var time: modelData.time
                            readonly property var message: modelData.message
                            width: statisticsListView.width
                            height: 28 * root.scale_
                            spacing: 16 * root.scale_
                            Text {
                                objectName: "logTime"
                                padding: 5
                                text: Scripts.formatTimestampWithLocale(logRow.time, AppController.applicationLanguage, true)
                                color: "#6F7C8A"
                                font.family: Theme.fontBody
                                font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
                            }
                            Text {
                                objectName: "logMessage"
                                padding: 5
                                text: logRow.message
                                color: "#DADBDD"
                                font.family: Theme.fontBody
                                font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
                            }
                        }
                        ScrollBar.vertical: CustomScrollBar {
                            id: verticalScrollBar
                            width: 10
                            height: statisticsListView.contentHeight > 0
                                    ? statisticsListView.height * statisticsListView.height / statisticsListView.contentHeight : 0
                            anchors.right: statisticsListView.right
                            anchors.rightMargin: 8
                            policy: statisticsListView.contentHeight > statisticsListView.height
                                    ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                            background: Rectangle { color: "transparent"; radius: verticalScrollBar.width / 2 }
                            contentItem: Rectangle { color: Theme.surfaceCard; radius: verticalScrollBar.width / 2 }
                        }
                    }
                }
            }

            LogsFilterPopup {
                id: filterPopup
                server: root.diagnosticsSever
                dateTimeModel: impl.formattedDateTimeModel
                scale_: root.scale_
            }
        }
    }
}
