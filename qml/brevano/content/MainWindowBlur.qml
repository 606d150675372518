pragma ComponentBehavior: Bound
import QtQuick
import brevano

// The main window's blurred copy of its row of sidebar and pages, with the window's rounded
// corners: made only while the window is blurred, so neither it nor the blur's documents are read
// before. Reads the main window's names from the loader's context.
// qmllint disable unqualified
CompatBlur {
    objectName: "windowBlur"
    source: rowLayoutMain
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
