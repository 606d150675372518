import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The game's optimisation controls at the end of the header's second line: the login-redirection
// switch, "Re-optimize" with its confirmation (off, with its reason on hover, while no measurement
// can work), and "Advanced settings" with its popup. While the
// guided tour runs every control is inert and the row explains so on hover. The popup is loaded
// from `page.advancedSettingsSource`.
Item {
    id: optimizationRow
    objectName: "step5"

    required property var page

    readonly property bool redirectLoginShown: GamePageController.proxifyLauncherAvailable || ShellTutorial.isTutorialRunning

    implicitWidth: controlsRow.implicitWidth
    implicitHeight: controlsRow.implicitHeight

    // The advanced settings popup once loaded.
    readonly property var advancedSettings: popupAdvConfigs.item

    // Why "Re-optimize" is off: a measurement needs the service's bridges and a choice with routes.
    function optimizeDisabledText() {
        if (optimizationRow.page.serviceToldGone)
            return qsTr("The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers.")
        if (optimizationRow.page.routesGone)
            return qsTr("No server of this choice can be reached at the moment, so there is no route to measure.")
        return qsTr("Choose a region or server first.")
    }

    // The popup's four route counts back to the controller's.
    function resetAdvancedSettings() {
        if (advancedSettings && typeof advancedSettings.resetComboBoxValues === "function")
            advancedSettings.resetComboBoxValues()
    }

    // Packed against the line's right end.
    RowLayout {
        id: controlsRow
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ToggleSwitch {
            id: toggleButton
            objectName: "toggleButton"
            visible: optimizationRow.redirectLoginShown
            enabled: !ShellTutorial.isTutorialRunning
            isChecked: GamePageController.proxifyLauncher
            Layout.preferredWidth: 40
            Layout.preferredHeight: 20
            Layout.rightMargin: -6
            Layout.alignment: Qt.AlignVCenter
            // A switch the store refused reads back what the game kept; the page says why.
            onCheckedChanged: {
                GamePageController.proxifyLauncher = checked
                checked = GamePageController.proxifyLauncher
            }
        }

        Text {
            id: redirectLoginText
            objectName: "redirectLoginText"
            visible: optimizationRow.redirectLoginShown
            text: qsTr("Redirect login")
            color: ShellTutorial.isTutorialRunning ? Theme.border : Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.bold: true
            Layout.alignment: Qt.AlignVCenter
        }

        // A thin vertical divider.
        Rectangle {
            objectName: "redirectLoginSeparator"
            visible: optimizationRow.redirectLoginShown
            color: Theme.surfaceCard
            Layout.preferredWidth: 1
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter
        }

        Button {
            id: optimizeroutesButton
            objectName: "optimizeroutesButton"
            enabled: !ShellTutorial.isTutorialRunning && optimizationRow.page.diagramVisible
                     && !optimizationRow.page.routesGone && AppController.serviceAnswering
            opacity: enabled ? 1 : 0.5
            Layout.preferredHeight: 44
            Layout.preferredWidth: optimizeContent.implicitWidth + 28
            Layout.alignment: Qt.AlignVCenter
            onClicked: dialogOptimize.open()

            background: Rectangle {
                radius: 4
                border.width: 1
                border.color: Theme.border
                color: optimizeroutesButton.enabled && optimizeroutesButton.hovered ? Theme.border : "transparent"
                Behavior on color { ColorAnimation { duration: 100 } }
            }
            // Over the background rather than in it, so that its parts can be named.
            Row {
                id: optimizeContent
                spacing: 8
                anchors.centerIn: parent

                Image {
                    width: 24
                    height: 24
                    source: "qrc:/qt/qml/brevano/content/assets/images/icons/arrows-rotate-gear.svg"
                    opacity: optimizeroutesButton.enabled ? 1 : 0.4
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "optimizeText"
                    text: qsTr("Re-optimize")
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                    font.bold: true
                    color: optimizeroutesButton.enabled ? Theme.textPrimary : Theme.border
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            HoverHandler {
                id: optimizeHoverHandler
                cursorShape: Qt.PointingHandCursor
            }

            BrevanoToolTip {
                objectName: "optimizeRoutesToolTip"
                title: optimizationRow.optimizeDisabledText()
                visible: optimizeHoverHandler.hovered && !optimizeroutesButton.enabled && !ShellTutorial.isTutorialRunning
            }
        }

        Rectangle {
            id: advancedConfigurationsButton
            objectName: "advancedConfigurationsButton"
            // Not the item's own enabled: the mouse area keeps its cursor and clicks while off.
            readonly property bool usable: !ShellTutorial.isTutorialRunning

            radius: 4
            border.width: 1
            border.color: Theme.border
            color: usable && mouseAreaAdvConfig.containsMouse ? Theme.border : "transparent"
            opacity: usable ? 1 : 0.5
            implicitWidth: rowAdvancedCongigurations.implicitWidth + 28
            Layout.preferredHeight: 44
            // On the line of Re-optimize and the server chip, clear of the timer above.
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            Behavior on color { ColorAnimation { duration: 100 } }

            MouseArea {
                id: mouseAreaAdvConfig
                objectName: "mouseAreaAdvConfig"
                anchors.fill: parent
                hoverEnabled: true
                enabled: advancedConfigurationsButton.usable
                cursorShape: advancedConfigurationsButton.usable ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                onClicked: {
                    if (advancedConfigurationsButton.usable && optimizationRow.advancedSettings)
                        optimizationRow.advancedSettings.openClosePopUp()
                }
            }

            Row {
                id: rowAdvancedCongigurations
                spacing: 16
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 12
                anchors.bottomMargin: 12

                Text {
                    text: "\uf085"
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBody
                    color: advancedConfigurationsButton.usable ? Theme.textPrimary : Theme.border
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "advancedSettingsText"
                    text: qsTr("Advanced settings")
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.bold: true
                    color: advancedConfigurationsButton.usable ? Theme.textPrimary : Theme.border
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            // The advanced settings popup, right-aligned under the button. On closing it disables
            // the mouse area for a moment, so the press that closed it does not open it again.
            Loader {
                id: popupAdvConfigs
                objectName: "popupAdvConfigs"
                source: optimizationRow.page.advancedSettingsSource
                onLoaded: {
                    item.parent = advancedConfigurationsButton
                    item.x = Qt.binding(() => advancedConfigurationsButton.width - item.width)
                    item.requestedY = Qt.binding(() => advancedConfigurationsButton.height + 5 * ShellWindow.resizeAspectRatio)
                }

                Connections {
                    target: popupAdvConfigs.item
                    ignoreUnknownSignals: true
                    function onClosed() {
                        mouseAreaAdvConfig.enabled = false
                        resetPreventionTimer.start()
                    }
                }
                Timer {
                    id: resetPreventionTimer
                    objectName: "resetPreventionTimer"
                    interval: 50
                    repeat: false
                    running: false
                    onTriggered: {
                        mouseAreaAdvConfig.enabled = true
                        resetPreventionTimer.stop()
                    }
                }
            }
        }
    }

    HoverHandler {
        id: tooltipHoverHandler
        objectName: "tutorialHoverHandler"
        cursorShape: Qt.ForbiddenCursor
        enabled: ShellTutorial.isTutorialRunning
    }

    BrevanoToolTip {
        objectName: "tutorialHint"
        title: qsTr("Feel free to check out these options later. Click next to proceed.")
        visible: ShellTutorial.isTutorialRunning && tooltipHoverHandler.hovered
    }

    ModalComponent {
        id: dialogOptimize
        objectName: "dialogOptimize"
        width: 500
        headerText: qsTr("Re-optimize all routes")
        bodyText: qsTr("Do you really want to optimize all routes again? This action may take a few seconds.")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Yes, re-optimize")
        onOpenedChanged: {
            ShellWindow.overlay = opened
            if (!ShellWindow.blur)
                ShellToasts.isToastAutoHideVisible = false
        }
        onLeftButtonClicked: close()
        onRightButtonClicked: {
            optimizationRow.page.isOptimizeRoutesNetworkMap = true
            GamePageController.optimizeRoutes()
            close()
        }
    }
}
