import QtQuick
import brevano

// The host's dialog of ErrorInterface, made for each dialog of the queue shown, with the texts the
// host keeps for it.
ModalComponent {
    id: errorDialog
    objectName: "errorInterfaceDialog"
    required property ModalDialogHost host

    headerText: host.modalDialogForErrorInterface.headerText
    bodyText: host.modalDialogForErrorInterface.bodyText
    subBodyText: host.modalDialogForErrorInterface.subBodyText
    buttonLeftText: host.modalDialogForErrorInterface.buttonLeftText
    buttonRightText: host.modalDialogForErrorInterface.buttonRightText
    dialogWidth: host.modalDialogForErrorInterface.dialogWidth
    isLeftButtonFocused: host.modalDialogForErrorInterface.isLeftButtonFocused
    isRightButtonFocused: !host.modalDialogForErrorInterface.isLeftButtonFocused
    // Takes the keyboard at once, so Escape and the default button work without a click.
    focus: true

    Component.onCompleted: {
        ShellWindow.overlay = true
        open()
    }
    onOpenedChanged: if (!host.blurComponent.active) ShellWindow.overlay = opened
    onRightButtonClicked: {
        ErrorInterface.rightButtonClicked()
        close()
    }
    onLeftButtonClicked: {
        const item = host.connectionsMessage.currentModalItem
        if (item && item.actionLeft === "winDivertAction") {
            if (!GeneralSettingsController.ndisInstalled) {
                close()
                ShellWindow.pagesLoader.navigate("views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
                                     { scrollToPacketsRedirection: true, openNdisInstallModal: true })
                return
            }
            GeneralSettingsController.packetRedirectionMethod = "winpkf"
        } else {
            ErrorInterface.leftButtonClicked()
        }
        close()
    }
    onClosed: host.errorDialogClosed()
}
