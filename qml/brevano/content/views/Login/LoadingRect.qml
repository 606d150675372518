import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The card the login view shows instead of the form while a sign-in (or the update check) runs:
// the logo, a turning ring with the sign-in percentage in it and one status line under it. It
// takes no input.
Rectangle {
    id: formRectangle
    objectName: "loadingRect"

    // The view, whose `needsUpdate` says which status line shows.
    required property LoginHost view

    color: Theme.background
    radius: 6
    Layout.alignment: Qt.AlignRight
    Layout.preferredWidth: 380 * ShellWindow.resizeAspectRatio
    Layout.preferredHeight: 422 * ShellWindow.resizeAspectRatio
    Layout.rightMargin: 100

    ColumnLayout {
        id: animRoot
        anchors.fill: parent
        anchors.margins: 35 * ShellWindow.resizeAspectRatio

        Image {
            id: imageLogo
            objectName: "imageLogo"
            source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
            // The sign-in card's logo box, so the logo stays put when this card replaces it.
            sourceSize.width: Math.round(134 * ShellWindow.resizeAspectRatio)
            sourceSize.height: Math.round(28 * ShellWindow.resizeAspectRatio)
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 134 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 28 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter
        }
        Item {
            Layout.fillHeight: true
        }
        Item {
            Layout.topMargin: 10
            Layout.fillWidth: true
            Layout.fillHeight: true

            Image {
                id: loadingLogo
                objectName: "loadingLogo"
                source: "qrc:/qt/qml/brevano/content/assets/images/loading-red-circle.png"
                smooth: true
                transformOrigin: Item.Center
                anchors.centerIn: parent

                RotationAnimation {
                    id: rotationAnimation
                    objectName: "rotationAnimation"
                    target: loadingLogo
                    property: "rotation"
                    from: 0
                    to: 360
                    duration: 4500
                    loops: Animation.Infinite
                    running: animRoot.visible
                }
            }
            Label {
                id: percentageLabel
                objectName: "percentageLabel"
                font.family: Theme.fontBody
                anchors.centerIn: parent
                color: Theme.textBright
                font.pixelSize: Theme.fontSizeBody
                font.weight: 600
                text: LoginController.loginProgress + "%"
            }
            Label {
                id: textLoading
                objectName: "textLoading"
                font.family: Theme.fontBody
                anchors.top: loadingLogo.bottom
                anchors.topMargin: 15 * ShellWindow.resizeAspectRatio
                anchors.horizontalCenter: loadingLogo.horizontalCenter
                color: Theme.textLoading
                font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                font.weight: 600
                text: formRectangle.view.needsUpdate ? qsTr("Looking for updates... ") : LoginController.loginStatus + "..."
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
