import QtQuick
import QtQuick.Controls
import QtQuick.Window
import brevano

// The log window of the debug-banner mode: the filtered log lines as they come, plain text, the
// oldest dropped past `maxLines` so a long run neither grows without end nor re-lays out the
// whole log for each line.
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
    readonly property alias lineCount: logModel.count

    // One line as "[Level] message"; the level gives its colour.
    function appendLine(line) {
        if (!shown) {
            show()
            shown = true
        }
        const following = logList.atYEnd || logList.count === 0
        logModel.append({ "line": String(line) })
        if (logModel.count > maxLines)
            logModel.remove(0, logModel.count - maxLines)
        if (following)
            logList.positionViewAtEnd()
    }

    ListModel {
        id: logModel
        objectName: "logModel"
    }

    ListView {
        id: logList
        objectName: "logList"
        anchors.fill: parent
        anchors.margins: 4
        clip: true
        model: logModel
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "logScrollBar"
        }
        delegate: TextEdit {
            objectName: "logLine"
            required property string line
            width: ListView.view ? ListView.view.width : 0
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: line.startsWith("[Error]") ? "red" : line.startsWith("[Warning]") ? "orange" : "#f4f4f4"
            font.family: Theme.fontMono
            font.pixelSize: 13
            text: line
        }
    }

    Connections {
        target: AppController
        function onNewLogLine(line) {
            consoleLog.appendLine(line)
        }
    }
}
