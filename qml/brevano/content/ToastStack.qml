import QtQuick
import brevano
import Brevano.LayeringSystem
import "LayersManager.js" as LayersManager

// The main window's two toasts: the persistent one and the self-hiding one, filled by
// `ShellToasts.showToast`. Both showing, they stack, the persistent one on top. A toast belongs to the
// page it was shown on and goes when the user moves to another page, except the no-internet
// warning and the restart notice, which speak of the whole program; a self-hiding snackbar goes
// too, and also when a dialog dims the window. Each toast's card reads its loader, a ToastHost.
Item {
    id: toasts

    // The pages' sidebar, which the toasts keep clear of, and the snackbar layer, whose
    // self-hiding snackbar goes with a page too.
    required property Item pagesSidebar
    required property BVSnackbarLayer snackbars

    property alias toastMessage: toastMessage
    property alias toastMessageAutoHide: toastMessageAutoHide
    readonly property int spacing: 8 * ShellWindow.resizeAspectRatio
    // Where the lowest toast up ends, in the stack's own frame, or 0 with none up: the page starts
    // below it rather than under it. The persistent toast counts while its loader is active (it
    // hides under the status blur, and the page keeps its place behind the blur); the self-hiding
    // one until it has faded out.
    readonly property real toastsBottom: Math.max(
        toastMessage.active ? toastMessage.y + toastMessage.height : 0,
        toastMessageAutoHide.shown ? toastMessageAutoHide.y + toastMessageAutoHide.height : 0)

    function toastStyle(severity) {
        switch (severity) {
        case "success":
            return { color: Theme.success, background: "#0C211D", icon: "\uf00c" }
        case "warning":
            return { color: Theme.error, background: "#22180F", icon: "\uf06a" }
        case "error":
            return { color: Theme.error, background: "#211810", icon: "\uf057" }
        default:
            return { color: Theme.info, background: "#101826", icon: "\uf05a" }
        }
    }

    function show(contentString, severity, autohideTimeoutSec, buttonMessage, auxMessage, customIcon, onButtonClick,
                  isNoInternetToast, isSequentialToast, isPlainText) {
        const style = toastStyle(severity)
        const icon = customIcon ? customIcon : style.icon
        if (!isSequentialToast)
            closeAll()
        const timeout = autohideTimeoutSec || 0
        const callback = onButtonClick || null
        const loader = timeout > 0 ? toastMessageAutoHide : toastMessage
        if (timeout > 0) {
            ShellToasts.isToastAutoHideVisible = true
            toastMessageAutoHide.autohideTimeoutSec = timeout
            toastMessageAutoHide.opacity = 1
        } else {
            ShellToasts.isToastVisible = true
            toastMessage.plainText = !!isPlainText
        }
        loader.message = contentString
        loader.buttonMessage = buttonMessage || ""
        loader.iconSource = icon
        loader.color = style.background
        loader.borderColor = style.color
        loader.iconColor = style.color
        loader.severity = severity || ""
        loader.auxMessage = auxMessage || ""
        loader.isNoInternetToast = !!isNoInternetToast
        loader.buttonClicked = callback
        loader.keepAcrossPages = !!isNoInternetToast
        // The page is taken once this turn's work is done: a toast put up just before a move to
        // another page belongs to the page moved to.
        loader.page = ""
        loader.active = true
        Qt.callLater(toasts.settlePages)
    }

    function closePersistent() {
        ShellToasts.isToastVisible = false
        toastMessage.active = false
    }

    function closeAutoHide() {
        ShellToasts.isToastAutoHideVisible = false
        toastMessageAutoHide.active = false
    }

    function closeAll() {
        closeAutoHide()
        closePersistent()
    }

    function settlePages() {
        for (const loader of [toastMessage, toastMessageAutoHide])
            if (loader.active && loader.page === "")
                loader.page = ShellWindow.pagesLoader.currentPage
    }

    // A toast shown on an earlier page goes with it, and so does a self-hiding snackbar.
    function leavePage(page) {
        toasts.snackbars.closeTransient()
        if (toastMessage.active && !toastMessage.keepAcrossPages && toastMessage.page !== ""
                && toastMessage.page !== page)
            closePersistent()
        if (toastMessageAutoHide.active && !toastMessageAutoHide.keepAcrossPages && toastMessageAutoHide.page !== ""
                && toastMessageAutoHide.page !== page)
            closeAutoHide()
    }

    Connections {
        objectName: "toastPageEvents"
        target: ShellWindow.pagesLoader
        function onCurrentPageChanged() {
            toasts.leavePage(ShellWindow.pagesLoader.currentPage)
        }
    }

    // A dialog that dims the window is the user's next step: the self-hiding snackbar of the last
    // one goes, rather than stay undimmed above the dialog's backdrop beside it.
    Connections {
        objectName: "toastDimEvents"
        target: ShellWindow
        function onOverlayChanged() {
            if (ShellWindow.overlay)
                toasts.snackbars.closeTransient()
        }
    }

    // The persistent toast; its properties carry the current toast's data.
    ToastHost {
        id: toastMessage
        objectName: "toastMessage"
        active: false
        onCloseRequested: toasts.closePersistent()
        readonly property bool shown: active && item !== null && (item as Item).visible
        anchors { top: parent.top; topMargin: parent.height * 0.1; left: parent.left
                  leftMargin: toasts.pagesSidebar.width + 36; right: parent.right; rightMargin: 36 }
        height: item ? (item as Item).implicitHeight : 0
        z: LayersManager.alertZ
        // Named by its file, as the self-hiding one: neither toast's documents are read before a
        // toast is first put up.
        source: "ToastPersistentCard.qml"
    }

    // The self-hiding toast, with a callback of its own; under the persistent one while that shows.
    ToastHost {
        id: toastMessageAutoHide
        objectName: "toastMessageAutoHide"
        active: false
        onCloseRequested: toasts.closeAutoHide()
        readonly property bool shown: active && item !== null && (item as Item).visible
        anchors { top: toastMessage.shown ? toastMessage.bottom : parent.top
                  topMargin: toastMessage.shown ? toasts.spacing : parent.height * 0.1
                  left: parent.left; leftMargin: toasts.pagesSidebar.width + 36; right: parent.right; rightMargin: 36 }
        height: 84 * ShellWindow.resizeAspectRatio
        z: LayersManager.alertZ
        source: "ToastAutoHideCard.qml"
    }
}
