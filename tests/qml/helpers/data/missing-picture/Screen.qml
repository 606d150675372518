import QtQuick

// A screen that names one shipped picture and one that is not: the picture check finds the second.
Item {
    Image { source: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png" }
    Image { source: "qrc:/qt/qml/brevano/content/assets/images/no-such-picture.png" }
}
