import QtQuick
import brevano

// A speedometer for one bandwidth in Mbps: an open 240-degree dial whose arc fills up to the
// value, a needle pointing at it, the figure and a caption. The scale is fixed at 800 Mbps before
// any test, the same on every dial and for every figure, so a dial never changes its scale while
// a user watches it; a faster line fills the dial, its figure still written in full, and the
// scale's printed end then says the figure is past it ("800+"), not that the dial holds it. Both
// ends of the scale are printed at the ends of the dial, in the figure's unit. The arc and the needle
// follow the value at once and together: a needle gliding after a value that changes every
// moment would never reach it.
Canvas {
    id: root
    objectName: "gaugeChart"

    property int currentValue: 0
    property string gaugeText: ""
    property color gradStartColor: "gray"
    property color gradEndColor: "white"
    property bool isTestFinished: false

    readonly property alias needleAngle: _internal.needleAngle
    readonly property alias valueText: valueLabel.text
    readonly property alias gaugeMax: _internal.gaugeMax
    readonly property alias scaleMaxText: scaleMaxLabel.text

    width: 230
    height: 230

    QtObject {
        id: _internal

        readonly property int gaugeMax: 800
        readonly property real factor: Math.min(root.currentValue / gaugeMax, 1)
        readonly property real needleAngle: 150 + factor * 240
    }

    // Every input of the painting repaints it: the value's share of the scale, the colours, the size.
    onCurrentValueChanged: requestPaint()
    onGradStartColorChanged: requestPaint()
    onGradEndColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    Connections {
        target: _internal
        function onFactorChanged() { root.requestPaint() }
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const cx = width / 2
        const cy = height / 2
        const radius = Math.min(cx, cy) - 20
        const start = 5 * Math.PI / 6
        const sweep = 4 * Math.PI / 3

        ctx.beginPath()
        ctx.arc(cx, cy, radius, start, start + sweep, false)
        ctx.lineWidth = 20
        ctx.strokeStyle = Theme.surfaceCard
        ctx.lineCap = "round"
        ctx.stroke()

        const gradient = ctx.createLinearGradient(0, 0, width, 0)
        gradient.addColorStop(0, gradStartColor)
        gradient.addColorStop(1, gradEndColor)
        ctx.beginPath()
        ctx.arc(cx, cy, radius, start, start + _internal.factor * sweep, false)
        ctx.lineWidth = 20
        ctx.strokeStyle = gradient
        ctx.lineCap = "round"
        ctx.stroke()
    }

    Rectangle {
        id: centerPivot
        objectName: "gaugeCenterPivot"
        width: 18
        height: 18
        radius: width / 2
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 5
        color: Theme.surfaceCard

        Item {
            id: needlePivot
            width: 1
            height: 1
            anchors.centerIn: parent

            Image {
                id: needle
                objectName: "gaugeNeedle"
                anchors.left: parent.right
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/qt/qml/brevano/content/assets/images/gauge_needle.png"
                smooth: true
                transform: Rotation {
                    id: needleRotation
                    origin.x: 0
                    origin.y: needle.height / 2
                    angle: _internal.needleAngle
                }
            }

            Rectangle {
                width: 4
                height: 4
                radius: width / 2
                anchors.centerIn: parent
                color: Theme.textSecondary
            }
        }
    }

    // The scale's ends, just under the ends of the arc (which start 60 degrees below the
    // horizontal) and reaching outwards from them, so that they keep clear of the figure between
    // them on a small dial too; never past the dial's edges.
    readonly property real scaleRadius: Math.min(width, height) / 2 - 20
    readonly property real scaleEndOffset: scaleRadius * Math.sqrt(3) / 2
    Text {
        objectName: "gaugeScaleMin"
        x: Math.max(0, root.width / 2 - root.scaleEndOffset - width + 6)
        y: root.height / 2 + root.scaleRadius / 2 + 6
        text: "0"
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeMicro
    }
    Text {
        id: scaleMaxLabel
        objectName: "gaugeScaleMax"
        x: Math.min(root.width - width, root.width / 2 + root.scaleEndOffset - 6)
        y: root.height / 2 + root.scaleRadius / 2 + 6
        text: String(_internal.gaugeMax) + (root.currentValue > _internal.gaugeMax ? "+" : "")
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeMicro
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 35
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4

        Text {
            id: valueLabel
            objectName: "gaugeValueText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.currentValue > 0 || root.isTestFinished ? Units.mbps(Math.round(root.currentValue))
                                                             : Units.mbps("-")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            // A smaller dial has a smaller figure, which keeps clear of the scale's ends.
            font.pixelSize: Math.max(Theme.fontSizeBody, Math.min(18, Math.round(root.width / 230 * 18)))
            font.weight: Font.Medium
        }

        Text {
            objectName: "gaugeCaptionText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.gaugeText
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: Font.Medium
        }
    }
}
