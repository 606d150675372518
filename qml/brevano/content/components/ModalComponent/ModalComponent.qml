import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import brevano

// The generic confirmation and notice dialog: a title with an optional close cross, up to three
// blocks of text, and a footer of up to two buttons (ModalFooter.qml), the default one red and
// focused. It is centred on the window's overlay layer whichever item declares it, and is not
// modal itself: its host raises the window's cover while it is open. A footer button only emits
// its signal; the screen closes the dialog. Escape closes it while `shouldCloseOnEscape` holds.
Dialog {
    id: dialog

    property string headerText: ""
    property string bodyText: ""
    property string middleText: ""
    property string subBodyText: ""
    property string buttonLeftText: ""
    property string buttonRightText: ""
    property string buttonRightIcon: ""
    property int dialogWidth: 0
    property bool isCloseButtonVisible: false
    property bool shouldCloseOnEscape: true
    property bool isLeftButtonFocused: false
    property bool isRightButtonFocused: false
    property bool isRightButtonLoading: false
    // The performance controller has no QML face yet; screens that reset through the footer's
    // handler pass their own controller.
    property var controller: null

    property alias dialogSubBodyText: dialogSubBodyText
    property alias footerRectangle: footerRectangle
    property alias asyncChangeHandler: footerRectangle.asyncChangeHandler

    signal closeButtonClicked()
    signal leftButtonClicked()
    signal rightButtonClicked()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    closePolicy: shouldCloseOnEscape ? Popup.CloseOnEscape : Popup.NoAutoClose
    implicitWidth: dialogWidth !== 0 ? dialogWidth
                                     : Math.max(500, footerRectangle.leftButton.width + footerRectangle.rightButton.width + 50)
    implicitHeight: headerRectangle.height + columnDialogBody.height + footerRectangle.height

    onActiveFocusChanged: if (activeFocus) footerRectangle.focusDefaultButton()

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 6
    }

    header: Rectangle {
        id: headerRectangle
        objectName: "headerRectangle"
        color: Theme.surfacePanel
        radius: 6
        width: dialog.width
        height: dialogHeaderText.contentHeight + 48

        Label {
            id: dialogHeaderText
            objectName: "dialogHeaderText"
            text: dialog.headerText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.styleName: "Bold"
            font.weight: 600
            font.pixelSize: Theme.fontSizeSubtitle
            // A second line before a cut: a longer language's question ("Отключить оптимизацию
            // для Brevano Demo Game") keeps the name it asks about; the header grows with it.
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter

            HoverHandler {
                id: modalHeaderTextHoverHandler
                objectName: "modalHeaderTextHoverHandler"
                cursorShape: dialogHeaderText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            BrevanoToolTip {
                objectName: "headerToolTip"
                title: dialogHeaderText.text
                visible: dialogHeaderText.truncated && modalHeaderTextHoverHandler.hovered
            }
        }

        Text {
            id: closeButton
            objectName: "closeButton"
            text: IconGlyphs.glyph("\uf00d")
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            font.pixelSize: Theme.fontSizeTitle * ShellWindow.resizeAspectRatio
            width: 40
            height: 40
            visible: dialog.isCloseButtonVisible
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 0.25 * parent.height
            anchors.verticalCenter: parent.verticalCenter

            MouseArea {
                objectName: "closeButtonArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    dialog.closeButtonClicked()
                    dialog.close()
                }
            }
        }

        Rectangle {
            height: 1
            width: dialog.width
            color: Theme.surfaceHover
            anchors.bottom: parent.bottom
        }
    }

    footer: ModalFooter {
        id: footerRectangle
        modal: dialog
    }

    ColumnLayout {
        id: columnDialogBody
        objectName: "columnDialogBody"
        width: parent.width
        spacing: 16

        ModalBodyLabel {
            id: dialogBodyText
            objectName: "dialogBodyText"
            Layout.preferredWidth: 0.95 * columnDialogBody.width
            Layout.topMargin: 6
            Layout.leftMargin: 12
            Layout.bottomMargin: dialogSubBodyText.visible ? 0 : 33
            text: dialog.bodyText
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
        }
        ModalBodyLabel {
            id: dialogMiddleText
            objectName: "dialogMiddleText"
            Layout.preferredWidth: 0.95 * columnDialogBody.width
            Layout.topMargin: 6
            Layout.leftMargin: 12
            text: dialog.middleText
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
        }
        ModalBodyLabel {
            id: dialogSubBodyText
            objectName: "dialogSubBodyText"
            Layout.preferredWidth: 0.95 * columnDialogBody.width
            Layout.topMargin: dialogBodyText.visible ? 0 : 4
            Layout.leftMargin: 12
            Layout.bottomMargin: dialogBodyText.visible ? 31 : 13
            text: dialog.subBodyText
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
        }
        Item {
            objectName: "bodySpacer"
            Layout.fillWidth: true
            Layout.preferredHeight: 4
            visible: !footerRectangle.visible
        }
    }
}
