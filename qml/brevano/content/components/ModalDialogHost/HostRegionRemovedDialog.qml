import QtQuick
import brevano

// The host's notice of an unavailable or removed server, made for each record shown, with the
// record the host keeps for it.
ModalRegionRemovedComponent {
    id: notice
    required property ModalDialogHost host

    appId: host.modalRegionRemovedDialog.appId
    appName: host.modalRegionRemovedDialog.appName
    category: host.modalRegionRemovedDialog.category
    countryCode: host.modalRegionRemovedDialog.countryCode
    server: host.modalRegionRemovedDialog.server
    serviceUnreachable: host.modalRegionRemovedDialog.serviceUnreachable

    Component.onCompleted: open()
    onOpenedChanged: {
        // A notice of the service keeps the page's pick not applied: the page still shows it, and
        // leaving asks first, so that it is never dropped without a word. Another server is the
        // way out of a server's notice, which leaves the pick behind.
        if (!serviceUnreachable)
            ShellSession.resetRouteSettings = false
        if (!host.blurComponent.active)
            ShellWindow.overlay = opened
    }
    onClosed: host.dialogClosed(host.modalRegionRemovedDialog)

    Connections {
        target: notice.host.modalRegionRemovedDialog
        function onWithdrawRequested() {
            notice.close()
        }
    }
}
