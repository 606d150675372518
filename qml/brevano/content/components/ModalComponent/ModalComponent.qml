import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The generic dialog, centred over the window: a title, a body text and a secondary text, and up
// to two buttons (each shown only with a text). The buttons only report; the user of the dialog
// closes it. Escape closes it while `shouldCloseOnEscape` holds, unless the user sets its own
// `closePolicy`.
Dialog {
    id: dialog
    objectName: "modalComponent"

    property string headerText: ""
    property string bodyText: ""
    property string subBodyText: ""
    property string buttonLeftText: ""
    property string buttonRightText: ""
    property bool isLeftButtonFocused: false
    property bool shouldCloseOnEscape: true
    property int dialogWidth: 0

    signal leftButtonClicked
    signal rightButtonClicked

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 24
    closePolicy: shouldCloseOnEscape ? Popup.CloseOnEscape : Popup.NoAutoClose
    implicitWidth: dialogWidth !== 0 ? dialogWidth
                                     : Math.max(500, leftButton.implicitWidth + rightButton.implicitWidth + 50)

    onOpened: (isLeftButtonFocused || !rightButton.visible ? leftButton : rightButton).forceActiveFocus()

    background: Rectangle {
        color: "#111317"
        radius: 6
    }

    header: Text {
        objectName: "modalHeader"
        text: dialog.headerText
        color: "#EBECED"
        font.family: "Ubuntu"
        font.pixelSize: 18
        font.weight: 600
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Text {
            objectName: "modalBody"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.bodyText
            color: "#EBECED"
            font.family: "Ubuntu"
            font.pixelSize: 16
            font.weight: 600
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "modalSubBody"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.subBodyText
            color: "#878D97"
            font.family: "Ubuntu"
            font.pixelSize: 14
            font.weight: 400
            wrapMode: Text.Wrap
        }
    }

    // The buttons' ids make the footer immediate, which is sound: it always shows.
    // qmllint disable deferred-property-id
    footer: RowLayout {
        spacing: 12

        Item {
            Layout.fillWidth: true
        }
        Button {
            id: leftButton
            objectName: "modalLeftButton"
            visible: dialog.buttonLeftText !== ""
            text: dialog.buttonLeftText
            Layout.bottomMargin: 24
            onClicked: dialog.leftButtonClicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        Button {
            id: rightButton
            objectName: "modalRightButton"
            visible: dialog.buttonRightText !== ""
            text: dialog.buttonRightText
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            onClicked: dialog.rightButtonClicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
    // qmllint enable deferred-property-id
}
