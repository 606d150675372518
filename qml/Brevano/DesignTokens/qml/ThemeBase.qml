import QtQuick

// What every theme object offers beside its two token trees (sys and comp, typed by the theme).
QtObject {
    required property string name
}
