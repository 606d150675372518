import QtQuick
import brevano

// The host's session-expired notice, made while it shows. Reads the host's names (its loaders and
// `impl`) from the loader's context; its texts keep the host's translation context.
// qmllint disable unqualified
ModalComponent {
    objectName: "reuseDetectedDialog"
    headerText: qsTranslate("ModalDialogHost", "Your session has expired")
    bodyText: "<font color='#EBECED'><b>" + qsTranslate("ModalDialogHost", "Please log in again") + "</b></font>"
    buttonRightText: qsTranslate("ModalDialogHost", "Ok, close")
    dialogWidth: 581
    focus: true

    Component.onCompleted: open()
    // A status screen still up keeps the window blurred.
    onOpenedChanged: ShellWindow.blur = opened || blurComponent.active
    onRightButtonClicked: close()
    onClosed: impl.closeAndGoOn(modalDialogForReuseDetected)
}
