import QtQuick

// The main window as the screens see it, for screen tests: the names they look up in the main
// window's context ("main", "pagesLoader", the toast loaders, "tray", "resizeAspectRatio",
// "radiusWindow") are put into the engine's context by `harness` when the stub is complete.
// It records what the screens ask of it; tests read the records and reset them with `reset`.
Item {
    id: main
    objectName: "mainStub"
    width: 1280
    height: 800

    property real resizeAspectRatio: 1.0
    property int radiusWindow: 20
    readonly property string fontAwesome: "Font Awesome 7 Free"
    readonly property string fontAwesomeBrands: "Font Awesome 7 Brands"
    readonly property string mainFont: "Ubuntu"
    property bool isTutorialRunning: false
    property bool isTutorialStarted: false

    // Records: every navigate and toast asked for, in order.
    property var navigations: []
    property var toasts: []

    function navigate(page, props) {
        navigations = navigations.concat([{ page: page, props: props }])
    }

    function showToast(text, kind) {
        toasts = toasts.concat([{ text: text, kind: kind }])
    }

    function reset() {
        navigations = []
        toasts = []
        tray.messages = []
        pagesLoader.currentPage = ""
        pagesLoader.source = ""
    }

    Loader {
        id: pagesLoader
        objectName: "pagesLoader"
        anchors.fill: parent
        property string currentPage: ""
    }

    Loader { id: toastLoader; objectName: "toastLoader" }
    Loader { id: snackbarLoader; objectName: "snackbarLoader" }

    QtObject {
        id: tray
        objectName: "tray"
        property var messages: []
        function showMessage(title, text) {
            messages = messages.concat([{ title: title, text: text }])
        }
    }

    Component.onCompleted: {
        harness.expose("main", main)
        harness.expose("pagesLoader", pagesLoader)
        harness.expose("toastLoader", toastLoader)
        harness.expose("snackbarLoader", snackbarLoader)
        harness.expose("tray", tray)
        harness.expose("resizeAspectRatio", main.resizeAspectRatio)
        harness.expose("radiusWindow", main.radiusWindow)
    }
    // The context holds values, not bindings: a change is put there again.
    onResizeAspectRatioChanged: harness.expose("resizeAspectRatio", resizeAspectRatio)
    onRadiusWindowChanged: harness.expose("radiusWindow", radiusWindow)
}
