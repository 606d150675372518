import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The first line of the game page's header card: the "Server" heading, the in-game overlay
// switch with its label, tag and help, the session timer (or, while no route carries the game or
// its choice, the page's state: going directly, or paused) and the disable button. `page` is the game page whose flags it reads and writes;
// `main` and resizeAspectRatio come from the main window's context.
RowLayout {
    id: firstLineHeader
    objectName: "firstLineHeader"

    required property var page
    property alias overlaySwitch: overlayToggleSwitch

    readonly property real ratio: ShellWindow.resizeAspectRatio
    readonly property var sysMon: typeof SysMonController !== "undefined" ? SysMonController : null
    readonly property bool monitorAvailable: sysMon !== null && sysMon.available

    spacing: 8

    // Stops the game's optimisation and says so, once it stopped.
    function disableRoutes() {
        GamePageController.toggleApp(false)
        if (GamePageController.appEnabled) {
            Snackbar.show("routes-disable-error", Snackbar.warning, qsTr("Something went wrong!"),
                          qsTr("The routes could not be disabled. Please try again."))
            return
        }
        page.showDisableButton = false
        Snackbar.show("routes-disabled", Snackbar.success, qsTr("Routes disabled successfully."), "")
    }

    Timer {
        id: initialCheck
        objectName: "initialCheck"
        interval: 0
        repeat: false
        onTriggered: overlayToggleSwitch.checked = GamePageController.overlayEnabled && firstLineHeader.monitorAvailable
    }

    Label {
        text: qsTr("Server")
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeSubtitle
        font.bold: true
        Layout.alignment: Qt.AlignVCenter
    }

    BVHelpTooltip {
        tooltip: qsTr("Choose the continent or region closest to the game server for best performance.")
        font.pixelSize: Theme.fontSizeBodyLarge
        Layout.alignment: Qt.AlignVCenter
    }

    Item {
        Layout.fillWidth: true
    }

    ToggleSwitch {
        id: overlayToggleSwitch
        objectName: "overlayToggleSwitch"
        visible: GamePageController.supportsOverlay
        // The switch shows the overlay on only where the monitor that feeds it can work.
        isChecked: GamePageController.overlayEnabled && firstLineHeader.monitorAvailable
        Layout.preferredWidth: 40 * firstLineHeader.ratio
        Layout.preferredHeight: 20 * firstLineHeader.ratio
        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
        // Once, after the page is complete; from then on only toggles and explicit writes move it.
        Component.onCompleted: initialCheck.start()
        onChange: {
            TrackManager.track(TrackReasons.OPTIMIZATION_OVERLAY_CLICKED,
                               { is_enabled: overlayToggleSwitch.checked ? "true" : "false" })
            if (!overlayToggleSwitch.checked) {
                GamePageController.overlayEnabled = false
                // Refused by the store, the overlay stays on, and so does the switch.
                overlayToggleSwitch.checked = GamePageController.overlayEnabled && firstLineHeader.monitorAvailable
                return
            }
            if (firstLineHeader.sysMon !== null && firstLineHeader.sysMon.enabled) {
                GamePageController.overlayEnabled = true
                overlayToggleSwitch.checked = GamePageController.overlayEnabled && firstLineHeader.monitorAvailable
                return
            }
            overlayToggleSwitch.checked = false
            firstLineHeader.page.openOverlayActivation()
        }
    }

    Text {
        objectName: "overlayLabel"
        text: "Overlay"
        color: Theme.textLoading
        font.family: Theme.fontBody
        font.weight: 700
        font.pixelSize: Math.max(Theme.fontSizeBody * firstLineHeader.ratio, 12)
        visible: GamePageController.supportsOverlay
        Layout.leftMargin: 8
        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
    }

    Rectangle {
        objectName: "betaTag"
        color: Qt.rgba(34 / 255, 108 / 255, 235 / 255, 0.1)
        radius: height / 2
        visible: GamePageController.supportsOverlay
        Layout.preferredHeight: 24 * firstLineHeader.ratio
        Layout.preferredWidth: betaLabel.width + 20 * firstLineHeader.ratio
        Layout.leftMargin: 4

        Text {
            id: betaLabel
            text: "Beta"
            color: Theme.info
            font.family: Theme.fontBody
            font.weight: 700
            font.bold: true
            font.pixelSize: Math.max(Theme.fontSizeBody * firstLineHeader.ratio, 12)
            anchors.centerIn: parent
        }
    }

    BVHelpTooltip {
        objectName: "overlayHelp"
        tooltip: qsTr("Show connection and hardware performance data")
        description: qsTr("Activate the Game overlay to display real-time ping and hardware performance stats directly on your screen while gaming. Keep track of your connection speed and system usage without leaving the game.")
        font.pixelSize: Math.max(Theme.fontSizeSubtitle * firstLineHeader.ratio, 16)
        visible: GamePageController.supportsOverlay
        Layout.leftMargin: 4
        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
    }

    // The session timer and the disable button read as one pill.
    CornerRectangle {
        id: timerButton
        objectName: "timerButton"
        color: Theme.surfaceCard
        topLeftRadius: 4
        bottomLeftRadius: 4
        topRightRadius: 0
        bottomRightRadius: 0
        visible: GamePageController.appSessionTime !== "" || firstLineHeader.page.routesGone
        // Room for the longest state ("Direct connection") beside the dot.
        Layout.preferredWidth: Math.max(95, textTimer.anchors.leftMargin + textTimer.implicitWidth + indicatorDot.anchors.leftMargin
                                        + indicatorDot.implicitWidth + 16)
        Layout.preferredHeight: 44
        Layout.leftMargin: 24
        Layout.rightMargin: -7
        Layout.alignment: Qt.AlignRight | Qt.AlignTop

        Text {
            id: indicatorDot
            objectName: "indicatorDot"
            text: "\uf111"
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 10
            color: firstLineHeader.page.routesGone ? Theme.error : Theme.success
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            id: textTimer
            objectName: "textTimer"
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 500
            font.pixelSize: Theme.fontSizeBody
            anchors.left: indicatorDot.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: ShellTutorial.isTutorialRunning ? firstLineHeader.page.formatSessionSeconds(firstLineHeader.page.fakeSessionTime)
                                         : firstLineHeader.page.goesDirectly ? qsTr("Direct connection")
                                         : firstLineHeader.page.routesGone ? qsTr("Paused")
                                                                           : GamePageController.appSessionTime
        }

        HoverHandler {
            cursorShape: Qt.ArrowCursor
        }
    }

    CornerRectangle {
        id: backgroundDisableRectangle
        objectName: "backgroundDisableRectangle"
        // Inert while the choice of a game that is off has no server to reach; the mouse area
        // still shows why. A game that goes directly can be switched off as one carried.
        readonly property bool usable: firstLineHeader.page.routeState !== "serverUnavailable"
        readonly property int leftRadius: timerButton.visible ? 0 : 4
        topRightRadius: 4
        bottomRightRadius: 4
        topLeftRadius: leftRadius
        bottomLeftRadius: leftRadius
        visible: firstLineHeader.page.disableButtonShown
        color: !usable ? Theme.surfaceHover : disableButtonMouseArea.containsMouse ? Theme.surfaceHighlight : Theme.surfaceCard
        Layout.preferredWidth: 40
        Layout.preferredHeight: 44
        Layout.alignment: Qt.AlignRight | Qt.AlignTop

        Text {
            id: disableButton
            objectName: "disableButton"
            text: "\uf011"
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
            color: backgroundDisableRectangle.usable ? Theme.textPrimary : Theme.textMuted
            anchors.centerIn: parent
        }

        MouseArea {
            id: disableButtonMouseArea
            objectName: "disableButtonMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: backgroundDisableRectangle.usable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                if (!backgroundDisableRectangle.usable || ShellTutorial.isTutorialRunning)
                    return
                if (ShellSession.isAppActive(firstLineHeader.page.gameName)) {
                    // Live connections: only the window's warning's "Yes, turn off" switches off.
                    const warning = ShellWindow.modalDialogHost.modalDisconnectionWarningDialog
                    warning.active = true
                    warning.item.appName = firstLineHeader.page.gameName
                    warning.item.acceptCb = () => firstLineHeader.disableRoutes()
                    return
                }
                firstLineHeader.disableRoutes()
            }
        }

        BrevanoToolTip {
            objectName: "disableButtonToolTip"
            visible: disableButtonMouseArea.containsMouse
            title: backgroundDisableRectangle.usable ? qsTr("Disables the optimization setting. May cause disconnection.")
                                                     : qsTr("Server unavailable")
        }
    }
}
