import QtQuick
import brevano

// The host's confirmation before an optimisation is switched off, made while it shows. Reads the
// host's names (its loaders and `impl`) from the loader's context; its texts keep the host's
// translation context.
// qmllint disable unqualified
ModalComponent {
    id: disconnectionDialog
    objectName: "disconnectionWarningDialog"
    property string appName: ""
    property var acceptCb: null
    property var rejectCb: null

    headerText: qsTranslate("ModalDialogHost", "Turn off optimization for [%1]").arg(appName)
    bodyText: qsTranslate("ModalDialogHost", "This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.")
    subBodyText: qsTranslate("ModalDialogHost", "Do you want to continue?")
    buttonLeftText: qsTranslate("ModalDialogHost", "Cancel")
    buttonRightText: qsTranslate("ModalDialogHost", "Yes, turn off")
    focus: true
    isLeftButtonFocused: false
    isRightButtonFocused: true

    Component.onCompleted: open()
    onOpenedChanged: {
        if (!blurComponent.active)
            ShellWindow.overlay = opened
        if (!opened) {
            acceptCb = null
            rejectCb = null
        }
    }
    onRightButtonClicked: {
        impl.callBack(acceptCb)
        close()
    }
    onLeftButtonClicked: {
        impl.callBack(rejectCb)
        close()
    }
    onRejected: impl.callBack(rejectCb)
    onClosed: impl.closeAndGoOn(modalDisconnectionWarningDialog)
}
