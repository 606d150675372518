import QtQuick

// A page for the page-loader tests: it keeps what the loader hands it.
Item {
    objectName: "testPage"
    property int appId: -1
    property string from: ""
    property bool isLoading: true
}
