import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The game page's route summary and its way into the region and server selection: a globe, the
// name of the current choice, an "Automatic" or "Community" badge, a "Not applied" badge while the
// choice waits to be applied (its hint names the mode the game keeps meanwhile, as the connection
// card does) and a warning while no route carries the game or its choice. `optimizationRow` gives the width of the controls beside it, which
// leaves the label its room.
Button {
    id: routeSelection
    objectName: "step2"

    required property var page
    required property var optimizationRow

    readonly property bool communityServer: GamePageController.communityServerId > 0 /* Qt 6.4 qmllint has no type uint */ // qmllint disable type
    readonly property bool badgeVisible: !ShellTutorial.isTutorialRunning
                                         && (GamePageController.automaticFs || communityServer)
                                         && page.diagramVisible
    readonly property bool notApplied: !ShellTutorial.isTutorialRunning && ShellSession.resetRouteSettings
    // The modes named in the connection card's words.
    readonly property string appliedMode: {
        switch (GamePageController.appliedRouteSelection) {
        case "auto": return qsTr("Automatic")
        case "manual": return qsTr("Manual")
        case "community_server": return qsTr("Community Server")
        default: return ""
        }
    }

    hoverEnabled: true
    Layout.preferredHeight: 44
    Layout.preferredWidth: routeSelectionIcon.width + routesConfigLabelText.width
                           + (automaticRectangleLabel.visible ? automaticRectangleLabel.width : 0)
                           + (notAppliedLabel.visible ? notAppliedLabel.width + 8 : 0)
                           + (serverUnavailableImage.visible ? serverUnavailableImage.width : 0) + 48
    Layout.alignment: Qt.AlignVCenter

    onClicked: {
        if (ShellTutorial.isTutorialRunning)
            page.ftueEvent({ type: "routeSelectionClicked" })
        ShellWindow.pagesLoader.navigate("views/GamePage/RegionSelection.qml", "RegionSelection", {
            appId: page.appId,
            gameName: page.gameName,
            gameIcon: page.gameIcon,
            category: page.category
        })
    }

    background: Rectangle {
        radius: 4
        color: routeSelection.hovered ? Theme.surfaceHighlight : Theme.surfaceCard
    }
    // Over the background rather than in it, so that its parts can be named.
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 8

        Text {
            id: routeSelectionIcon
            text: "\uf0ac"
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
            color: Theme.textPrimary
            Layout.alignment: Qt.AlignVCenter
        }

        Text {
            id: routesConfigLabelText
            objectName: "routesConfigLabelText"
            // What the line leaves it beside the controls at its other end (with the line's
            // two gaps), the chip's icon, badges and padding.
            readonly property real room: (routeSelection.parent ? routeSelection.parent.width : 0)
                - routeSelection.optimizationRow.implicitWidth - 32 - routeSelectionIcon.width
                - (automaticRectangleLabel.visible ? automaticRectangleLabel.width : 0)
                - (notAppliedLabel.visible ? notAppliedLabel.width + 8 : 0)
                - (serverUnavailableImage.visible ? serverUnavailableImage.width : 0) - 48
            text: routeSelection.page.routeText
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.bold: true
            color: Theme.textPrimary
            elide: Text.ElideRight
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: Math.max(60, room)
        }

        Rectangle {
            id: automaticRectangleLabel
            objectName: "automaticRectangleLabel"
            visible: routeSelection.badgeVisible
            radius: 5
            color: Theme.background
            Layout.preferredHeight: 26
            Layout.preferredWidth: visible ? automaticLabel.implicitWidth + 12 : 0
            Layout.alignment: Qt.AlignVCenter

            Label {
                id: automaticLabel
                objectName: "automaticLabel"
                anchors.centerIn: parent
                text: routeSelection.communityServer ? qsTr("Community") : qsTr("Automatic")
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.bold: true
                color: Theme.textPrimary
            }
        }

        Rectangle {
            id: notAppliedLabel
            objectName: "notAppliedLabel"
            visible: routeSelection.notApplied
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: Theme.warning
            Layout.preferredHeight: 26
            Layout.preferredWidth: visible ? notAppliedText.implicitWidth + 12 : 0
            Layout.alignment: Qt.AlignVCenter

            Label {
                id: notAppliedText
                objectName: "notAppliedText"
                anchors.centerIn: parent
                text: qsTr("Not applied")
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.bold: true
                color: Theme.warning
            }
        }

        Image {
            id: serverUnavailableImage
            objectName: "serverUnavailableImage"
            source: "qrc:/qt/qml/brevano/content/assets/images/serverUnavailableIcon.svg"
            visible: routeSelection.page.routesGone
            Layout.preferredHeight: 20
            Layout.preferredWidth: visible ? 20 : 0
            Layout.alignment: Qt.AlignVCenter
        }
    }

    HoverHandler {
        id: routeSelectionHoverHandler
        cursorShape: Qt.PointingHandCursor
    }

    BrevanoToolTip {
        objectName: "routeSelectionToolTip"
        // Another server is no way out while the service itself is gone.
        title: routeSelection.page.routeState === "serviceGone" ? qsTr("Brevano service unreachable")
               : routeSelection.page.routesGone ? qsTr("Choose another server") : routesConfigLabelText.text
        description: routeSelection.notApplied && routeSelection.appliedMode !== ""
                     ? qsTr("Not applied yet. Until you apply it, the game keeps its applied mode: %1.").arg(routeSelection.appliedMode)
                     : ""
        visible: routeSelectionHoverHandler.hovered
                 && (routesConfigLabelText.truncated || routeSelection.page.routesGone || routeSelection.notApplied)
    }
}
