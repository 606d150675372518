import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import brevano

// The modal in which the user solves the service's reCAPTCHA challenge during sign-in: it dims
// the window and shows the challenge page at `recaptchaUrl` in a web view, behind a loading panel
// until the page has loaded and a failure panel when it cannot be. The page server and the token
// belong to LoginController; the modal only shows the page and says, through `closed`, that it
// was closed. Where pages open in the user's own browser, the card says so in the page's place.
Item {
    id: root
    objectName: "recaptchaModal"

    required property string recaptchaUrl

    signal closed()

    visible: false
    parent: T.Overlay.overlay
    anchors.fill: parent

    // Re-applies the web view's bounds and visibility once the event loop regains control;
    // requests made meanwhile merge into one.
    function deferLayout() {
        Qt.callLater(webView.updateLayout) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }

    function open() {
        impl.isLoading = true
        impl.loadFailed = false
        root.visible = true
        root.deferLayout()
    }

    function close() {
        root.visible = false
        root.closed()
    }

    function hideLoading() {
        impl.isLoading = false
        impl.loadFailed = false
        root.deferLayout()
    }

    Shortcut {
        objectName: "recaptchaEscape"
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: root.visible
        onActivated: root.close()
    }

    QtObject {
        id: impl
        objectName: "recaptchaState"
        property bool isLoading: true
        property bool loadFailed: false
    }

    ModalOverlay {}

    Rectangle {
        id: card
        objectName: "recaptchaCard"
        anchors.centerIn: parent
        width: root.width * 0.9
        height: root.height * 0.9
        color: Theme.surfacePanel
        radius: 8
        antialiasing: false

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                objectName: "recaptchaHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 44 * ShellWindow.resizeAspectRatio

                Rectangle {
                    id: closeBox
                    objectName: "recaptchaCloseBox"
                    width: 36 * ShellWindow.resizeAspectRatio
                    height: 36 * ShellWindow.resizeAspectRatio
                    anchors.right: parent.right
                    anchors.rightMargin: 12 * ShellWindow.resizeAspectRatio
                    anchors.verticalCenter: parent.verticalCenter
                    color: "transparent"

                    Label {
                        objectName: "recaptchaCloseMark"
                        anchors.centerIn: parent
                        text: "X"
                        color: Theme.textPrimary
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
                    }
                    MouseArea {
                        objectName: "recaptchaCloseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.close()
                    }
                }
            }

            Item {
                objectName: "recaptchaContent"
                Layout.fillWidth: true
                Layout.fillHeight: true

                BVWebView {
                    id: webView
                    objectName: "webView"
                    anchors.fill: parent
                    url: root.recaptchaUrl
                    userDataFolder: "recaptcha"
                    visible: !impl.isLoading && !impl.loadFailed
                    onLoadingChanged: loadRequest => {
                        const status = loadRequest.status
                        if (status === BVWebView.LoadStartedStatus) {
                            impl.isLoading = true
                            impl.loadFailed = false
                        } else if (status === BVWebView.LoadSucceededStatus) {
                            root.hideLoading()
                        } else {
                            impl.isLoading = false
                            impl.loadFailed = true
                        }
                    }
                    onNavigationCompleted: (success, url) => {
                        if (success)
                            root.hideLoading()
                    }
                    onVisibleChanged: {
                        if (visible)
                            root.deferLayout()
                    }
                }

                // The page's place when it shows in the user's browser instead.
                ColumnLayout {
                    objectName: "externalPagePanel"
                    anchors.centerIn: parent
                    spacing: 12
                    visible: webView.visible && webView.external

                    Label {
                        text: qsTr("The security check is open in your web browser.")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                        horizontalAlignment: Text.AlignHCenter
                        Layout.alignment: Qt.AlignHCenter
                    }
                    Label {
                        text: qsTr("Complete it there; the sign-in continues by itself.")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                        horizontalAlignment: Text.AlignHCenter
                        Layout.alignment: Qt.AlignHCenter
                    }
                }

                Item {
                    objectName: "recaptchaLoadingPanel"
                    anchors.fill: parent
                    visible: impl.isLoading

                    ColumnLayout {
                        anchors.centerIn: parent
                        spacing: 8

                        Item {
                            id: spinner
                            objectName: "spinner"
                            readonly property int totalSteps: 9
                            property int step: 0
                            readonly property real angleStep: 360 / totalSteps
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            Layout.topMargin: 10
                            Layout.bottomMargin: 20
                            Layout.alignment: Qt.AlignHCenter

                            Timer {
                                objectName: "spinnerTimer"
                                interval: 100
                                repeat: true
                                running: impl.isLoading && root.visible
                                onTriggered: {
                                    spinner.step = (spinner.step + 1) % spinner.totalSteps
                                    spinnerImage.rotation = spinner.step * spinner.angleStep
                                }
                            }
                            Image {
                                id: spinnerImage
                                objectName: "spinnerImage"
                                width: 48
                                height: 48
                                anchors.centerIn: parent
                                source: "qrc:/qt/qml/brevano/content/assets/images/spinner-dots.png"
                                smooth: true
                                asynchronous: true
                                transformOrigin: Item.Center
                            }
                        }
                        Label {
                            text: qsTr("Loading...")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                            horizontalAlignment: Text.AlignHCenter
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Label {
                            text: qsTr("Please wait a moment.")
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
                            horizontalAlignment: Text.AlignHCenter
                            Layout.alignment: Qt.AlignHCenter
                        }
                    }
                }

                Item {
                    objectName: "recaptchaFailurePanel"
                    anchors.fill: parent
                    visible: impl.loadFailed

                    ColumnLayout {
                        anchors.centerIn: parent
                        spacing: 12

                        Label {
                            text: qsTr("The page could not be loaded.")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                            horizontalAlignment: Text.AlignHCenter
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Label {
                            text: qsTr("Please check your internet connection and try again.")
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                            horizontalAlignment: Text.AlignHCenter
                            Layout.alignment: Qt.AlignHCenter
                        }
                    }
                }
            }
        }
    }
}
