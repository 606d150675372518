pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// A self-running illustration with a two-line caption: five dark tiles with game glyphs, the
// first waiting in place (so that the picture is never an empty panel) and two falling beside it
// into a row that then slides left; a pointer glides to the rocket and clicks it, the
// rocket swells and fades with its neighbours, and it all starts again. It takes no input. The loop
// starts once the five tiles exist: the start is tried on completion and again each time the
// repeater adds a tile, so a short glyph list leaves it idle instead of polling.
ColumnLayout {
    id: root
    objectName: "animationFallingIcons"

    property var icons: ["\ue025", "\uf8f6", "\uf447", "\ue027", "\uf11b"]
    property int itemSize: 80
    property int iconSpacing: 10
    property color iconColor: Theme.textMuted
    property color glowColor: Theme.accent
    property real nonSelectedOpacity: 0.4
    property real rightRevealPadding: 90
    property real scrollTargetX: -200
    property real cursorTargetX: 130
    property real cursorTargetY: 150
    property int centeredIndex: 0

    // The tiles (delegates of the repeater), each with `bg`, `txt`, `appearOpacity` and `dropY`.
    property var iconGun: null
    property var iconHelmet: null
    property var iconTower: null
    property var iconRocket: null
    property var iconGamepad: null

    readonly property alias running: mainAnim.running

    spacing: -80
    clip: false

    function startAnimationSafe() {
        if (mainAnim.running || iconsRepeater.count < 5 || iconsRepeater.count < root.icons.length)
            return
        if (iconsRepeater.itemAt(0) === null || iconsRepeater.itemAt(4) === null)
            return
        iconGun = iconsRepeater.itemAt(0)
        iconHelmet = iconsRepeater.itemAt(1)
        iconTower = iconsRepeater.itemAt(2)
        iconRocket = iconsRepeater.itemAt(3)
        iconGamepad = iconsRepeater.itemAt(4)
        mainAnim.start()
    }

    function restartAnimations() {
        mainAnim.restart()
    }

    // The tile's fade as its left edge, p in viewport coordinates, leaves the viewport's left side.
    function positionOpacityAt(p) {
        if (p >= 30)
            return 1
        if (p <= -20)
            return 0
        return (p + 20) / 50
    }

    function resetScrollTarget() {
        scrollTargetX = -200
    }

    function settleOnRocket() {
        iconsContainer.x = scrollTargetX
        centeredIndex = 3
    }

    function aimCursor() {
        cursorTargetX = 130
        cursorTargetY = 150
    }

    function reset() {
        centeredIndex = 0
        iconsContainer.x = animationContainer.width / 2 - (20 + itemSize / 2)
        iconsContainer.opacity = 1
        cursorHand.opacity = 0
        cursorHand.scale = 1
        cursorHand.x = 130
        cursorHand.y = 330
        scrollTargetX = -200
        const tiles = [iconGun, iconHelmet, iconTower, iconRocket, iconGamepad]
        for (let i = 0; i < tiles.length; ++i) {
            const tile = tiles[i]
            if (!tile)
                continue
            tile.appearOpacity = i === 0 ? 1 : 0
            tile.dropY = i === 1 || i === 2 ? -(animationContainer.height / 2 + itemSize) : 0
            tile.slideX = 0
            tile.scale = 1
            tile.z = 0
            tile.bg.color = Theme.surfaceHighlight
            tile.bg.radius = 12
            tile.bg.border.width = 0
            tile.bg.opacity = i === centeredIndex ? 1 : nonSelectedOpacity
            tile.txt.color = iconColor
            tile.txt.scale = 1
            tile.txt.opacity = 1
        }
    }

    Component.onCompleted: startAnimationSafe()

    Item {
        id: animationContainer
        objectName: "animationContainer"
        Layout.preferredWidth: 260
        Layout.preferredHeight: 300
        Layout.alignment: Qt.AlignHCenter

        Item {
            id: viewport
            objectName: "viewport"
            anchors.left: parent.left
            anchors.top: parent.top
            width: animationContainer.width + root.rightRevealPadding
            height: animationContainer.height

            Item {
                id: iconsContainer
                objectName: "iconsContainer"
                y: 0
                width: (root.itemSize + root.iconSpacing) * root.icons.length + 40
                height: parent.height

                Repeater {
                    id: iconsRepeater
                    objectName: "iconsRepeater"
                    model: root.icons
                    onItemAdded: root.startAnimationSafe()

                    delegate: Item {
                        id: iconDelegate
                        objectName: "fallingIcon" + index

                        required property int index
                        required property string modelData
                        property real appearOpacity: index === 0 ? 1 : 0
                        property real dropY: index === 1 || index === 2 ? -(animationContainer.height / 2 + root.itemSize) : 0
                        readonly property real positionOpacity: root.positionOpacityAt(x + iconsContainer.x)
                        property real slideX: 0
                        property alias bg: bgRect
                        property alias txt: iconText

                        width: root.itemSize
                        height: root.itemSize
                        x: 20 + index * (root.itemSize + root.iconSpacing)
                        y: (animationContainer.height - height) / 2
                        opacity: appearOpacity * positionOpacity
                        transformOrigin: Item.Center
                        transform: Translate { x: iconDelegate.slideX; y: iconDelegate.dropY }

                        Rectangle {
                            id: bgRect
                            anchors.fill: parent
                            radius: 12
                            color: Theme.surfaceHighlight
                            border.width: 0
                            border.color: root.glowColor

                            Text {
                                id: iconText
                                anchors.centerIn: parent
                                text: IconGlyphs.glyph(iconDelegate.modelData)
                                color: root.iconColor
                                scale: 1
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: Theme.fontSizeDisplay
                            }
                        }
                    }
                }
            }

            Text {
                id: cursorHand
                objectName: "cursorHand"
                text: IconGlyphs.glyph("\uf245")
                x: 130
                y: 330
                z: 10
                color: Theme.textBright
                style: Text.Outline
                styleColor: Theme.scrim
                opacity: 0
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeDisplay
            }
        }
    }

    SequentialAnimation {
        id: mainAnim
        running: false
        loops: Animation.Infinite

        NumberAnimation { target: iconsContainer; property: "opacity"; to: 0; duration: 250; easing.type: Easing.InCubic }
        ScriptAction { script: root.reset() }
        PauseAnimation { duration: 500 }
        ParallelAnimation {
            NumberAnimation { target: root.iconHelmet; property: "appearOpacity"; to: 1; duration: 300 }
            NumberAnimation { target: root.iconHelmet; property: "dropY"; to: 0; duration: 450; easing.type: Easing.OutBack }
        }
        PauseAnimation { duration: 200 }
        ParallelAnimation {
            NumberAnimation { target: root.iconTower; property: "appearOpacity"; to: 1; duration: 300 }
            NumberAnimation { target: root.iconTower; property: "dropY"; to: 0; duration: 450; easing.type: Easing.OutBack }
        }
        PauseAnimation { duration: 800 }
        ScriptAction { script: root.resetScrollTarget() }
        ParallelAnimation {
            NumberAnimation { target: iconsContainer; property: "x"; to: -20; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root.iconGun ? root.iconGun.bg : null; property: "opacity"; to: root.nonSelectedOpacity; duration: 600 }
            NumberAnimation { target: root.iconHelmet ? root.iconHelmet.bg : null; property: "opacity"; to: 1; duration: 600 }
        }
        PauseAnimation { duration: 400 }
        ParallelAnimation {
            NumberAnimation { target: iconsContainer; property: "x"; to: -110; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root.iconHelmet ? root.iconHelmet.bg : null; property: "opacity"; to: root.nonSelectedOpacity; duration: 600 }
            NumberAnimation { target: root.iconTower ? root.iconTower.bg : null; property: "opacity"; to: 1; duration: 600 }
            NumberAnimation { target: root.iconRocket; property: "appearOpacity"; to: 1; duration: 600; easing.type: Easing.OutQuad }
        }
        PauseAnimation { duration: 400 }
        ParallelAnimation {
            NumberAnimation { target: iconsContainer; property: "x"; to: root.scrollTargetX; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root.iconTower ? root.iconTower.bg : null; property: "opacity"; to: root.nonSelectedOpacity; duration: 600 }
            NumberAnimation { target: root.iconRocket ? root.iconRocket.bg : null; property: "opacity"; to: 1; duration: 600 }
            NumberAnimation { target: root.iconGamepad; property: "appearOpacity"; to: 1; duration: 600; easing.type: Easing.OutQuad }
        }
        PauseAnimation { duration: 500 }
        ScriptAction { script: root.settleOnRocket() }
        PauseAnimation { duration: 500 }
        ScriptAction { script: root.aimCursor() }
        ParallelAnimation {
            NumberAnimation { target: cursorHand; property: "opacity"; to: 1; duration: 300 }
            NumberAnimation { target: cursorHand; property: "x"; to: root.cursorTargetX; duration: 700; easing.type: Easing.OutQuad }
            NumberAnimation { target: cursorHand; property: "y"; to: root.cursorTargetY; duration: 700; easing.type: Easing.OutQuad }
        }
        SequentialAnimation {
            ParallelAnimation {
                NumberAnimation { target: cursorHand; property: "scale"; to: 0.85; duration: 90 }
                PropertyAction { target: root.iconRocket ? root.iconRocket.bg : null; property: "color"; value: "#2B0F10" }
                PropertyAction { target: root.iconRocket ? root.iconRocket.bg.border : null; property: "width"; value: 2 }
                NumberAnimation { target: root.iconRocket; property: "scale"; to: 0.91; duration: 90 }
                ColorAnimation { target: root.iconRocket ? root.iconRocket.bg.border : null; property: "color"; to: root.glowColor; duration: 90 }
            }
            PauseAnimation { duration: 500 }
        }
        ScriptAction {
            script: {
                root.iconRocket.bg.border.width = 2
                root.iconRocket.txt.color = Theme.textBright
                root.iconRocket.z = 10
                if (root.iconTower)
                    root.iconTower.z = 0
                if (root.iconGamepad)
                    root.iconGamepad.z = 0
            }
        }
        ParallelAnimation {
            NumberAnimation { target: cursorHand; property: "scale"; to: 1; duration: 110 }
            NumberAnimation { target: cursorHand; property: "opacity"; to: 0; duration: 300 }
            NumberAnimation { target: root.iconRocket ? root.iconRocket.bg : null; property: "radius"; to: 18; duration: 220; easing.type: Easing.OutQuad }
            NumberAnimation { target: root.iconRocket; property: "scale"; to: 3; duration: 600; easing.type: Easing.OutQuad }
            NumberAnimation { target: root.iconRocket; property: "appearOpacity"; to: 0; duration: 600 }
            NumberAnimation { target: root.iconTower; property: "scale"; to: 0.85; duration: 250; easing.type: Easing.OutQuad }
            NumberAnimation { target: root.iconGamepad; property: "scale"; to: 0.85; duration: 250; easing.type: Easing.OutQuad }
            NumberAnimation { target: root.iconTower; property: "appearOpacity"; to: 0; duration: 600; easing.type: Easing.OutQuad }
            NumberAnimation { target: root.iconGamepad; property: "appearOpacity"; to: 0; duration: 600; easing.type: Easing.OutQuad }
        }
        PauseAnimation { duration: 100 }
    }

    ColumnLayout {
        objectName: "fallingIconsCaption"
        spacing: 8
        Layout.alignment: Qt.AlignHCenter

        Text {
            objectName: "fallingIconsTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Launch any application and enjoy")
            color: Theme.textBright
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 500
        }
        Text {
            objectName: "fallingIconsSubtitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("When you start any of your optimized apps, you’ll see their data here")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
        }
    }
}
