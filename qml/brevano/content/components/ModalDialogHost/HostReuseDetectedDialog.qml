import QtQuick
import brevano

// The host's session-expired notice, made while it shows. Its texts keep the host's translation
// context.
ModalComponent {
    objectName: "reuseDetectedDialog"
    required property ModalDialogHost host

    headerText: qsTranslate("ModalDialogHost", "Your session has expired")
    // The body's own bold and colour, as in the window's other dialogs.
    bodyText: qsTranslate("ModalDialogHost", "Please log in again")
    buttonRightText: qsTranslate("ModalDialogHost", "Ok, close")
    dialogWidth: 500
    focus: true

    Component.onCompleted: open()
    // A status screen still up keeps the window blurred.
    onOpenedChanged: ShellWindow.blur = opened || host.blurComponent.active
    onRightButtonClicked: close()
    onClosed: host.dialogClosed(host.modalDialogForReuseDetected)
}
