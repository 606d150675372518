pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The connection bar's call to action while the user has no recent apps: a wide card with a
// picture, a rocket, two lines and an "Add" label, framed by a red highlight that sweeps from left
// to right about every three seconds while the button shows. A click outside the first-time
// tutorial emits `optimizeClicked` and opens the games library.
// The sweep is an animation of a progress value, a pass at a time. It calls for attention when there
// is something to see: a few passes when the button comes into view and when the pointer comes onto
// it, then it rests where a pass ends (no red in the frame), so that a window left alone draws
// nothing. It pauses, keeping its place, while the button does not animate or its window is hidden
// or minimised. The wide pictures are decoded at the size they are drawn.
Button {
    id: optimizeGameButton
    objectName: "optimizeGameButton"

    property bool isHomePage: false
    property bool movingGradientAnimation: visible
    readonly property bool compact: ShellWindow.resizeAspectRatio < 1
    property url backgroundImage: {
        const base = "qrc:/qt/qml/brevano/content/assets/images/connectionBar/"
        if (isHomePage)
            return base + (hovered ? "home_hover.png" : "home.png")
        return base + "connections" + (hovered ? "_hover" : "") + (compact ? "_min" : "") + ".png"
    }
    // How far one sweep has gone, 0 to 1; the three stops follow it.
    property real sweepProgress: 0
    property int sweepDuration: 3000
    readonly property int sweepPasses: 3
    // The passes played since the sweep last began to call for attention. Each pass is an animation
    // run of its own, counted as it ends: a frame drawn late jumps ahead in time, and one animation
    // looping over the passes could jump over a whole pass.
    readonly property int sweepPassesPlayed: impl.passesPlayed
    // The sweep can be seen: the button animates in a window that is shown.
    readonly property bool sweepSeen: movingGradientAnimation && Window.window !== null
                                      && Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized
    readonly property bool sweeping: sweep.running && !sweep.paused

    function callForAttention() {
        if (!sweepSeen || sweep.running)
            return
        impl.passesPlayed = 0
        sweep.start()
    }

    signal optimizeClicked()

    hoverEnabled: true
    text: ""
    contentItem: Item {}

    Component.onCompleted: callForAttention()
    onSweepSeenChanged: callForAttention()
    onHoveredChanged: {
        if (hovered)
            callForAttention()
    }

    onClicked: {
        if (ShellTutorial.isTutorialRunning)
            return
        optimizeClicked()
        ShellWindow.pagesLoader.navigate("../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary")
    }

    background: Rectangle {
        objectName: "gradientBorder"
        radius: 6
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { objectName: "gradientStop1"; position: -0.5 + 1.5 * optimizeGameButton.sweepProgress; color: "transparent" }
            GradientStop { objectName: "gradientStop2"; position: -0.5 + 2 * optimizeGameButton.sweepProgress; color: Theme.brand }
            GradientStop { objectName: "gradientStop3"; position: 2 * optimizeGameButton.sweepProgress; color: "transparent" }
        }
    }

    QtObject {
        id: impl
        property int passesPlayed: 0
        // The frame's border, which the inner card leaves room for.
        readonly property real frameWidth: {
            const frame = optimizeGameButton.background as Rectangle
            return frame ? frame.border.width : 0
        }
    }

    NumberAnimation {
        id: sweep
        objectName: "sweepAnimation"
        target: optimizeGameButton
        property: "sweepProgress"
        from: 0
        to: 1
        duration: optimizeGameButton.sweepDuration
        // Paused in place (only a running animation can pause) while no one can see it.
        paused: running && !optimizeGameButton.sweepSeen
        // The next pass starts within the end of the last, so the sweep never shows as at rest
        // between two.
        onFinished: {
            impl.passesPlayed += 1
            if (impl.passesPlayed < optimizeGameButton.sweepPasses)
                sweep.start()
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    Rectangle {
        id: buttonBackground
        objectName: "buttonBackground"
        anchors.centerIn: parent
        radius: 6
        width: parent.width - (optimizeGameButton.movingGradientAnimation ? 4 * impl.frameWidth : 0)
        height: parent.height - (optimizeGameButton.movingGradientAnimation ? 4 * impl.frameWidth : 0)
        color: optimizeGameButton.hovered ? Theme.surfacePanel : Theme.surfaceHover
        border.color: color
        border.width: 1

        RoundedImage {
            id: backgroundImageElement
            objectName: "backgroundImageElement"
            // The picture is asked for once the page it is on is made: while the page's layouts
            // settle, the size passes through several values, each a decode of the whole picture.
            property bool laidOut: false
            anchors.fill: parent
            anchors.margins: buttonBackground.border.width
            source: laidOut ? optimizeGameButton.backgroundImage : ""
            // Decoded off the GUI thread (the home picture is 5160 pixels wide): the page's first
            // frame shows the card without it rather than wait.
            asynchronous: true
            sourceSize.width: Math.max(1, Math.ceil(width))
            sourceSize.height: Math.max(1, Math.ceil(height))
            Component.onCompleted: laidOut = true
            fillMode: Image.PreserveAspectCrop
            radius: 6
            opacity: optimizeGameButton.hovered ? 0.9 : 1.0
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                id: rocketIcon
                objectName: "rocketIcon"
                text: IconGlyphs.glyph("\ue027")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: 26
                color: Theme.textMuted
                Layout.leftMargin: 24
                Layout.alignment: Qt.AlignVCenter
            }

            ColumnLayout {
                spacing: 8
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: parent.width - rocketIcon.width

                Text {
                    objectName: "optimizeTitle"
                    font.family: Theme.fontBody
                    text: qsTr("Ready to optimize?")
                    color: Theme.textPrimary
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBodyLarge
                }
                Text {
                    objectName: "optimizeDescription"
                    font.family: Theme.fontBody
                    text: qsTr("Add a game or app and ensure the best connection route.")
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontSizeBody
                }
            }

            Rectangle {
                id: addButton
                objectName: "addButton"
                color: "transparent"
                radius: 4
                Layout.rightMargin: 24
                Layout.preferredHeight: 40
                Layout.preferredWidth: addButtonText.contentWidth + addButtonIcon.contentWidth + 40

                RowLayout {
                    id: addButtonRowLayout
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 8

                    Text {
                        id: addButtonIcon
                        text: "+"
                        font.family: IconFonts.fontAwesome
                        color: Theme.textPrimary
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeBodyLarge
                        Layout.alignment: Qt.AlignCenter
                    }
                    Text {
                        id: addButtonText
                        text: qsTr("Add")
                        font.family: Theme.fontBody
                        color: Theme.textPrimary
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeBodyLarge
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Layout.alignment: Qt.AlignCenter
                    }
                }
            }
        }
    }
}
