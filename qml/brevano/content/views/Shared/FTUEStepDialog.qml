import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The tutorial's step card: the step's title and body, a progress bar and the step's controls.
// It sits beside the controller's target frame and glides to the next one. Nothing but the
// controller (`controller`, the FTUE item, also its parent) opens or closes it; its close cross
// only asks (`closeRequested`). Its texts belong to the tutorial's translation context.
Dialog {
    id: messageDialog
    objectName: "ftueStepDialog"

    // The FTUE item (typed loosely: the two files name each other).
    required property var controller
    readonly property Item frame: controller.markRectangle

    // Another question of the tutorial is over it (the exit question): it steps out of sight
    // meanwhile, as its edge showed below that smaller dialog.
    property bool covered: false

    signal closeRequested()

    parent: controller
    modal: false
    closePolicy: Popup.NoAutoClose
    leftPadding: 16
    rightPadding: 16
    topPadding: 16
    bottomPadding: 18
    enabled: !controller.isPausedByNetworkMap && !covered
    opacity: controller.isPausedByNetworkMap || covered ? 0 : 1
    width: controller.computeStepDialogWidth()
    x: {
        const position = controller.currentStepPosition()
        if (position === "left")
            return frame.x - width - 10
        if (position === "right")
            return frame.x + frame.width + 10
        return frame.x
    }
    y: {
        const position = controller.currentStepPosition()
        const offset = controller.computeStepDialogYOffset()
        if (position === "top")
            return frame.y - height - controller.dialogVerticalSpacing + offset
        if (position === "bottom")
            return frame.y + frame.height + controller.dialogVerticalSpacing + offset
        return frame.y + offset
    }
    Behavior on x {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }
    Behavior on y {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    background: Rectangle {
        radius: 8
        color: Theme.surfacePanel
        border.width: 1
        border.color: Theme.surfaceHover
    }

    component FooterButton: Button {
        id: footerButton
        property string glyph: ""
        property string label: ""
        topPadding: 6
        rightPadding: 10
        bottomPadding: 6
        leftPadding: 10
        background: Rectangle {
            radius: 4
            color: hover.hovered ? Theme.surfaceCard : "transparent"
        }
        contentItem: Row {
            spacing: 6
            Text {
                text: footerButton.glyph
                font.family: IconFonts.fontAwesome
                // The family's normal weight is its regular face, which lacks the solid glyphs.
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                color: Theme.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: footerButton.label
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                color: Theme.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
    }

    contentItem: ColumnLayout {
        objectName: "ftueStepContent"
        spacing: 10

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Label {
                objectName: "ftueStepTitle"
                text: messageDialog.controller.currentStepText()
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 600
                Layout.fillWidth: true
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "closeIconButton"
                text: "\uf00d"
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: Theme.textPrimary
                Layout.alignment: Qt.AlignTop
                MouseArea {
                    objectName: "closeIconMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: messageDialog.closeRequested()
                }
            }
        }

        // The body wraps at the card's width; it does not widen the card itself.
        Item {
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
            FTUETextRenderer {
                blocks: messageDialog.controller.currentStepContent()
            }
        }

        Rectangle {
            objectName: "ftueProgressTrack"
            height: 8
            radius: 8
            color: Theme.surfaceCard
            Layout.fillWidth: true
            Layout.preferredHeight: 8

            Rectangle {
                objectName: "ftueProgressFill"
                height: parent.height
                radius: 8
                color: Theme.brand
                width: {
                    const steps = messageDialog.controller.items ? messageDialog.controller.items.length : 0
                    return steps > 0 ? (messageDialog.controller.currentIndex + 1) / steps * parent.width : 0
                }
                Behavior on width {
                    NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
                }
            }
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            FooterButton {
                objectName: "restartButton"
                visible: messageDialog.controller.currentIndex >= 1
                glyph: IconGlyphs.glyph("\ue7ed")
                label: qsTranslate("FTUE", "Restart tutorial")
                onClicked: messageDialog.controller.restartTutorial()
            }
            Item {
                Layout.fillWidth: true
            }
            FooterButton {
                objectName: "backButton"
                visible: messageDialog.controller.currentIndex === 3
                glyph: LayoutMirroring.enabled ? "\uf061" : "\uf060"
                label: qsTranslate("FTUE", "Back")
                onClicked: messageDialog.controller.advanceToStep(messageDialog.controller.currentIndex - 1)
            }
            Row {
                objectName: "nextControl"
                spacing: 6
                visible: messageDialog.controller.isStepWithAutoNext

                Text {
                    objectName: "nextText"
                    text: qsTranslate("FTUE", "Next") + " (" + messageDialog.controller.autoNextRemaining + ")"
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: Theme.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                    MouseArea {
                        objectName: "nextTextMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: messageDialog.controller.nextStepNow()
                    }
                }
                Text {
                    text: "\uf061"
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBody
                    color: Theme.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                    MouseArea {
                        objectName: "nextArrowMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: messageDialog.controller.nextStepNow()
                    }
                }
            }
        }
    }
}
