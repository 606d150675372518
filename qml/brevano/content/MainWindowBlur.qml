pragma ComponentBehavior: Bound
import QtQuick
import brevano

// The main window's blurred copy of its row of sidebar and pages, with the window's rounded
// corners: made only while the window is blurred, so neither it nor the blur's documents are read
// before. The main window gives it what it blurs as its `source`.
CompatBlur {
    objectName: "windowBlur"
    blur: ShellWindow.blur ? 1 : 0
    blurMax: 70
    clip: true
    layer.enabled: true
    layer.effect: OpacityMaskComponent {
        maskSource: fastBlurMask
    }
    Rectangle {
        id: fastBlurMask
        anchors.fill: parent
        radius: 20
        visible: false
        layer.enabled: true
        layer.smooth: true
    }
}
