pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The guided tour card's face (ModalGuidedTour): the illustrated header, the red rule, the title,
// the description and the two buttons, whose clicks go to the card.
// The picture and the lower panel take the card's rounded corners themselves: an offscreen copy of
// the whole card and of a mask is not kept for them.
Item {
    id: card
    // The card it is the face of.
    required property ModalGuidedTour tour

    RoundedImage {
        objectName: "guidedTourPicture"
        anchors.fill: parent
        source: "qrc:/qt/qml/brevano/content/assets/images/guidedTour/bg-guided-modal.png"
        // The welcome card comes up with home: its picture is decoded off the GUI thread, so that
        // home's first frame does not wait for it.
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        radius: 16
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: card.tour.height * 0.55
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                spacing: 4
                Text {
                    objectName: "headerPrimaryText"
                    text: card.tour.headerPrimaryText
                    color: "#C7CDD6"
                    font.family: Theme.fontDisplay
                    font.pixelSize: Theme.fontSizeDisplay
                    font.weight: 200
                }
                Text {
                    objectName: "headerSecondaryText"
                    text: card.tour.headerSecondaryText
                    color: Theme.textBright
                    font.family: Theme.fontDisplay
                    font.bold: true
                    font.pixelSize: Theme.fontSizeDisplay
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#FB2C36" }
                GradientStop { position: 0.6; color: "#FB2C36" }
                GradientStop { position: 1; color: Theme.scrim }
            }
        }
        Rectangle {
            objectName: "guidedTourPanel"
            color: "#13161C"
            radius: 16
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Square where it meets the rule above.
            Rectangle {
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 28
                spacing: 16
                Row {
                    spacing: 10
                    Rectangle {
                        width: 4
                        height: 18
                        radius: 2
                        color: "#FF3B30"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "titleText"
                        text: card.tour.titleText
                        color: Theme.textBright
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeSubtitle
                        font.weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                    }
                }
                Text {
                    objectName: "descriptionText"
                    text: card.tour.descriptionText
                    color: "#8B919D"
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                    Layout.leftMargin: 18
                }
                Item {
                    Layout.fillHeight: true
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#0FFFFFFF" }
                        GradientStop { position: 0.5; color: "#0AFFFFFF" }
                        GradientStop { position: 1; color: Theme.transparent }
                    }
                }
                RowLayout {
                    spacing: 16
                    Layout.fillWidth: true
                    Button {
                        id: exploreButton
                        objectName: "exploreButton"
                        implicitHeight: 44
                        implicitWidth: contentItem.implicitWidth + 28
                        contentItem: Text {
                            text: card.tour.primaryButtonText
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 600
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                        }
                        background: Rectangle {
                            radius: 4
                            border.width: 1
                            border.color: Theme.borderMuted
                            color: exploreButton.enabled && exploreButton.hovered ? Theme.surfaceHover : "transparent"
                        }
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                        onClicked: {
                            card.tour.primaryAction()
                            card.tour.close()
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Button {
                        id: startButton
                        objectName: "startButton"
                        implicitHeight: 44
                        implicitWidth: contentItem.implicitWidth + 38
                        enabled: !card.tour.startTutorialOnSecondaryAction || AppController.hasInternetConnection
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Text {
                                    text: card.tour.secondaryButtonText
                                    color: Theme.textPrimary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    font.weight: 600
                                    wrapMode: Text.WordWrap
                                }
                                Text {
                                    visible: card.tour.startTutorialOnSecondaryAction
                                    text: IconGlyphs.glyph("\ue027")
                                    font.family: IconFonts.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: Theme.fontSizeBodyLarge
                                    color: Theme.textPrimary
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                        background: Rectangle {
                            radius: 4
                            implicitHeight: 44
                            color: !startButton.enabled ? Theme.surfaceHover : (startButton.hovered ? Theme.accent : Theme.brand)
                            opacity: startButton.pressed ? 0.7 : 1
                        }
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                        onClicked: {
                            card.tour.takeSecondaryAction()
                        }
                    }
                }
            }
        }
    }
}
