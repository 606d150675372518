import QtQuick
import brevano

// The host's Asia/Oceania question, made while it shows. Its texts keep the host's translation
// context.
ModalComponent {
    objectName: "asiaAutomaticFSDialog"
    required property ModalDialogHost host

    headerText: qsTranslate("ModalDialogHost", "Connection rules have been updated")
    // The news in the body, the question under it in grey, as in the window's other dialogs.
    bodyText: qsTranslate("ModalDialogHost", "We have updated our network regions for Asia and Oceania.")
    subBodyText: qsTranslate("ModalDialogHost", "With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?")
    buttonLeftText: qsTranslate("ModalDialogHost", "Change to Oceania")
    buttonRightText: qsTranslate("ModalDialogHost", "Keep Asia")
    isLeftButtonFocused: false
    isRightButtonFocused: false
    dialogWidth: 500
    focus: true

    Component.onCompleted: {
        host.blurComponent.active = false
        ShellWindow.blur = true
        open()
    }
    onOpenedChanged: ShellWindow.blur = opened
    onLeftButtonClicked: {
        AppController.migrateAppsFromAsiaToOceania()
        close()
    }
    onRightButtonClicked: close()
    onClosed: {
        host.modalDialogForAsiaAutomaticFSDialog.active = false
        ShellWindow.blur = false
        // A status blur asked for meanwhile only raised the cover; the client area takes
        // input again.
        ShellWindow.overlay = false
        host.connectionsMessage.processModalQueue()
    }
}
