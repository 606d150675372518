import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// "Reset settings" and "Apply routes" at the right end of the game page's title line. Reset only
// asks (`resetClicked`); apply hands the route choice to GamePageController, and only once the
// controller has taken it does the page move to the connection page, confirm and record it. With
// the proxy off it asks the page for the proxy-disabled dialog instead (`proxyDisabledRequested`).
// While a choice waits to be applied, or the game is not optimised, a red ring sweeps round the
// apply button.
RowLayout {
    id: headerRowLayout
    objectName: "headerRowLayout"

    required property var page

    signal resetClicked()
    signal proxyDisabledRequested()

    anchors.right: parent ? parent.right : undefined
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    // Only a game that is on goes over its direct connection meanwhile.
    function serviceGoneText() {
        if (page.goesDirectly)
            return qsTr("The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers.")
        return qsTr("The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers.")
    }
    function noRouteText() {
        return qsTr("No server of this choice can be reached at the moment. Choose another region or server, or try again later.")
    }

    // Why "Apply routes" was refused, as the user can act on it.
    function refusalText() {
        if (GamePageController.storeRefused)
            return qsTr("Your choice could not be saved, so the game keeps its earlier routes. Please try again.")
        if (GamePageController.serverUnavailable && page.serviceToldGone)
            return serviceGoneText()
        if (GamePageController.serverUnavailable)
            return noRouteText()
        return qsTr("Choose a region or server again and retry.")
    }
    // Why "Apply routes" is off: a service that does not answer, or a choice that no route
    // carries, is no missing choice.
    function disabledText() {
        if (page.serviceToldGone)
            return serviceGoneText()
        if (page.routesGone)
            return noRouteText()
        return qsTr("Choose a region or server first.")
    }

    function applyRoutes() {
        // Taken first: the tour's handler of the event below may end the tour.
        const shouldShowFtueCompletionAfterApplySuccess = ShellTutorial.isTutorialRunning
        if (ShellTutorial.isTutorialRunning)
            page.ftueEvent({ type: "applyRoutesClicked" })
        if (ShellTutorial.isTutorialRunning)
            return
        if (!AppController.proxyRunning) {
            ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = shouldShowFtueCompletionAfterApplySuccess
            proxyDisabledRequested()
            return
        }
        const continentSet = GamePageController.continentSet
        GamePageController.continentSet = false
        if (!GamePageController.applyRoutes()) {
            // Refused, and nothing claims success. The store's refusal leaves the page showing
            // what the game keeps, with nothing pending; otherwise the choice stays pending here.
            ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
            if (GamePageController.storeRefused)
                ShellSession.resetRouteSettings = false
            else
                GamePageController.continentSet = continentSet
            Snackbar.show("gamepage-routes-not-applied", Snackbar.warning, qsTr("Routes could not be applied."),
                          headerRowLayout.refusalText())
            return
        }
        // Before the navigation: while set, leaving the page asks about unapplied changes.
        ShellSession.resetRouteSettings = false
        if (shouldShowFtueCompletionAfterApplySuccess)
            ShellTutorial.shouldShowFtueCompletionModal = true
        // The page stays readable until the loader deletes it later.
        const appId = page.appId
        const automatic = GamePageController.automaticFs
        const continent = GamePageController.autoFsContinent
        const fsName = GamePageController.fsName
        ShellWindow.pagesLoader.navigate("views/ConnectionPage/ConnectionPage.qml", "ConnectionPage")
        if (!shouldShowFtueCompletionAfterApplySuccess)
            Snackbar.show("gamepage-routes-applied", Snackbar.success, qsTr("Routes applied successfully!"),
                          qsTr("Start the game and enjoy a stable connection."))
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        if (automatic)
            TrackManager.trackApp(TrackReasons.OPTIMIZATION_AUTO_ROUTES_CONFIG, appId,
                                  { selected_region: continent !== "" ? continent : "World" })
        else
            TrackManager.trackApp(TrackReasons.OPTIMIZATION_MANUAL_ROUTES_CONFIG, appId,
                                  { final_service_id: String(ShellSession.finalServerId), final_service_name: fsName })
    }

    Button {
        id: buttonResetConfigs
        objectName: "buttonResetConfigs"
        Layout.alignment: Qt.AlignRight
        Layout.topMargin: 5
        Layout.rightMargin: 11
        Layout.preferredHeight: 44
        Layout.preferredWidth: resetConfigsText.width + 30
        onClicked: headerRowLayout.resetClicked()

        background: Rectangle {
            objectName: "rectangleResetConfigs"
            radius: 4
            border.width: 1
            border.color: Theme.border
            color: buttonResetConfigs.hovered ? Theme.surfaceCard : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }
        }
        // Over the background rather than in it, so that its parts can be named.
        Text {
            id: resetConfigsText
            text: qsTr("Reset settings")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
            anchors.centerIn: parent
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    Button {
        id: applyRoutesButton
        objectName: "step6"
        enabled: headerRowLayout.page.enableApplyButton
        Layout.alignment: Qt.AlignRight
        Layout.topMargin: 5
        Layout.preferredHeight: 44
        Layout.preferredWidth: applyRouteIconButton.width + applyRouteToolButtonText.width + 36
        onClicked: headerRowLayout.applyRoutes()

        readonly property bool animating: headerRowLayout.page.movingGradientAnimation
        readonly property color ringColor: enabled ? "#A10A0B" : Theme.surfaceHover

        // The ring's sweep: each stop runs from its start to its end once a second.
        readonly property Gradient ringGradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                id: stop0
                position: 0
                color: applyRoutesButton.ringColor
            }
            GradientStop {
                id: stop1
                position: 0.5
                color: applyRoutesButton.enabled ? "#EEBACD" : Theme.surfaceHover
            }
            GradientStop {
                id: stop2
                position: 1
                color: applyRoutesButton.ringColor
            }
        }
        NumberAnimation {
            target: stop0; property: "position"; from: -0.5; to: 1; duration: 1000
            loops: Animation.Infinite; running: applyRoutesButton.animating
        }
        NumberAnimation {
            target: stop1; property: "position"; from: -0.5; to: 1.5; duration: 1000
            loops: Animation.Infinite; running: applyRoutesButton.animating
        }
        NumberAnimation {
            target: stop2; property: "position"; from: 0; to: 2; duration: 1000
            loops: Animation.Infinite; running: applyRoutesButton.animating
        }

        background: Rectangle {
            objectName: "gradientBorder"
            radius: 4
            gradient: applyRoutesButton.ringGradient

            Rectangle {
                objectName: "innerRectGradient"
                anchors.centerIn: parent
                width: applyRoutesButton.animating ? applyRoutesButton.width - 4 * border.width : applyRoutesButton.width
                height: applyRoutesButton.animating ? applyRoutesButton.height - 4 * border.width : applyRoutesButton.height
                radius: (parent as Rectangle).radius - border.width
                border.color: "transparent"
                color: !applyRoutesButton.enabled ? Theme.surfaceHover : applyRoutesButton.hovered ? Theme.accent : Theme.brand
                Behavior on color { ColorAnimation { duration: 100 } }
            }
        }

        // The face fills the whole button; its parts sit on the button itself, so that they can be
        // named.
        padding: 0
        contentItem: Item {}

        Text {
            id: applyRouteIconButton
            text: "\uf04b"
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
            color: Qt.rgba(235 / 255, 236 / 255, 237 / 255, enabled ? 1 : 0.4)
            anchors.left: parent.left
            // Where the content item begins, as when it stood in it.
            anchors.leftMargin: applyRoutesButton.leftPadding + 15
            anchors.verticalCenter: parent.verticalCenter
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
        Text {
            id: applyRouteToolButtonText
            objectName: "applyRouteToolButtonText"
            text: qsTr("Apply routes")
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
            color: Qt.rgba(235 / 255, 236 / 255, 237 / 255, enabled ? 1 : 0.4)
            anchors.left: applyRouteIconButton.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }

        HoverHandler {
            id: applyRoutesButtonHoverHandler
            cursorShape: Qt.PointingHandCursor
        }

        BrevanoToolTip {
            objectName: "applyRoutesToolTip"
            title: headerRowLayout.disabledText()
            visible: applyRoutesButtonHoverHandler.hovered && !applyRoutesButton.enabled
        }
    }
}
