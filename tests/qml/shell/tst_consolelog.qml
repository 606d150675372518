import QtQuick
import QtQuick.Window
import QtTest
import brevano

// The log window of the debug-banner mode: lines from AppController.newLogLine, plain text,
// coloured by level, bounded, and the first line shows the window once.
TestCase {
    name: "ConsoleLog"
    when: windowShown

    Component {
        id: consoleComponent
        ConsoleLog {}
    }

    function init() {
        AppController.fakeReset()
    }

    function makeConsole() {
        const console = createTemporaryObject(consoleComponent, null)
        verify(console !== null)
        return console
    }

    function test_linesArePlainTextColouredByLevel() {
        const console = makeConsole()
        compare(console.title, "Log Window")
        compare(console.shown, false)
        AppController.newLogLine("[Error] <b>gone</b> &amp; <img src='x'>")
        AppController.newLogLine("[Warning] slow")
        AppController.newLogLine("[Info ] [RemoteConfig] fetched")
        compare(console.lineCount, 3)
        compare(console.shown, true)
        const list = findChild(console, "logList")
        list.forceLayout()
        const lines = []
        for (let i = 0; i < list.count; ++i) {
            list.currentIndex = i
            lines.push(list.currentItem)
        }
        compare(lines[0].textFormat, TextEdit.PlainText)
        compare(lines[0].text, "[Error] <b>gone</b> &amp; <img src='x'>", "shown exactly as received")
        compare(String(lines[0].color), "#ff0000")
        compare(String(lines[1].color), "#ffa500")
        compare(String(lines[2].color), "#f4f4f4")
    }

    function test_theOldestLinesGoPastTheBound() {
        const console = makeConsole()
        console.maxLines = 5
        for (let i = 0; i < 12; ++i)
            AppController.newLogLine("[Debug] line " + i)
        compare(console.lineCount, 5)
        const model = findChild(console, "logModel")
        compare(model.get(0).line, "[Debug] line 7")
        compare(model.get(4).line, "[Debug] line 11")
    }

    function test_theFirstLineShowsTheWindowOnce() {
        const console = makeConsole()
        console.close()
        compare(console.visible, false)
        AppController.newLogLine("[Info ] first")
        compare(console.visible, true, "the first line shows it again")
        console.close()
        AppController.newLogLine("[Info ] second")
        compare(console.visible, false, "later lines never reopen it")
        compare(console.lineCount, 2, "a closed window keeps its lines")
    }
}
