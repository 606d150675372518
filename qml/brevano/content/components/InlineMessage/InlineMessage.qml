import QtQuick
import brevano

// A short message on a tinted box: an icon of its kind and the text, both in the kind's colour.
Item {
    id: root
    objectName: "inlineMessage"

    enum Type { Success, Info, Alert, Error }

    property alias text: messageText.text
    property int messageType: InlineMessage.Type.Success
    property int leftPadding: 16
    property int topPadding: leftPadding
    property int rightPadding: leftPadding
    property int bottomPadding: leftPadding
    property int spacing: leftPadding

    readonly property color kindColor: messageType === InlineMessage.Type.Error ? "#EB8322"
                                     : messageType === InlineMessage.Type.Alert ? "#EED80E"
                                     : messageType === InlineMessage.Type.Info ? "#4083FF" : "#22EBA3"
    readonly property string iconSource: "qrc:/qt/qml/brevano/content/assets/images/icons/"
                                         + (messageType === InlineMessage.Type.Error ? "circle-xmark.svg"
                                            : messageType === InlineMessage.Type.Success ? "circle-check.svg"
                                            : messageType === InlineMessage.Type.Info ? "circle-info.svg"
                                            : "circle-exclamation.svg")

    implicitHeight: messageText.implicitHeight + topPadding + bottomPadding

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.kindColor
        opacity: 0.1
    }
    Image {
        id: icon
        objectName: "inlineMessageIcon"
        x: root.leftPadding
        y: root.topPadding + (messageText.font.pixelSize * 1.2 - height) / 2
        width: 16
        height: 16
        sourceSize.width: 16
        sourceSize.height: 16
        source: root.iconSource
    }
    Text {
        id: messageText
        objectName: "inlineMessageText"
        x: icon.x + icon.width + root.spacing
        y: root.topPadding
        width: root.width - x - root.rightPadding
        wrapMode: Text.WordWrap
        color: root.kindColor
        font.family: "Ubuntu"
        font.pixelSize: 14
        font.weight: 400
    }
}
