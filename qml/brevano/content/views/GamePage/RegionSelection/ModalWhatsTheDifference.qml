import QtQuick
import QtQuick.Layouts
// The attached Overlay comes from QtQuick.Controls; the controls themselves are the Basic style's.
import QtQuick.Controls
import QtQuick.Controls.Basic
import brevano

// A small dialog that compares the three ways of picking a game's routes: a row of mode buttons
// chooses which mode the box explains, and the footer links to the service's FAQ (opened through
// the application's allow-listed opener; the dialog stays open). The texts come from the owner in
// `faqTexts`, keyed "auto", "manual" and "community", and the footer's line in `findOutMoreText`.
// It is centred over the whole window, closes on its cross or a press outside it, and keeps the
// mode it showed when it is opened again.
Dialog {
    id: dialog
    objectName: "modalWhatsTheDifference"

    // {auto, manual, community}, each {title, primaryText, secondaryText}.
    property var faqTexts
    // The footer's closing line with its one link, from the owner (the same line as its FAQ
    // column's).
    property string findOutMoreText: ""
    // The key of the mode on show; written by the mode buttons.
    property string selectedFaqOption: "auto"

    readonly property var shownEntry: faqTexts && faqTexts[selectedFaqOption] ? faqTexts[selectedFaqOption] : null

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 383
    implicitHeight: 385
    closePolicy: Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 6
        color: Theme.surfaceCard
    }

    header: Rectangle {
        id: headerRectangle
        width: dialog.width
        height: 56
        radius: 4
        color: Theme.surfaceCard

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                id: whatsDifferenceText
                text: qsTr("What's the difference?")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                Layout.leftMargin: 24
                // Takes the row's free width, so the cross stands at the right edge.
                Layout.fillWidth: true
            }

            Text {
                id: closeButton
                objectName: "closeButton"
                text: IconGlyphs.glyph("\uf00d")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeTitle
                color: Theme.textPrimary
                width: 40
                height: 40
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                Layout.rightMargin: 24

                MouseArea {
                    objectName: "closeArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.close()
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.surfaceHover
            anchors.bottom: parent.bottom
        }
    }

    // Its content rather than its content item, so that the parts can be named.
    Item {
        anchors.fill: parent
        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 8
            anchors.leftMargin: 13
            anchors.rightMargin: 13
            anchors.bottomMargin: 13
            spacing: 0

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: parent.width

                FAQButton {
                    id: faqButtonAutomatic
                    objectName: "faqButtonAutomatic"
                    buttonText: qsTr("Automatic")
                    isSelected: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    onButtonClicked: {
                        isSelected = !isSelected
                        faqButtonManual.isSelected = false
                        faqButtonCommunity.isSelected = false
                        dialog.selectedFaqOption = "auto"
                    }
                }
                FAQButton {
                    id: faqButtonManual
                    objectName: "faqButtonManual"
                    buttonText: qsTr("Manual")
                    isSelected: false
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    onButtonClicked: {
                        isSelected = !isSelected
                        faqButtonAutomatic.isSelected = false
                        faqButtonCommunity.isSelected = false
                        dialog.selectedFaqOption = "manual"
                    }
                }
                FAQButton {
                    id: faqButtonCommunity
                    objectName: "faqButtonCommunity"
                    buttonText: qsTr("Community")
                    isSelected: false
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    onButtonClicked: {
                        isSelected = !isSelected
                        faqButtonManual.isSelected = false
                        faqButtonAutomatic.isSelected = false
                        dialog.selectedFaqOption = "community"
                    }
                }
            }

            Rectangle {
                color: "transparent"
                radius: 4
                border.width: 1
                border.color: Theme.surfaceHover
                Layout.topMargin: 16
                Layout.preferredWidth: 333
                Layout.preferredHeight: 200

                ColumnLayout {
                    id: columnLayoutFAQ
                    anchors.fill: parent
                    anchors.topMargin: 14
                    anchors.leftMargin: 18
                    anchors.rightMargin: 10
                    anchors.bottomMargin: 52

                    Label {
                        objectName: "faqTitle"
                        text: dialog.shownEntry ? dialog.shownEntry.title : ""
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 500
                        wrapMode: Text.WordWrap
                        Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                        Layout.preferredWidth: columnLayoutFAQ.width * 0.91
                    }
                    Label {
                        objectName: "faqPrimaryText"
                        text: dialog.shownEntry ? dialog.shownEntry.primaryText : ""
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 400
                        wrapMode: Text.WordWrap
                        Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                        Layout.preferredWidth: columnLayoutFAQ.width * 0.93
                    }
                    Text {
                        text: IconGlyphs.glyph("\uf059")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeSubtitle
                        color: Theme.textSecondary
                        antialiasing: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignTop

                        // Hangs from the glyph's top-right corner, outside the column's layout.
                        Label {
                            objectName: "faqSecondaryText"
                            text: dialog.shownEntry ? dialog.shownEntry.secondaryText : ""
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 400
                            wrapMode: Text.WordWrap
                            width: columnLayoutFAQ.width * 0.87
                            anchors.left: parent.right
                            anchors.leftMargin: 5
                        }
                    }
                }
            }
        }
    }

    footer: Rectangle {
        id: footerRectangle
        width: parent ? parent.width : 0
        height: 35
        radius: 4
        color: "transparent"

        Label {
            id: labelFindOutMore
            objectName: "labelFindOutMore"
            text: dialog.findOutMoreText
            color: Theme.textMuted
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            font.bold: true
            width: parent.width
            wrapMode: Text.WordWrap
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.top: parent.top
            onLinkActivated: link => AppController.openUrl(link)

            MouseArea {
                objectName: "findOutMoreCursor"
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: labelFindOutMore.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
