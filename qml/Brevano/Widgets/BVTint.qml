import QtQuick

// Draws `source` fully in `color`, keeping its alpha: the colourisation at full strength that
// newer Qt's multi-effect gives, for Qt 6.4, inside this module.
ShaderEffect {
    property var source
    property color color: "transparent"
    readonly property vector4d tint: Qt.vector4d(color.r * color.a, color.g * color.a, color.b * color.a, color.a)

    fragmentShader: "qrc:/qt/qml/Brevano/Widgets/shaders/tint.frag.qsb"
}
