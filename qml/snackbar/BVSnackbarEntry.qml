import QtQuick
import Brevano.LayeringSystem

// One snackbar message on the snackbar layer: its content, kind, auto-hide time and click
// handlers. Screens declare it with a stable name and call open().
LayerEntry {
    id: root

    enum Type { Success, Info, Warning }

    property int type: BVSnackbarEntry.Type.Success
    property string title: ""
    property string supportText: ""
    property string ctaText: ""
    property bool iconVisible: true
    property bool closeButtonVisible: true
    property bool progressBarVisible: true
    property int autoHideTimeout: impl.resolvedTimeout()

    // The auto-hide times by kind, in milliseconds; tests shorten them.
    component Timeouts: QtObject {
        property int cta: 8000
        property int info: 4000
        property int success: 4000
        property int warning: 6000
        readonly property int none: -1
    }
    readonly property Timeouts timeouts: Timeouts {
        objectName: "snackbarTimeouts"
    }

    layer: Layers.snackbar
    styleSource: Qt.resolvedUrl("BVSnackbarStyle.qml")

    function open() { root.show(Layers.snackbarPriority.normal) }

    function bodyClickHandler() {
        if (root.closeButtonVisible)
            root.close()
    }

    function closeButtonClickHandler() { root.close() }

    function ctaClickHandler() { root.close() }

    QtObject {
        id: impl

        function resolvedTimeout() {
            if (!root.progressBarVisible)
                return root.timeouts.none
            if (root.ctaText !== "")
                return root.timeouts.cta
            switch (root.type) {
            case BVSnackbarEntry.Type.Success: return root.timeouts.success
            case BVSnackbarEntry.Type.Info: return root.timeouts.info
            case BVSnackbarEntry.Type.Warning: return root.timeouts.warning
            }
            return root.timeouts.none
        }
    }
}
