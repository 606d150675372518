import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The blocking status screen over the blurred window: a turning indicator (a green check mark
// once done), the status line and the progress line. It blurs nothing itself; the main window
// blurs its content while the screen is open. Only its owner closes it.
Dialog {
    id: dialog

    property string statusText: ""
    property string statusProgress: ""
    property bool isCompleted: false

    parent: Overlay.overlay
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0
    anchors.centerIn: parent
    closePolicy: Popup.NoAutoClose
    background: Rectangle {
        color: "transparent"
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        // The lines wrap within most of the window instead of running past its edges.
        readonly property real lineWidth: Math.max(0, dialog.availableWidth * 0.8)

        Rectangle {
            id: recCompleted
            objectName: "recCompleted"
            width: 80
            height: width
            radius: width
            color: Theme.success
            visible: dialog.isCompleted
            Layout.alignment: Qt.AlignHCenter

            Text {
                objectName: "completedMark"
                anchors.centerIn: parent
                text: "\uf00c"
                color: Theme.scrim
                font.family: IconFonts.fontAwesome
                // The solid glyphs are the family\'s black face.
                font.weight: Font.Black
                font.pixelSize: 22 * ShellWindow.resizeAspectRatio
            }
        }

        Image {
            id: loadIndicator
            objectName: "loadIndicator"
            source: "qrc:/qt/qml/brevano/content/assets/images/loading-red-circle.png"
            sourceSize.width: 60
            sourceSize.height: 60
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            Layout.alignment: Qt.AlignHCenter
            visible: !dialog.isCompleted

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 4500
                loops: Animation.Infinite
                running: loadIndicator.visible
            }
        }

        Label {
            objectName: "statusTextLabel"
            text: dialog.statusText
            color: Theme.textBright
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.bold: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.topMargin: 20
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.lineWidth
        }

        Label {
            objectName: "statusProgressLabel"
            text: dialog.statusProgress
            color: Theme.textMuted
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.lineWidth
        }
    }
}
