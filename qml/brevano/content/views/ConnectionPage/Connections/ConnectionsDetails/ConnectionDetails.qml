import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ConnectionDetailsModel
import brevano
import "ConnectionDetailsRows.js" as Rows

// The details of one proxied connection, or from a game's row of all the game's: three summary
// cards, then the route pings' chart or the routes' table on two tabs. The native details object
// follows the live connections once a second; the page only binds to it.
Brevano_Page {
    id: connectionPageItem
    objectName: "connectionDetailsPage"

    property int connectionId: 0
    // Opened from a game's row: the details of all the game's connections, as the row shows them.
    property bool wholeApp: false
    property string gameName: ""
    property string gameIcon: ""
    property bool isPingChartSelected: true

    isSubpage: true
    title: qsTr("%1 connection details").arg(gameName)
    subpageGameIcon: gameIcon
    headerImage: "Connections.png"
    color: "transparent"
    radius: ShellWindow.radiusWindow
    scrollEnabled: columnRoot.height > (parent ? parent.height : 0)
    onBackButtonClicked: ShellWindow.pagesLoader.goBack()

    ConnectionDetailsModel {
        id: detailsModel
        objectName: "detailsModel"
        connectionId: connectionPageItem.connectionId
        wholeApp: connectionPageItem.wholeApp
        Component.onCompleted: {
            if (LoginController.isDevMode())
                loadMockedData()
        }
    }

    // The tab buttons differ only in text, selection and click.
    component TabButton: Button {
        id: tab
        property bool selected: false
        topPadding: 12
        bottomPadding: 12
        leftPadding: 16
        rightPadding: 16
        font.weight: 600
        font.pixelSize: Theme.fontSizeBodyLarge
        palette.buttonText: Theme.textPrimary
        HoverHandler {
            id: tabHover
            cursorShape: Qt.PointingHandCursor
        }
        background: Rectangle {
            width: tab.width
            height: tab.height
            radius: 6
            border.width: 1
            color: tab.selected ? Theme.surfaceCard : tabHover.hovered ? Theme.surfaceHover : Theme.surfaceCard
            border.color: tab.selected ? Theme.success : "transparent"
        }
    }

    content: ColumnLayout {
        id: columnRoot
        width: parent ? parent.width : 0
        spacing: 24

        RowLayout {
            id: statsCards
            // Three cards of one width; a value longer than its row takes a second line (an IPv4
            // game server with its place in the small window).
            readonly property real cardWidth: (columnRoot.width - 2 * spacing) / 3
            spacing: 24
            Layout.fillWidth: true
            // Room for a value that takes two lines in a narrow window.
            Layout.preferredHeight: Math.max(220, implicitHeight)
            ConnectionDetailsCard {
                id: firstStatisticsCard
                objectName: "firstStatisticsCard"
                Layout.preferredWidth: statsCards.cardWidth
                Layout.fillHeight: true
                icon: IconGlyphs.glyph("\uf1c0")
                iconText: qsTr("General status")
                cardDetails: Rows.general(detailsModel)
            }
            ConnectionDetailsCard {
                id: secondStatisticsCard
                objectName: "secondStatisticsCard"
                Layout.preferredWidth: statsCards.cardWidth
                Layout.fillHeight: true
                icon: IconGlyphs.glyph("\uf201")
                iconText: qsTr("Ping")
                cardDetails: Rows.ping(detailsModel)
            }
            ConnectionDetailsCard {
                id: thirdStatisticsCard
                objectName: "thirdStatisticsCard"
                Layout.preferredWidth: statsCards.cardWidth
                Layout.fillHeight: true
                icon: IconGlyphs.glyph("\ue5e3")
                iconText: qsTr("Data connection")
                cardDetails: Rows.data(detailsModel)
            }
        }

        Rectangle {
            radius: 8
            color: Theme.surfacePanel
            Layout.fillWidth: true
            implicitHeight: columnLayout.implicitHeight

            ColumnLayout {
                id: columnLayout
                spacing: 0
                anchors.left: parent.left
                anchors.right: parent.right

                RowLayout {
                    id: rowLayoutButtons
                    spacing: 15
                    Layout.fillWidth: true
                    Layout.topMargin: 25
                    Layout.leftMargin: 24
                    TabButton {
                        id: pingChartButton
                        objectName: "pingChartButton"
                        text: qsTr("Ping chart")
                        selected: connectionPageItem.isPingChartSelected
                        onClicked: connectionPageItem.isPingChartSelected = true
                    }
                    TabButton {
                        id: routeDetailsButton
                        objectName: "routeDetailsButton"
                        text: qsTr("Route details")
                        selected: !connectionPageItem.isPingChartSelected
                        onClicked: connectionPageItem.isPingChartSelected = false
                    }
                    Item { Layout.fillWidth: true }
                }

                Loader {
                    id: viewLoader
                    objectName: "detailsViewLoader"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.bottomMargin: ShellWindow.resizeAspectRatio < 1 ? 10 : 20
                    // Each view is given the connection it shows.
                    readonly property url view: connectionPageItem.isPingChartSelected ? "PingChart.qml" : "RouteDetails.qml"
                    onViewChanged: setSource(view, { details: detailsModel })
                    Component.onCompleted: setSource(view, { details: detailsModel })
                }
            }
        }
    }
}
