import QtQuick
import brevano

// Texts that may be elided show their whole text on hover, and only then a hand cursor.
Item {
    id: aid
    required property Text label
    property alias containsMouse: aidArea.containsMouse
    anchors.fill: parent
    MouseArea {
        id: aidArea
        objectName: aid.label.objectName + "MA"
        anchors.fill: parent
        hoverEnabled: true
        enabled: aid.label.truncated
        cursorShape: aid.label.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    BrevanoToolTip {
        objectName: aid.label.objectName + "ToolTip"
        title: aid.label.text
        visible: aidArea.containsMouse && aid.label.truncated
    }
}
