import QtQuick
import brevano

// A game's or an app's icon: the default icon at once, the real one when the icon loader sets
// `source`, and the default again whenever loading fails.
Image {
    id: icon

    required property string iconSource
    readonly property string defaulAppIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
    property bool componentLoaded: false
    property bool loadIconAfterComponentLoad: false

    width: 92
    fillMode: Image.PreserveAspectFit
    source: defaulAppIcon

    // A value given at creation arrives before completion: it is requested once on completion.
    onIconSourceChanged: {
        if (componentLoaded)
            AppIconsController.load(iconSource, icon)
        else
            loadIconAfterComponentLoad = true
    }
    onStatusChanged: {
        if (status === Image.Error)
            source = defaulAppIcon
    }
    Component.onCompleted: {
        componentLoaded = true
        if (loadIconAfterComponentLoad)
            AppIconsController.load(iconSource, icon)
    }
}
