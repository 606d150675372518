import QtQuick

// Stands for any analyzer tab: the members the analyzer page uses, with its calls recorded.
Item {
    property var calls: []
    property int selectedHistoryIndex: -1
    property var selectedInterface: undefined
    property int currentToolIndex: 0
    property bool exportNoteShown: false
    property real spacing: 0
    // What the page makes its scanner tab with.
    property var pageState: null
    property var drawerHost: null
    implicitHeight: 300

    signal viewHistoryClicked()
    signal requestInterfacesPopup()
    signal logsRequested(var details)
    signal settingsRequested(var serverRow, var gatewayIp)
    signal libraryRequested()

    function startTest() { calls = calls.concat(["startTest"]) }
    function handleHistoryItemSelected(index) { calls = calls.concat(["history " + index]) }
    function openSaveDialog() { calls = calls.concat(["openSaveDialog"]) }
}
