import QtQuick
import QtQuick.Window
import Brevano.LayeringSystem
import brevano

// Tells the user how a RAM clean ended, whoever started it: a tray notice while the window is
// out of sight (successes only), a snackbar while it shows, with "Run now" after a failure.
QtObject {
    id: root
    objectName: "ramCleanerListener"

    signal needNavigateToRamCleanerTab()

    function handleRamOpitimizationDone(success, mbSaved) {
        const window = ShellWindow.window
        const visibility = !window || window.visibility === undefined || window.visibility === null
            ? Window.Hidden : window.visibility
        if (visibility === Window.Hidden || visibility === Window.Minimized) {
            if (!success)
                return
            AppController.showNotification(qsTr("Automatic cleanup just ran!"),
                                           qsTr("%1 MB of RAM is now free.").arg(mbSaved))
            return
        }
        if (success)
            Snackbar.show("ram-cleanup-auto-success", Snackbar.success, qsTr("Automatic cleanup completed!"),
                          qsTr("%1 MB of RAM is now free.").arg(mbSaved))
        else
            __ramCleanupErrorEntry.open()
    }

    // The availability is read once: a cleaner that is not there at start never reports here.
    readonly property var __conn: Connections {
        target: RamOptimizer
        enabled: RamOptimizer.isAvailable()
        function onRamOptimizationDone(success, mbSaved) {
            root.handleRamOpitimizationDone(success, mbSaved)
        }
    }

    readonly property var __ramCleanupErrorEntry: BVSnackbarEntry {
        objectName: "ramCleanupErrorEntry"
        name: "ram-cleanup-auto-error"
        type: BVSnackbarEntry.Type.Warning
        title: qsTr("Something went wrong!")
        supportText: qsTr("Automatic cleanup couldn’t be completed.")
        ctaText: qsTr("Run now")
        function ctaClickHandler() {
            root.needNavigateToRamCleanerTab()
            close()
        }
    }
}
