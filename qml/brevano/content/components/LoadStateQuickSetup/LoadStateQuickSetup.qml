import QtQuick
import QtQuick.Layouts
import brevano

// The quick setup's searching animation: a strip of icon tiles that steps one tile every three
// seconds, the middle one enlarged, under a magnifying glass that swings over it. It runs by itself
// from its creation until it is destroyed.
Item {
    id: root
    objectName: "loadStateQuickSetup"

    // The strip's glyphs, twice over.
    readonly property var glyphs: ["\ue025", "\uf8f6", "\uf447", "\ue027"]

    function restartAnimations() {
        scrollAnimation.restart()
        iconSearchAnimation.restart()
    }

    function made(text, parentObject) {
        try {
            return Qt.createQmlObject("import QtQuick; " + text, parentObject)
        } catch (error) {
            return null
        }
    }

    Layout.preferredWidth: 260
    Layout.preferredHeight: 120
    Layout.alignment: Qt.AlignHCenter
    clip: true

    ListModel { id: carouselModel }

    PathView {
        id: pathView
        objectName: "quickSetupStrip"
        anchors.fill: parent
        model: carouselModel
        pathItemCount: 5
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        dragMargin: 0
        path: Path {
            startX: -60
            startY: pathView.height / 2
            PathLine { x: pathView.width + 60; y: pathView.height / 2 }
        }
        delegate: Item {
            id: tileSlot
            required property string icon
            readonly property bool isCurrentItem: PathView.isCurrentItem
            objectName: "quickSetupTile"
            width: 80
            height: 80
            Rectangle {
                objectName: "tileBox"
                anchors.centerIn: parent
                color: Theme.surfaceHighlight
                radius: 12
                width: tileSlot.isCurrentItem ? 80 : 60
                height: tileSlot.isCurrentItem ? 80 : 60
                opacity: tileSlot.isCurrentItem ? 1 : 0.4
                Behavior on color { ColorAnimation { duration: 200 } }
                Behavior on width { NumberAnimation { duration: 200 } }
                Behavior on height { NumberAnimation { duration: 200 } }
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Text {
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph(tileSlot.icon)
                    color: Theme.textMuted
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: tileSlot.isCurrentItem ? 40 : 28
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Behavior on font.pixelSize { NumberAnimation { duration: 200 } }
                }
            }
        }

        SequentialAnimation {
            id: scrollAnimation
            objectName: "scrollAnimation"
            loops: Animation.Infinite
        }
    }

    Text {
        id: iconSearch
        objectName: "iconSearch"
        text: IconGlyphs.glyph("\uf002")
        color: Theme.textBright
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: 35
        rotation: 90
        transformOrigin: Item.Center
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: 0

        SequentialAnimation {
            id: iconSearchAnimation
            objectName: "iconSearchAnimation"
            loops: Animation.Infinite
        }

        Component.onCompleted: {
            for (let pass = 0; pass < 2; ++pass) {
                for (const glyph of root.glyphs)
                    carouselModel.append({ icon: glyph })
            }
            const rows = carouselModel.count
            const strip = []
            for (let k = 0; k < rows; ++k) {
                const move = root.made("NumberAnimation { target: pathView; property: \"offset\"; to: " + (k + 1)
                                       + "; duration: 800; easing.type: Easing.InOutQuad }", scrollAnimation)
                const rest = root.made("PauseAnimation { duration: 2200 }", scrollAnimation)
                if (move && rest)
                    strip.push(move, rest)
            }
            const reset = root.made("ScriptAction { script: pathView.offset = 0 }", scrollAnimation)
            if (reset)
                strip.push(reset)
            scrollAnimation.animations = strip
            scrollAnimation.running = true

            const swing = (offset, angle) => root.made(
                "ParallelAnimation { NumberAnimation { target: iconSearch; property: \"anchors.horizontalCenterOffset\"; to: "
                + offset + "; duration: 800; easing.type: Easing.InOutQuad } NumberAnimation { target: iconSearch; "
                + "property: \"rotation\"; to: " + angle + "; duration: 800; easing.type: Easing.InOutQuad } }",
                iconSearchAnimation)
            const glass = [root.made("PauseAnimation { duration: 1000 }", iconSearchAnimation),
                           root.made("PauseAnimation { duration: 2000 }", iconSearchAnimation)]
            for (let m = 1; m < rows; ++m) {
                glass.push(swing(m % 2 === 1 ? 25 : -25, m % 2 === 1 ? 0 : 90),
                           root.made("PauseAnimation { duration: 200 }", iconSearchAnimation),
                           root.made("PauseAnimation { duration: 2000 }", iconSearchAnimation))
            }
            glass.push(swing(-25, 90))
            iconSearchAnimation.animations = glass.filter(step => step !== null)
            iconSearchAnimation.running = true
        }
    }
}
