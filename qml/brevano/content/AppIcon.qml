import QtQuick
import brevano

// A game's or an app's icon: the default icon at once, the real one when the icon loader sets
// `source`, and the default again whenever loading fails. The provider is asked only for an icon
// that is there: an Image pointed at it before, or while the service that serves it is away,
// wrote Qt's "No icon" warning. A new `iconSource` (a view's reused item, another app) shows the
// default until its own icon comes. Every picture is decoded off the GUI thread: until it is, the
// item keeps its place empty, and the screen's first frame does not wait for it.
Image {
    id: icon

    required property string iconSource
    readonly property string defaulAppIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
    property bool componentLoaded: false
    property bool loadIconAfterComponentLoad: false

    width: 92
    asynchronous: true
    fillMode: Image.PreserveAspectFit
    source: defaulAppIcon

    // A value given at creation arrives before completion: it is requested once on completion.
    onIconSourceChanged: {
        if (componentLoaded) {
            source = defaulAppIcon
            AppIconsController.load(iconSource, icon)
        } else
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
