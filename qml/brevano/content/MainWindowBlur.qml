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
    // The window's corners are cut by the shader that draws the layer, as a rounded rectangle's
    // smoothed edge is drawn: a mask would be a second offscreen copy of the window's size (colour
    // and depth-stencil buffers).
    layer.effect: ShaderEffect {
        objectName: "windowBlurCorners"
        property var source
        readonly property rect shown: Qt.rect(0, 0, 1, 1)
        readonly property size size: Qt.size(width, height)
        readonly property real radius: ShellWindow.radiusWindow
        fragmentShader: "qrc:/qt/qml/brevano/shaders/roundedimage.frag.qsb"
    }
}
