import QtQuick
import QtQuick.Shapes

// A rectangle with its own radius per corner (Qt 6.4's Rectangle has one radius for all four).
// Each radius is clamped to half the shorter side, as Rectangle clamps its own.
Shape {
    id: shape
    objectName: "cornerRectangle"

    property color color: "white"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomLeftRadius: radius
    property real bottomRightRadius: radius

    readonly property real limit: Math.max(0, Math.min(width, height) / 2)
    readonly property real tl: Math.max(0, Math.min(topLeftRadius, limit))
    readonly property real tr: Math.max(0, Math.min(topRightRadius, limit))
    readonly property real bl: Math.max(0, Math.min(bottomLeftRadius, limit))
    readonly property real br: Math.max(0, Math.min(bottomRightRadius, limit))
    readonly property real inset: borderWidth / 2

    // Multisampled, so the curved edges are smooth.
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: shape.color
        strokeColor: shape.borderWidth > 0 ? shape.borderColor : "transparent"
        strokeWidth: shape.borderWidth
        startX: shape.inset + shape.tl
        startY: shape.inset

        PathLine { x: shape.width - shape.inset - shape.tr; y: shape.inset }
        PathArc { x: shape.width - shape.inset; y: shape.inset + shape.tr; radiusX: shape.tr; radiusY: shape.tr }
        PathLine { x: shape.width - shape.inset; y: shape.height - shape.inset - shape.br }
        PathArc { x: shape.width - shape.inset - shape.br; y: shape.height - shape.inset; radiusX: shape.br; radiusY: shape.br }
        PathLine { x: shape.inset + shape.bl; y: shape.height - shape.inset }
        PathArc { x: shape.inset; y: shape.height - shape.inset - shape.bl; radiusX: shape.bl; radiusY: shape.bl }
        PathLine { x: shape.inset; y: shape.inset + shape.tl }
        PathArc { x: shape.inset + shape.tl; y: shape.inset; radiusX: shape.tl; radiusY: shape.tl }
    }
}
