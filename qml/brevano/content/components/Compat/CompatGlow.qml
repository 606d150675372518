import QtQuick
import Qt5Compat.GraphicalEffects

// A soft halo of `color` around the opaque parts of `source`, drawn behind it; the radius is
// capped like the blur's.
Glow {
    objectName: "compatGlow"

    property real glowRadius: 8
    readonly property int radiusCap: 64

    radius: Math.max(0, Math.min(glowRadius, radiusCap))
    samples: 2 * Math.ceil(radius) + 1
    spread: 0.2
    transparentBorder: true
}
