import QtQuick
import brevano

// The main window's question before it leaves a game or region page with route settings not
// applied; made when asked and gone once closed. Reads the main window's names (the loader
// `dialogConfirmation`, `pagesLoader`) from the loader's context.
// qmllint disable unqualified
ModalComponentSetRoutesConfirmation {
    Component.onCompleted: open()
    onLeftButtonClicked: close()
    onRightButtonSetRoutesClicked: {
        GamePageController.continentSet = false
        ShellSession.resetRouteSettings = false
        close()
        pagesLoader.navigate(dialogConfirmation.nextPageSource, dialogConfirmation.nextPageName)
    }
    onClosed: dialogConfirmation.active = false
}
