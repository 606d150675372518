import QtQuick
import QtQuick.Layouts
import brevano

// One network interface of the computer (a record of the interface model): its name, adapter,
// provider and addresses, a missing provider or address reading "-". Optionally the whole
// card is a button (which says "Start test"), and optionally it carries a priority drop-down that reports the user's choice; the
// drop-down takes its selection from the record only when it is made and when its options change.
Rectangle {
    id: root
    objectName: "networkInterfaceCard"

    // The card is a list's delegate: its place there, which the priority report names.
    required property int index

    property var interfaceData: ({})
    property var priorityComboBoxOptions: []
    property bool isPriotityComboBoxVisible: false
    property bool isClickable: false

    signal clicked()
    signal interfacePriorityChanged(int indx, int selectedPriority)
    // Reaches the drop-down, when there is one.
    signal resetRequested()

    function resetPriority() {
        resetRequested()
    }

    function textOf(key) {
        const value = root.interfaceData ? root.interfaceData[key] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    readonly property bool hoverLook: isClickable && cardHoverHandler.containsMouse

    height: 188
    radius: 8
    color: hoverLook ? Theme.surfaceCard : "transparent"
    border.color: hoverLook ? Theme.success : Theme.surfaceHover

    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    component CaptionText: Text {
        font.family: Theme.fontBody
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSizeBody
    }

    // An address, or "-" in the muted look when there is none: what is not known, as on the
    // analyzer's other screens ("Unavailable" read as if the interface itself were down).
    component AddressText: Text {
        font.family: Theme.fontBody
        property string value: ""
        readonly property bool known: value !== ""
        text: known ? value : "-"
        color: known ? Theme.textPrimary : Theme.textMuted
        font.pixelSize: Theme.fontSizeBody
        font.weight: known ? Font.Normal : Font.Light
        font.italic: !known
    }

    // The whole text as a tooltip while the text is cut short.
    component ElidedHover: MouseArea {
        id: elidedHover
        required property Text target
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        cursorShape: target.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor

        BrevanoToolTip {
            title: elidedHover.target.text
            visible: elidedHover.containsMouse && elidedHover.target.truncated
        }
    }

    Row {
        id: mainRowLayout
        anchors.fill: parent
        anchors.margins: 24
        spacing: 4

        ColumnLayout {
            width: mainRowLayout.width - 110
            spacing: 8

            Text {
                id: interfaceNameText
                objectName: "interfaceNameText"
                font.family: Theme.fontBody
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: root.textOf("name")
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
                wrapMode: Text.NoWrap

                ElidedHover { objectName: "interfaceNameTextMouseArea"; target: interfaceNameText }
            }

            Text {
                id: deviceText
                objectName: "deviceText"
                font.family: Theme.fontBody
                Layout.fillWidth: true
                text: root.textOf("device")
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSizeBody
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                wrapMode: Text.NoWrap

                ElidedHover { objectName: "deviceTextMouseArea"; target: deviceText }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                CaptionText { text: qsTr("Provider:") }
                AddressText {
                    id: providerText
                    objectName: "providerText"
                    Layout.fillWidth: true
                    value: root.textOf("isp")
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap

                    ElidedHover { objectName: "providerTextMouseArea"; target: providerText }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                CaptionText { text: qsTr("Interface IPv4:") }
                AddressText { objectName: "ipv4Text"; value: root.textOf("ipv4") }
                CaptionText { text: qsTr("Public IPv4:") }
                AddressText {
                    id: publicIpText
                    objectName: "publicIpText"
                    Layout.fillWidth: true
                    value: root.textOf("publicIPv4")
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap

                    ElidedHover { objectName: "publicIPMouseArea"; target: publicIpText }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                CaptionText { text: qsTr("Public IPv6:") }
                AddressText { objectName: "publicIpv6Text"; value: root.textOf("publicIPv6") }
            }
        }

        Loader {
            id: comboBoxLoader
            objectName: "comboBoxLoader"
            active: root.isPriotityComboBoxVisible
            // The drop-down reads the card it is given.
            Component.onCompleted: setSource("NetworkInterfacePriorityBox.qml", { card: root })
        }

        // A card that is a button says what a click does.
        Item {
            objectName: "clickCue"
            visible: root.isClickable
            width: 106
            height: parent.height

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    objectName: "clickCueText"
                    font.family: Theme.fontBody
                    text: qsTr("Start test")
                    color: Theme.success
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: IconGlyphs.glyph("\uf054")
                    color: Theme.success
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeCaption
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    MouseArea {
        id: cardHoverHandler
        objectName: "cardHoverHandler"
        anchors.fill: parent
        enabled: root.isClickable
        hoverEnabled: root.isClickable
        cursorShape: root.isClickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
    }
}
