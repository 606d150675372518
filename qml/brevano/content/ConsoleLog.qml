import QtQuick
import QtQuick.Controls
import QtQuick.Window
import brevano
import "Scripts.js" as Scripts

// The log window of the debug-banner mode: the filtered log lines as they come, in one text area,
// so a selection may span lines and be copied whole. Each line is shown as received (its markup
// escaped, its spaces and tabs kept; a message of several lines as those lines) in the colour of
// its level; a line is appended and the oldest removed past `maxLines`, so a long run neither grows
// without end nor re-lays out the whole log for each line. The view follows the end only while it
// is already there.
Window {
    id: consoleLog
    objectName: "console"
    title: "Log Window"
    width: 800
    height: 600
    color: "#1e1e1e"
    visible: true

    // Set by the first line, which shows the window once more (also if it was closed before).
    property bool shown: false
    property int maxLines: 2000
    readonly property int lineCount: impl.lengths.length

    // One message as "[Level] message"; the level gives the colour of each of its lines.
    function appendLine(line) {
        if (!shown) {
            show()
            shown = true
        }
        const text = String(line)
        const flickable = scrollView.contentItem as Flickable
        const following = flickable.atYEnd || impl.lengths.length === 0
        const colour = impl.colourOf(text)
        for (const part of text.replace(/\r?\n$/, "").split(/\r?\n/)) {
            const before = logList.length
            logList.append("<span style=\"color:" + colour + "; white-space:pre-wrap\">"
                           + Scripts.escapeMarkup(part) + "</span>")
            // What the line drew, without the paragraph break before it: its share when it goes.
            impl.lengths.push(logList.length - before - (before > 0 ? 1 : 0))
        }
        while (impl.lengths.length > maxLines)
            // The line and the paragraph break after it.
            logList.remove(0, impl.lengths.shift() + 1)
        impl.lengthsChanged()
        if (following)
            Qt.callLater(impl.followEnd)
    }

    QtObject {
        id: impl
        // The drawn length of each shown line, oldest first: where the oldest ends when it goes.
        property var lengths: []

        function colourOf(line) {
            return line.startsWith("[Error]") ? "red" : line.startsWith("[Warning]") ? "orange" : "#f4f4f4"
        }
        function followEnd() {
            const flickable = scrollView.contentItem as Flickable
            flickable.contentY = Math.max(0, flickable.contentHeight - flickable.height)
        }
    }

    ScrollView {
        id: scrollView
        objectName: "logScroll"
        anchors.fill: parent
        anchors.margins: 4
        clip: true

        TextArea {
            id: logList
            objectName: "logList"
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            color: "#f4f4f4"
            font.family: Theme.fontMono
            font.pixelSize: 13
            background: Rectangle { color: "transparent" }
        }
    }

    Connections {
        target: AppController
        function onNewLogLine(line) {
            consoleLog.appendLine(line)
        }
    }
}
