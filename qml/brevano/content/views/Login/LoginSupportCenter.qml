import QtQuick
import QtQuick.Controls
import brevano

// The sign-in card's support dialog, made when a failure row's link asks for it and gone once
// closed. Reads the card (`formRectangle`, the loader `supportCenterModal`) from the loader's
// context.
// qmllint disable unqualified
ModalSupportCenter {
    modal: true
    parent: Overlay.overlay
    errorDetailsText: formRectangle.lastBackendRawMessage
    Component.onCompleted: open()
    onClosed: supportCenterModal.active = false
}
