import QtQuick
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The multi-internet page: the switch-on panel, the machine's interfaces as cards once
// multi-internet is on and they are discovered, or the blocked-feature panel where the
// redirection driver it needs is missing. It holds no data: every state below follows
// `MultiInternetController` or `AppController`, and each content part is shown by its own rule.
// The loaded parts take the page; what the dialogs' closing does is the page's.
Brevano_Page {
    id: root
    objectName: "multiInternetPage"

    readonly property int activeInterfaces: MultiInternetController.numActiveInterfaces
    readonly property bool isLoadingConnections: MultiInternetController.interfacesDiscoveryRunning
    // Asked once: the driver in effect does not change while the page lives.
    readonly property bool isMultiInternetAvailable: AppController.isNfsdkAvailable()
    readonly property bool isNDISActive: AppController.getDivertDriver() === "winpkf"
    readonly property bool multiInternetEnabled: MultiInternetController.enableMultiInternet
    readonly property var multiInternetListModel: MultiInternetController.networkInterfacesModel /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
    property bool shouldShowRefreshToast: false

    title: qsTr("Multi Internet")
    headerImage: "MultiInternet.png"
    scrollEnabled: contentLayout.height + 24 > (parent ? parent.height : 0)
    headerButtons: header

    // A switch-on the store did not keep leaves Multi Internet off: said, and not reported.
    function switchOn() {
        MultiInternetController.enableMultiInternet = true
        if (!MultiInternetController.enableMultiInternet) {
            Snackbar.show("multi-internet-not-enabled", Snackbar.warning, qsTr("Multi Internet not turned on"),
                          qsTr("The switch could not be saved, so Multi Internet stays off. Please try again."))
            return
        }
        TrackManager.track(TrackReasons.MULTI_INTERNET_TOGGLE_CLICKED, { is_enabled: "true" })
    }

    function turnOff() {
        TrackManager.track(TrackReasons.MULTI_INTERNET_TOGGLE_CLICKED, { is_enabled: "false" })
        MultiInternetController.enableMultiInternet = false
    }

    function refreshNetworks() {
        shouldShowRefreshToast = true
        MultiInternetController.restartInterfacesDiscovery()
    }

    function trackEnabledInterfacesCount() {
        if (multiInternetListModel.length > 1)
            TrackManager.track(TrackReasons.MULTI_INTERNET_MULTIPLE_INTERFACES_USED,
                               { active_network_count: activeInterfaces })
    }

    function openLink(link) {
        if (link === "settings")
            ShellWindow.pagesLoader.navigate("views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
                                 { scrollToPacketsRedirection: true }, null)
    }

    function openErrorModal() {
        modalMultiInternet.active = true
    }

    function openInterfacesPopup() {
        interfacesPopupItem.active = true
    }

    // The drawer that ranks the interfaces, made on demand and discarded when it has closed; the
    // window stays dimmed when it hands over to the confirmation.
    Loader {
        id: interfacesPopupItem
        objectName: "interfacesPopupItem"
        width: root.width
        height: root.height
        active: false
        visible: active
        sourceComponent: InterfacesPopup {
            Component.onCompleted: {
                ShellWindow.overlay = true
                open()
            }
        }
    }
    Connections {
        target: interfacesPopupItem.item as InterfacesPopup
        function onRequestPrimaryConfirmation() {
            modalPrimaryConfirmationLoader.active = true
        }
        function onTurnOnRequested() {
            root.switchOn()
        }
        function onClosed() {
            interfacesPopupItem.active = false
            if (!modalPrimaryConfirmationLoader.active)
                ShellWindow.overlay = false
        }
    }

    // After new ranks: whether to restart the connections now, so that they take effect.
    Loader {
        id: modalPrimaryConfirmationLoader
        objectName: "modalPrimaryConfirmationLoader"
        width: root.width
        height: root.height
        active: false
        visible: active
        sourceComponent: ModalComponent {
            id: primaryChangedConfirmation
            objectName: "primaryChangedConfirmation"

            dialogWidth: 545
            focus: true
            isLeftButtonFocused: false
            shouldCloseOnEscape: false
            headerText: qsTr("Network priorities changed")
            bodyText: qsTr("Your internet will briefly disconnect for the changes to take effect.") + "\n"
                      + qsTr("The new priorities are already set: if you choose not to restart now, they take effect as your connections reconnect.")
            subBodyText: qsTr("Do you want to continue?")
            buttonLeftText: qsTr("I’ll do it later")
            buttonRightText: qsTr("Yes, restart connections")
            Component.onCompleted: {
                ShellWindow.overlay = true
                open()
            }
            // The save that led here has shown its own outcome: no second snackbar.
            onLeftButtonClicked: close()
            onRightButtonClicked: {
                MultiInternetController.renewIpAddresses()
                close()
            }
        }
    }
    Connections {
        target: modalPrimaryConfirmationLoader.item as ModalComponent
        function onClosed() {
            ShellWindow.overlay = false
            modalPrimaryConfirmationLoader.active = false
        }
    }

    // Made when the blocked-feature notice's link is followed, discarded when it has closed.
    Loader {
        id: modalMultiInternet
        objectName: "modalMultiInternet"
        anchors.centerIn: parent
        active: false
        visible: active
        sourceComponent: MultiInternetErrorModal {
            anchors.centerIn: parent
        }
    }
    Connections {
        target: modalMultiInternet.item as MultiInternetErrorModal
        function onClosed() {
            modalMultiInternet.active = false
        }
    }

    MultiInternetHeader {
        id: header
        page: root
    }

    // The refresh the user asked for is confirmed once, by the controller's next end of work. A
    // switch-off the store refused lasts for this run only, and is said so; an interface choice it
    // refused is not taken (the list shows the stored one), and is said so.
    Connections {
        target: MultiInternetController
        function onOffForThisRunOnly() {
            Snackbar.show("multi-internet-off-this-run", Snackbar.warning, qsTr("Multi Internet off for now"),
                          qsTr("The setting could not be saved, so Multi Internet will be on again the next time Brevano starts."))
        }
        function onInterfacesNotStored() {
            Snackbar.show("multi-internet-interfaces-not-stored", Snackbar.warning, qsTr("Network choice not saved"),
                          qsTr("The choice could not be saved, so Multi Internet keeps the networks it had. Please try again."))
        }
        function onFinished() {
            if (!root.shouldShowRefreshToast)
                return
            root.shouldShowRefreshToast = false
            Snackbar.show("networks-refreshed", Snackbar.success, qsTr("Networks refreshed"),
                          qsTr("All available networks for Multi Internet have been listed."))
        }
    }

    content: ColumnLayout {
        id: contentLayout
        objectName: "contentLayout"
        width: parent ? parent.width : 0
        spacing: 24

        Loader {
            id: initialStateContentLoader
            objectName: "initialStateContentLoader"
            active: root.isMultiInternetAvailable
                    && (root.isLoadingConnections || !root.multiInternetEnabled || root.isNDISActive
                        || root.multiInternetListModel.length === 0)
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignCenter
            Layout.preferredHeight: root.height - header.height - contentLayout.spacing - 72
            Component.onCompleted: setSource(Qt.resolvedUrl("MultiInternetInitialState.qml"), { page: root })
        }

        Loader {
            id: multiInternetContentLoader
            objectName: "multiInternetContentLoader"
            active: root.isMultiInternetAvailable && root.multiInternetListModel.length > 0
                    && root.multiInternetEnabled && !root.isLoadingConnections
            visible: active
            Layout.fillWidth: true
            Component.onCompleted: setSource(Qt.resolvedUrl("MultiInternetInterfaces.qml"), { page: root })
        }

        Rectangle {
            objectName: "blockedFeatureState"
            color: Theme.surfacePanel
            radius: 8
            Layout.fillWidth: true
            Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 410 : 589
            visible: !root.isMultiInternetAvailable && !root.isLoadingConnections
                     && root.multiInternetListModel.length === 0
            EmptyStateComponent {
                objectName: "blockedFeatureEmptyState"
                anchors.centerIn: parent
                width: parent.width - 48
                iconSource: "\uf05e"
                noResultText: qsTr("This feature is blocked on your system")
                textNotFound: qsTr("Brevano couldn't access the system resources needed to run it.")
                auxTextNotFound: qsTr("Want to know what might be causing this? <a href='#'>See possible solutions</a>")
                onLinkActivatedAction: root.openErrorModal()
            }
        }
    }
}
