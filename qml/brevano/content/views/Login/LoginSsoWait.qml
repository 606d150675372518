import QtQuick
import brevano

// The login view's wait of a browser sign-in, made when the form starts one and gone once closed,
// whoever closed it. The view gives it the provider's name and unloads it when it closes.
LoadingSSOModal {
    Component.onCompleted: open()
    onOpened: ShellWindow.overlay = true
    onClosed: ShellWindow.overlay = false
}
