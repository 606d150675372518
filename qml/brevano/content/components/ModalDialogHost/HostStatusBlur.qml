import QtQuick
import brevano
import "../../LayersManager.js" as LayersManager

// The host's status blur, made while it shows. Reads the host's names (its loaders and `impl`) from
// the loader's context.
// qmllint disable unqualified
BlurComponent {
    objectName: "statusBlurScreen"
    statusText: blurComponent.statusText
    statusProgress: blurComponent.statusProgress
    isCompleted: blurComponent.isCompleted
    z: LayersManager.coverZ
    Component.onCompleted: open()
}
