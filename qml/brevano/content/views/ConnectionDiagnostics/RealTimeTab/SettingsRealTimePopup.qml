pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The real-time monitoring settings of the selected server: its ping protocol and its hosts
// (the two internet hosts, the gateway's address, or the cloud region). Each choice is written
// to DiagnosticsController at once; the controller's change signal while the panel is fully
// open confirms it with a snackbar; a write the controller refuses (its store did not keep it),
// or one left unconfirmed for `confirmTimeout`, gets a warning instead, and the controls go on
// showing the stored values.
Popup {
    id: root
    objectName: "settingsRealTimePopup"

    property var selectedServer: ({})
    property alias gatewayIp: gatewayHost.text
    // How long a write waits for the controller's confirmation; tests shorten it.
    property int confirmTimeout: 800

    width: 688 * ShellWindow.resizeAspectRatio
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 20 * ShellWindow.resizeAspectRatio
    }
    enter: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width : 0
            to: root.parent ? root.parent.width - root.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width - root.width : 0
            to: root.parent ? root.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    onClosed: ShellWindow.overlay = false

    QtObject {
        id: impl
        objectName: "settingsImpl"

        readonly property var anycastInternetHosts: {
            const hosts = DiagnosticsController.internetHosts
            const result = []
            for (let i = 0; hosts && i < hosts.length; ++i) {
                if (hosts[i].isAnyCast)
                    result.push(hosts[i])
            }
            return result
        }
        readonly property string serverKey: root.selectedServer && root.selectedServer.serverPropertyName
                                            ? root.selectedServer.serverPropertyName : ""
        readonly property bool isInternetState: serverKey === "internetServer"
        readonly property bool isGatewayState: serverKey === "gatewayServer"
        readonly property bool isAwsState: serverKey === "awsServer"
        property bool showSecondRow: false
        property bool firstRowHasEdit: false
        property bool firstRowHasHostDropDown: false

        // The controller property a change waits for; only that property's signal confirms it.
        property string pendingProperty: ""

        // Writes `value` to the controller's `property` and waits for its signal; the current value
        // again is no change (no write, no wait, no warning).
        function applyChange(property, value) {
            if (DiagnosticsController[property] === value)
                return
            pendingProperty = property
            _settingTimer.restart()
            DiagnosticsController[property] = value
        }
        function changeGatewayProtocol(index) {
            applyChange("gatewayProtocol", comboProtocol.getEnumValFromCurrent(index))
        }
        function changeInternetProtocol(index) {
            applyChange("internetProtocol", comboProtocol.getEnumValFromCurrent(index))
        }
        function onSettingConfirmed(property) {
            if (property !== pendingProperty)
                return
            pendingProperty = ""
            _settingTimer.stop()
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_SETTINGS_SAVED_SUBMIT)
            showSuccessToast()
        }
        function onSettingRefused(property) {
            if (property !== pendingProperty)
                return
            pendingProperty = ""
            _settingTimer.stop()
            showErrorToast()
            restoreShownValues()
        }
        // The combo boxes show the controller's values again (a pick moved their index).
        function restoreShownValues() {
            comboProtocol.showStored()
            _comboInetHost1.currentIndex = Qt.binding(() => impl.indexOfHost(DiagnosticsController.internetHost1))
            _comboInetHost2.currentIndex = Qt.binding(() => impl.indexOfHost(DiagnosticsController.internetHost2))
        }
        function showSuccessToast() {
            Snackbar.show("realtime-settings-updated", Snackbar.success, qsTr("Settings updated!"),
                          qsTr("Changes to protocol or hosts have been applied."))
        }
        function showErrorToast() {
            Snackbar.show("realtime-settings-error", Snackbar.warning, qsTr("Something went wrong!"),
                          qsTr("We couldn't apply your changes. Try again or contact support."))
        }
        // -1 for a stored host that is not offered (not anycast): its own name is shown then.
        function indexOfHost(name) {
            for (let i = 0; i < anycastInternetHosts.length; ++i) {
                if (anycastInternetHosts[i].name === name)
                    return i
            }
            return -1
        }
    }

    Timer {
        id: _settingTimer
        objectName: "settingTimer"
        interval: root.confirmTimeout
        repeat: false
        onTriggered: {
            impl.pendingProperty = ""
            impl.showErrorToast()
        }
    }

    Connections {
        target: DiagnosticsController
        enabled: root.opened
        function onAwsEndpointChanged() { impl.onSettingConfirmed("awsEndpoint") }
        function onGatewayProtocolChanged() { impl.onSettingConfirmed("gatewayProtocol") }
        function onInternetInternetHost1Changed() { impl.onSettingConfirmed("internetHost1") }
        function onInternetInternetHost2Changed() { impl.onSettingConfirmed("internetHost2") }
        function onInternetProtocolChanged() { impl.onSettingConfirmed("internetProtocol") }
        function onSettingRefused(property) { impl.onSettingRefused(property) }
    }

    StateGroup {
        states: [
            State {
                name: "Internet"
                when: impl.isInternetState
                PropertyChanges { target: comboProtocol; model: ["TCP", "UDP", "ICMP"]; enabled: true }
                PropertyChanges { target: impl; showSecondRow: true; firstRowHasHostDropDown: false; firstRowHasEdit: false }
            },
            State {
                name: "Gateway"
                when: impl.isGatewayState
                PropertyChanges { target: comboProtocol; model: ["TCP", "ICMP"]; enabled: true }
                PropertyChanges { target: impl; showSecondRow: false; firstRowHasHostDropDown: false; firstRowHasEdit: true }
            },
            State {
                name: "AWS"
                when: impl.isAwsState
                PropertyChanges { target: comboProtocol; model: ["TCP"]; enabled: false }
                PropertyChanges { target: impl; showSecondRow: false; firstRowHasHostDropDown: true; firstRowHasEdit: false }
            }
        ]
    }

    // One row of a host list: the host's name and addresses, a check on the list's own choice,
    // and disabled where it is the other list's choice.
    component HostDelegate: ItemDelegate {
        id: hostRow
        required property int index
        required property var modelData
        required property BVComboBoxWide list
        required property BVComboBoxWide other
        property int rowSpacing: 16
        objectName: "hostRow" + index
        width: list.down ? list.popup.width : list.width
        padding: 10
        enabled: index !== other.currentIndex
        background: Rectangle {
            radius: 4
            color: hostRow.list.highlightedIndex === hostRow.index ? Theme.surfaceHover : hostRow.list.backgroundColor
        }
        contentItem: RowLayout {
            spacing: hostRow.rowSpacing
            Text {
                objectName: "hostRowText"
                text: hostRow.modelData.name + " | " + hostRow.modelData.primaryIp + ", " + hostRow.modelData.secondaryIp
                color: hostRow.enabled ? hostRow.list.textColor : Theme.textMuted
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
            }
            Text {
                objectName: "hostRowCheck"
                text: IconGlyphs.glyph("\uf00c")
                color: hostRow.list.textColor
                font.pixelSize: Theme.fontSizeBodyLarge
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                visible: hostRow.list.currentIndex === hostRow.index
                Layout.preferredWidth: visible ? 20 : 0
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24 * ShellWindow.resizeAspectRatio
        spacing: 27 * ShellWindow.resizeAspectRatio

        RowLayout {
            spacing: 16 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: 36 * ShellWindow.resizeAspectRatio
            Text {
                objectName: "settingsTitle"
                text: qsTr("Settings")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 500
                font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                objectName: "settingsServerName"
                text: root.selectedServer && root.selectedServer.serverName ? root.selectedServer.serverName : ""
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.weight: 400
                font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                Layout.alignment: Qt.AlignHCenter
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                id: closeRectangle
                objectName: "settingsCloseButton"
                width: 36
                height: 36
                color: "transparent"
                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                Label {
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\ue59b")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.close()
                }
            }
        }

        Rectangle {
            id: area
            objectName: "settingsArea"
            color: "transparent"
            radius: 6
            border.width: 1
            border.color: Theme.surfaceHover
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: areaColumn.implicitHeight + 48

            ColumnLayout {
                id: areaColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24 * ShellWindow.resizeAspectRatio
                spacing: 30

                Label {
                    text: qsTr("Configure protocol and hosts for measurements")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: Theme.fontBody
                }
                RowLayout {
                    id: firstRow
                    spacing: 24
                    Layout.topMargin: 24
                    Layout.fillWidth: true

                    BVComboBoxWide {
                        id: comboProtocol
                        objectName: "comboProtocol"
                        topText: qsTr("Protocol")
                        showIcon: true
                        iconCode: "\uf6ff"
                        model: []
                        Layout.preferredHeight: 48
                        Layout.fillWidth: true

                        function getEnumValFromCurrent(index) {
                            const text = comboProtocol.textAt(index)
                            return text === "ICMP" ? DiagnosticsController.Protocol.Icmp
                                 : text === "TCP" ? DiagnosticsController.Protocol.Tcp
                                 : text === "UDP" ? DiagnosticsController.Protocol.Udp : undefined
                        }
                        function getStringFromEnum(enumValue) {
                            return enumValue === DiagnosticsController.Protocol.Icmp ? "ICMP"
                                 : enumValue === DiagnosticsController.Protocol.Tcp ? "TCP"
                                 : enumValue === DiagnosticsController.Protocol.Udp ? "UDP" : undefined
                        }

                        onActivated: index => {
                            if (impl.isInternetState)
                                impl.changeInternetProtocol(index)
                            else
                                impl.changeGatewayProtocol(index)
                        }
                        onModelChanged: showStored()
                        function showStored() {
                            const serverProtocol = impl.isInternetState ? DiagnosticsController.internetProtocol
                                                                        : DiagnosticsController.gatewayProtocol
                            const wanted = getStringFromEnum(serverProtocol)
                            const entries = model ? model : []
                            for (let i = 0; i < entries.length; ++i) {
                                if (entries[i] === wanted)
                                    currentIndex = i
                            }
                        }
                    }
                    BrevanoTextField {
                        id: gatewayHost
                        objectName: "gatewayHost"
                        enabled: false
                        bgDisabled: Theme.surfaceCard
                        labelText: ""
                        visible: impl.firstRowHasEdit && !impl.firstRowHasHostDropDown
                        Layout.fillWidth: false
                        Layout.minimumWidth: (firstRow.width - firstRow.spacing) / 2
                        Text {
                            text: qsTr("Host")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            anchors.left: parent.left
                            anchors.bottom: parent.top
                            anchors.bottomMargin: 8
                        }
                    }
                    Loader {
                        id: hostAWS
                        objectName: "hostAWS"
                        visible: impl.firstRowHasHostDropDown && !impl.firstRowHasEdit
                        active: visible
                        Layout.preferredWidth: (firstRow.width - firstRow.spacing) / 2
                        Layout.preferredHeight: 48
                        // By its file: a loader cannot make a component of this bound file. Laid
                        // out at the loader's size.
                        source: "ComboBoxAmazonServer.qml"
                        onLoaded: {
                            const box = item as ComboBoxAmazonServer
                            box.topText = qsTr("Host")
                            // Confirmed by the controller's signal as every other choice here.
                            box.writeEndpoint = endpoint => impl.applyChange("awsEndpoint", endpoint)
                        }
                    }
                }
                RowLayout {
                    id: secondRow
                    objectName: "hostsRow"
                    visible: impl.showSecondRow
                    spacing: 24
                    Layout.topMargin: 24
                    Layout.fillWidth: true

                    BVComboBoxWide {
                        id: _comboInetHost1
                        objectName: "comboInetHost1"
                        topText: qsTr("Host %1").arg(1)
                        model: impl.anycastInternetHosts
                        currentIndex: impl.indexOfHost(DiagnosticsController.internetHost1)
                        displayText: currentIndex >= 0 && currentIndex < impl.anycastInternetHosts.length
                                     ? impl.anycastInternetHosts[currentIndex].name : DiagnosticsController.internetHost1
                        popup.width: width + 50
                        Layout.fillWidth: true
                        Layout.preferredHeight: 48
                        delegate: HostDelegate {
                            list: _comboInetHost1
                            other: _comboInetHost2
                        }
                        onActivated: index => {
                            const host = impl.anycastInternetHosts[index]
                            impl.applyChange("internetHost1", host.name)
                        }
                    }
                    BVComboBoxWide {
                        id: _comboInetHost2
                        objectName: "comboInetHost2"
                        topText: qsTr("Host %1").arg(2)
                        model: impl.anycastInternetHosts
                        currentIndex: impl.indexOfHost(DiagnosticsController.internetHost2)
                        displayText: currentIndex >= 0 && currentIndex < impl.anycastInternetHosts.length
                                     ? impl.anycastInternetHosts[currentIndex].name : DiagnosticsController.internetHost2
                        popup.width: width + 50
                        popup.x: -50
                        Layout.preferredWidth: (secondRow.width - secondRow.spacing) / 2
                        Layout.preferredHeight: 48
                        delegate: HostDelegate {
                            list: _comboInetHost2
                            other: _comboInetHost1
                            rowSpacing: 5
                        }
                        onActivated: index => {
                            const host = impl.anycastInternetHosts[index]
                            impl.applyChange("internetHost2", host.name)
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
