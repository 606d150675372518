import QtQuick
import QtQuick.Window
import brevano
import BlurInterface
import Brevano.LayeringSystem
import "views"

// The root window. An interim shell for now: sign-in form, games list with the proxy switch,
// and the application's notices; the full shell replaces this body, the window stays the main.
Window {
    id: main
    objectName: "main"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    color: "#0d0f1a"
    title: "Brevano"

    // Set on each sign-in outcome and on logout.
    property bool signedIn: false
    // An automatic sign-in was started with the saved credentials.
    property bool autoLoginEnabled: false
    property string blurText: ""

    // What the module's components read of the main window through its context: the scale, the
    // corner radius and the icon font; `overlay` raises the cover under an open dialog, `blur`
    // follows the status blur.
    property real resizeAspectRatio: 1
    property int radiusWindow: 20
    readonly property string fontAwesome: IconGlyphs.solidFamily
    property bool overlay: false
    property bool blur: false

    Connections {
        objectName: "shellLoginEvents"
        target: LoginController
        function onAppStarted() {
            main.autoLoginEnabled = !LoginController.isDevMode() && LoginController.hasSavedCredentials()
                    && LoginController.startAutoLogin()
        }
        function onLoginSuccessful(initialData) {
            main.signedIn = true
            // The session goes on with the network map of what the sign-in delivered.
            // NetworkMapController is a context property of the engine, which tooling cannot see.
            // qmllint disable unqualified
            if (typeof NetworkMapController !== "undefined" && NetworkMapController)
                NetworkMapController.startNetworkMap(true, initialData)
            // qmllint enable unqualified
        }
        function onLoggedOut() { main.signedIn = false }
    }

    Connections {
        objectName: "blurEvents"
        target: BlurInterface
        function onDisplayBlur(text, progress) { main.blurText = text }
        function onHideBlur() { main.blurText = "" }
    }

    Column {
        id: header
        objectName: "header"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 24 }
        spacing: 4
        Text {
            objectName: "versionLabel"
            color: "#e8eaf6"
            font.pixelSize: 28
            text: "Brevano " + Qt.application.version
        }
        Text {
            objectName: "blurLabel"
            visible: main.blurText !== ""
            color: "#ffcc80"
            font.pixelSize: 15
            text: main.blurText + "…"
        }
    }

    SignInView {
        id: signIn
        objectName: "signInView"
        visible: !main.signedIn
        anchors { top: header.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 48 }
    }

    GamesView {
        id: games
        objectName: "gamesView"
        visible: main.signedIn
        anchors { top: header.bottom; left: parent.left; right: notices.left; bottom: parent.bottom; margins: 24 }
    }

    NoticeList {
        id: notices
        objectName: "noticeList"
        width: 360
        anchors { top: header.bottom; right: parent.right; bottom: parent.bottom; margins: 24 }
    }

    // The one snackbar layer, above the content.
    BVSnackbarLayer {
        anchors.fill: parent
    }

    // The cover under an open dialog: nothing beneath takes the pointer.
    ModalOverlay {
        objectName: "windowOverlay"
        visible: main.overlay
    }

    // The application's dialogs that native code asks for, one at a time.
    ModalDialogHost {
        id: modalDialogHost
    }

    // The in-game overlay's window: the application records it with the main window. Empty and
    // hidden until the overlay comes.
    Window {
        objectName: "hud"
        visible: false
        flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowTransparentForInput
        color: "transparent"
        width: 1
        height: 1
    }
}
