import QtQuick
import brevano

// The toast stack's persistent toast, made when one is put up. Reads the stack (`toasts`, its
// loader `toastMessage`) from the loader's context.
// qmllint disable unqualified
ToastMessageComponent {
    color: toastMessage.color
    borderColor: toastMessage.borderColor
    iconColor: toastMessage.iconColor
    isNoInternetToast: toastMessage.isNoInternetToast
    visible: ShellWindow.pagesLoader.currentPage !== "Login" && ShellWindow.pagesLoader.currentPage !== "LoadingScreen"
             && ShellToasts.isToastVisible && !ShellWindow.blur
    onButtonAction: {
        if (typeof toastMessage.buttonClicked === "function")
            toastMessage.buttonClicked()
    }
    onButtonClose: {
        const noInternet = toastMessage.isNoInternetToast
        toasts.closePersistent()
        if (!noInternet)
            ShellToasts.needsRestartToast = false
    }
}
