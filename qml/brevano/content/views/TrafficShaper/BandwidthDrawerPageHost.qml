import QtQuick

// The bandwidth drawer's page loader: what the page it shows (BandwidthDrawerIntroPage.qml,
// BandwidthDrawerInterfaceList.qml, BandwidthDrawerResultsPage.qml) reads of the drawer, and what
// the page asks of it. The pages read it as their parent.
Loader {
    property string introSecondLineText: ""
    property bool isScanerMode: false
    property bool isTestFinished: false
    property bool testFailed: false
    property bool isBandwidthDataSet: false
    property bool isMultiInternetEnabled: false
    // The figures of the drawer's test (row 0 of its model), or null.
    property var figures: null
    // The room the interface list may take under the steps.
    property real availableHeight: 0

    // The results page's Retry.
    signal retryRequested()
    // An interface card of the list was clicked.
    signal interfaceChosen(var iface)
}
