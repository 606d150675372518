pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The drawer in which the user ranks the network interfaces: each gets a rank from 1 to N, no two
// the same, and Save hands the ranks by hardware address to the controller, which turns them into
// interface metrics. Ranks live only in a working copy until then; a rank taken by another
// interface leaves that one without a rank. It closes only through Cancel, a successful Save or
// the controller asking for the IP renewal, which it passes on to its host as
// `requestPrimaryConfirmation`.
Popup {
    id: interfacesPopup
    objectName: "interfacesPopup"

    // The list's scroll handle, lit under the pointer.
    component ScrollHandle: Rectangle {
        implicitWidth: 8
        radius: 20
        color: handleHover.hovered ? Theme.textSecondary : Theme.surfaceCard
        Behavior on color { ColorAnimation { duration: 150 } }
        HoverHandler { id: handleHover }
    }

    property var interfacesData: []
    property var orderOptions: []

    signal requestPrimaryConfirmation()
    // Multi Internet is off: the user asks, from the drawer, to turn it on.
    signal turnOnRequested()

    function loadInterfacesData() {
        const model = MultiInternetController.networkInterfacesModel || [] /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        const data = []
        const options = []
        for (let i = 0; i < model.length; ++i) {
            const record = Object.assign({}, model[i])
            record._originalOrder = record.priority
            data.push(record)
            options.push({ label: Scripts.getLocalizedOrdinalLabel(i + 1), value: i + 1 })
        }
        // The options first, so that the cards made for the new records already see them.
        orderOptions = options
        interfacesData = data
    }

    function validateSaveButton() {
        const ranks = interfacesData.map(record => record.priority)
        saveButton.enabled = ranks.every(rank => rank > 0)
                && new Set(ranks).size === interfacesData.length
                && interfacesData.some(record => record._originalOrder !== record.priority)
    }

    function changePriority(indx, selectedPriority) {
        if (interfacesData[indx].priority === selectedPriority)
            return
        interfacesData[indx].priority = selectedPriority
        for (let i = 0; i < interfacesData.length; ++i) {
            if (i === indx || interfacesData[i].priority !== selectedPriority)
                continue
            interfacesData[i].priority = 0
            const card = listView.itemAtIndex(i)
            if (card)
                card.resetPriority()
        }
        validateSaveButton()
    }

    function save() {
        const priorities = {}
        for (const record of interfacesData)
            if (record.macAddress && record.priority > 0)
                priorities[record.macAddress] = record.priority
        const outcome = MultiInternetController.setNetworkInterfacesPriorities(priorities)
        if (outcome === MultiInternetController.PrioritySet) {
            Snackbar.show("interfaces-network-priority-set", Snackbar.success, qsTr("Network priority set!"),
                          qsTr("Your connections have been prioritized as selected."))
            interfacesPopup.close()
        } else if (outcome === MultiInternetController.PrioritySetUntilRestart) {
            // In force now, but the system will not find it again after a restart.
            Snackbar.show("interfaces-network-priority-temporary", Snackbar.warning, qsTr("Network priority set for now"),
                          qsTr("Your connections have been prioritized as selected, but the priority could not be kept for after a restart of the computer."))
            interfacesPopup.close()
        } else {
            Snackbar.show("interfaces-network-priority-failed", Snackbar.warning,
                          qsTr("Failed to set network priority!"),
                          qsTr("Please check your configuration and try again."))
        }
    }

    // On the window's popup layer, flush with its right edge and from its top, over the navbar,
    // wherever the page that opens it lies.
    parent: Overlay.overlay
    width: 609
    height: ShellWindow.window.height
    x: (parent ? parent.width : 0) - width
    y: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0

    onVisibleChanged: {
        if (!visible)
            return
        loadInterfacesData()
        validateSaveButton()
    }
    onClosed: saveButton.enabled = false

    background: Rectangle {
        radius: 20
        color: Theme.surfacePanel
    }

    Overlay.modal: Rectangle {
        radius: 20
        color: Theme.scrimModal
    }

    enter: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: interfacesPopup.parent ? interfacesPopup.parent.width : 0
            to: (interfacesPopup.parent ? interfacesPopup.parent.width : 0) - interfacesPopup.width
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    exit: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: (interfacesPopup.parent ? interfacesPopup.parent.width : 0) - interfacesPopup.width
            to: interfacesPopup.parent ? interfacesPopup.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 0
        spacing: 0

        RowLayout {
            Layout.preferredHeight: 36
            Layout.margins: 24
            Layout.leftMargin: 20
            Text {
                objectName: "headerText"
                text: qsTr("Set network priority order")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                Layout.alignment: Qt.AlignVCenter
            }
        }

        // Without interfaces the drawer says why, instead of an empty list: the multi-internet list
        // is empty while the feature is off, and otherwise holds only the connected interfaces.
        ColumnLayout {
            objectName: "noInterfacesState"
            visible: interfacesPopup.interfacesData.length === 0
            spacing: 8
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24

            Item { Layout.fillHeight: true }
            Text {
                objectName: "noInterfacesTitle"
                text: MultiInternetController.enableMultiInternet ? qsTr("No connections to order")
                                                                  : qsTr("Multi Internet is off")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Text {
                objectName: "noInterfacesText"
                text: MultiInternetController.enableMultiInternet
                      ? qsTr("Connect another network, then refresh the networks to set their order.")
                      : qsTr("Turn on Multi Internet to set the order of your connections.")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            // The way on from the off state, in the program's red button as every call to act.
            BVPrimaryButton {
                id: turnOnButton
                objectName: "turnOnButton"
                visible: !MultiInternetController.enableMultiInternet
                text: qsTr("Turn on Multi Internet")
                Layout.topMargin: 8
                Layout.alignment: Qt.AlignHCenter
                onClicked: interfacesPopup.turnOnRequested()
            }
            Item { Layout.fillHeight: true }
        }

        ListView {
            id: listView
            objectName: "listView"
            visible: interfacesPopup.interfacesData.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: interfacesPopup.interfacesData
            spacing: 16
            interactive: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: CustomScrollBar {
                policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                horizontalPadding: 2
                background: Item {}
                contentItem: ScrollHandle {}
            }

            // The card takes its `index` as a required property, which its report of a rank names.
            delegate: NetworkInterfaceCard {
                interfaceData: interfacesPopup.interfacesData[index]
                isPriotityComboBoxVisible: true
                priorityComboBoxOptions: interfacesPopup.orderOptions
                width: (parent ? parent.width : 0) - 24
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                anchors.margins: 24
                onInterfacePriorityChanged: (indx, selectedPriority) => interfacesPopup.changePriority(indx, selectedPriority)
            }
        }

        Rectangle {
            objectName: "divider"
            color: Theme.surfaceHover
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.topMargin: 16
        }

        RowLayout {
            spacing: 16
            Layout.preferredHeight: 78
            Layout.alignment: Qt.AlignRight

            ToolButton {
                id: cancelButton
                objectName: "cancelButton"
                Layout.preferredWidth: cancelButtonText.width + 28
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                background: Rectangle {
                    radius: 6
                    color: "transparent"
                }
                contentItem: Item {}
                // A child of the control rather than of its content item, so that it can be named.
                Text {
                    id: cancelButtonText
                    objectName: "cancelButtonText"
                    anchors.centerIn: parent
                    text: qsTr("Cancel")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 500
                    opacity: cancelButton.enabled ? 1 : 0.4
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: interfacesPopup.close()
            }

            ToolButton {
                id: saveButton
                objectName: "saveButton"
                Layout.rightMargin: 24
                Layout.preferredWidth: saveButtonText.width + 38
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                enabled: false
                background: Rectangle {
                    objectName: "saveButtonBackground"
                    radius: 6
                    color: saveButton.enabled ? Theme.brand : Theme.surfaceHover
                    opacity: saveButton.pressed ? 0.4 : 1
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
                contentItem: Item {}
                // A child of the control rather than of its content item, so that it can be named.
                Text {
                    id: saveButtonText
                    objectName: "saveButtonText"
                    anchors.centerIn: parent
                    text: qsTr("Save changes")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 500
                    opacity: saveButton.enabled ? 1 : 0.4
                }
                MouseArea {
                    id: saveButtonMouseArea
                    objectName: "saveButtonMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: interfacesPopup.save()
                }
                BrevanoToolTip {
                    objectName: "saveButtonToolTip"
                    title: qsTr("Select a priority for each network.")
                    visible: saveButtonMouseArea.containsMouse
                }
            }
        }
    }

    Connections {
        target: MultiInternetController
        function onIpAddressRenewNeededChanged(needed) {
            if (!needed)
                return
            interfacesPopup.close()
            interfacesPopup.requestPrimaryConfirmation()
        }
    }
}
