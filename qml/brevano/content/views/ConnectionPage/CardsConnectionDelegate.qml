import QtQuick
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// One game's card in the connection bar: icon, name, how its route is chosen, the switch of its
// optimisation and a close glyph. A click on the left part asks for the game's page. A game whose
// fixed server has no usable route carries a warning badge, and the hint to choose another server
// while hovered. A game that goes directly (no route carries it now) says so where its route
// choice stands. The card changes no state of the program: it reports clicks to the bar, and sends
// only the analytics event of its switch.
Rectangle {
    id: listViewDelegate
    objectName: "cardsConnectionDelegate"

    readonly property int appId: (modelData && modelData.id) ? modelData.id : 0
    required property var model
    required property var modelData
    property var routeType: ({
        auto: qsTr("Automatic"),
        manual: qsTr("Manual"),
        community_server: qsTr("Community Server")
    })
    property alias toggleSwitchChecked: toggleSwitchSetting.checked
    readonly property bool serverUnavailable: !!(modelData && modelData.serverUnavailable)
    readonly property bool goesDirectly: !!(modelData && modelData.enabled) && Scripts.holdsId(AppController.directApps, appId)

    signal closeButtonClicked()
    signal configureRoutesClicked(int appId)
    signal needOpenGamePage()
    signal toggleClicked()
    signal exitAnimationFinished()

    function runExitAnimation() {
        exitAnim.start()
    }

    function settingUpRoutesGamePage(id) {
        configureRoutesClicked(id)
        needOpenGamePage()
    }

    radius: 6
    color: externalMouseArea.containsMouse ? Theme.surfaceCard : Theme.surfacePanel

    BrevanoToolTip {
        objectName: "unavailableHint"
        title: qsTr("Choose another server")
        visible: listViewDelegate.serverUnavailable && externalMouseArea.containsMouse
    }

    Text {
        id: closeButton
        objectName: "closeButton"
        text: IconGlyphs.glyph("\uf00d")
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeTitle
        color: closeMouseArea.containsMouse ? Theme.textPrimary : Theme.textSecondary
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8

        MouseArea {
            id: closeMouseArea
            objectName: "closeMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            propagateComposedEvents: false
            onClicked: listViewDelegate.closeButtonClicked()
        }
    }

    RowLayout {
        id: contentLayout
        anchors.fill: parent

        Item {
            id: leftArea
            Layout.preferredWidth: contentLayout.width * 0.73
            Layout.fillHeight: true

            MouseArea {
                id: externalMouseArea
                objectName: "externalMouseArea"
                anchors.fill: parent
                enabled: true
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: listViewDelegate.settingUpRoutesGamePage(listViewDelegate.appId)
            }

            RowLayout {
                id: innerRow
                anchors.fill: parent

                Rectangle {
                    id: iconContainer
                    objectName: "iconContainer"
                    Layout.preferredWidth: 50
                    Layout.preferredHeight: 60
                    Layout.leftMargin: 20
                    color: "transparent"
                    radius: 4
                    clip: true
                    layer.enabled: true
                    layer.effect: OpacityMaskComponent {
                        maskSource: mask
                        Rectangle {
                            id: mask
                            visible: false
                            radius: 6
                            anchors.fill: parent
                            layer.enabled: true
                            layer.smooth: true
                        }
                    }

                    AppIcon {
                        id: gameImage
                        objectName: "gameImage"
                        anchors.centerIn: parent
                        width: iconContainer.width * 0.85
                        height: iconContainer.height
                        iconSource: (listViewDelegate.modelData && listViewDelegate.modelData.icon) || ""
                    }

                    MouseArea {
                        id: appIconMouseArea
                        objectName: "appIconMouseArea"
                        anchors.fill: parent
                        enabled: true
                        hoverEnabled: true
                        onClicked: listViewDelegate.settingUpRoutesGamePage(listViewDelegate.appId)
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                    }

                    BrevanoToolTip {
                        objectName: "nameTooltip"
                        title: (listViewDelegate.modelData && listViewDelegate.modelData.name) || ""
                        visible: appIconMouseArea.containsMouse
                    }
                }

                ColumnLayout {
                    spacing: 0
                    Layout.preferredHeight: innerRow.height * 0.6
                    Layout.fillWidth: true

                    Text {
                        id: tcxt
                        objectName: "cardName"
                        text: (listViewDelegate.modelData && listViewDelegate.modelData.name) || ""
                        // A game's name from the service: never markup.
                        textFormat: Text.PlainText
                        color: Theme.textLoading
                        font.family: Theme.fontBody
                        font.weight: 500
                        font.pixelSize: Theme.fontSizeBody
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        // Set, so that a name in Latin letters reads from the card's start in a
                        // mirrored layout too.
                        horizontalAlignment: Text.AlignLeft
                        Layout.preferredWidth: 140
                        Layout.leftMargin: 7
                        Layout.rightMargin: 5
                        Layout.alignment: Qt.AlignLeft
                        onLineLaidOut: {
                            if (tcxt.lineCount > tcxt.maximumLineCount) {
                                tcxt.textFormat = Text.PlainText
                                tcxt.elide = Text.ElideRight
                            }
                        }
                    }

                    Text {
                        objectName: "cardRoute"
                        text: listViewDelegate.goesDirectly ? qsTr("Direct connection")
                              : (listViewDelegate.modelData
                                 && listViewDelegate.routeType[listViewDelegate.modelData.routeSelection]) || ""
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.weight: 400
                        font.pixelSize: Theme.fontSizeCaption
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        // Set, so that it mirrors with the card.
                        horizontalAlignment: Text.AlignLeft
                        Layout.leftMargin: 7
                        Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                        // The room between the icon and the switch, whichever side each stands.
                        Layout.fillWidth: true
                    }
                }
            }

            Loader {
                objectName: "unavailableBadge"
                width: 20
                height: 20
                active: listViewDelegate.serverUnavailable
                visible: active
                x: iconContainer.x + iconContainer.width * 0.95 - width / 2
                y: iconContainer.y + iconContainer.height * 0.1 - height / 2
                sourceComponent: Image {
                    source: "qrc:/qt/qml/brevano/content/assets/images/serverUnavailableIcon.svg"
                    sourceSize.width: 20
                    sourceSize.height: 20
                }
            }
        }

        ToggleSwitch {
            id: toggleSwitchSetting
            objectName: "toggleSwitchSetting"
            disableAutoToggle: true
            // The owner's state: a click only asks, and the switch snaps back to it.
            isChecked: !!(listViewDelegate.modelData && listViewDelegate.modelData.enabled)
            enabled: AppController.proxyRunning
            Layout.preferredWidth: indicator.width
            Layout.preferredHeight: indicator.height
            Layout.rightMargin: 24
            Layout.alignment: Qt.AlignRight

            onCheckedChanged: {
                const entryEnabled = !!(listViewDelegate.modelData && listViewDelegate.modelData.enabled)
                if (toggleSwitchSetting.checked === entryEnabled)
                    return
                TrackManager.trackApp(TrackReasons.OPTIMIZATION_APP_ENABLED_CLICKED,
                                      listViewDelegate.modelData ? listViewDelegate.modelData.id : 0,
                                      { is_enabled: toggleSwitchSetting.checked ? "true" : "false",
                                        screen_name: Scripts.getCurrentPage() })
            }
            onClicked: listViewDelegate.toggleClicked()
        }
    }

    SequentialAnimation {
        id: exitAnim
        objectName: "cardExitAnimation"
        running: false
        PropertyAnimation { target: listViewDelegate; property: "opacity"; to: 0; duration: 300 }
        PropertyAnimation { target: listViewDelegate; property: "scale"; to: 0.9; duration: 300 }
        onStopped: listViewDelegate.exitAnimationFinished()
    }
}
