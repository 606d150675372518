import QtQuick

// The loader of one of the toast stack's toasts (ToastPersistentCard.qml, ToastAutoHideCard.qml):
// the current toast's data, which its card reads from here, its parent.
Loader {
    property string message: ""
    property string buttonMessage: ""
    property string auxMessage: ""
    property string iconSource: ""
    property string color: ""
    property string borderColor: ""
    property string iconColor: ""
    property string severity: ""
    // The self-hiding toast's time-out.
    property int autohideTimeoutSec: 0
    property bool isNoInternetToast: false
    // The persistent toast's outside text, shown without markup.
    property bool plainText: false
    property bool isCompleted: true
    // What the toast's button does, or null.
    property var buttonClicked: null
    // The page the toast belongs to; empty until its turn is over.
    property string page: ""
    property bool keepAcrossPages: false

    // The card's close glyph was pressed.
    signal closeRequested()
}
