import QtQuick
import QtQuick.Layouts
import brevano

// A busy panel over the whole of its parent: a dark cover with the spinner, a title and an
// optional subtitle in its middle. The user drives `visible` and `running` together.
Item {
    id: loadingState
    objectName: "loadingState"

    required property string titleText
    property string subtitleText: ""
    property bool running: true

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#0F1114"
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        BVSpinner {
            objectName: "loadingStateSpinner"
            Layout.alignment: Qt.AlignHCenter
            running: loadingState.running
        }
        Text {
            objectName: "loadingStateTitle"
            font.family: Theme.fontBody
            Layout.alignment: Qt.AlignHCenter
            text: loadingState.titleText
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "loadingStateSubtitle"
            font.family: Theme.fontBody
            Layout.alignment: Qt.AlignHCenter
            visible: loadingState.subtitleText.length > 0
            text: loadingState.subtitleText
            color: Theme.textSecondary
            font.pixelSize: 13
            font.weight: 400
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
