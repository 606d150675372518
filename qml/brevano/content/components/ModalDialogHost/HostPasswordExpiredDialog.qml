import QtQuick
import brevano

// The host's password-expired notice, made while it shows. Its texts keep the host's translation
// context.
ModalComponent {
    objectName: "passwordExpiredDialog"
    required property ModalDialogHost host

    headerText: qsTranslate("ModalDialogHost", "Your password has expired")
    bodyText: qsTranslate("ModalDialogHost", "For security reasons we need you to reset your password.")
    subBodyText: qsTranslate("ModalDialogHost", "You will now be disconnected, your connections will be interrupted.") + "\n"
                 + qsTranslate("ModalDialogHost", "Login again with your new password to continue using.")
    buttonRightText: qsTranslate("ModalDialogHost", "Reset password")
    isRightButtonFocused: true
    dialogWidth: 500
    shouldCloseOnEscape: false
    focus: true

    Component.onCompleted: open()
    onOpenedChanged: {
        if (opened) {
            ShellWindow.blur = true
            ShellWindow.overlay = true
        }
    }
    onRightButtonClicked: {
        AppController.openUrl(host.siteUrl + "/password/reset")
        LoginController.logout(true)
        close()
    }
    onClosed: {
        host.modalPasswordExpired.active = false
        // A status blur still up keeps the window blurred.
        ShellWindow.blur = host.blurComponent.active || host.blockingDialogActive
        ShellWindow.overlay = false
    }
}
