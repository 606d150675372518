import QtQuick
import brevano

// The host's confirmation before an optimisation is switched off, made while it shows. Its texts
// keep the host's translation context.
ModalComponent {
    id: disconnectionDialog
    objectName: "disconnectionWarningDialog"
    required property ModalDialogHost host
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

    // A page's callback; anything that is not a function is ignored.
    function callBack(callback) {
        if (typeof callback === "function")
            callback()
    }

    Component.onCompleted: open()
    // The page behind blurs, as behind the window's other notices and questions; a status screen
    // still up keeps its blur.
    onOpenedChanged: {
        ShellWindow.blur = opened || host.blurComponent.active
        if (!host.blurComponent.active)
            ShellWindow.overlay = opened
        if (!opened) {
            acceptCb = null
            rejectCb = null
        }
    }
    onRightButtonClicked: {
        callBack(acceptCb)
        close()
    }
    onLeftButtonClicked: {
        callBack(rejectCb)
        close()
    }
    onRejected: callBack(rejectCb)
    onClosed: host.dialogClosed(host.modalDisconnectionWarningDialog)
}
