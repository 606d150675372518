import QtQuick
import brevano
import "../../LayersManager.js" as LayersManager

// The host's status blur, made while it shows, with the texts the host keeps for it.
BlurComponent {
    required property ModalDialogHost host

    objectName: "statusBlurScreen"
    statusText: host.blurComponent.statusText
    statusProgress: host.blurComponent.statusProgress
    isCompleted: host.blurComponent.isCompleted
    z: LayersManager.coverZ
    Component.onCompleted: open()
}
