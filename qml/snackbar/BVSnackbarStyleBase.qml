import QtQuick
import Brevano.LayeringSystem

// The contract between the snackbar layer and a style: holds the entry, sits in the bottom-right
// corner of its parent, slides in and out, and keeps every entry value it read so it can go on
// drawing after the entry object is gone. Draws nothing itself.
Item {
    id: root

    required property BVSnackbarEntry entry
    readonly property bool closing: impl.closing

    signal closeRequested(var response)
    signal enterFinished()
    signal exitFinished()

    function close(response) {
        root.closeRequested(response === null || response === undefined ? ({}) : response)
    }

    function getEntryProperty(name) {
        if (root.entry) {
            const value = root.entry[name]
            impl.cache[name] = value
            return value
        }
        return impl.cache[name]
    }

    function resetTimer() { root.setClosingFlag(false) }

    function setClosingFlag(value) {
        if (value === impl.closing)
            return
        impl.closing = value
    }

    function startEnter() {
        root.setClosingFlag(false)
        slide.y = 100
        enterAnim.start()
    }

    function startExit() {
        root.setClosingFlag(true)
        enterAnim.stop()
        exitAnim.from = slide.y
        exitAnim.start()
    }

    anchors.bottom: parent?.bottom
    anchors.right: parent?.right
    anchors.margins: 24
    transform: Translate { id: slide }

    MouseArea {
        objectName: "snackbarBody"
        anchors.fill: parent
        onClicked: {
            if (root.entry)
                root.entry.bodyClickHandler()
            else
                root.close({})
        }
    }

    QtObject {
        id: impl
        property var cache: ({})
        property bool closing: false
    }

    NumberAnimation {
        id: enterAnim
        target: slide
        property: "y"
        from: 100
        to: 0
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: root.enterFinished()
    }

    NumberAnimation {
        id: exitAnim
        target: slide
        property: "y"
        from: 0
        to: 100
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: root.exitFinished()
    }
}
