import QtQuick
import brevano

// The toast stack's self-hiding toast, made when one is put up, showing its loader's toast.
ToastMessageAutoHideComponent {
    readonly property ToastHost host: parent as ToastHost

    anchors.fill: parent
    autohideTimeoutSec: host.autohideTimeoutSec
    message: host.message
    auxMessage: host.auxMessage
    buttonMessage: host.buttonMessage
    iconSource: host.iconSource
    severity: host.severity
    borderColor: host.borderColor
    color: host.color
    iconColor: host.iconColor
    visible: opacity > 0
    onButtonAction: {
        const clicked = host.buttonClicked
        if (typeof clicked === "function")
            clicked()
    }
    onButtonClose: host.closeRequested()
}
