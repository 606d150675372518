import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A text block of the generic dialog: shown while it has text, wrapped, links lit under the
// pointer and opened through the application's checked opener; the dialog stays open.
Label {
    id: label
    font.family: Theme.fontBody

    visible: text !== ""
    wrapMode: Text.WordWrap
    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
    linkColor: hoveredLink !== "" ? Theme.accent : Theme.textPrimary

    onLinkActivated: link => AppController.openUrl(link)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
