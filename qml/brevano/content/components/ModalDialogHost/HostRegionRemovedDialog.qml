import QtQuick
import brevano

// The host's notice of an unavailable or removed server, made for each record shown. Reads the
// host's names (its loaders and `impl`) from the loader's context.
// qmllint disable unqualified
ModalRegionRemovedComponent {
    appId: modalRegionRemovedDialog.appId
    appName: modalRegionRemovedDialog.appName
    category: modalRegionRemovedDialog.category
    countryCode: modalRegionRemovedDialog.countryCode
    server: modalRegionRemovedDialog.server

    Component.onCompleted: open()
    onOpenedChanged: {
        ShellSession.resetRouteSettings = false
        if (!blurComponent.active)
            ShellWindow.overlay = opened
    }
    onClosed: impl.closeAndGoOn(modalRegionRemovedDialog)
}
