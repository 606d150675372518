import QtQuick

// The advanced settings popup as the game page sees it: where it hangs, opening and closing in
// turn, the reset of its route counts, and its close, on which the page arms its re-open guard.
Item {
    objectName: "advancedSettingsStub"
    property real requestedY: 0
    property bool opened: false
    property int resets: 0
    signal closed()
    width: 360
    height: 200

    function openClosePopUp() {
        if (opened) {
            opened = false
            closed()
        } else {
            opened = true
        }
    }
    function resetComboBoxValues() { resets += 1 }
}
