import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The settings card that steers route optimisation: three switch rows and the three choices of
// accuracy, analysis protocol and IP version. Every value lives in `GeneralSettingsController`; a
// choice writes it back, reports it with its displayed label, and the accuracy and dual-routes
// changes are confirmed with a notice.
Rectangle {
    id: card
    objectName: "optimizationOptionsCard"

    readonly property var controller: GeneralSettingsController
    property alias accuracyComboBox: accuracyComboBox
    property alias protocolComboBox: protocolComboBox
    property alias ipVersionComboBox: ipVersionComboBox

    radius: 8
    color: Theme.surfacePanel
    Layout.fillWidth: true
    Layout.preferredHeight: optimizationOptions.implicitHeight + 48

    // The label shown for an id, or the id itself when the list has none.
    function labelOf(model, id) {
        const entry = model.find(e => e.id === id)
        return entry && entry.label ? entry.label : id
    }
    // A rebuilt list keeps showing the chosen entry.
    function followModel(box) {
        const modelIndex = box.model.findIndex(e => e.id === box.selectedId)
        if (modelIndex !== -1 && modelIndex !== box.currentIndex)
            box.currentIndex = modelIndex
    }

    ColumnLayout {
        id: optimizationOptions
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        // A card title as its siblings' are: in the small size it read as a sub-heading of the
        // card above it.
        Text {
            objectName: "cardTitle"
            text: qsTr("Optimization options")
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

        Brevano_ConfigLine {
            objectName: "realTimeOptimizationRow"
            key: "realTimeOptimization"
            title: qsTr("Real-time optimization")
            auxText: qsTr("Monitors your network in real time and automatically\nswitches routes when a better path is detected.")
            isToggle: true
            checkPermission: true
            betaFeature: true
            Layout.preferredHeight: 44
            Layout.fillWidth: true
        }
        MenuSeparatorCustom { Layout.fillWidth: true }
        Brevano_ConfigLine {
            objectName: "smartOptimizationRow"
            key: "smartOptimization"
            title: qsTr("Smart optimization")
            auxText: qsTr("Ignores routes with low performance potential, focusing\nonly on those that can truly improve your connection.\nThis makes optimization faster and more efficient.")
            isToggle: true
            checkPermission: true
            recommended: true
            Layout.preferredHeight: 44
            Layout.fillWidth: true
        }
        MenuSeparatorCustom { Layout.fillWidth: true }
        Brevano_ConfigLine {
            objectName: "allowDualRoutesRow"
            key: "allowDualRoutes"
            title: qsTr("Use dual routes")
            auxText: qsTr("Your connection gains an extra bridge along the way,\nallowing you to reach your destination faster and reduce\nping, but this additional hop may increase the chance\nof packet loss.")
            isToggle: true
            checkPermission: true
            recommended: true
            Layout.preferredHeight: 44
            Layout.fillWidth: true
            onSettingChanged: (key, value) => {
                if (key !== "allowDualRoutes")
                    return
                if (value)
                    Snackbar.show("dual-routes-toggled", Snackbar.success, qsTr("Use dual routes enabled!"),
                                  qsTr("Configuration successfully enabled."))
                else
                    Snackbar.show("dual-routes-toggled", Snackbar.success, qsTr("Use dual routes disabled!"),
                                  qsTr("Configuration successfully disabled."))
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        RowLayout {
            spacing: 8
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            Text {
                objectName: "accuracyLabel"
                text: qsTr("Optimization accuracy level")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                Layout.preferredWidth: implicitWidth
                Layout.fillHeight: true
            }
            BVHelpTooltip {
                tooltip: qsTr("Higher precision optimization checks more paths\nto lock in the best route but can take a bit longer.")
                font.pixelSize: Theme.fontSizeBody
                Layout.alignment: Qt.AlignVCenter
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Brevano_ComboBox {
                id: accuracyComboBox
                objectName: "accuracyComboBox"
                // Wider where a language's level is longer ("Высокий").
                Layout.preferredWidth: Math.max(111, fittingWidth)
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                valueRole: "id"
                textRole: "label"
                model: [
                    { id: "low", label: qsTr("Low") },
                    { id: "medium", label: qsTr("Medium") },
                    { id: "high", label: qsTr("High") }
                ]
                selectedId: card.controller ? card.controller.accuracyInRoute : ""
                onModelChanged: card.followModel(accuracyComboBox)
                // Only a pick writes; one the controller already holds is no change. A level the
                // store refused is said, and the box shows the stored one again. The event, once
                // stored, carries the id, the same in every language.
                onIdActivated: id => {
                    if (!card.controller || id === "" || id === card.controller.accuracyInRoute)
                        return
                    card.controller.accuracyInRoute = id
                    if (card.controller.accuracyInRoute !== id) {
                        card.followModel(accuracyComboBox)
                        Snackbar.show("optimization-accuracy-error", Snackbar.warning,
                                      qsTr("Accuracy level not changed"),
                                      qsTr("The level could not be saved. Please try again."))
                        return
                    }
                    TrackManager.track(TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, { accuracy_level: id })
                    const label = card.labelOf(model, id)
                    Snackbar.show("optimization-accuracy-changed", Snackbar.success,
                                  qsTr("Optimization accuracy level set as %1").arg(label.toLowerCase()),
                                  qsTr("Configuration successfully changed."))
                }
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        Item {
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            Text {
                id: protocolLabel
                objectName: "protocolLabel"
                text: qsTr("Route analysis protocol")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                elide: Text.ElideRight
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - protocolComboBox.width - 8)
            }
            Brevano_ComboBox {
                id: protocolComboBox
                objectName: "protocolComboBox"
                // Wider where a language's choice is longer ("Автоматически").
                width: Math.max(180, fittingWidth)
                height: 44
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                topText: qsTr("Network protocol")
                iconText: "\uf6ff"
                valueRole: "id"
                textRole: "label"
                model: [
                    { id: "auto", label: qsTr("Automatic") },
                    { id: "icmp", label: qsTr("ICMP") },
                    { id: "tcp", label: qsTr("TCP") },
                    { id: "udp", label: qsTr("UDP") },
                    { id: "tcp_udp", label: qsTr("UDP/TCP") }
                ]
                selectedId: card.controller ? card.controller.upperProtocolForRoutes : ""
                onModelChanged: card.followModel(protocolComboBox)
                // Only a pick writes and tracks: building the page does neither. A protocol the
                // store refused is said and not reported; the box shows the stored one.
                onIdActivated: id => {
                    if (!card.controller || id === "" || id === card.controller.upperProtocolForRoutes)
                        return
                    card.controller.upperProtocolForRoutes = id
                    if (card.controller.upperProtocolForRoutes !== id) {
                        card.followModel(protocolComboBox)
                        Snackbar.show("route-protocol-error", Snackbar.warning, qsTr("Protocol not changed"),
                                      qsTr("The protocol could not be saved. Please try again."))
                        return
                    }
                    TrackManager.track(TrackReasons.SETTINGS_PROTOCOL_CONFIG, { analysis_method_defined: id })
                }
            }
        }
        MenuSeparatorCustom { Layout.fillWidth: true }

        Item {
            Layout.preferredHeight: 44
            Layout.fillWidth: true

            Text {
                id: ipVersionLabel
                objectName: "ipVersionLabel"
                // At the row's start in either direction.
                horizontalAlignment: Text.AlignLeft
                text: qsTr("IP version for route analysis")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                // As wide as the row leaves it: a width taken from the text's own natural width
                // looped with it while a language switch laid a wrapping text out again.
                width: Math.max(0, parent.width - ipVersionComboBox.width - 8)
            }
            Brevano_ComboBox {
                id: ipVersionComboBox
                objectName: "ipVersionComboBox"
                width: Math.max(180, fittingWidth)
                height: 44
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                topText: qsTr("IP version")
                iconText: "\ue012"
                valueRole: "id"
                textRole: "label"
                model: [
                    { id: "auto", label: qsTr("Automatic") },
                    { id: "ipv4", label: qsTr("IPv4") },
                    { id: "ipv4_and_ipv6", label: qsTr("IPv4/IPv6") }
                ]
                selectedId: card.controller ? card.controller.lowerProtocolForRoutes : ""
                onModelChanged: card.followModel(ipVersionComboBox)
                onIdActivated: id => {
                    if (!card.controller || id === "" || id === card.controller.lowerProtocolForRoutes)
                        return
                    card.controller.lowerProtocolForRoutes = id
                    if (card.controller.lowerProtocolForRoutes !== id) {
                        card.followModel(ipVersionComboBox)
                        Snackbar.show("ip-version-error", Snackbar.warning, qsTr("IP version not changed"),
                                      qsTr("The IP version could not be saved. Please try again."))
                        return
                    }
                    TrackManager.track(TrackReasons.SETTINGS_IP_VERSION_CONFIG, { ip_protocol_defined: id })
                }
            }
        }
    }
}
