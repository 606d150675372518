import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The traffic-shaper page's face while shaping is off or no limits were set: the power button
// that switches shaping on, with a title and a description. A Dr.Web network filter, or packets
// redirected with the WinpkFilter driver, keep the shaper from running; the panel names the
// cause and disables the button (the Dr.Web cause wins). A switch-on the store refused is said.
Rectangle {
    id: panel
    objectName: "trafficShaperInitialState"

    required property TrafficShaperPageState pageState
    // The packets go through the WinpkFilter driver.
    readonly property bool isNDISActive: pageState.isNDISActive
    // Limits were set before.
    readonly property bool hasSpeedtestHistory: pageState.hasSpeedtestHistory

    radius: 8
    color: Theme.surfacePanel

    ColumnLayout {
        id: column
        objectName: "initialStateColumn"

        readonly property string actualState: TrafficShaperController.hasDrWebConflict ? "drweb"
            : (panel.isNDISActive ? "ndis" : "default")
        readonly property var trafficShaperStatesArray: ({
            drweb: {
                title: qsTr("Traffic Shaper is not compatible with the “Dr.Web” software."),
                description: qsTr("To use this feature, you need to uninstall Dr.Web from your computer.<br> After removing it, restart your PC to use the Traffic Shaper.")
            },
            ndis: {
                title: qsTr("Traffic Shaper is not supported in NDIS mode"),
                description: qsTr("Switch to WFP mode in <a href=\"settings\">Packets redirection method</a> in General Settings to use Traffic Shaper.")
            },
            default: {
                title: qsTr("Click to turn on Traffic Shaper"),
                description: qsTr("Reduce congestion and improve stability.")
            }
        })

        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 12

        BVPowerRoundButton {
            id: powerButton
            objectName: "trafficShaperPowerButton"
            Layout.alignment: Qt.AlignHCenter
            enabled: !panel.isNDISActive && !TrafficShaperController.hasDrWebConflict
            onClicked: {
                TrackManager.track(TrackReasons.TRAFFIC_SHAPER_TURN_ON_CLICKED)
                TrafficShaperController.enabled = true
                // A switch the store did not keep leaves the shaper off: said, and nothing is
                // measured for it.
                if (!TrafficShaperController.enabled) {
                    Snackbar.show("traffic-shaper-not-enabled", Snackbar.warning, qsTr("Traffic Shaper not turned on"),
                                  qsTr("The switch could not be saved, so the Traffic Shaper stays off. Please try again."))
                    return
                }
                if (!panel.hasSpeedtestHistory)
                    panel.pageState.bandwidthMeasurementRequested()
            }
        }

        Text {
            objectName: "initialStateTitle"
            font.family: Theme.fontBody
            Layout.alignment: Qt.AlignHCenter
            text: column.trafficShaperStatesArray[column.actualState].title
            color: Theme.textPrimary
            font.weight: 600
            font.pixelSize: Theme.fontSizeBodyLarge
        }

        Text {
            id: description
            objectName: "initialStateDescription"
            font.family: Theme.fontBody
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            text: column.trafficShaperStatesArray[column.actualState].description
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            linkColor: hoveredLink !== "" ? Theme.accent : Theme.textBright
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.fontSizeBody
            onLinkActivated: link => {
                if (link === "settings")
                    ShellWindow.pagesLoader.navigate("views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
                        { scrollToPacketsRedirection: true }, null)
            }

            HoverHandler {
                objectName: "descriptionHover"
                cursorShape: panel.isNDISActive ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
