import QtQuick
import brevano

// The priority drop-down of a network interface's card (NetworkInterfaceCard): it takes its
// selection from the card's record only when it is made and when its options change, reports the
// user's choice through the card, and goes back to unset when the card asks.
ComboBoxComponent {
    id: comboBox
    objectName: "priorityComboBox"

    required property NetworkInterfaceCard card

    property bool completed: false
    property bool syncingIndex: false

    function tryInitialSync() {
        const options = comboBox.card.priorityComboBoxOptions || []
        if (!completed || options.length === 0)
            return
        syncingIndex = true
        const priority = comboBox.card.interfaceData ? comboBox.card.interfaceData.priority : undefined
        currentIndex = priority > 0 ? options.findIndex(option => option.value === priority) : -1
        syncingIndex = false
    }

    function resetToUnset() {
        syncingIndex = true
        currentIndex = -1
        syncingIndex = false
    }

    width: 120
    textRole: "label"
    model: comboBox.card.priorityComboBoxOptions
    checkedColor: Theme.surfaceCard
    contentItem: Text {
        font.family: Theme.fontBody
        leftPadding: 15
        text: comboBox.currentIndex >= 0 && comboBox.currentIndex < comboBox.count
            ? comboBox.card.priorityComboBoxOptions[comboBox.currentIndex].label : qsTranslate("NetworkInterfaceCard", "Select")
        color: Theme.textPrimary
        font.pixelSize: Theme.fontSizeBody
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    Connections {
        target: comboBox.card
        function onResetRequested() { comboBox.resetToUnset() }
    }

    onModelChanged: tryInitialSync()
    onCurrentIndexChanged: {
        if (syncingIndex || !completed || currentIndex < 0)
            return
        comboBox.card.interfacePriorityChanged(comboBox.card.index, comboBox.card.priorityComboBoxOptions[currentIndex].value)
    }
    Component.onCompleted: {
        completed = true
        tryInitialSync()
    }
}
