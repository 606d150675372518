import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The self-hiding toast: icon, message (links open in the browser), secondary line, optional
// action button and close glyph, with a bar along the bottom that fills over the time-out. When
// the time is up it clears the main window's flag and fades out over a second.
Rectangle {
    id: rectangleMessage

    property int autohideTimeoutSec: 0
    property string message: ""
    property string auxMessage: ""
    property string buttonMessage: ""
    property string iconSource: ""
    property string severity: ""
    property string iconColor: "#EBECED"
    property string borderColor: "transparent"

    signal buttonAction()
    signal buttonClose()

    function startStopTimer() {
        if (rectangleMessage.visible && autohideTimeoutSec !== 0) {
            timerToast.start()
            timerProgressbar.start()
        } else {
            timerToast.stop()
            timerProgressbar.stop()
            progressBar.value = 0
        }
    }

    radius: 4
    color: Theme.toastErrorSurface
    border.width: 1
    border.color: borderColor
    height: 84 * ShellWindow.resizeAspectRatio
    width: (parent ? parent.width - 70 : 0) * ShellWindow.resizeAspectRatio
    visible: !ShellTutorial.isTutorialRunning

    onAutohideTimeoutSecChanged: startStopTimer()
    Component.onCompleted: startStopTimer()

    NumberAnimation {
        id: fadeOutAnimation
        target: rectangleMessage
        property: "opacity"
        to: 0
        duration: 1000
        easing.type: Easing.InOutQuad
        onFinished: rectangleMessage.visible = false
    }

    Timer {
        id: timerToast
        objectName: "toastTimer"
        interval: rectangleMessage.autohideTimeoutSec * 1000
        repeat: false
        onTriggered: {
            ShellToasts.isToastAutoHideVisible = false
            timerToast.stop()
            // The bar is full at the time-out and stays so while the toast fades.
            timerProgressbar.stop()
            progressBar.value = progressBar.to
            fadeOutAnimation.start()
        }
    }

    Timer {
        id: timerProgressbar
        objectName: "toastProgressTimer"
        interval: 20
        repeat: true
        // 50 ticks a second of 0.18 each: 9 a second, so the bar is full at the time-out.
        onTriggered: {
            if (progressBar.value >= progressBar.to)
                progressBar.value = 1
            else
                progressBar.value += 0.18
        }
    }

    // Presses on the toast's empty parts do not reach the page beneath.
    MouseArea {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10 * ShellWindow.resizeAspectRatio

        Text {
            objectName: "toastIcon"
            visible: rectangleMessage.iconSource !== ""
            text: rectangleMessage.iconSource
            color: rectangleMessage.iconColor
            font.family: IconFonts.fontAwesome
            // The solid glyphs are the family\'s black face.
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio, 15)
            Layout.bottomMargin: 5
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 15 * ShellWindow.resizeAspectRatio
            Layout.bottomMargin: 5 * ShellWindow.resizeAspectRatio

            Label {
                id: messageLabel
                objectName: "toastMessageLabel"
                Layout.fillWidth: true
                text: rectangleMessage.message
                color: Theme.textBright
                linkColor: color
                wrapMode: Text.WordWrap
                font.family: Theme.fontBody
                font.styleName: "Bold"
                font.weight: 500
                font.pixelSize: Math.max(Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio, 15)
                onHoveredLinkChanged: linkColor = hoveredLink !== "" ? Theme.toastLinkHover : color
                onLinkActivated: link => AppController.openUrl(link)

                MouseArea {
                    objectName: "toastLinkArea"
                    anchors.fill: parent
                    visible: rectangleMessage.message.indexOf("http") !== -1
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    cursorShape: messageLabel.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }

            Label {
                objectName: "toastAuxMessageLabel"
                Layout.fillWidth: true
                text: rectangleMessage.auxMessage
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                font.family: Theme.fontBody
                font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
            }
        }

        Button {
            objectName: "toastActionButton"
            visible: rectangleMessage.buttonMessage !== ""
            text: rectangleMessage.buttonMessage
            padding: 10
            palette.buttonText: Theme.textBright
            font.family: Theme.fontBody
            font.bold: true
            font.pointSize: Math.max(10 * ShellWindow.resizeAspectRatio, 9)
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

        Text {
            objectName: "toastCloseGlyph"
            text: "\uf00d"
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            // The solid glyphs are the family\'s black face.
            font.weight: Font.Black
            font.pixelSize: Math.max(22 * ShellWindow.resizeAspectRatio, 18)
            Layout.rightMargin: 15
            Layout.bottomMargin: 5

            MouseArea {
                objectName: "toastCloseArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                enabled: !ShellTutorial.isTutorialRunning
                onClicked: {
                    rectangleMessage.buttonClose()
                    rectangleMessage.visible = false
                    timerToast.stop()
                    timerProgressbar.stop()
                    progressBar.value = 0
                }
            }
        }
    }

    ProgressBar {
        id: progressBar
        objectName: "toastProgressBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: parent.width
        height: 4
        from: 0
        to: rectangleMessage.autohideTimeoutSec * 9
        value: 0
        visible: rectangleMessage.autohideTimeoutSec !== 0
        background: Rectangle {
            implicitWidth: progressBar.width
            implicitHeight: progressBar.height
            radius: 6
            color: "transparent"
        }
        contentItem: Item {
            Rectangle {
                objectName: "toastProgressFill"
                width: progressBar.visualPosition * progressBar.width
                height: progressBar.height
                radius: 6
                color: rectangleMessage.severity === "success" ? Theme.success
                     : rectangleMessage.severity === "info" ? Theme.textSoft : "#FF243D"
            }
        }
    }
}
