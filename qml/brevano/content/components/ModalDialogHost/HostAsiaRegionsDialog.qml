import QtQuick
import brevano

// The host's Asia/Oceania question, made while it shows. Reads the host's names (its loaders and
// `impl`) from the loader's context; its texts keep the host's translation context.
// qmllint disable unqualified
ModalComponent {
    objectName: "asiaAutomaticFSDialog"
    headerText: qsTranslate("ModalDialogHost", "Connection rules have been updated")
    bodyText: "<b><font color='#FFFFFF' style='font-size:16px'>"
              + qsTranslate("ModalDialogHost", "We have updated our network regions for Asia and Oceania.") + "</font></b><br><br>"
              + qsTranslate("ModalDialogHost", "With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?")
    buttonLeftText: qsTranslate("ModalDialogHost", "Change to Oceania")
    buttonRightText: qsTranslate("ModalDialogHost", "Keep Asia")
    isLeftButtonFocused: false
    isRightButtonFocused: false
    dialogWidth: 517
    focus: true

    Component.onCompleted: {
        blurComponent.active = false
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
        modalDialogForAsiaAutomaticFSDialog.active = false
        ShellWindow.blur = false
        // A status blur asked for meanwhile only raised the cover; the client area takes
        // input again.
        ShellWindow.overlay = false
        connectionsMessage.processModalQueue()
    }
}
