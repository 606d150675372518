import QtQuick
import brevano

// The picture of the message on show (NotificationsComponent): it reports the message shown once
// loaded and sizes the dialog to its shape, and a picture that cannot load closes the dialog.
Image {
    id: urlImage
    objectName: "urlImage"

    required property NotificationsComponent dialog
    readonly property real resizeAspect: ShellWindow.resizeAspectRatio

    source: dialog.content
    opacity: dialog.isLoading ? 0.3 : 1

    function fitDialog() {
        const landscape = sourceSize.width > sourceSize.height
        dialog.width = (landscape ? 820 : 600) * resizeAspect
        dialog.height = (landscape ? 400 : 600) * resizeAspect
    }

    onStatusChanged: {
        if (status === Image.Ready) {
            ErrorInterface.notifyUserMessageShown(dialog.currentNotification.id)
            fitDialog()
            dialog.isLoading = false
        } else if (status === Image.Error) {
            dialog.pictureFailed = true
            dialog.isLoading = false
            // After the loader settles: the close unloads this very picture.
            Qt.callLater(dialog.close)
        }
    }
    onResizeAspectChanged: fitDialog()
}
