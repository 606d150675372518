import QtQuick

// The per-state colours, border and corner radius of a text button; unset means nothing drawn.
QtObject {
    property color containerColorDefault: "transparent"
    property color containerColorDisabled: "transparent"
    property color containerColorHovered: "transparent"
    property color containerColorPressed: "transparent"
    property real cornerRadius: 0
    property color iconColorDefault: "transparent"
    property color iconColorDisabled: "transparent"
    property color iconColorHovered: "transparent"
    property color labelColorDefault: "transparent"
    property color labelColorDisabled: "transparent"
    property color labelColorHovered: "transparent"
    property color labelColorPressed: "transparent"
    property color strokeColor: "transparent"
    property real strokeWeight: 0
}
