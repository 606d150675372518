import QtQuick
import brevano

// Asks before leaving the game page or its region selection while route choices made there are
// not applied. Only texts and two signals: each place that shows it (the game page's back
// button, a result of the navbar's search, the page loader's guard) closes it on Cancel and does
// its own leaving on the right button. While open, the window's dimming cover is on.
ModalComponent {
    id: dialogConfirmation

    signal leftButtonSetRouteClicked()
    signal rightButtonSetRoutesClicked()

    headerText: qsTr("Unsaved Changes")
    bodyText: qsTr("Settings were not saved. Do you really want to leave?")
    buttonLeftText: qsTr("Cancel")
    buttonRightText: qsTr("Yes, I want to leave")

    onLeftButtonClicked: leftButtonSetRouteClicked()
    onRightButtonClicked: rightButtonSetRoutesClicked()
    onOpenedChanged: {
        ShellWindow.overlay = opened
        if (!ShellWindow.blur)
            ShellToasts.isToastAutoHideVisible = false
    }
}
