pragma Singleton
import QtQuick

// The main window's two toasts (the persistent and the self-hiding one) and the restart notice,
// as the screens see them; the main window does the work of the functions.
QtObject {
    objectName: "shellToasts"

    // The object that does the work of the functions: the main window, or a test's stand-in.
    property var window: null

    property bool isToastVisible: false
    property bool isToastAutoHideVisible: false
    // A tweak needs a restart; the notice shows when nothing else is up (recomputeRestartToast).
    property bool needsRestartToast: false
    property bool shouldShowRestartToast: false

    // A positive time-out makes the self-hiding toast, else the persistent one (Main.qml).
    function showToast(contentString, severity, autohideTimeoutSec, isSnackBar, buttonMessage, auxMessage,
                       customIcon, onButtonClick, isNoInternetToast, isSequentialToast, isMultiInternetContext,
                       isPlainText) {
        if (window)
            window.showToast.apply(window, arguments)
    }
    // The notice that a signed-in page of the portal is being opened.
    function showAuthSnackBar() {
        if (window)
            window.showAuthSnackBar()
    }
    function closeToasts() {
        if (window)
            window.closeToasts()
    }
    function recomputeRestartToast() {
        if (window)
            window.recomputeRestartToast()
    }
    function hideNoInternetToast() {
        if (window)
            window.hideNoInternetToast()
    }
}
