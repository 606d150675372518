import QtQuick

// Dims whatever lies beneath it and swallows every mouse button and wheel turn, so nothing
// behind modal content can be clicked or scrolled. A click on it does nothing at all.
Rectangle {
    id: overlay
    objectName: "modalOverlay"

    property real overlayOpacity: 0.7

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, overlayOpacity)
    antialiasing: false

    MouseArea {
        objectName: "modalOverlayMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
