import QtQuick
import QtQuick.Layouts
import brevano

// The lower area of the game page: the route diagram while there is one to draw and the chosen
// server is reachable, else a dark panel that says why there is none and offers one way out
// (another server, or the guided tour). Pure bindings over the page, GamePageController and the
// main window's scale. The diagram is loaded from `page.diagramSource`.
Item {
    id: mainlyRect
    objectName: "mainlyRect"

    required property var page

    readonly property real diagramHeight: diagram.item ? (diagram.item as Item).height : 0
    readonly property real emptyHeight: 402 * emptyRectangle.resizeAspectRatioEmptyState

    // Follows the page's diagramVisible, not the diagram's own visibility.
    implicitHeight: page.diagramVisible ? diagramHeight : emptyHeight

    ColumnLayout {
        id: columnLayoutGamePage
        objectName: "columnLayoutGamePage"
        width: mainlyRect.width
        height: mainlyRect.height
        spacing: 0

        Loader {
            id: diagram
            objectName: "diagram"
            source: mainlyRect.page.diagramSource
            visible: mainlyRect.page.diagramVisible && !mainlyRect.page.routesGone
            Layout.fillWidth: true
            Layout.preferredHeight: mainlyRect.diagramHeight
            Layout.alignment: Qt.AlignTop
            onLoaded: {
                item.appId = Qt.binding(() => mainlyRect.page.appId)
                item.gameIcon = Qt.binding(() => mainlyRect.page.gameIcon)
                item.gameName = Qt.binding(() => mainlyRect.page.gameName)
                item.width = Qt.binding(() => diagram.width)
            }
        }

        Rectangle {
            id: emptyRectangle
            objectName: "emptyRectangle"

            readonly property bool isNoRouteSelected: !mainlyRect.page.showDisableButton
            readonly property real resizeAspectRatioEmptyState: ShellWindow.resizeAspectRatio < 1 ? 0.535 : 1

            color: Theme.surfacePanel
            height: mainlyRect.emptyHeight
            visible: !diagram.visible
                     && (GamePageController.showEmptyState || isNoRouteSelected || mainlyRect.page.routesGone)
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: mainlyRect.emptyHeight

            // Why no route is drawn, as the page's state says: the game goes directly (on, before
            // any notice of the cause), the service is gone, or the choice of a game that is off
            // has no server to reach, which another server could mend.
            EmptyStateComponent {
                id: emptyStateServerUnavailable
                objectName: "emptyStateServerUnavailable"
                width: emptyRectangle.width
                anchors.centerIn: parent
                readonly property string routeState: mainlyRect.page.routeState
                visible: mainlyRect.page.routesGone
                imageSource: "qrc:/qt/qml/brevano/content/assets/images/serverUnavailableIcon.png"
                noResultText: routeState === "direct" ? qsTr("Direct connection")
                              : routeState === "serviceGone" ? qsTr("Brevano service unreachable") : qsTr("Server unavailable")
                textNotFound: routeState === "direct" ? qsTr("No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.")
                              : routeState === "serviceGone" ? qsTr("Your game goes on over its direct connection until the service answers again.")
                                                             : qsTr("Looks like this selected server is taking a break.")
                auxTextNotFound: routeState === "serverUnavailable" ? qsTr("Pick another one to keep gaming smooth.? <a href=\"#\"> Change server </a>") : ""
                onLinkActivatedAction: ShellWindow.pagesLoader.navigate("views/GamePage/RegionSelection.qml", "RegionSelection", {
                    appId: mainlyRect.page.appId,
                    gameName: mainlyRect.page.gameName,
                    category: mainlyRect.page.category
                })
            }

            EmptyStateComponent {
                id: emptyStateNoRouteSelected
                objectName: "emptyStateNoRouteSelected"
                width: emptyRectangle.width
                anchors.centerIn: parent
                visible: emptyRectangle.isNoRouteSelected && !emptyStateServerUnavailable.visible
                iconSource: "\uf0ac"
                noResultText: qsTr("No game route yet")
                textNotFound: qsTr("Select route to improve gameplay. Diagram will appear.")
                auxTextNotFound: qsTr("Need guidance? <a href=\"#\"> Tutorial </a>")
                onLinkActivatedAction: ShellTutorial.startTutorial("game_page_empty_state")
            }
        }
    }
}
