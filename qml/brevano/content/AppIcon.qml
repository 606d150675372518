import QtQuick
import brevano

// A game's or an app's icon: the default icon at once, the real one once the icon loader sets
// it, and the default again whenever loading fails.
Image {
    id: icon

    required property string iconSource
    readonly property string defaulAppIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"

    width: 92
    fillMode: Image.PreserveAspectFit
    source: defaulAppIcon

    onIconSourceChanged: if (impl.complete) AppIconsController.load(iconSource, icon)
    onStatusChanged: if (status === Image.Error) source = defaulAppIcon
    Component.onCompleted: {
        impl.complete = true
        AppIconsController.load(iconSource, icon)
    }

    QtObject {
        id: impl
        property bool complete: false
    }
}
