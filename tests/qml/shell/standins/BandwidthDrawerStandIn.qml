import QtQuick
import QtQuick.Controls.Basic

// Stands for the bandwidth drawer: the members the traffic-shaper page sets and the signals it
// follows. A test moves `currentIndex` and emits `goToPrioritizerClicked` or closes it.
Popup {
    objectName: "bandwidthDrawerStandIn"
    property int currentIndex: 0
    property string headerText: ""
    property string introSecondLineText: ""
    property string secondBtnText: ""

    signal goToPrioritizerClicked()

    width: 200
    height: 200
    closePolicy: Popup.NoAutoClose
}
