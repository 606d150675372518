import QtQuick
import QtQuick.Controls.Basic
import brevano

// A flat text button with a selected and a plain look, one per way of choosing routes in the
// mode comparison dialog. It never selects itself: each click emits `buttonClicked` and the owner
// sets `isSelected` on every button of its group. Hovering only shows the pointing hand.
Button {
    id: faqButton
    objectName: "faqButton"

    property string buttonText: ""
    property bool isSelected: false

    signal buttonClicked

    horizontalPadding: 14
    verticalPadding: 12
    onClicked: buttonClicked()

    background: Rectangle {
        objectName: "faqButtonBackground"
        anchors.fill: parent
        color: "transparent"
        radius: 4
        border.width: 1
        border.color: faqButton.isSelected ? Theme.success : "transparent"
    }

    contentItem: Text {
        objectName: "faqButtonText"
        // The whole button, so the paddings only size it.
        anchors.fill: parent
        text: faqButton.buttonText
        color: faqButton.isSelected ? Theme.textPrimary : Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
        font.weight: 600
    }

    // Over background and text: it takes the press, so the button shows no pressed state, and
    // turns each click into the button's own `clicked`.
    MouseArea {
        objectName: "faqButtonMouseArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: true
        onClicked: faqButton.clicked()
    }
}
