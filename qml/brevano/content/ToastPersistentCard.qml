import QtQuick
import brevano

// The toast stack's persistent toast, made when one is put up, showing its loader's toast.
ToastMessageComponent {
    readonly property ToastHost host: parent as ToastHost

    message: host.message
    auxMessage: host.auxMessage
    buttonMessage: host.buttonMessage
    iconSource: host.iconSource
    plainText: host.plainText
    color: host.color
    borderColor: host.borderColor
    iconColor: host.iconColor
    isNoInternetToast: host.isNoInternetToast
    visible: ShellWindow.pagesLoader.currentPage !== "Login" && ShellWindow.pagesLoader.currentPage !== "LoadingScreen"
             && ShellToasts.isToastVisible && !ShellWindow.blur
    onButtonAction: {
        const clicked = host.buttonClicked
        if (typeof clicked === "function")
            clicked()
    }
    onButtonClose: {
        const noInternet = host.isNoInternetToast
        host.closeRequested()
        if (!noInternet)
            ShellToasts.needsRestartToast = false
    }
}
