import QtQuick

// The advanced settings popup as the game page sees it: where it hangs, opening and closing in
// turn, the reset of its route counts, and the re-open guard it arms on the page when it closes.
Item {
    objectName: "advancedSettingsStub"
    property real requestedY: 0
    property bool opened: false
    property int resets: 0
    width: 360
    height: 200

    function openClosePopUp() {
        if (opened) {
            opened = false
            mouseAreaAdvConfig.enabled = false
            resetPreventionTimer.start()
        } else {
            opened = true
        }
    }
    function resetComboBoxValues() { resets += 1 }
}
