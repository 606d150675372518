import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One tweak of the system tweaks tab: icon, switch, title, description and the "Not recommended
// if..." link. The switch writes the tweak through the controller's asynchronous setter and follows
// the property; the card keeps no tweak state of its own.
Rectangle {
    id: card

    required property var modelData
    // The system tweaks tab: its mode, availability rules, confirmations and counters.
    required property var tab

    property var confirmation: tab.getConfirmationUI(modelData.key, toggleSwitch.checked)

    color: Theme.surfacePanel
    radius: 6
    visible: modelData.visible
    // Taller where a description needs its third line.
    Layout.preferredHeight: Math.max(218, cardColumn.implicitHeight)
    Layout.fillWidth: true

    QtObject {
        id: impl
        readonly property bool available: card.tab.getCheckPermission(card.modelData.key)

        function track() {
            if (card.modelData.trackEvent === undefined)
                return
            const wasOn = toggleSwitch.isChecked
            let payload
            if (card.modelData.trackEvent === TrackReasons.PC_BOOST_SYSTEM_TWEAKS_INPUT_LAG_CONFIG) {
                payload = {
                    is_enabled: wasOn ? "off" : "on",
                    was_enabled: card.tab.newFeatureAvailable && card.tab.inputLagCheckCount === 0
                                 ? "unknown" : (wasOn ? "on" : "off"),
                    user_id: ProfileController.userId
                }
                card.tab.inputLagCheckCount += 1
            } else {
                payload = { is_enabled: String(!wasOn) }
            }
            TrackManager.track(card.modelData.trackEvent, payload)
        }
    }

    // From the top down at fixed places, the link at the foot: the cards of a row show their
    // titles on one line, whether a description takes two lines or three.
    ColumnLayout {
        id: cardColumn
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.topMargin: 25
            Layout.leftMargin: 20
            Layout.preferredWidth: card.width
            // One height whatever the glyph's face: a taller one put its card's title lower.
            Layout.preferredHeight: 22
            Layout.maximumHeight: 22
            Layout.alignment: Qt.AlignTop

            Text {
                id: icon
                Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                text: IconGlyphs.glyph(card.modelData.icon)
                color: Theme.textSecondary
                font.family: IconFonts.fontAwesome
                font.pixelSize: Theme.fontSizeDisplay

                Loader {
                    objectName: "newFeatureDot"
                    active: card.tab.newFeatureAvailable && card.modelData.isNewFeature
                    visible: active
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.topMargin: -10
                    anchors.rightMargin: -10
                    sourceComponent: Image {
                        width: 15
                        height: 15
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/qt/qml/brevano/content/assets/images/newfeatureicon.png"
                    }
                }
            }

            Item { Layout.fillWidth: true }

            ToggleSwitch {
                id: toggleSwitch
                objectName: "toggleSwitch"
                Layout.alignment: Qt.AlignRight | Qt.AlignTop
                Layout.preferredHeight: 20
                Layout.minimumWidth: 36
                message: ""
                controller: FpsBoostController
                propertyAsyncHandler: card.modelData.key
                isChecked: impl.available ? !!FpsBoostController[card.modelData.key] : false
                enabled: impl.available
                confirmationHeaderText: card.confirmation.headerMessage
                confirmationMessage: card.confirmation.bodyMessage
                confirmationRightButtonText: card.confirmation.rightMessage
                confirmationSubMessage: card.confirmation.subMessage
                onChange: {
                    impl.track()
                    if (card.modelData.restartComputer) {
                        ShellToasts.needsRestartToast = true
                        ShellToasts.recomputeRestartToast()
                    }
                }

                Text {
                    id: settingInfo
                    objectName: "settingInfo"
                    anchors.right: parent.left
                    anchors.rightMargin: 20
                    anchors.top: parent.top
                    anchors.topMargin: 1
                    text: "\uf06a"
                    font.family: IconFonts.fontAwesome
                    font.pixelSize: Theme.fontSizeBody
                    font.bold: true
                    color: card.modelData.restartComputer ? Theme.info : Theme.error
                    visible: card.modelData.restartComputer || !impl.available

                    HoverHandler {
                        id: settingInfoHoverHandler
                        cursorShape: Qt.PointingHandCursor
                    }
                    BrevanoToolTip {
                        objectName: "settingInfoToolTip"
                        title: card.modelData.restartComputer ? qsTr("You will need to restart your computer")
                                                              : qsTr("Feature unavailable")
                        description: ""
                        visible: settingInfoHoverHandler.hovered
                    }
                }
            }
        }

        Label {
            id: mainTextLabel
            objectName: "mainTextLabel"
            Layout.topMargin: 39
            Layout.leftMargin: 20
            Layout.maximumWidth: card.width * 0.9
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            text: card.modelData.mainText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 500
            font.styleName: "Bold"
            wrapMode: Text.WordWrap
            maximumLineCount: 1
            elide: Text.ElideRight

            HoverHandler { id: mainTextHoverHandler }
            BrevanoToolTip {
                title: card.modelData.mainText
                description: ""
                visible: mainTextHoverHandler.hovered && mainTextLabel.truncated
            }

            Loader {
                objectName: "betaBadge"
                active: card.modelData.isNewFeature
                visible: active
                anchors.left: parent.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Rectangle {
                    width: betaLabel.width + 16
                    height: 24
                    radius: 6
                    color: Qt.rgba(34 / 255, 108 / 255, 235 / 255, 0.1)
                    Text {
                        id: betaLabel
                        anchors.centerIn: parent
                        text: qsTr("Beta")
                        color: Theme.info
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeCaption
                        font.weight: 500
                        font.bold: true
                    }
                }
            }
        }

        Label {
            id: auxTextLabel
            objectName: "auxTextLabel"
            Layout.topMargin: 12
            Layout.leftMargin: 20
            Layout.preferredWidth: card.width * 0.9
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            text: card.modelData.auxText
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            font.styleName: "Bold"
            wrapMode: Text.WordWrap
            // Three lines: two cut a description that runs a few words past them, where the card
            // has the room ("…smoothness and contr…").
            maximumLineCount: 3
            elide: Text.ElideRight

            MouseArea {
                id: auxTextMouseArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.ArrowCursor
            }
            BrevanoToolTip {
                title: card.modelData.auxText
                description: ""
                visible: auxTextMouseArea.containsMouse && auxTextLabel.truncated
            }
        }

        Item { Layout.fillHeight: true }

        Text {
            id: warningText
            objectName: "warningText"
            Layout.topMargin: 10
            Layout.leftMargin: 20
            Layout.bottomMargin: 34
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            text: qsTr("Not recommended if...")
            color: warningTextMouseArea.containsMouse ? Theme.accent : Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
            font.weight: Font.Medium
            font.underline: true
            wrapMode: Text.WordWrap

            MouseArea {
                id: warningTextMouseArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dialog.open()
            }

            ModalComponent {
                id: dialog
                objectName: "notRecommendedDialog"
                width: 580
                headerText: qsTr("Not recommended if...")
                // The tweak it speaks of, above the conditions.
                bodyText: card.modelData.mainText
                subBodyText: card.modelData.notRecommendedText
                isCloseButtonVisible: true
                buttonLeftText: ""
                buttonRightText: ""
                onOpenedChanged: ShellWindow.overlay = opened
                onCloseButtonClicked: close()
            }
        }
    }
}
