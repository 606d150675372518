import QtQuick
import brevano

// One route of the diagram as a one-pixel line: the ping to the first bridge, the bridge, then
// either the ping to the game's server, or the ping to a second bridge, that bridge and the ping
// from it to the game's server. Badges and nodes stand on the line, centred on it, unclipped.
// The second bridge's parts are given what they show by bindings of the route. The route that
// carries the game now has its bridges framed green and a tag saying so; the others are framed
// as the line.
Rectangle {
    id: routeComponent
    objectName: "routeComponent"

    property string bsName
    property string bsRegion
    property string bsRoute
    property string bsPing
    property string bs2Name
    property string bs2Region
    property string bs2Route
    property string bs2Ping
    property string fsPing
    property bool isMultiBridge
    property bool carries: false
    readonly property color bridgeBorder: carries ? Theme.success : Theme.border

    // One width for the row's three badges, chosen by the length of the last hop's text, and never
    // narrower than the widest of their texts: a word ("Auto" in a longer language) or a long
    // figure stays inside its border.
    readonly property real badgeWidth: Math.max((fsPing.length > 7 ? 70 : 50) * ShellWindow.resizeAspectRatioDiagram,
        pingLeftSide.neededWidth, pingRightSide.neededWidth,
        pingMiddleBridgeLoader.item ? (pingMiddleBridgeLoader.item as PingComponent).neededWidth : 0)
    readonly property real gap: 30 * ShellWindow.resizeAspectRatioDiagram

    implicitWidth: 1.5 * (parent ? parent.width : 0)
    implicitHeight: 1
    color: Theme.border

    PingComponent {
        id: pingLeftSide
        objectName: "pingLeftSide"
        ping: routeComponent.bsPing
        height: 28
        width: routeComponent.badgeWidth
        anchors.right: serverComponent.left
        anchors.rightMargin: routeComponent.isMultiBridge ? routeComponent.gap : 0.13 * routeComponent.width
        anchors.verticalCenter: routeComponent.verticalCenter
    }

    Loader {
        id: pingMiddleBridgeLoader
        objectName: "pingMiddleBridgeLoader"
        active: routeComponent.isMultiBridge
        visible: active
        anchors.centerIn: parent
        sourceComponent: PingComponent {
            objectName: "pingMiddleBridge"
            height: 28
        }
    }
    Binding {
        target: pingMiddleBridgeLoader.item
        property: "ping"
        value: routeComponent.bs2Ping
    }
    Binding {
        target: pingMiddleBridgeLoader.item
        property: "width"
        value: routeComponent.badgeWidth
    }

    PingComponent {
        id: pingRightSide
        objectName: "pingRightSide"
        ping: routeComponent.fsPing
        height: 28
        width: routeComponent.badgeWidth
        anchors.left: routeComponent.isMultiBridge ? serverBridgeLoader.right : serverComponent.right
        anchors.leftMargin: routeComponent.isMultiBridge ? routeComponent.gap : 0.13 * routeComponent.width
        anchors.verticalCenter: routeComponent.verticalCenter
    }

    ServerComponent {
        id: serverComponent
        objectName: "bridgeServerComponent"
        width: 148 * ShellWindow.resizeAspectRatioDiagram
        height: 78 * ShellWindow.resizeAspectRatioDiagram
        bsName: routeComponent.bsName
        bsRegion: routeComponent.bsRegion
        bsRoute: routeComponent.bsRoute
        borderColor: routeComponent.bridgeBorder
        anchors.centerIn: routeComponent.isMultiBridge ? undefined : routeComponent
        anchors.right: routeComponent.isMultiBridge ? pingMiddleBridgeLoader.left : undefined
        anchors.rightMargin: routeComponent.isMultiBridge ? routeComponent.gap : 0
        anchors.verticalCenter: routeComponent.isMultiBridge ? routeComponent.verticalCenter : undefined
    }

    Loader {
        id: serverBridgeLoader
        objectName: "serverBridgeLoader"
        active: routeComponent.isMultiBridge
        visible: active
        anchors.left: routeComponent.isMultiBridge ? pingMiddleBridgeLoader.right : undefined
        anchors.leftMargin: routeComponent.isMultiBridge ? routeComponent.gap : 0
        anchors.verticalCenter: routeComponent.verticalCenter
        sourceComponent: ServerComponent {
            objectName: "secondBridgeServerComponent"
            width: 148 * ShellWindow.resizeAspectRatioDiagram
            height: 78 * ShellWindow.resizeAspectRatioDiagram
        }
    }
    Binding {
        target: serverBridgeLoader.item
        property: "bsName"
        value: routeComponent.bs2Name
    }
    Binding {
        target: serverBridgeLoader.item
        property: "bsRegion"
        value: routeComponent.bs2Region
    }
    Binding {
        target: serverBridgeLoader.item
        property: "bsRoute"
        value: routeComponent.bs2Route
    }
    Binding {
        target: serverBridgeLoader.item
        property: "borderColor"
        value: routeComponent.bridgeBorder
    }

    // On the first bridge's top edge, as a frame's legend, clear of its name below.
    Rectangle {
        objectName: "carriesTag"
        visible: routeComponent.carries
        width: carriesText.implicitWidth + 12
        height: carriesText.implicitHeight + 2
        radius: 4
        color: Theme.success
        anchors.horizontalCenter: serverComponent.horizontalCenter
        anchors.verticalCenter: serverComponent.top
        anchors.verticalCenterOffset: -3

        Text {
            id: carriesText
            objectName: "carriesText"
            anchors.centerIn: parent
            text: qsTr("In use")
            color: Theme.background
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeCaption * ShellWindow.resizeAspectRatioDiagram, 10)
            font.bold: true
        }
    }
}
