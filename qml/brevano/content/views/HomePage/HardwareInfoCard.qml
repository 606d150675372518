import QtQuick
import brevano

// The load of one processor as a ring gauge: the clock above, the percentage inside and the
// device's name below. The ring turns from green to orange to red as the load passes the bounds
// of its kind of device.
Item {
    id: hardwareData
    objectName: "hardwareInfoCard"

    // The width of the home page's hardware strip, of which the panel takes its share.
    property real stripWidth: 0

    property int hardwareUsage: 0
    property string hardwareType: ""
    property string hardwareName: ""
    property string hardwareFrequency: ""
    property bool hideFrequency: false
    // With no device name the monitor read no device of this kind: the card says so instead of
    // showing a clock and a load of zero.
    readonly property bool deviceRead: hardwareName !== ""

    function getColorBasedOnUsageAndType(usage, type) {
        if (type === "CPU" || type === "GPU")
            return usage <= 40 ? Theme.success : usage <= 70 ? Theme.usageHigh : Theme.accent
        if (type === "RAM")
            return usage <= 30 ? Theme.success : usage <= 50 ? Theme.usageHigh : Theme.accent
        return "transparent"
    }

    onHardwareUsageChanged: canvas.requestPaint()

    Rectangle {
        id: rectangleRootCircularComponent
        objectName: "hardwarePanel"
        width: hardwareData.stripWidth * 0.318
        height: 200
        radius: 10
        color: Theme.surfacePanel

        Item {
            width: 185
            height: 24
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 5
            Text {
                objectName: "hardwareFrequencyText"
                font.family: Theme.fontBody
                anchors.horizontalCenter: parent.horizontalCenter
                text: Units.megahertz(hardwareData.hardwareFrequency)
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSizeBody
                font.weight: 600
                visible: !hardwareData.hideFrequency && hardwareData.deviceRead
            }
        }

        Rectangle {
            id: circularProgressBar
            objectName: "circularProgressBar"
            width: 110
            height: 110
            radius: width / 2
            color: Theme.surfaceCard
            border.width: 1
            border.color: Theme.surfaceCard
            anchors.centerIn: parent

            Canvas {
                id: canvas
                objectName: "gaugeCanvas"
                anchors.fill: parent
                // The last colour the arc was stroked with, for whoever checks the drawing.
                property string lastArcColor: ""
                onPaint: {
                    const ctx = getContext("2d")
                    const cx = width / 2
                    const cy = height / 2
                    const r = Math.min(cx, cy) - 5
                    const start = 3 * Math.PI / 4
                    const end = start + (hardwareData.hardwareUsage / 100) * 1.5 * Math.PI
                    // The track, in the gauge's own colour, covers the previous paint's arc.
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, 0, 2 * Math.PI, false)
                    ctx.lineWidth = 10
                    ctx.strokeStyle = Theme.surfaceCard
                    ctx.stroke()
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, start, end, false)
                    ctx.lineWidth = 6
                    lastArcColor = hardwareData.getColorBasedOnUsageAndType(hardwareData.hardwareUsage,
                                                                            hardwareData.hardwareType)
                    ctx.strokeStyle = lastArcColor
                    ctx.lineCap = "round"
                    ctx.stroke()
                }
            }

            Rectangle {
                id: gradientOverlay
                width: parent.width
                height: parent.height
                radius: width / 2
                anchors.centerIn: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: "#191D2400" }
                    GradientStop { position: 0.8; color: Theme.surfaceCard }
                    GradientStop { position: 1; color: Theme.surfaceCard }
                }
            }

            Rectangle {
                id: circularInnerBar
                width: 93
                height: 93
                radius: width / 2
                color: Theme.surfacePanel
                border.width: 2
                border.color: Theme.surfacePanel
                anchors.centerIn: parent
            }
        }

        Item {
            id: textsContainer
            width: circularProgressBar.width
            height: circularProgressBar.height
            anchors.centerIn: circularProgressBar

            Text {
                id: percentage
                objectName: "hardwarePercentage"
                text: hardwareData.deviceRead ? hardwareData.hardwareUsage + "%" : "-"
                color: Theme.textBright
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeHeadline
                font.weight: 700
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 35

                Text {
                    visible: hardwareData.deviceRead
                    text: qsTr("Use")
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    font.weight: 600
                    anchors.top: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }
        }

        Item {
            id: hardwareNameText
            width: circularProgressBar.width
            height: circularProgressBar.height
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: textsContainer.bottom
            anchors.topMargin: 6
            Text {
                objectName: "hardwareNameText"
                font.family: Theme.fontBody
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                text: hardwareData.deviceRead ? hardwareData.hardwareName
                                              : hardwareData.hardwareType === "GPU" ? qsTr("No graphics adapter read")
                                              : hardwareData.hardwareType === "CPU" ? qsTr("No processor read")
                                              : hardwareData.hardwareType
                textFormat: Text.PlainText
                color: Theme.textTertiary
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
            }
        }
    }
}
