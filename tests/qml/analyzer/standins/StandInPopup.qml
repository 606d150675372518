import QtQuick
import QtQuick.Controls.Basic

// Stands for any popup the analyzer page hosts: the properties it passes, the signals it handles.
Popup {
    property var interfacesData: []
    property var diagnosticsSever: null
    property var interfaceData: null
    property string serverName: ""
    property var selectedServer: null
    property string gatewayIp: ""
    property bool speedTest: false

    signal interfaceSelected(var iface)
    signal requestLoadHistory(int index)
    signal viewResultsClicked()
    signal dismissed()
    signal exportRequested()
    signal gamePicked(var game)
    signal closeRequested()
}
