import QtQuick
import QtQuick.Layouts
import brevano

// The panel a screen shows where a list, chart or result has nothing to show: a round badge with
// one glyph (or a small picture), a bold title, a wrapping grey description and a grey line that
// usually holds one link. Every text comes from the screen, already translated. Activating any
// link of the description or the link line emits `linkActivatedAction`; the target is not read.
ColumnLayout {
    id: emptyStateComponent
    objectName: "emptyStateComponent"

    required property string noResultText
    required property string textNotFound
    property string auxTextNotFound: ""
    property string iconSource: ""
    property string imageSource: ""
    property bool isCustomFont: false

    signal linkActivatedAction

    // The main window's scale and icon fonts.
    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property string glyphFamily: isCustomFont ? IconFonts.fontAwesomeCustomBrevano : IconFonts.fontAwesome

    spacing: 0
    implicitWidth: parent ? parent.width : 0

    Rectangle {
        objectName: "emptyStateBadge"
        visible: emptyStateComponent.iconSource !== ""
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        Layout.topMargin: 15 * emptyStateComponent.scale_
        color: "transparent"
        border.width: 1
        border.color: Theme.border
        radius: 32

        Text {
            objectName: "emptyStateGlyph"
            anchors.centerIn: parent
            visible: emptyStateComponent.iconSource !== ""
            text: IconGlyphs.glyph(emptyStateComponent.iconSource)
            color: Theme.textPrimary
            font.family: emptyStateComponent.glyphFamily
            // The solid face: at the default weight the family gives the outline face, which
            // lacks most glyphs.
            font.weight: Font.Black
            font.pixelSize: 13 * emptyStateComponent.scale_
        }
    }

    Image {
        objectName: "emptyStateImage"
        source: emptyStateComponent.imageSource
        visible: emptyStateComponent.imageSource !== ""
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        Layout.topMargin: 15 * emptyStateComponent.scale_
    }

    Text {
        objectName: "emptyStateTitle"
        font.family: Theme.fontBody
        text: emptyStateComponent.noResultText
        color: Theme.textPrimary
        font.weight: 600
        font.pixelSize: Math.max(Theme.fontSizeBodyLarge * emptyStateComponent.scale_, 14)
        Layout.topMargin: 10
        Layout.preferredHeight: 16
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
    }

    // The description's width on one line, measured outside the column: the description takes it,
    // or the component's width when it is shorter, and wraps there. Measured from its own wrapped
    // self, a description long enough to wrap made the column measure it again and again.
    Text {
        id: descriptionLine
        visible: false
        font: description.font
        text: description.text
        textFormat: description.textFormat
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
    }

    Text {
        id: description
        objectName: "emptyStateDescription"
        font.family: Theme.fontBody
        text: emptyStateComponent.textNotFound
        // Always styled, so that a caller's escaped search text shows as typed.
        textFormat: Text.StyledText
        color: Theme.textSecondary
        linkColor: hoveredLink !== "" ? Theme.accent : Theme.textBright
        font.weight: 400
        font.pixelSize: Math.max(Theme.fontSizeBody * emptyStateComponent.scale_, 12)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.topMargin: 5
        Layout.rightMargin: 10
        Layout.preferredWidth: Math.min(descriptionLine.implicitWidth, Math.max(0, emptyStateComponent.width - 10))
        // Centred in the width less its margin, as the full-width block it replaces was.
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        onLinkActivated: emptyStateComponent.linkActivatedAction()

        MouseArea {
            objectName: "descriptionCursor"
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: description.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    Text {
        id: linkLine
        objectName: "emptyStateLinkLine"
        font.family: Theme.fontBody
        text: emptyStateComponent.auxTextNotFound
        color: Theme.textSecondary
        linkColor: hoveredLink !== "" ? Theme.accent : Theme.textBright
        font.weight: 400
        font.pixelSize: Math.max(Theme.fontSizeCaption * emptyStateComponent.scale_, 11)
        horizontalAlignment: Text.AlignHCenter
        Layout.topMargin: 9
        Layout.bottomMargin: 3
        Layout.preferredHeight: 26
        Layout.alignment: Qt.AlignHCenter
        onLinkActivated: emptyStateComponent.linkActivatedAction()

        MouseArea {
            objectName: "linkLineCursor"
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: linkLine.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
