import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// One monitored server's tab in the real-time server bar: the name in bold and, when the page
// flags the server, a status badge after it. The page decides selection, badge and click; the
// button only draws them and offers the width at which its whole name fits.
T.Button {
    id: root

    required property string serverName
    property bool badgeVisible: false
    property color badgeColor: Theme.textSecondary
    // The badge counts at its natural width, not the 18 pixels the row gives it.
    readonly property int buttonWidth: Math.ceil(32 * ShellWindow.resizeAspectRatio + rootText.implicitWidth + 4
                                                 + (badgeVisible ? 8 * ShellWindow.resizeAspectRatio + _statusBadge.implicitWidth : 0))

    checkable: true
    contentItem: null

    background: Rectangle {
        objectName: "serverButtonBackground"
        width: parent.width
        anchors.fill: parent
        radius: 4
        color: hoverHandler.hovered ? Theme.surfaceHover : Theme.surfaceCard
        border.color: root.checked ? Theme.success : "transparent"
    }

    // Above the background, which the control keeps below its other children.
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16 * ShellWindow.resizeAspectRatio
        anchors.rightMargin: 16 * ShellWindow.resizeAspectRatio
        spacing: 0

        Text {
            id: rootText
            objectName: "serverButtonText"
            text: root.serverName
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 700
            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            objectName: "serverButtonBadgeGap"
            visible: root.badgeVisible
            Layout.preferredWidth: 8 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 1
        }
        BVBadgeIcon {
            id: _statusBadge
            objectName: "serverButtonBadge"
            visible: root.badgeVisible
            icon: IconGlyphs.glyph("\uf06a")
            color: root.badgeColor
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            Layout.alignment: Qt.AlignVCenter
        }
    }

    HoverHandler {
        id: hoverHandler
        objectName: "serverButtonHover"
        cursorShape: Qt.PointingHandCursor
    }
}
