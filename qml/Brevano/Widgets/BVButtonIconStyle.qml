import QtQuick

// The per-state colours, border and corner radius of an icon button; unset means nothing drawn.
// The border has its own state colours so that a variant can drop it under the pointer.
QtObject {
    property color containerColorDefault: "transparent"
    property color containerColorDisabled: "transparent"
    property color containerColorHovered: "transparent"
    property color containerColorPressed: "transparent"
    property real cornerRadius: 0
    property color iconColorDefault: "transparent"
    property color iconColorDisabled: "transparent"
    property color iconColorHovered: "transparent"
    property color strokeColorDefault: "transparent"
    property color strokeColorDisabled: "transparent"
    property color strokeColorHovered: "transparent"
    property real strokeWeight: 0
}
