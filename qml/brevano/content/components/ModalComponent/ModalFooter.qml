import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The generic dialog's footer: the left and the right button (each shown when it has a label),
// the default one (`isLeftButtonFocused`) red and focused, Tab between them, a click, Enter or
// Return making the dialog emit its signal. The right button's loading state greys and disables
// it with a turning spinner; while the handler's busy indicator shows, it replaces both buttons.
Rectangle {
    id: footerRectangle
    objectName: "footerRectangle"

    // The dialog whose labels, flags and signals the footer serves (a ModalComponent).
    required property var modal
    property alias asyncChangeHandler: asyncReset
    property alias leftButton: leftButton
    property alias rightButton: rightButton

    // The default button takes the focus; when it is hidden, the visible one does, so the keys
    // always reach a button the user can see.
    function focusDefaultButton() {
        const preferred = modal.isLeftButtonFocused ? leftButton : rightButton
        const other = modal.isLeftButtonFocused ? rightButton : leftButton
        if (!preferred.visible && other.visible && other.enabled)
            other.forceActiveFocus()
        else
            preferred.forceActiveFocus()
    }

    color: Theme.surfacePanel
    radius: 6
    width: parent ? parent.width : 0
    visible: !!(modal.buttonLeftText || modal.buttonRightText)
    height: visible ? 76 : 0

    Rectangle {
        height: 1
        width: footerRectangle.modal.width
        color: Theme.surfaceHover
        anchors.top: parent.top
    }

    RowLayout {
        id: rowLayoutFooter
        objectName: "rowLayoutFooter"
        spacing: 16
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter

        Button {
            id: leftButton
            objectName: "leftButton"
            text: footerRectangle.modal.buttonLeftText
            palette.buttonText: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: Font.DemiBold
            topPadding: 10
            bottomPadding: 10
            leftPadding: 15
            rightPadding: 15
            focus: footerRectangle.modal.isLeftButtonFocused
            visible: !asyncReset.loadIndicator.visible && footerRectangle.modal.buttonLeftText !== ""
            KeyNavigation.tab: rightButton
            Layout.alignment: Qt.AlignRight
            background: Rectangle {
                objectName: "leftButtonFace"
                radius: 4
                color: footerRectangle.modal.isLeftButtonFocused
                       ? (leftButtonHoverHandler.hovered ? Theme.accent : Theme.brand)
                       : (leftButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent")
            }
            HoverHandler {
                id: leftButtonHoverHandler
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onEnterPressed: leftButton.clicked()
            Keys.onReturnPressed: leftButton.clicked()
            onClicked: footerRectangle.modal.leftButtonClicked()
        }

        Button {
            id: rightButton
            objectName: "rightButton"
            topPadding: 10
            bottomPadding: 10
            leftPadding: 15
            rightPadding: 15
            enabled: !footerRectangle.modal.isRightButtonLoading
            focus: !footerRectangle.modal.isLeftButtonFocused
            visible: !asyncReset.loadIndicator.visible && footerRectangle.modal.buttonRightText !== ""
            KeyNavigation.tab: leftButton
            Layout.alignment: Qt.AlignCenter
            background: Rectangle {
                objectName: "rightButtonFace"
                radius: 4
                color: footerRectangle.modal.isRightButtonLoading ? Theme.surfaceHover
                     : !footerRectangle.modal.isLeftButtonFocused
                       ? (rightButtonHoverHandler.hovered ? Theme.accent : Theme.brand)
                       : (rightButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent")
            }
            contentItem: RowLayout {
                spacing: 8
                Image {
                    objectName: "rightButtonLoadingIcon"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    source: "../../assets/images/loading-white-circle.svg"
                    sourceSize.width: 16
                    sourceSize.height: 16
                    smooth: true
                    transformOrigin: Item.Center
                    visible: footerRectangle.modal.isRightButtonLoading
                    RotationAnimation on rotation {
                        objectName: "rightButtonLoadingSpin"
                        from: 0
                        to: 360
                        duration: 900
                        loops: Animation.Infinite
                        running: footerRectangle.modal.isRightButtonLoading
                    }
                }
                Text {
                    objectName: "rightButtonLabel"
                    font.family: Theme.fontBody
                    Layout.alignment: Qt.AlignVCenter
                    text: footerRectangle.modal.buttonRightText
                    color: footerRectangle.modal.isRightButtonLoading ? Theme.textMuted : Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "rightButtonIcon"
                    Layout.alignment: Qt.AlignVCenter
                    text: footerRectangle.modal.buttonRightIcon
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: IconFonts.fontAwesome
                    visible: footerRectangle.modal.buttonRightIcon !== ""
                }
            }
            HoverHandler {
                id: rightButtonHoverHandler
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onEnterPressed: rightButton.clicked()
            Keys.onReturnPressed: rightButton.clicked()
            onClicked: footerRectangle.modal.rightButtonClicked()
        }
    }

    AsyncChangeHandler {
        id: asyncReset
        objectName: "AsyncChangeHandler"
        controller: footerRectangle.modal.controller
        propertyVar: ""
        anchors.fill: undefined
        anchors.centerIn: footerRectangle
    }
}
