pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The side panel in which the user picks the network interface a diagnostic tool runs through: one
// card per active interface. It only shows and reports: a click on a card emits `interfaceSelected`
// with the card's record and the host decides, closes the panel and starts the tool.
Popup {
    id: interfacesPopup
    objectName: "interfacesPopup"

    property var interfacesData: []

    signal interfaceSelected(var iface)

    // The scroll bar's handle, lit while the pointer is on it.
    component ScrollHandle: Rectangle {
        implicitWidth: 8
        radius: 20
        color: handleHover.hovered ? Theme.textSecondary : Theme.surfaceCard
        Behavior on color { ColorAnimation { duration: 150 } }
        HoverHandler { id: handleHover }
    }

    function ipv6Text(iface) {
        const local = iface?.ipv6 || ""
        const published = iface?.publicIPv6 || ""
        if (local !== "")
            return local
        if (published !== "")
            return published
        return qsTr("Not available")
    }

    function priorityLabel(priority) {
        if (priority === 1)
            return qsTr("Primary network")
        if (priority === 2)
            return qsTr("Secondary network")
        if (priority === 3)
            return qsTr("Tertiary network")
        if (priority)
            return qsTr("Priority %1").arg(priority)
        return qsTr("Network interface")
    }

    width: 609
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose

    background: Rectangle { color: Theme.surfacePanel; radius: 20 }
    Overlay.modal: Rectangle { color: Theme.scrimModal; radius: 20 }

    enter: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: interfacesPopup.parent ? interfacesPopup.parent.width : 0
            to: interfacesPopup.parent ? interfacesPopup.parent.width - interfacesPopup.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: interfacesPopup.parent ? interfacesPopup.parent.width - interfacesPopup.width : 0
            to: interfacesPopup.parent ? interfacesPopup.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    component Label: Text {
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
    }
    component Value: Text {
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.preferredHeight: 36
            Layout.margins: 24
            Layout.leftMargin: 20

            Text {
                text: qsTr("Select a network interface")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "interfacesPopupClose"
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: Theme.surfaceHover
                Layout.alignment: Qt.AlignVCenter
                Text {
                    anchors.centerIn: parent
                    text: "\uf00d"
                    font.family: IconFonts.fontAwesome
                    font.pixelSize: Theme.fontSizeBody
                    color: Theme.textPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: interfacesPopup.close()
                }
            }
        }

        ListView {
            id: listView
            objectName: "interfacesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 0
            clip: true
            spacing: 16
            boundsBehavior: Flickable.StopAtBounds
            model: interfacesPopup.interfacesData

            ScrollBar.vertical: CustomScrollBar {
                objectName: "interfacesScrollBar"
                policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                horizontalPadding: 2
                background: null
                contentItem: ScrollHandle {}
            }

            delegate: Rectangle {
                id: interfaceCard
                required property var modelData
                required property int index
                property bool hovered: false
                objectName: "interfaceCard" + index
                width: listView.width - 48
                height: 188
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                radius: 12
                color: hovered ? Theme.surfaceSunkenHover : Theme.surfacePanel
                border.width: 1
                border.color: hovered ? Theme.borderStrong : Theme.surfaceHover
                Behavior on color { ColorAnimation { duration: 120 } }
                Behavior on border.color { ColorAnimation { duration: 120 } }

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 10

                    RowLayout {
                        spacing: 10
                        Text {
                            objectName: "interfaceName"
                            text: interfaceCard.modelData.name || qsTr("Unnamed interface")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 700
                        }
                        Rectangle {
                            objectName: "priorityBadge"
                            visible: interfaceCard.modelData.priority !== undefined
                            implicitWidth: priorityText.implicitWidth + 16
                            implicitHeight: 22
                            radius: 4
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.border
                            Text {
                                id: priorityText
                                objectName: "priorityText"
                                anchors.centerIn: parent
                                text: interfacesPopup.priorityLabel(interfaceCard.modelData.priority)
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeCaption
                                font.weight: 500
                            }
                        }
                    }
                    Text {
                        objectName: "interfaceDevice"
                        text: interfaceCard.modelData.device || "-"
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                        Layout.topMargin: 4
                    }
                    RowLayout {
                        spacing: 6
                        Label { font.family: Theme.fontBody; text: qsTr("Provider:") }
                        Value { objectName: "interfaceProvider"; text: interfaceCard.modelData.isp || "-" }
                    }
                    RowLayout {
                        spacing: 18
                        RowLayout {
                            spacing: 6
                            Label { font.family: Theme.fontBody; text: qsTr("Interface IP:") }
                            Value { objectName: "interfaceIp"; text: interfaceCard.modelData.ipv4 || "-" }
                        }
                        RowLayout {
                            spacing: 6
                            Label { font.family: Theme.fontBody; text: qsTr("Public IP:") }
                            Value { objectName: "interfacePublicIp"; text: interfaceCard.modelData.publicIPv4 || "-" }
                        }
                    }
                    RowLayout {
                        spacing: 6
                        Label { font.family: Theme.fontBody; text: qsTr("IPV6 IP:") }
                        Value { objectName: "interfaceIpv6"; text: interfacesPopup.ipv6Text(interfaceCard.modelData) }
                    }
                    Item { Layout.fillHeight: true }
                }

                HoverHandler {
                    id: hoverHandler
                    cursorShape: Qt.PointingHandCursor
                    onHoveredChanged: interfaceCard.hovered = hovered
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: interfacesPopup.interfaceSelected(interfaceCard.modelData)
                }
            }
        }
    }
}
