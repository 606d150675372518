import QtQuick

// What every theme object offers: its name and its two token trees.
QtObject {
    required property string name
    property QtObject sys: null
    property QtObject comp: null
}
