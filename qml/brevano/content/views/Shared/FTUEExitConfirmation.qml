import QtQuick
import QtQuick.Controls.Basic
import brevano

// The question before the user leaves the tutorial: continue, or exit without saving the
// progress (`exitConfirmed`). As in every question of the window, the answer it asks about ("Yes,
// exit tutorial") is the red default on the right. Its texts stay in the tutorial's translation
// context.
ModalComponent {
    id: confirmation
    objectName: "exitTutorialConfirmationModal"

    signal exitConfirmed()

    dialogWidth: 500
    headerText: qsTranslate("FTUE", "Exit tutorial")
    bodyText: qsTranslate("FTUE", "If you exit now, your progress won’t be saved.")
    subBodyText: qsTranslate("FTUE", "Do you want to continue?")
    buttonLeftText: qsTranslate("FTUE", "Continue tutorial")
    buttonRightText: qsTranslate("FTUE", "Yes, exit tutorial")
    isLeftButtonFocused: false
    isRightButtonFocused: true
    shouldCloseOnEscape: false
    closePolicy: Popup.NoAutoClose
    onOpenedChanged: ShellWindow.overlay = opened
    onLeftButtonClicked: close()
    onRightButtonClicked: {
        close()
        confirmation.exitConfirmed()
    }
}
