import QtQuick
import QtQuick.Controls
import brevano

// The sign-in card's support dialog, made when a failure row's link asks for it and gone once
// closed. The card gives it the failure's details and unloads it when it closes.
ModalSupportCenter {
    modal: true
    parent: Overlay.overlay
    Component.onCompleted: open()
}
