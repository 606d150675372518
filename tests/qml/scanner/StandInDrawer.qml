import QtQuick
import QtQuick.Controls.Basic

// Stands for the bandwidth drawer: the members the scanner tab sets and the signals it answers.
Popup {
    objectName: "standInDrawer"
    property bool isScanerMode: false
    property string headerText: ""
    property string introSecondLineText: ""
    property int numberOfTabs: 2
    property int currentIndex: 0
    property bool isStartBtnVisible: true
    closePolicy: Popup.NoAutoClose
    width: 640
    height: 400

    signal goToPrioritizerClicked()
}
