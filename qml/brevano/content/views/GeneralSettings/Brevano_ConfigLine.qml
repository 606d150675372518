import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// One switch row of the settings cards: it shows the `GeneralSettingsController` property named by
// `key`, lets its switch write it asynchronously, and explains it in a help tooltip, with optional
// "Beta" and "Recommended" badges. Once built, every change of the switch (a click, or a change
// made elsewhere such as restoring the defaults) is reported as an analytics event and
// `settingChanged`; the values it loads while being built are not. A change the store refused
// leaves the switch as stored, reports nothing and is said as a refusal.
Item {
    id: configLine
    objectName: "configLine"

    property string title: ""
    property string auxText: ""
    property string key: ""
    property bool isToggle: false
    property bool checkPermission: false
    property bool betaFeature: false
    property bool recommended: false
    // Read by the pages that lay the rows out, not by the row itself.
    property string actionType: "switch"
    property bool isLastItem: false
    property bool restartComputer: false

    signal settingChanged(string key, bool value)

    // The analytics event of each setting a row can stand for.
    readonly property var trackEvents: ({
        startAutomatically: TrackReasons.SETTINGS_AUTO_STARTUP_CONFIG,
        minimizeBrevano: TrackReasons.SETTINGS_MINIMIZE_TO_TRAY_CONFIG,
        displayNotification: TrackReasons.SETTINGS_ALERT_CONNECTION_CONFIG,
        serverUnavailableAlerts: TrackReasons.SETTINGS_ALERT_SERVER_CONFIG,
        realTimeOptimization: TrackReasons.SETTINGS_REALTIME_OPTIMIZATION_CONFIG,
        smartOptimization: TrackReasons.SETTINGS_SMART_OPTIMIZATION_CONFIG,
        allowDualRoutes: TrackReasons.SETTINGS_DUAL_ROUTES_CONFIG,
        hotkeyToStop: TrackReasons.SETTINGS_RESTART_SHORTCUT_CONFIG
    })

    implicitHeight: Math.max(44, rowLayout.implicitHeight)

    Connections {
        target: GeneralSettingsController
        function onSettingRefused(property) {
            if (property !== configLine.key)
                return
            Snackbar.show("settings-change-refused", Snackbar.warning, qsTr("Setting not changed"),
                          qsTr("“%1” could not be saved, so it stays as it was. Please try again.")
                              .arg(configLine.title))
        }
    }

    RowLayout {
        id: rowLayout
        anchors.fill: parent
        spacing: 0

        ToggleSwitch {
            id: toggleSwitch
            objectName: "configLineSwitch"
            property bool __initialized: false

            Layout.alignment: Qt.AlignVCenter
            controller: GeneralSettingsController
            propertyAsyncHandler: configLine.key
            // A key the controller does not have reads as off.
            isChecked: configLine.checkPermission && !!GeneralSettingsController
                       && GeneralSettingsController[configLine.key] === true
            enabled: configLine.checkPermission
            visible: configLine.isToggle

            Component.onCompleted: Qt.callLater(() => { toggleSwitch.__initialized = true }) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
            onCheckedChanged: {
                if (!__initialized)
                    return
                const event = configLine.trackEvents[configLine.key]
                if (event !== undefined)
                    TrackManager.track(event, { is_enabled: isChecked ? "on" : "off" })
                configLine.settingChanged(configLine.key, isChecked)
            }
        }

        // The title takes the row's room beside the switch, its help mark and badges, and wraps
        // only past it; the help mark follows its longest line, not the room it was given.
        Item {
            implicitWidth: Math.ceil(titleText.contentWidth)
            implicitHeight: titleText.implicitHeight
            Layout.alignment: Qt.AlignVCenter

            Text {
                id: titleText
                objectName: "configLineTitle"
                text: configLine.title
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                // At the item's start edge, which mirrors: the box is as wide as its room, the item
                // as its longest line, and a right-to-left title's lines, aligned to the box's
                // right, ran over the switch while the box stood at the item's left.
                anchors.left: parent.left
                width: Math.min(Math.ceil(titleMetrics.advanceWidth),
                                configLine.width - (toggleSwitch.visible ? toggleSwitch.width : 0)
                                - infoAuxTextItem.width - infoAuxTextItem.Layout.leftMargin
                                - (betaBadge.active ? betaBadge.implicitWidth + betaBadge.Layout.leftMargin : 0)
                                - (recommendedBadge.active ? recommendedBadge.implicitWidth + recommendedBadge.Layout.leftMargin : 0))
                TextMetrics {
                    id: titleMetrics
                    font: titleText.font
                    text: titleText.text
                }
            }
        }

        BVHelpTooltip {
            id: infoAuxTextItem
            objectName: "configLineHelp"
            tooltip: configLine.auxText
            font.pixelSize: Theme.fontSizeBody
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignVCenter
        }

        Loader {
            id: betaBadge
            objectName: "betaBadge"
            active: configLine.betaFeature
            visible: active
            Layout.leftMargin: 16
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: Rectangle {
                // Implicit sizes: the layout sizes the loader, and the loader its badge, from them.
                implicitHeight: 22
                radius: 4
                implicitWidth: betaLabel.implicitWidth + 16
                color: Qt.rgba(34 / 255, 108 / 255, 235 / 255, 0.1)
                Text {
                    id: betaLabel
                    anchors.centerIn: parent
                    text: qsTr("Beta")
                    color: Theme.info
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    font.weight: 700
                    font.bold: true
                }
            }
        }

        Loader {
            id: recommendedBadge
            objectName: "recommendedBadge"
            active: configLine.recommended
            visible: active
            Layout.leftMargin: 16
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: Rectangle {
                // Implicit sizes: the layout sizes the loader, and the loader its badge, from them.
                implicitHeight: 22
                radius: 4
                implicitWidth: recommendedLabel.implicitWidth + 16
                color: Theme.surfaceCard
                Text {
                    id: recommendedLabel
                    objectName: "recommendedLabel"
                    anchors.centerIn: parent
                    text: qsTr("Recommended")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    font.weight: 700
                    font.bold: true
                }
            }
        }

        Item { Layout.fillWidth: true }
    }
}
