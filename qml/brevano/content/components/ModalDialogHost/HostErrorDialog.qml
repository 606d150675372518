import QtQuick
import brevano

// The host's dialog of ErrorInterface, made for each dialog of the queue shown. Reads the host's
// names (its loaders and `impl`) from the loader's context.
// qmllint disable unqualified
ModalComponent {
    id: errorDialog
    objectName: "errorInterfaceDialog"
    headerText: modalDialogForErrorInterface.headerText
    bodyText: modalDialogForErrorInterface.bodyText
    subBodyText: modalDialogForErrorInterface.subBodyText
    buttonLeftText: modalDialogForErrorInterface.buttonLeftText
    buttonRightText: modalDialogForErrorInterface.buttonRightText
    dialogWidth: modalDialogForErrorInterface.dialogWidth
    isLeftButtonFocused: modalDialogForErrorInterface.isLeftButtonFocused
    isRightButtonFocused: !modalDialogForErrorInterface.isLeftButtonFocused
    // Takes the keyboard at once, so Escape and the default button work without a click.
    focus: true

    Component.onCompleted: {
        ShellWindow.overlay = true
        open()
    }
    onOpenedChanged: if (!blurComponent.active) ShellWindow.overlay = opened
    onRightButtonClicked: {
        ErrorInterface.rightButtonClicked()
        close()
    }
    onLeftButtonClicked: {
        const item = connectionsMessage.currentModalItem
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
    onClosed: impl.errorDialogClosed()
}
