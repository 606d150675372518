import QtQuick
import QtQuick.Controls.Basic
import TrafficShaperModel
import brevano

// A custom limit's slider: the span up to the handle, the rate (up to the chosen limit) as a
// share of the whole range, and the limit written once the handle is let go. It never leaves
// the direction's overall limit (`to`): under 1000 kbps that limit is its only value.
Slider {
    id: slider
    objectName: group.isDownload ? "dlSlider" : "ulSlider"

    required property TrafficShaperSpeedGroup group
    readonly property real rowLimit: group.rowLimit
    readonly property real rate: group.speed
    readonly property int limitRole: group.isDownload ? TrafficShaperModel.DownloadLimit : TrafficShaperModel.UploadLimit
    readonly property color fillEnd: group.isDownload ? Theme.downloadGradientEnd : Theme.uploadGradientEnd

    width: 120
    height: 16
    to: group.isDownload ? TrafficShaperController.downloadLimit /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
                         : TrafficShaperController.uploadLimit
    from: Math.min(1000, to)
    stepSize: 1000
    snapMode: Slider.SnapAlways
    value: Math.min(to, group.pageState.safeLimit(rowLimit))
    hoverEnabled: true
    padding: 0

    background: Item {
        implicitWidth: 120
        implicitHeight: 16
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: Theme.borderStrong
        }
        Rectangle {
            objectName: "chosenSpan"
            anchors.left: parent.left
            height: parent.height
            radius: 4
            width: slider.visualPosition * parent.width
            color: Theme.surfaceCard
        }
        Rectangle {
            objectName: "limitUsage"
            anchors.left: parent.left
            height: parent.height
            radius: 4
            width: slider.to > 0 ? parent.width * Math.min(slider.rate, slider.value) / slider.to : 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: slider.limitRole === TrafficShaperModel.DownloadLimit ? Theme.downloadGradientStart : Theme.uploadGradientStart }
                GradientStop { position: 1; color: slider.fillEnd }
            }
            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        }
    }
    handle: Rectangle {
        objectName: "limitHandle"
        x: slider.visualPosition * (slider.width - width)
        y: slider.height / 2 - height / 2
        implicitWidth: 12
        implicitHeight: 16
        radius: 3
        color: Theme.textPrimary
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    BrevanoToolTip {
        objectName: "limitTooltip"
        title: qsTr("Limited to %1 Mbps").arg(Math.max(1, slider.group.pageState.kbpsToMbps(slider.value)))
        visible: slider.pressed || slider.hovered
    }
    onPressedChanged: {
        if (pressed)
            return
        const model = TrafficShaperController.model
        model.setData(model.index(group.rowIndex, 0), Math.min(to, Math.max(from, Math.round(value))),
            limitRole)
        // Back to the stored limit: a refused one must not stay shown.
        value = Qt.binding(() => Math.min(to, group.pageState.safeLimit(rowLimit)))
    }
}
