import QtQuick
import Qt5Compat.GraphicalEffects

// Blurs `source` by `blur` (0 none, 1 `blurMax` pixels), as the newer Qt's multi-effect does. The
// radius is capped at `radiusCap`: larger radii cost much and add nothing visible.
FastBlur {
    objectName: "compatBlur"

    property real blur: 0.0
    property int blurMax: 32
    readonly property int radiusCap: 64
    readonly property real effectiveRadius: Math.max(0, Math.min(1, blur)) * Math.min(blurMax, radiusCap)

    radius: effectiveRadius
    transparentBorder: true
}
