pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The picture of the routes that carry the open game: the user on the left (outside the item),
// a line into one row per route (framed when there are two or more), the game's server on the
// right (outside the item) and the game's icon after it. Bindings only.
Rectangle {
    id: diagram
    objectName: "diagram"

    property string gameIcon
    // The route entries, as GamePageController.routes gives them.
    property var model

    readonly property int routeCount: model ? model.length : 0
    readonly property real r: ShellWindow.resizeAspectRatioDiagram
    // The widest the destination's card may grow to hold its server's name, in the room its page
    // leaves right of the diagram (the card, its connector and the game's tile).
    property real destinationMaxWidth: 144 * r

    // A field that one-bridge entries lack reads as empty text.
    function field(entry, name) {
        const value = entry ? entry[name] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    color: "transparent"

    Rectangle {
        id: middleLineRect
        objectName: "middleLineRect"
        width: diagram.width
        height: 1
        color: Theme.border
        anchors.left: diagram.left
        anchors.top: diagram.top
        anchors.topMargin: 0.501 * diagram.height
    }

    // The game's server. It is a game server, not one of the service's relays, so it carries the
    // server glyph rather than the product's logo.
    // A long server name ("Frankfurt game server 1") widens the card into the room there is, and
    // takes a second line, rather than being cut to "Frankfurt G…"; the card grows taller for it.
    ServerComponent {
        id: destinationNode
        objectName: "destinationNode"
        // The name has 5/6 of the card less 15 (margins, spacing and the region's sixth), in whole
        // pixels.
        width: Math.max(144 * diagram.r, Math.min(diagram.destinationMaxWidth, Math.ceil((nameWidth + 16) * 6 / 5)))
        stripHeight: 39 * diagram.r
        height: Math.max(78 * diagram.r, stripHeight + nameRowHeight)
        nameLines: 2
        anchors.left: middleLineRect.right
        anchors.verticalCenter: diagram.verticalCenter
        bsRoute: qsTr("Destination")
        bsName: GamePageController.routeText !== "" ? GamePageController.routeText
                                                     : (GamePageController.automaticFs ? qsTr("Auto") : "")
        bsRegion: GamePageController.routeRegion
        icon: "\uf233"
        borderColor: Theme.surfaceCard

        Rectangle {
            id: connector
            objectName: "destinationConnector"
            width: 36 * diagram.r
            height: 1
            color: Theme.border
            anchors.left: destinationNode.right
            anchors.top: destinationNode.top
            anchors.topMargin: 0.501 * destinationNode.height

            Rectangle {
                id: endDot
                objectName: "destinationEndDot"
                width: 10 * diagram.r
                height: 10 * diagram.r
                radius: 40 * diagram.r
                color: Theme.border
                anchors.right: connector.right
                anchors.verticalCenter: connector.verticalCenter

                Rectangle {
                    id: gameTile
                    objectName: "gameTile"
                    width: 70 * diagram.r
                    height: 70 * diagram.r
                    radius: 4
                    color: Theme.border
                    border.width: 2
                    border.color: Theme.surfaceHover
                    anchors.left: endDot.right
                    anchors.leftMargin: 5
                    anchors.verticalCenter: endDot.verticalCenter

                    Rectangle {
                        id: iconPlate
                        radius: 4
                        color: Theme.surfaceHighlight
                        anchors.fill: gameTile
                        anchors.margins: 5

                        AppIcon {
                            objectName: "gameTileIcon"
                            width: iconPlate.width
                            height: iconPlate.height
                            anchors.centerIn: iconPlate
                            iconSource: diagram.gameIcon
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: rectServerCircle
        objectName: "rectServerCircle"
        width: 10 * diagram.r
        height: 10 * diagram.r
        radius: 40 * diagram.r
        color: Theme.border
        anchors.left: middleLineRect.left
        anchors.verticalCenter: diagram.verticalCenter
    }

    ColumnLayout {
        id: userColumn
        objectName: "userColumn"
        anchors.right: diagram.left
        anchors.rightMargin: 10 * diagram.r
        anchors.top: diagram.top
        anchors.topMargin: 0.4 * diagram.height

        Rectangle {
            objectName: "userAvatar"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 70 * diagram.r
            Layout.preferredHeight: 70 * diagram.r
            radius: 40 * diagram.r
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.checkFill }
                GradientStop { position: 0.8; color: Theme.border }
            }

            Image {
                source: "qrc:/qt/qml/brevano/content/assets/images/profile-pic-diagram.png"
                anchors.fill: parent
                anchors.margins: 1
            }
        }

        Label {
            objectName: "userLocationLabel"
            text: GamePageController.userLocation
            textFormat: Text.PlainText
            color: Theme.textPrimary
            // One line under the avatar: at the avatar's width "Hesse - DE" broke after the dash.
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 130 * diagram.r
            font.family: Theme.fontBody
            font.capitalization: Scripts.capitalizationOf(text)
            font.pixelSize: Math.max(Theme.fontSizeBody * diagram.r, 12)
        }
    }

    Rectangle {
        id: borderRect
        objectName: "borderRect"
        readonly property int n: diagram.routeCount
        width: 0.9 * diagram.width
        height: routesColumn.height * (n * 0.1 + 0.32 + n / 100)
        radius: 5
        color: Theme.surfacePanel
        border.width: 1
        border.color: Theme.border
        anchors.centerIn: diagram
        visible: n > 1
    }

    // One band of 110 per route, each row a line across the middle of its band. Placed by hand,
    // not by a layout: the controller hands a new list at each measurement, which makes every
    // row again, and Qt's layouts could arrange the rows already deleted (a crash).
    Item {
        id: routesColumn
        objectName: "routesColumn"
        width: 0.9 * diagram.width
        height: diagram.routeCount * 110 * diagram.r
        anchors.horizontalCenter: diagram.horizontalCenter
        anchors.verticalCenter: diagram.verticalCenter

        Repeater {
            id: repeaterRoutes
            objectName: "repeaterRoutes"
            model: diagram.model

            RouteComponent {
                id: routeComponent
                required property var modelData
                required property int index

                width: routesColumn.width
                height: 1
                // Whole pixels, as a layout places them: the row draws a line one pixel high.
                y: Math.round((index + 0.5) * 110 * diagram.r - 0.5)
                bsName: diagram.field(modelData, "bsName")
                bsRegion: diagram.field(modelData, "bsRegion")
                bsRoute: diagram.field(modelData, "bsRoute")
                bsPing: diagram.field(modelData, "bsPing")
                bs2Name: diagram.field(modelData, "bs2Name")
                bs2Region: diagram.field(modelData, "bs2Region")
                bs2Route: diagram.field(modelData, "bs2Route")
                bs2Ping: diagram.field(modelData, "bs2Ping")
                fsPing: diagram.field(modelData, "fsPing")
                isMultiBridge: diagram.field(modelData, "bs2Name") !== ""
                carries: diagram.field(modelData, "carries") === "true"
                color: index === 0 || index === repeaterRoutes.count - 1 ? "transparent" : Theme.border
            }
        }
    }
}
