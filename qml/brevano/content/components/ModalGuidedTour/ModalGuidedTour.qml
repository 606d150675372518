import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// The card at either end of the first-run tutorial, centred over the whole window on a dimmed
// backdrop: an illustrated header in large display type, a red rule, a title, a description and
// two buttons. It reports the choice through `primaryAction`, `secondaryAction` and `closed`; the
// welcome variant's right button instead shows a short wait and then starts the tutorial. Only
// Escape and the buttons close it.
// The card's parts are named by id; making the content immediate is harmless.
// qmllint disable deferred-property-id
// qmllint disable unqualified
Popup {
    id: root
    objectName: "modalGuidedTour"

    property string titleText: qsTr("Welcome to Brevano")
    property string subtitleText: ""
    property string headerPrimaryText: qsTr("QUICK")
    property string headerSecondaryText: qsTr("SETUP")
    property string descriptionText: qsTr("Get the lowest ping and zero packet loss in under 60 seconds.\nPick your game and we handle the rest.")
    property string primaryButtonText: qsTr("Explore on my own")
    property string secondaryButtonText: qsTr("Start")
    property bool isFinishVariant: false
    property bool startTutorialOnSecondaryAction: !isFinishVariant
    property bool showAnimation: false
    property bool tourWillStart: false
    property int minModalWidth: 360
    property int maxModalWidth: 520
    property int maxModalHeight: 530
    property int horizontalMargin: 24
    property int verticalMargin: 24
    property int verticalCenterSpacing: 10
    // The wait between "Start" and the tutorial; tests shorten it.
    property int startDelayMs: 5000

    signal primaryAction()
    signal secondaryAction()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    width: {
        const available = parent ? parent.width - 2 * horizontalMargin : maxModalWidth
        return Math.max(minModalWidth, Math.min(available, maxModalWidth))
    }
    // No floor for the height: in a short window the card shrinks with it rather than leave it,
    // and its picture takes the loss (55 % of the height).
    height: {
        const available = parent ? parent.height - 2 * verticalMargin : maxModalHeight
        return Math.min(available, maxModalHeight)
    }

    T.Overlay.modal: Rectangle {
        color: "#D90B0C0F"
    }

    Timer {
        id: startDelay
        objectName: "startDelay"
        interval: root.startDelayMs
        repeat: false
        running: false
        onTriggered: {
            root.tourWillStart = true
            root.close()
            ShellTutorial.startTutorial("guided_tour_modal")
        }
    }

    background: Rectangle {
        radius: 16
        color: "#0E1116"
    }

    contentItem: Item {
        objectName: "guidedTourContent"
        clip: true

        Loader {
            anchors.fill: parent
            sourceComponent: root.showAnimation ? animationComponent : initialContent
        }

        Component {
            id: initialContent
            // The picture and the lower panel take the card's rounded corners themselves: an
            // offscreen copy of the whole card and of a mask is not kept for them.
            Item {
                RoundedImage {
                    objectName: "guidedTourPicture"
                    anchors.fill: parent
                    source: "qrc:/qt/qml/brevano/content/assets/images/guidedTour/bg-guided-modal.png"
                    fillMode: Image.PreserveAspectCrop
                    radius: 16
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: root.height * 0.55
                        Column {
                            anchors.left: parent.left
                            anchors.leftMargin: 24
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 14
                            spacing: 4
                            Text {
                                objectName: "headerPrimaryText"
                                text: root.headerPrimaryText
                                color: "#C7CDD6"
                                font.family: Theme.fontDisplay
                                font.pixelSize: Theme.fontSizeDisplay
                                font.weight: 200
                            }
                            Text {
                                objectName: "headerSecondaryText"
                                text: root.headerSecondaryText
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
                                    text: root.titleText
                                    color: Theme.textBright
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeSubtitle
                                    font.weight: Font.DemiBold
                                    wrapMode: Text.WordWrap
                                }
                            }
                            Text {
                                objectName: "descriptionText"
                                text: root.descriptionText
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
                                    implicitWidth: exploreText.implicitWidth + 28
                                    contentItem: Text {
                                        id: exploreText
                                        text: root.primaryButtonText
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
                                        root.primaryAction()
                                        root.close()
                                    }
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                                Button {
                                    id: startButton
                                    objectName: "startButton"
                                    implicitHeight: 44
                                    implicitWidth: startRow.implicitWidth + 38
                                    enabled: !root.startTutorialOnSecondaryAction || AppController.hasInternetConnection
                                    contentItem: Item {
                                        Row {
                                            id: startRow
                                            anchors.centerIn: parent
                                            spacing: 8
                                            Text {
                                                text: root.secondaryButtonText
                                                color: Theme.textPrimary
                                                font.family: Theme.fontBody
                                                font.pixelSize: Theme.fontSizeBody
                                                font.weight: 600
                                                wrapMode: Text.WordWrap
                                            }
                                            Text {
                                                visible: root.startTutorialOnSecondaryAction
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
                                        if (root.startTutorialOnSecondaryAction) {
                                            root.showAnimation = true
                                            startDelay.start()
                                            return
                                        }
                                        root.secondaryAction()
                                        root.close()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // The wait before the tutorial starts.
        Component {
            id: animationComponent
            Rectangle {
                radius: 16
                color: "#0E1116"
                Item {
                    anchors.fill: parent
                    LoadStateQuickSetup {
                        width: 260
                        height: 120
                        anchors.centerIn: parent
                    }
                }
            }
        }
    }
}
// qmllint enable unqualified
