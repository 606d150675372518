import QtQuick
import brevano

// The toast stack's self-hiding toast, made when one is put up. Reads the stack (`toasts`, its
// loader `toastMessageAutoHide`) from the loader's context.
// qmllint disable unqualified
ToastMessageAutoHideComponent {
    anchors.fill: parent
    auxMessage: toastMessageAutoHide.auxMessage
    borderColor: toastMessageAutoHide.borderColor
    color: toastMessageAutoHide.color
    iconColor: toastMessageAutoHide.iconColor
    visible: opacity > 0
    onButtonAction: {
        if (typeof toastMessageAutoHide.buttonClicked === "function")
            toastMessageAutoHide.buttonClicked()
    }
    onButtonClose: toasts.closeAutoHide()
}
