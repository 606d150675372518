import QtQuick
import brevano
import BlurInterface
import "LayersManager.js" as LayersManager

// The status blur: while the application does something the user must wait for (the proxy
// starts or stops, an update downloads, the program closes), the window is blurred behind a
// status screen with the text and progress that native code sends. An open blocking dialog of
// the modal dialog host takes precedence: the status then only covers the window.
// qmllint disable unqualified
Loader {
    id: blurComponent
    objectName: "blurComponent"

    property string statusText: "Checking for Updates..."
    property string statusProgress: "(958KB/12MB)"
    property bool isCompleted: true

    readonly property bool dialogBlocks: modalDialogHost.blockingDialogActive

    anchors.fill: parent
    active: false
    z: LayersManager.coverZ

    sourceComponent: BlurComponent {
        objectName: "statusBlurScreen"
        statusText: blurComponent.statusText
        statusProgress: blurComponent.statusProgress
        isCompleted: blurComponent.isCompleted
        z: LayersManager.coverZ
        onOpenedChanged: main.blur = opened || blurComponent.dialogBlocks
        Component.onCompleted: open()
    }

    onActiveChanged: {
        if (!active)
            main.blur = dialogBlocks
    }

    Connections {
        objectName: "blurEvents"
        target: BlurInterface
        function onDisplayBlur(text, progress) {
            if (blurComponent.dialogBlocks) {
                main.overlay = true
                return
            }
            blurComponent.statusText = text
            blurComponent.statusProgress = progress
            blurComponent.isCompleted = false
            blurComponent.active = true
        }
        function onHideBlur() {
            if (!blurComponent.dialogBlocks)
                blurComponent.active = false
        }
        function onUpdateProgress(progress, isFinished) {
            if (isFinished) {
                blurComponent.isCompleted = true
                if (!blurComponent.dialogBlocks)
                    main.overlay = false
            }
            blurComponent.statusProgress = progress
        }
    }
}
