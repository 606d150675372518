import QtQuick
import brevano

// The main window's question before it leaves a game or region page with route settings not
// applied; made when asked and gone once closed. The main window goes on to the page asked for
// once the user agrees to leave.
ModalComponentSetRoutesConfirmation {
    signal leaveConfirmed()

    Component.onCompleted: open()
    onLeftButtonClicked: close()
    onRightButtonSetRoutesClicked: {
        GamePageController.continentSet = false
        ShellSession.resetRouteSettings = false
        // Before the close, which ends this dialog.
        leaveConfirmed()
        close()
    }
}
