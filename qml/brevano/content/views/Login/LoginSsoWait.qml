import QtQuick
import brevano

// The login view's wait of a browser sign-in, made when the form starts one and gone once closed,
// whoever closed it. Reads the view (`loginScreen`, the loader `modalLoadingSSO`) from the
// loader's context.
// qmllint disable unqualified
LoadingSSOModal {
    serviceName: loginScreen.currentSSOService
    Component.onCompleted: open()
    onOpened: ShellWindow.overlay = true
    onClosed: {
        modalLoadingSSO.active = false
        ShellWindow.overlay = false
    }
}
