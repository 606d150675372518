import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../LayersManager.js" as LayersManager

// The full-window screen of a network-map run: its percentage and status, the interfaces that
// multi-internet uses, a progress bar and the continents the run covers. It swallows clicks and
// wheel turns, drags the frameless window by its top strip and carries the window buttons.
// As the page after sign-in (`isLogin`) it shows a sign-in's first map that outlasts the sign-in's
// loading card (ShellSignIn ends that sign-in); as the shell's cover it shows a rebuild's progress.
Rectangle {
    id: loadingScreen
    objectName: isLogin ? "loginLoadingScreen" : "networkMapLoadingScreen"

    property bool isLogin: false
    // The continent codes of the network map; an update lights only those of the run.
    property var defaultContinents: [
        { bit: 1, label: qsTr("North America"), active: true },
        { bit: 2, label: qsTr("South America"), active: true },
        { bit: 4, label: qsTr("Europe"), active: true },
        { bit: 8, label: qsTr("Asia"), active: true },
        { bit: 16, label: qsTr("Africa"), active: true },
        { bit: 32, label: qsTr("Oceania"), active: true }
    ]
    readonly property var networkMap: NetworkMapController

    width: ShellWindow.window.width
    height: ShellWindow.window.height
    radius: ShellWindow.radiusWindow
    color: Theme.background
    border.color: Theme.surfaceHighlight

    Image {
        id: bgLoadingImage
        objectName: "bgLoadingImage"
        // Decoded only while on screen: the shell's cover waits hidden for most of the session,
        // and the picture alone holds 4.7 MB. A saved sign-in's start decodes it on a worker thread
        // for the screen it moves to (Startup).
        source: visible ? "image://preloaded/loading-bday.png" : ""
        fillMode: Image.PreserveAspectFit
        height: parent.height

        ColumnLayout {
            anchors.fill: parent
            anchors.bottomMargin: ShellWindow.resizeAspectRatio < 1 ? 35 : 127
            spacing: 0

            RowLayout {
                id: headerLogoRow
                spacing: 0
                Layout.preferredHeight: 80
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter

                Image {
                    id: brevanoLogo
                    source: "../../assets/images/logo-brevano.png"
                    fillMode: Image.PreserveAspectFit
                    Layout.preferredHeight: 32
                    Layout.alignment: Qt.AlignHCenter
                }
            }
            Rectangle {
                // The one-pixel separator under the logo.
                implicitHeight: 1
                color: Theme.surfaceCard
                Layout.fillWidth: true
            }
            Label {
                objectName: "loadingTitle"
                text: qsTr("Analyzing routes")
                color: "#fefef6"
                font.family: Theme.fontBody
                font.pixelSize: 30
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: ShellWindow.resizeAspectRatio < 1 ? 21 : 120
            }
            Rectangle {
                color: "transparent"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Image {
                    id: loadingLogo
                    objectName: "loadingLogo"
                    source: "../../assets/images/red-loader.png"
                    smooth: true
                    anchors.centerIn: parent
                    transformOrigin: Item.Center

                    RotationAnimation on rotation {
                        id: rotationAnimation
                        from: 0
                        to: 360
                        duration: 4500
                        loops: Animation.Infinite
                        running: loadingScreen.visible
                    }
                }
                ColumnLayout {
                    anchors.horizontalCenter: loadingLogo.horizontalCenter
                    anchors.verticalCenter: loadingLogo.verticalCenter
                    spacing: 0

                    Label {
                        id: percentageLabel
                        objectName: "percentageLabel"
                        property int percentage: loadingScreen.networkMap ? loadingScreen.networkMap.progress : 0
                        text: percentage + "%"
                        color: Theme.accent
                        font.weight: 600
                        font.family: Theme.fontBody
                        font.pixelSize: 44
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                    }
                    Connections {
                        objectName: "loadingScreenEvents"
                        target: loadingScreen.networkMap
                        function onContinentDefined(continent) {
                            if (!GeneralSettingsController.smartOptimization)
                                return
                            for (let i = 0; i < loadingScreen.defaultContinents.length; ++i)
                                loadingScreen.defaultContinents[i].active = loadingScreen.defaultContinents[i].bit & continent
                            // Plain objects announce no change: the repeater is given them again.
                            continentsRepeater.model = loadingScreen.defaultContinents
                        }
                    }
                    Label {
                        objectName: "loadingScreenText"
                        text: loadingScreen.networkMap ? loadingScreen.networkMap.status : ""
                        color: Theme.textLoading
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter | Qt.AlignBottom
                    }
                }
            }
            Loader {
                id: loaderMultiInternetAdapters
                objectName: "loaderMultiInternetAdapters"
                property var multiInternetInterfaces: {
                    const model = MultiInternetController.networkInterfacesModel
                    const active = []
                    for (let i = 0; i < model.length; ++i) {
                        if (model[i].miActive)
                            active.push(model[i])
                    }
                    return active
                }
                active: multiInternetInterfaces.length > 0 && MultiInternetController.enableMultiInternet
                visible: active
                Layout.bottomMargin: 35
                Layout.alignment: Qt.AlignHCenter
                // Given the names by the binding below, each with whether it ends the row.
                sourceComponent: RowLayout {
                    id: namesRow
                    property var interfaces: []
                    spacing: 24
                    Repeater {
                        objectName: "multiInternetNames"
                        model: namesRow.interfaces
                        Label {
                            id: nameLabel
                            required property var modelData
                            text: modelData.name
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.weight: 600
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            Layout.maximumWidth: 200
                            Rectangle {
                                objectName: "interfaceDivider"
                                width: 1
                                height: 22
                                color: Theme.surfaceHover
                                anchors.left: parent.right
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !nameLabel.modelData.last
                            }
                        }
                    }
                }
            }
            Binding {
                target: loaderMultiInternetAdapters.item
                property: "interfaces"
                value: loaderMultiInternetAdapters.multiInternetInterfaces.map(
                    (entry, i, all) => ({ name: entry.name, last: i === all.length - 1 }))
            }
            ProgressBar {
                id: progressBar
                objectName: "progressBar"
                from: 0
                to: 100
                value: loadingScreen.networkMap ? loadingScreen.networkMap.progress + 1 : 0
                Layout.preferredWidth: 800
                Layout.preferredHeight: 12
                Layout.alignment: Qt.AlignHCenter
                Behavior on value {
                    NumberAnimation { duration: 100 }
                }
                background: Rectangle {
                    implicitWidth: 200
                    implicitHeight: 4
                    color: Theme.border
                    radius: 6
                }
                contentItem: Item {
                    Rectangle {
                        objectName: "progressFill"
                        width: progressBar.visualPosition * progressBar.width
                        implicitHeight: progressBar.height
                        radius: 6
                        color: Theme.accent
                        Rectangle {
                            width: 10
                            height: parent.height * 0.8
                            radius: 50
                            color: Theme.textPrimary
                            anchors.right: parent.right
                            anchors.rightMargin: 3
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            RowLayout {
                spacing: 47
                Layout.topMargin: 29
                Layout.alignment: Qt.AlignHCenter

                Repeater {
                    id: continentsRepeater
                    objectName: "continentsRepeater"
                    model: loadingScreen.defaultContinents
                    Label {
                        required property var modelData
                        objectName: "continent" + modelData.bit
                        readonly property bool lit: !!modelData.active
                        text: modelData.label
                        color: lit ? Theme.textPrimary : Theme.textSecondary
                        font.weight: 500
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        Rectangle {
                            objectName: "continentDot"
                            width: 14
                            height: 14
                            radius: 14
                            color: parent.lit ? Theme.accent : Theme.border
                            anchors.right: parent.left
                            anchors.rightMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    // Nothing beneath reacts to a click or a wheel turn while the screen is shown.
    MouseArea {
        id: blockerMouseArea
        objectName: "blockerMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        propagateComposedEvents: false
        enabled: loadingScreen.visible
        visible: loadingScreen.visible
        onClicked: mouse => mouse.accepted = true
        onWheel: wheel => wheel.accepted = true
    }

    // Drags the frameless window; above the blocker, below the window buttons.
    MouseArea {
        objectName: "dragStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 70
        onClicked: forceActiveFocus()

        DragHandler {
            id: dragMainWindow
            onActiveChanged: {
                if (active)
                    ShellWindow.window.startSystemMove()
            }
        }
    }

    WindowButtons {
        id: actionButtons
        objectName: "actionButtons"
        anchors { right: parent.right; top: parent.top; rightMargin: 15; topMargin: 26 * ShellWindow.resizeAspectRatio }
        z: LayersManager.appBorderZ
    }
}
