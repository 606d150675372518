import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The persistent toast: icon, bold message (links allowed), grey secondary line, an outlined
// action button and a close glyph. It stays until closed; the main window decides what its two
// signals do.
Rectangle {
    id: rectangleMessage

    property string message: ""
    property string auxMessage: ""
    property string buttonMessage: ""
    property string iconSource: ""
    property string iconColor: "#EBECED"
    property string borderColor: "transparent"
    property bool isNoInternetToast: false
    // Outside text (a service alert): no markup, no links.
    property bool plainText: false

    signal buttonAction()
    signal buttonClose()

    radius: 4
    color: Theme.toastErrorSurface
    border.width: 1
    border.color: borderColor
    // The height does not follow the text: a long message spills over rather than growing it.
    implicitHeight: ShellWindow.resizeAspectRatio < 1 ? 92 : 108

    RowLayout {
        id: rowLayout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: icon.width + 22
            spacing: 4

            Label {
                id: messageLabel
                objectName: "toastMessageLabel"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: rectangleMessage.message
                textFormat: rectangleMessage.plainText ? Text.PlainText : Text.AutoText
                color: Theme.textBright
                linkColor: color
                wrapMode: Text.WordWrap
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
                font.styleName: "Bold"
                onHoveredLinkChanged: linkColor = hoveredLink !== "" ? Theme.toastLinkHover : color

                Text {
                    id: icon
                    objectName: "toastIcon"
                    anchors.right: parent.left
                    anchors.rightMargin: 16
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    visible: rectangleMessage.iconSource !== ""
                    text: rectangleMessage.iconSource || ""
                    color: rectangleMessage.iconColor
                    font.family: IconFonts.fontAwesome
                    // The solid glyphs are the family\'s black face.
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                }

                MouseArea {
                    objectName: "toastLinkArea"
                    anchors.fill: parent
                    visible: !rectangleMessage.plainText && rectangleMessage.message.indexOf("http") !== -1
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    cursorShape: messageLabel.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }

            Label {
                id: auxMessageLabel
                objectName: "toastAuxMessageLabel"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: rectangleMessage.auxMessage
                textFormat: rectangleMessage.plainText ? Text.PlainText : Text.AutoText
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
            }
        }

        Button {
            id: buttonAction
            objectName: "toastActionButton"
            Layout.preferredHeight: 44
            Layout.rightMargin: 10
            // The no-internet warning's help button has nothing to do on the help page itself.
            visible: rectangleMessage.buttonMessage !== ""
                     && !(rectangleMessage.isNoInternetToast && ShellWindow.pagesLoader.currentPage === "HelpCenter")
            text: rectangleMessage.buttonMessage
            padding: 10
            palette.buttonText: Theme.textBright
            font.family: Theme.fontBody
            font.pointSize: 10
            font.bold: true
            background: Rectangle {
                radius: 4
                color: rectangleMessage.color
                border.width: 1
                border.color: Theme.textBright
            }
            onClicked: rectangleMessage.buttonAction()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        Rectangle {
            objectName: "toastSeparator"
            Layout.preferredWidth: 1
            Layout.preferredHeight: buttonAction.height * 0.7
            Layout.alignment: Qt.AlignVCenter
            visible: buttonAction.visible && !rectangleMessage.isNoInternetToast
            color: Theme.border
        }

        Text {
            objectName: "toastCloseGlyph"
            Layout.rightMargin: 15
            Layout.alignment: Qt.AlignVCenter
            visible: !rectangleMessage.isNoInternetToast
            text: "\uf00d"
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            // The solid glyphs are the family\'s black face.
            font.weight: Font.Black
            font.pixelSize: 22

            MouseArea {
                objectName: "toastCloseArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                enabled: !ShellTutorial.isTutorialRunning
                onClicked: rectangleMessage.buttonClose()
            }
        }
    }
}
