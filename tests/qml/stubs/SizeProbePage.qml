import QtQuick

// A page for the page-loader tests: it keeps the width it was made at.
Item {
    objectName: "sizeProbePage"
    property real widthWhenMade: -1
    Component.onCompleted: widthWhenMade = width
}
