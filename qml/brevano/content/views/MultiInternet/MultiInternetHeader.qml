import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The multi-internet page's header row: the help icon, and while multi-internet is on and no
// discovery runs, "Turn off", "Refresh networks" and the advanced settings (these need two
// interfaces or more to rank).
RowLayout {
    id: header
    objectName: "multiInternetHeader"

    required property var page

    readonly property bool actionsShown: page.multiInternetEnabled && !page.isLoadingConnections

    height: 44
    spacing: 0
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined

    BVHelpTooltip {
        tooltip: qsTr("Use more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.")
        font.pixelSize: Theme.fontSizeBodyLarge
        Layout.leftMargin: 10
        Layout.alignment: Qt.AlignVCenter
    }

    TurnOffButton {
        objectName: "multiInternetTurnOffButton"
        visible: header.actionsShown
        Layout.leftMargin: 24
        onClicked: header.page.turnOff()
    }

    Item { Layout.fillWidth: true }

    Button {
        id: buttonRefreshNetwork
        objectName: "buttonRefreshNetwork"
        visible: header.actionsShown
        hoverEnabled: true
        Layout.rightMargin: 11
        Layout.alignment: Qt.AlignRight
        background: Rectangle {
            objectName: "rectangleRefreshNetwork"
            radius: 4
            border.width: 1
            border.color: Theme.border
            implicitHeight: 44
            implicitWidth: rowContent.implicitWidth + 20
            color: buttonRefreshNetworkMouseArea.containsMouse ? Theme.surfaceCard : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }
        }
        contentItem: Item {
            implicitWidth: rowContent.implicitWidth
            implicitHeight: rowContent.implicitHeight
        }
        // A child of the control rather than of its content item, so that it can be named.
        Row {
            id: rowContent
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 6
                text: IconGlyphs.glyph("\ue630")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: 15
            }
            Text {
                objectName: "refreshNetworkText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Refresh networks")
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.Medium
                color: Theme.textPrimary
                padding: 6
            }
        }
        MouseArea {
            id: buttonRefreshNetworkMouseArea
            objectName: "buttonRefreshNetworkMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: header.page.refreshNetworks()
        }
        BrevanoToolTip {
            objectName: "refreshNetworkToolTip"
            title: qsTr("See if any new networks are available.")
            visible: buttonRefreshNetworkMouseArea.containsMouse
        }
    }

    Button {
        id: buttonAdvSettings
        objectName: "buttonAdvSettings"
        visible: header.actionsShown
        enabled: header.page.multiInternetListModel.length > 1
        hoverEnabled: true
        implicitWidth: 52
        implicitHeight: 44
        Layout.alignment: Qt.AlignRight
        background: Rectangle {
            objectName: "rectangleAdvSettings"
            radius: 4
            border.width: 1
            border.color: Theme.border
            color: buttonAdvSettingsMouseArea.containsMouse && buttonAdvSettings.enabled ? Theme.surfaceCard : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }
        }
        contentItem: Text {
            objectName: "advSettingsGlyph"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: IconGlyphs.glyph("\uf085")
            color: buttonAdvSettings.enabled ? Theme.textPrimary : Theme.border
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 15
        }
        MouseArea {
            id: buttonAdvSettingsMouseArea
            objectName: "buttonAdvSettingsMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            enabled: buttonAdvSettings.enabled
            cursorShape: Qt.PointingHandCursor
            onClicked: header.page.openInterfacesPopup()
        }
        BrevanoToolTip {
            objectName: "advSettingsToolTip"
            title: qsTr("Advanced settings")
            visible: buttonAdvSettingsMouseArea.containsMouse
        }
    }
}
