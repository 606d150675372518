import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The "Registered Logs" side panel of one monitored server: when its session started, two small
// statistics tables and the server's event log with a filter. The server holds the log and its
// filter; the panel writes the filter's four parts into it with "Done", shows whatever the server
// then offers, and gives the server back unfiltered when it closes. The page's loader hands in
// the three inputs right after creating the panel, so they are plain properties.
// The main window's names come from its context; monitored objects are known to the linter
// only as objects.
// qmllint disable unqualified deferred-property-id type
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
        color: "#111317"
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
        property int selectedFromTimestamp: 0
        property int selectedToTimestamp: 0
        readonly property bool rangeIsValid: selectedFromTimestamp === 0 || selectedToTimestamp === 0
                                             || selectedFromTimestamp <= selectedToTimestamp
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
        function getProtocolStringFromEnum(enumValue) {
            if (enumValue === DiagnosticsController.Protocol.Icmp)
                return "ICMP"
            if (enumValue === DiagnosticsController.Protocol.Tcp)
                return "TCP"
            if (enumValue === DiagnosticsController.Protocol.Udp)
                return "UDP"
            return undefined
        }
        function text(value) {
            return value === undefined || value === null ? "" : String(value)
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

    // A key and value row of the statistics tables; the value shows its whole text on hover
    // while elided.
    component DataRow: RowLayout {
        property alias key: keyLabel.text
        property alias value: valueLabel.text
        width: parent ? parent.width : 0
        height: 36 * root.scale_
        spacing: 8
        Label {
            id: keyLabel
            objectName: "keyLabel"
            color: "#878D97"
            font.family: "Ubuntu"
            font.pixelSize: 14
            elide: Text.ElideRight
            Layout.maximumHeight: 150 * root.scale_
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Label {
            id: valueLabel
            objectName: "valueLabel"
            color: "#EBECED"
            font.family: "Ubuntu"
            font.pixelSize: 14
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            Layout.fillWidth: true
            HoverHandler { id: valueHover }
            BrevanoToolTip {
                title: valueLabel.text
                visible: valueHover.hovered && valueLabel.truncated
            }
        }
    }

    component StatisticsTable: Rectangle {
        id: table
        property var rows: []
        radius: 6
        color: "transparent"
        border.width: 1
        border.color: "#242933"
        Layout.fillWidth: true
        Layout.preferredHeight: tableColumn.childrenRect.height + 32
        ColumnLayout {
            id: tableColumn
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 16 * root.scale_
            spacing: 16 * root.scale_
            width: parent.width - 2 * spacing
            Repeater {
                model: table.rows
                DataRow {
                    required property var modelData
                    objectName: "dataRow"
                    key: modelData.label
                    value: impl.text(modelData.val)
                    Layout.fillWidth: true
                }
            }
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
                color: "#EBECED"
                font.family: "Ubuntu"
                font.pixelSize: 18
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
                    color: "#EBECED"
                    font.pixelSize: 16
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
            border.color: "#242933"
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
                    font.family: "Ubuntu"
                    font.pixelSize: 16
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
                        color: "#878D97"
                        font.family: "Ubuntu"
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Label {
                        id: sessionStartedLabel
                        objectName: "sessionStartedLabel"
                        text: root.interfaceData
                              ? Scripts.formatTimestampWithLocale(root.interfaceData.sessionTimestamp,
                                                                  AppController.applicationLanguage, true)
                              : ""
                        color: "#EBECED"
                        font.family: "Ubuntu"
                        font.pixelSize: 14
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
                        color: "#878D97"
                        font.family: "Ubuntu"
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Label {
                        id: sessionServerLabel
                        objectName: "sessionServerLabel"
                        text: root.serverName
                        color: "#EBECED"
                        font.family: "Ubuntu"
                        font.pixelSize: 14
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
                    StatisticsTable {
                        objectName: "interfaceTable"
                        rows: [
                            { label: qsTr("Network interface"), val: root.interfaceData ? root.interfaceData.name : "" },
                            { label: qsTr("Protocol"),
                              val: root.diagnosticsSever ? impl.getProtocolStringFromEnum(root.diagnosticsSever.pingProtocol) : "" },
                            { label: qsTr("IP address"), val: root.interfaceData ? root.interfaceData.publicIpAddress : "" }
                        ]
                    }
                    StatisticsTable {
                        objectName: "pingTable"
                        rows: [
                            { label: qsTr("Highest ping"), val: root.diagnosticsSever ? root.diagnosticsSever.maxPing : "" },
                            { label: qsTr("Lowest ping"), val: root.diagnosticsSever ? root.diagnosticsSever.minPing : "" },
                            { label: qsTr("Average ping"), val: root.diagnosticsSever ? root.diagnosticsSever.avgPing : "" }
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
            border.color: "#242933"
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
                        font.family: "Ubuntu"
                        font.pixelSize: 16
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
                            color: filterButton.hovered ? "#242933" : "#191D24"
                        }
                        contentItem: Row {
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                verticalAlignment: Text.AlignVCenter
                                text: IconGlyphs.glyph("\ue17c")
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: 16
                                color: "#EBECED"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                verticalAlignment: Text.AlignVCenter
                                text: qsTr("Filter")
                                font.family: "Ubuntu"
                                font.pixelSize: 14
                                color: "#EBECED"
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
                                color: "#F52929"
                            }
                            Text {
                                objectName: "filterCountText"
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: -1
                                horizontalAlignment: Text.AlignLeft
                                text: root.diagnosticsSever ? root.diagnosticsSever.filterNumber : 0
                                color: "#FFF"
                                font.pixelSize: 14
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
                    border.color: "#242933"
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
                                font.family: "Ubuntu"
                                font.pixelSize: Math.max(14 * root.scale_, 12)
                            }
                            Text {
                                objectName: "logMessage"
                                padding: 5
                                text: logRow.message
                                color: "#DADBDD"
                                font.family: "Ubuntu"
                                font.pixelSize: Math.max(14 * root.scale_, 12)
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
                            contentItem: Rectangle { color: "#191D24"; radius: verticalScrollBar.width / 2 }
                        }
                    }
                }
            }

            Popup {
                id: filterPopup
                objectName: "filterPopup"
                width: 360
                height: filterBg.implicitHeight
                padding: 0
                modal: false
                closePolicy: Popup.NoAutoClose
                x: logsArea.width - 24 * root.scale_ - 464
                y: Math.min(24 * root.scale_, logsArea.height - 8 - height)

                function clear() {
                    _packetLossToggle.isSelected = false
                    _pingToggle.isSelected = false
                    _timeFrom.displayText = ""
                    _timeTo.displayText = ""
                    impl.selectedFromTimestamp = 0
                    impl.selectedToTimestamp = 0
                }

                background: Rectangle {
                    id: filterBg
                    radius: 8
                    color: "#191D24"
                    implicitHeight: filterLayout.implicitHeight

                    ColumnLayout {
                        id: filterLayout
                        width: filterBg.width
                        spacing: 0

                        Item {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 56
                            Text {
                                x: 24
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Filter by")
                                color: "#EBECED"
                                font.family: "Ubuntu"
                                font.pixelSize: 18
                                font.weight: 600
                            }
                        }
                        Rectangle {
                            color: "#242933"
                            Layout.preferredHeight: 1
                            Layout.fillWidth: true
                        }
                        ColumnLayout {
                            spacing: 16
                            Layout.fillWidth: true
                            Layout.leftMargin: 24
                            Layout.rightMargin: 24
                            Layout.topMargin: 20
                            Layout.bottomMargin: 20

                            Text {
                                text: qsTr("And/or")
                                color: "#EBECED"
                                font.family: "Ubuntu"
                                font.pixelSize: 14
                                font.weight: 500
                            }
                            RowLayout {
                                spacing: 8
                                ChipComponent {
                                    id: _packetLossToggle
                                    objectName: "packetLossToggle"
                                    text: qsTr("Packet loss")
                                    Layout.preferredHeight: 34
                                    isSelected: root.diagnosticsSever ? root.diagnosticsSever.onlyPacketLoss : false
                                    onClicked: isSelected = !isSelected
                                }
                                ChipComponent {
                                    id: _pingToggle
                                    objectName: "pingToggle"
                                    text: qsTr("Ping successful")
                                    visible: false
                                    Layout.preferredHeight: 34
                                    isSelected: root.diagnosticsSever ? root.diagnosticsSever.onlyPingSuccessful : false
                                    onClicked: isSelected = !isSelected
                                }
                            }
                            Text {
                                text: qsTr("Date/time")
                                color: "#EBECED"
                                font.family: "Ubuntu"
                                font.pixelSize: 14
                                font.weight: 500
                            }
                            RowLayout {
                                spacing: 16
                                Layout.fillWidth: true
                                BVComboBoxWide {
                                    id: _timeFrom
                                    objectName: "timeFrom"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 48
                                    backgroundColor: "#242933"
                                    topTextColor: "#878D97"
                                    topTextMargin: -16
                                    topText: qsTr("From")
                                    textRole: "time"
                                    model: impl.formattedDateTimeModel
                                    indicateCurrentIndex: false
                                    currentIndex: 0
                                    displayText: ""
                                    popup.height: Math.min(100, popup.implicitHeight)
                                    onActivated: index => {
                                        displayText = currentText
                                        const entry = impl.formattedDateTimeModel[index]
                                        impl.selectedFromTimestamp = entry && entry.fromTime !== undefined ? entry.fromTime : 0
                                    }
                                }
                                BVComboBoxWide {
                                    id: _timeTo
                                    objectName: "timeTo"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 48
                                    backgroundColor: "#242933"
                                    topTextColor: "#878D97"
                                    topTextMargin: -16
                                    topText: qsTr("To")
                                    textRole: "time"
                                    model: impl.formattedDateTimeModel
                                    indicateCurrentIndex: false
                                    currentIndex: impl.formattedDateTimeModel.length - 1
                                    displayText: ""
                                    popup.height: Math.min(100, popup.implicitHeight)
                                    onActivated: index => {
                                        displayText = currentText
                                        const entry = impl.formattedDateTimeModel[index]
                                        impl.selectedToTimestamp = entry && entry.toTime !== undefined ? entry.toTime : 0
                                    }
                                }
                            }
                            InlineMessage {
                                objectName: "rangeError"
                                text: qsTr("\"To\" must be after \"from\".")
                                messageType: InlineMessage.Type.Error
                                spacing: 8
                                visible: !impl.rangeIsValid
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                            }
                        }
                        Rectangle {
                            color: "#242933"
                            Layout.preferredHeight: 1
                            Layout.fillWidth: true
                        }
                        RowLayout {
                            spacing: 16
                            Layout.fillWidth: true
                            Layout.preferredHeight: 72
                            Layout.leftMargin: 24
                            Layout.rightMargin: 24
                            Item { Layout.fillWidth: true }
                            Basic.Button {
                                id: clearButton
                                objectName: "clearButton"
                                text: qsTr("Clear all")
                                topPadding: 10
                                bottomPadding: 10
                                leftPadding: 15
                                rightPadding: 15
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                palette.buttonText: "#EBECED"
                                background: Rectangle {
                                    radius: 4
                                    color: clearButtonHover.hovered ? "#242933" : "transparent"
                                }
                                HoverHandler {
                                    id: clearButtonHover
                                    cursorShape: Qt.PointingHandCursor
                                }
                                onClicked: filterPopup.clear()
                            }
                            Basic.Button {
                                id: doneButton
                                objectName: "doneButton"
                                enabled: impl.rangeIsValid
                                topPadding: 10
                                bottomPadding: 10
                                leftPadding: 15
                                rightPadding: 15
                                background: Rectangle {
                                    radius: 4
                                    color: !doneButton.enabled ? "#242933" : (doneButtonHover.hovered ? "#EC4046" : "#F52929")
                                }
                                contentItem: Text {
                                    text: qsTr("Done")
                                    color: doneButton.enabled ? "#EBECED" : "#555C68"
                                    font.pixelSize: 16
                                    font.weight: Font.DemiBold
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                HoverHandler {
                                    id: doneButtonHover
                                    cursorShape: doneButton.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                                }
                                onClicked: {
                                    const server = root.diagnosticsSever
                                    if (!server)
                                        return
                                    server.logFromTimestamp = impl.selectedFromTimestamp
                                    server.logToTimestamp = impl.selectedToTimestamp
                                    server.onlyPacketLoss = _packetLossToggle.isSelected
                                    server.onlyPingSuccessful = _pingToggle.isSelected
                                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_FILTER_LOGS_CLICKED)
                                    filterPopup.close()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
