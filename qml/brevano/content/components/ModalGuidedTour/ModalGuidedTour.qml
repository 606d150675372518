import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import brevano
import "../../LayersManager.js" as LayersManager

// The card at either end of the first-run tutorial, centred over the whole window on a dimmed
// backdrop: an illustrated header in large display type, a red rule, a title, a description and
// two buttons. It reports the choice through `primaryAction`, `secondaryAction` and `closed`; the
// welcome variant's right button instead shows a short wait and then starts the tutorial. Only
// Escape and the buttons close it.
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

    // The right button: the welcome variant shows the wait and then starts the tutorial, the
    // other reports the choice and closes.
    function takeSecondaryAction() {
        if (startTutorialOnSecondaryAction) {
            showAnimation = true
            startDelay.start()
            return
        }
        secondaryAction()
        close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    z: LayersManager.answerCardZ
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

        // The face until "Start", then the wait. The face reads the card it is given.
        Loader {
            anchors.fill: parent
            active: !root.showAnimation
            visible: active
            Component.onCompleted: setSource("ModalGuidedTourCard.qml", { tour: root })
        }
        // The wait before the tutorial starts.
        Loader {
            anchors.fill: parent
            active: root.showAnimation
            visible: active
            sourceComponent: Rectangle {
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
