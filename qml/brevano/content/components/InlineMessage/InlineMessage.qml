import QtQuick
import QtQuick.Layouts
import brevano

// A short note inside a page or popup: a status icon, a wrapped text and a tint in the status
// colour. Squeezed into less height than its text needs, it shows the whole lines that fit and
// elides the last; once that has happened the limit keeps following the height.
Item {
    id: root
    objectName: "inlineMessage"

    enum Type { Success, Info, Alert, Error }

    property int messageType: InlineMessage.Type.Success
    property alias text: textItem.text
    property int leftPadding: 16
    property int topPadding: leftPadding
    property int rightPadding: leftPadding
    property int bottomPadding: leftPadding
    property int spacing: leftPadding
    readonly property int radius: 4

    function colorScheme(messageType) {
        const icons = "qrc:/qt/qml/brevano/content/assets/images/icons/"
        if (messageType === InlineMessage.Type.Success)
            return { iconSource: icons + "circle-check.svg", textColor: Theme.success }
        if (messageType === InlineMessage.Type.Info)
            return { iconSource: icons + "circle-info.svg", textColor: Theme.info }
        if (messageType === InlineMessage.Type.Alert)
            return { iconSource: icons + "circle-exclamation.svg", textColor: Theme.warning }
        if (messageType === InlineMessage.Type.Error)
            return { iconSource: icons + "circle-xmark.svg", textColor: Theme.error }
        console.error("unhandled InlineMessage type", messageType)
        return { iconSource: "", textColor: "red" }
    }

    implicitWidth: 200
    implicitHeight: textItem.implicitHeight + topPadding + bottomPadding

    QtObject {
        id: impl
        readonly property var scheme: root.colorScheme(root.messageType)
        property bool wasUnlimited: true
        property int maxLines: 0
        readonly property Connections containerHeightChangeConnection: Connections {
            target: content
            enabled: false
            function onHeightChanged() { impl.setDynamicMaxLineCount() }
        }
        // A new text may no longer fit where the old one did.
        readonly property Connections textChangeConnection: Connections {
            target: textItem
            enabled: impl.containerHeightChangeConnection.enabled
            function onTextChanged() { impl.setDynamicMaxLineCount() }
        }

        function evaluateTextMaxLineCount() {
            if (textItem.lineHeight <= 0)
                return 1
            const fits = content.height >= textItem.implicitHeight
            if (wasUnlimited && fits)
                return 0
            wasUnlimited = false
            return Math.max(1, Math.floor(content.height / textItem.lineHeight))
        }
        function setDynamicMaxLineCount() {
            maxLines = evaluateTextMaxLineCount()
        }

        Component.onCompleted: {
            setDynamicMaxLineCount()
            containerHeightChangeConnection.enabled = true
        }
    }

    Rectangle {
        objectName: "inlineMessageTint"
        anchors.fill: parent
        color: "transparent"
        opacity: 0.1
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: impl.scheme.textColor
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.topMargin: root.topPadding
        anchors.leftMargin: root.leftPadding
        anchors.rightMargin: root.rightPadding
        anchors.bottomMargin: root.bottomPadding
        spacing: root.spacing
        clip: true

        Image {
            id: icon
            objectName: "inlineMessageIcon"
            source: impl.scheme.iconSource
            visible: status === Image.Ready
            sourceSize.width: 16
            sourceSize.height: 16
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
        }
        Text {
            id: textItem
            objectName: "inlineMessageText"
            color: impl.scheme.textColor
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.floor(font.pixelSize * 1.3)
            // No limit until the text first fails to fit.
            maximumLineCount: impl.maxLines > 0 ? impl.maxLines : 2147483647
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        }
    }
}
