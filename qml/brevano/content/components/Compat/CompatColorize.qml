import QtQuick
import Qt5Compat.GraphicalEffects

// Tints `source` towards `colorizationColor` by `colorization` (0 none, 1 full), keeping its
// alpha: what the newer Qt's multi-effect colourisation does, for Qt 6.4.
ColorOverlay {
    objectName: "compatColorize"

    property real colorization: 1.0
    property color colorizationColor: "white"

    color: Qt.rgba(colorizationColor.r, colorizationColor.g, colorizationColor.b,
                   colorizationColor.a * Math.max(0, Math.min(1, colorization)))
    cached: false
}
