import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Covers the pages while the service's network map is built. As the page after sign-in
// (`isLogin`) it finishes the sign-in when the first map completes: the signed-in chrome shows
// and the home page follows. Otherwise it only shows the progress of a rebuild.
// qmllint disable unqualified
Rectangle {
    id: screen
    objectName: isLogin ? "loginLoadingScreen" : "networkMapLoadingScreen"

    property bool isLogin: false

    color: "#0B0C0F"
    radius: main.radiusWindow

    Connections {
        target: screen.isLogin && typeof NetworkMapController !== "undefined" ? NetworkMapController : null
        function onNetworkMapCompleted(success) { main.finishSignIn() }
    }

    // Swallows input to the pages beneath while it covers them.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 20

        Image {
            id: spinner
            source: "qrc:/qt/qml/brevano/content/assets/images/loading-red-circle.png"
            sourceSize.width: 60
            sourceSize.height: 60
            Layout.alignment: Qt.AlignHCenter
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 4500
                loops: Animation.Infinite
                running: screen.visible
            }
        }
        Label {
            objectName: "loadingScreenText"
            Layout.alignment: Qt.AlignHCenter
            text: screen.isLogin ? qsTr("Building your network map…") : qsTr("Updating the network map…")
            color: "#EBECED"
            font.family: "Ubuntu"
            font.pixelSize: 18
        }
    }
}
