import QtQuick
import QtQuick.Layouts
import brevano

// The switch-on panel of the multi-internet page: the power button with its title and subtitle,
// which turn into the discovery wait once pressed, or the notice that the NDIS redirection
// cannot carry multi-internet, with a link to the setting that changes it.
ColumnLayout {
    id: panel
    objectName: "initialStatePanel"

    required property var page

    readonly property bool discovering: page.isLoadingConnections && page.multiInternetEnabled

    height: 158

    BVPowerRoundButton {
        objectName: "multiInternetPowerButton"
        Layout.alignment: Qt.AlignCenter
        enabled: !panel.page.isLoadingConnections && !panel.page.isNDISActive
        loading: panel.discovering && !panel.page.isNDISActive
        onClicked: panel.page.switchOn()
    }

    Text {
        objectName: "initialStateTitle"
        font.family: Theme.fontBody
        color: Theme.textPrimary
        font.weight: Font.DemiBold
        font.pixelSize: Theme.fontSizeBodyLarge
        Layout.topMargin: 10
        Layout.preferredHeight: 24
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        text: panel.page.isNDISActive ? qsTr("Multi Internet is not supported in NDIS mode")
                                      : panel.discovering ? qsTr("Identifying connections")
                                                          : qsTr("Click to turn on Multi Internet")
    }

    Text {
        objectName: "initialStateSubtitle"
        font.family: Theme.fontBody
        visible: !panel.page.isNDISActive
        color: Theme.textSecondary
        font.weight: Font.Normal
        font.pixelSize: Theme.fontSizeBody
        Layout.topMargin: 10
        Layout.preferredHeight: 16
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        text: panel.discovering ? qsTr("This will only take a few seconds... ")
                                : qsTr("Use simultaneous connections. Ideal for users with more than one provider.")
    }

    Text {
        id: ndisInfoText
        objectName: "ndisInfoText"
        font.family: Theme.fontBody
        visible: panel.page.isNDISActive
        textFormat: Text.AutoText
        color: Theme.textSecondary
        linkColor: hoveredLink !== "" ? Theme.accent : Theme.textBright
        font.weight: Font.Normal
        font.pixelSize: Theme.fontSizeBody
        wrapMode: Text.Wrap
        Layout.topMargin: 10
        Layout.preferredHeight: 16
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        text: qsTr("Switch to WFP mode in <a href=\"settings\">Packets redirection method</a> in General Settings to use  Multi Internet.")
        onLinkActivated: link => panel.page.openLink(link)

        MouseArea {
            objectName: "ndisInfoMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            cursorShape: ndisInfoText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
