import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The "Advanced options" card: hardware data monitoring, the keyboard shortcut that restarts all
// connections (switched on only after the page's confirmation, `applyHotkeyRequested`) with the
// field that captures its key combination, and the packet redirection method (picking the legacy
// driver while it is missing asks the page for its installation dialog instead), and the reset of
// the Windows network settings (confirmed and followed by the page).
Rectangle {
    id: card
    objectName: "advancedOptionsCard"

    // Switching the shortcut on asks the page for its confirmation dialog.
    signal applyHotkeyRequested()
    // The legacy driver was picked but is not installed.
    signal ndisInstallRequested()
    // A method was written that may restart the proxy.
    signal proxyReloadRequested()
    // The Windows network reset was asked for; the page confirms it.
    signal resetNetworkRequested()
    property alias packetsComboBox: packetsComboBox
    // A captured combination waiting for "Yes, apply" (0: none); the field shows it meanwhile.
    property int pendingHotkey: 0

    // Whether the restart shortcut can take the combination: Ctrl or Alt (so that no program
    // loses a key it is typed with) with a letter, a digit or a function key, the keys the
    // system-wide registration knows; it knows no Windows key, so a combination holding it would
    // be registered as another.
    function hotkeyAccepted(key, modifiers) {
        const letterOrDigit = (key >= Qt.Key_A && key <= Qt.Key_Z) || (key >= Qt.Key_0 && key <= Qt.Key_9)
        const functionKey = key >= Qt.Key_F1 && key <= Qt.Key_F35
        return (letterOrDigit || functionKey) && (modifiers & (Qt.ControlModifier | Qt.AltModifier)) !== 0
            && (modifiers & Qt.MetaModifier) === 0
    }

    // The label of a key combination in Qt's encoding: the shown modifiers in a fixed order, then
    // the function key's name or the key's character.
    function hotkeyLabel(v) {
        let text = ""
        if (v & Qt.ShiftModifier)
            text += "SHIFT+"
        if (v & Qt.ControlModifier)
            text += "CTRL+"
        if (v & Qt.AltModifier)
            text += "ALT+"
        if (v & Qt.MetaModifier)
            text += "WIN+"
        const k = v & 0x1ffffff
        if (k >= Qt.Key_F1 && k <= Qt.Key_F35)
            return text + "F" + (k - Qt.Key_F1 + 1)
        return text + String.fromCharCode(v & 0xff)
    }

    radius: 8
    color: Theme.surfacePanel
    Layout.fillWidth: true
    Layout.preferredHeight: advancedOptions.implicitHeight + 48

    // What the store refused of this card stays as stored, and is said.
    Connections {
        target: GeneralSettingsController
        function onSettingRefused(property) {
            if (property === "hotkeyToStop")
                Snackbar.show("shortcut-not-changed", Snackbar.warning, qsTr("Shortcut not changed"),
                              qsTr("The shortcut could not be saved, so it stays as it was. Please try again."))
            else if (property === "packetRedirectionMethod")
                Snackbar.show("redirection-method-error", Snackbar.warning, qsTr("Redirection method not changed"),
                              qsTr("The method could not be saved. Please try again."))
        }
    }

    ColumnLayout {
        id: advancedOptions
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text {
            text: qsTr("Advanced options")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            Layout.alignment: Qt.AlignVCenter
        }

        RowLayout {
            spacing: 8
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            ToggleSwitch {
                id: hardwareSwitch
                objectName: "hardwareMonitoringSwitch"
                Layout.preferredWidth: 52
                Layout.preferredHeight: implicitHeight
                Layout.alignment: Qt.AlignVCenter
                checked: SysMonController.enabled
                isChecked: SysMonController.enabled
                onChange: {
                    const wanted = checked
                    SysMonController.enabled = wanted
                    // The click broke the binding; the switch keeps following the monitor, which
                    // holds what the store kept. A refusal is said, and only a kept change counted.
                    checked = Qt.binding(() => SysMonController.enabled)
                    if (SysMonController.enabled !== wanted) {
                        Snackbar.show("settings-change-refused", Snackbar.warning,
                                      qsTranslate("Brevano_ConfigLine", "Setting not changed"),
                                      qsTranslate("Brevano_ConfigLine", "“%1” could not be saved, so it stays as it was. Please try again.")
                                          .arg(hardwareTitle.text))
                        return
                    }
                    TrackManager.track(TrackReasons.SETTINGS_HARDWARE_MONITORING_CONFIG,
                                       { is_enabled: wanted ? "on" : "off" })
                }
            }
            Text {
                id: hardwareTitle
                objectName: "hardwareMonitoringTitle"
                text: qsTr("Hardware data monitoring")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                Layout.preferredWidth: implicitWidth
                Layout.alignment: Qt.AlignVCenter
            }
            BVHelpTooltip {
                tooltip: qsTr("Show the PC performance on the home page\n(CPU, GPU, RAM).")
                font.pixelSize: Theme.fontSizeBody
                Layout.preferredWidth: implicitWidth
                Layout.alignment: Qt.AlignVCenter
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        Item {
            id: hotkeyRow
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            ToggleSwitch {
                id: hotkeyToggleSwitch
                objectName: "hotkeyToggleSwitch"
                width: 52
                enabled: true
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                // Plain mode: switching on writes nothing until "Yes, apply" in the page's dialog.
                isChecked: !!GeneralSettingsController && GeneralSettingsController.hotkeyToStop
                onChange: {
                    if (!isChecked)
                        card.applyHotkeyRequested()
                    else
                        GeneralSettingsController.hotkeyToStop = false
                    // The click moved the switch: it shows what is stored, which the dialog's
                    // answer or a refused switch-off leaves as it is.
                    checked = Qt.binding(() => isChecked)
                }
            }
            Text {
                id: hotkeyLabel
                objectName: "hotkeyLabel"
                // At the row's start in either direction, where its help icon follows it.
                horizontalAlignment: Text.AlignLeft
                text: qsTr("Shortcut to restart all connections")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                anchors.left: hotkeyToggleSwitch.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                // As wide as the row leaves it, its help icon right after the text: a width taken
                // from the text's own natural width looped with it (Qt warned) while a language
                // switch laid a wrapping text out again.
                width: Math.max(0, hotkeyRow.width - 52 - hotkeyInfoIcon.width - 121 - 32)
            }
            BVHelpTooltip {
                id: hotkeyInfoIcon
                objectName: "hotkeyInfoIcon"
                tooltip: qsTr("When you press the shortcut, the connection\nwill quickly restart.")
                font.pixelSize: Theme.fontSizeBody
                anchors.left: hotkeyLabel.left
                anchors.leftMargin: Math.min(hotkeyLabel.contentWidth, hotkeyLabel.width) + 8
                anchors.verticalCenter: parent.verticalCenter
            }
            TextField {
                id: hotkeyTextField
                objectName: "hotkeyTextField"
                property string hotKey: GeneralSettingsController
                                        ? card.hotkeyLabel(GeneralSettingsController.hotkeyToStopAllConnections) : ""

                width: 121
                height: 44
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 10
                font.family: Theme.fontBody
                font.styleName: "Regular"
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: Text.AlignVCenter
                placeholderText: qsTr("Select a key")
                placeholderTextColor: Theme.textMuted
                color: enabled ? Theme.textPrimary : Theme.border
                enabled: hotkeyToggleSwitch.isChecked
                hoverEnabled: enabled
                text: card.pendingHotkey ? card.hotkeyLabel(card.pendingHotkey) : hotKey
                background: Rectangle {
                    implicitWidth: 100
                    implicitHeight: 24
                    radius: 6
                    color: Theme.surfaceCard
                    border.color: Theme.surfaceCard
                }
                // Modifiers alone and keys other than characters and function keys are ignored;
                // the modifiers are those held as the main key is let go. A combination the
                // shortcut cannot take is refused with a message; one it can take waits for
                // "Yes, apply".
                Keys.onReleased: event => {
                    const modifierKeys = [Qt.Key_Shift, Qt.Key_Control, Qt.Key_Alt, Qt.Key_AltGr, Qt.Key_Meta]
                    if (modifierKeys.includes(event.key))
                        return
                    if (event.key > 255 && (event.key < Qt.Key_F1 || event.key > Qt.Key_F35))
                        return
                    if (!card.hotkeyAccepted(event.key, event.modifiers)) {
                        Snackbar.show("shortcut-refused", Snackbar.warning, qsTr("Shortcut not accepted"),
                                      qsTr("Hold Ctrl or Alt with a letter, a digit or a function key."))
                        return
                    }
                    card.pendingHotkey = event.key | (event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier
                                                                         | Qt.AltModifier))
                    card.applyHotkeyRequested()
                }
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        Item {
            id: redirectionRow
            Layout.fillWidth: true
            Layout.preferredHeight: 44

            Text {
                id: redirectionLabel
                objectName: "redirectionLabel"
                // At the row's start in either direction, where its help icon follows it.
                horizontalAlignment: Text.AlignLeft
                text: qsTr("Redirection method")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                // As wide as the row leaves it, its help icon right after the text: a width taken
                // from the text's own natural width looped with it (Qt warned) while a language
                // switch laid a wrapping text out again.
                width: Math.max(0, redirectionRow.width - redirectionInfoIcon.width - packetsComboBox.width - 24)
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }
            BVHelpTooltip {
                id: redirectionInfoIcon
                objectName: "redirectionInfoIcon"
                font.pixelSize: Theme.fontSizeBody
                anchors.left: redirectionLabel.left
                anchors.leftMargin: Math.min(redirectionLabel.contentWidth, redirectionLabel.width) + 8
                anchors.verticalCenter: parent.verticalCenter
                tooltip: qsTr("Defines how Brevano redirects and optimizes your\nnetwork data.\n\nAutomatic: Brevano chooses the most suitable method.\n\nWFP: Current method compatible with all features.\n\nNDIS: Legacy method compatible with systems that do not\nsupport WFP. However, it does not support Multi Internet\nand Traffic Priority features.")
            }
            Brevano_ComboBox {
                id: packetsComboBox
                objectName: "packetsComboBox"
                width: 180
                height: 44
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textRole: "label"
                valueRole: "id"
                iconText: ""
                model: [
                    { id: "auto", label: qsTr("Automatic") },
                    { id: "winpkf", label: qsTr("NDIS (legacy)") },
                    { id: "nfsdk", label: qsTr("WFP") }
                ]
                selectedId: GeneralSettingsController ? GeneralSettingsController.packetRedirectionMethod : "auto"
                onModelChanged: {
                    const modelIndex = model.findIndex(e => e.id === selectedId)
                    if (modelIndex !== -1 && modelIndex !== currentIndex)
                        currentIndex = modelIndex
                }
                onIdActivated: id => {
                    const controller = GeneralSettingsController
                    if (!controller || id === "" || id === controller.packetRedirectionMethod)
                        return
                    if (id === "winpkf") {
                        // Without the driver the box stays on the method in use until it is there.
                        if (!controller.ndisInstalled) {
                            card.ndisInstallRequested()
                            return
                        }
                        controller.packetRedirectionMethod = id
                        if (controller.packetRedirectionMethod === id)
                            TrackManager.track(TrackReasons.SETTINGS_NDIS_ROUTES_CONFIG)
                        return
                    }
                    const method = id
                    controller.packetRedirectionMethod = method
                    // Refused by the store: said through the controller's refusal, nothing to report.
                    if (controller.packetRedirectionMethod !== method)
                        return
                    card.proxyReloadRequested()
                    if (method === "nfsdk")
                        TrackManager.track(TrackReasons.SETTINGS_WFP_ROUTES_CONFIG)
                    else if (method === "auto")
                        TrackManager.track(TrackReasons.SETTINGS_AUTO_ROUTES_CONFIG)
                }
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        Item {
            id: networkRow
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            Text {
                id: networkSettingsLabel
                objectName: "networkSettingsLabel"
                // At the row's start in either direction, where its help icon follows it.
                horizontalAlignment: Text.AlignLeft
                text: qsTr("Windows network settings")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                // As wide as the row leaves it, its help icon right after the text: a width taken
                // from the text's own natural width looped with it (Qt warned) while a language
                // switch laid a wrapping text out again.
                width: Math.max(0, networkRow.width - networkSettingsInfoIcon.width - rowResetNetworkButton.width - 24)
            }
            BVHelpTooltip {
                id: networkSettingsInfoIcon
                objectName: "networkSettingsInfoIcon"
                tooltip: qsTr("Resets your system's network settings\nto default.")
                font.pixelSize: Theme.fontSizeBody
                anchors.left: networkSettingsLabel.left
                anchors.leftMargin: Math.min(networkSettingsLabel.contentWidth, networkSettingsLabel.width) + 8
                anchors.verticalCenter: parent.verticalCenter
            }
            Button {
                id: rowResetNetworkButton
                objectName: "rowResetNetworkButton"
                height: 44
                width: contentItem.implicitWidth + 24
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                background: Rectangle {
                    radius: 4
                    color: "transparent"
                    border.color: Theme.border
                }
                contentItem: Text {
                    text: qsTr("Reset network settings")
                    color: Theme.textBright
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: card.resetNetworkRequested()
            }
        }
    }
}
