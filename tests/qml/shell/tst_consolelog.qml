import QtQuick
import QtQuick.Window
import QtTest
import brevano

// The log window of the debug-banner mode: lines from AppController.newLogLine shown as received,
// coloured by level, bounded, selectable across lines, and the first line shows the window once.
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

    function shownText(console) {
        const area = findChild(console, "logList")
        return area.getText(0, area.length)
    }

    // Each line shows exactly as received, markup and entities included, in its level's colour.
    function test_linesAreShownAsReceivedColouredByLevel() {
        const console = makeConsole()
        compare(console.title, "Log Window")
        compare(console.shown, false)
        AppController.newLogLine("[Error] <b>gone</b> &amp; <img src='x'>")
        AppController.newLogLine("[Warning] slow")
        AppController.newLogLine("[Info ] [RemoteConfig] fetched")
        compare(console.lineCount, 3)
        compare(console.shown, true)
        compare(shownText(console),
                "[Error] <b>gone</b> &amp; <img src='x'>\u2029[Warning] slow\u2029[Info ] [RemoteConfig] fetched")
        const area = findChild(console, "logList")
        const colourOf = (from, to) => {
            const html = area.getFormattedText(from, to)
            const found = /color:(#[0-9a-f]{6})/.exec(html)
            return found ? found[1] : "#f4f4f4"
        }
        const first = "[Error] <b>gone</b> &amp; <img src='x'>".length
        compare(colourOf(0, first), "#ff0000")
        compare(colourOf(first + 1, first + 1 + "[Warning] slow".length), "#ffa500")
        compare(colourOf(first + 1 + "[Warning] slow".length + 1, area.length), "#f4f4f4")
    }

    function test_theOldestLinesGoPastTheBound() {
        const console = makeConsole()
        console.maxLines = 5
        for (let i = 0; i < 12; ++i)
            AppController.newLogLine("[Debug] line " + i)
        compare(console.lineCount, 5)
        compare(shownText(console), ["[Debug] line 7", "[Debug] line 8", "[Debug] line 9", "[Debug] line 10",
                                     "[Debug] line 11"].join("\u2029"))
    }

    // Past the bound, whitespace that rich text would fold and messages of several lines still
    // leave each later line whole; each line shows as received.
    function test_linesKeepTheirTextPastTheBound_data() {
        return [
            { tag: "tab beside a space", message: "[Debug] a\t b", lines: ["[Debug] a\t b"] },
            { tag: "double spaces", message: "[Debug]  two  spaces ", lines: ["[Debug]  two  spaces "] },
            { tag: "line break then indent", message: "[Warning] first\n    second",
              lines: ["[Warning] first", "    second"] },
            { tag: "three lines, a blank one", message: "[Error] a\r\n\n\tc\n", lines: ["[Error] a", "", "\tc"] },
        ]
    }

    function test_linesKeepTheirTextPastTheBound(data) {
        const console = makeConsole()
        console.maxLines = 3
        AppController.newLogLine(data.message)
        compare(shownText(console), data.lines.slice(-3).join("\u2029"))
        compare(console.lineCount, Math.min(3, data.lines.length))
        let shown = data.lines
        for (let i = 0; i < 6; ++i) {
            AppController.newLogLine(data.message)
            AppController.newLogLine("[Debug] line " + i)
            shown = shown.concat(data.lines, ["[Debug] line " + i])
        }
        compare(shownText(console), shown.slice(-3).join("\u2029"))
        compare(console.lineCount, 3)
    }

    // The same past the program's own bound: a long run of such messages, each removed in turn
    // from the head of a full window, leaves exactly the latest lines, each whole.
    function test_linesKeepTheirTextPastTheProgramsBound_data() {
        return test_linesKeepTheirTextPastTheBound_data()
    }
    function test_linesKeepTheirTextPastTheProgramsBound(data) {
        const console = makeConsole()
        const bound = console.maxLines
        compare(bound, 2000)
        let shown = []
        for (let i = 0; shown.length < bound + 3 * (data.lines.length + 1); ++i) {
            AppController.newLogLine(data.message)
            AppController.newLogLine("[Debug] line " + i)
            shown = shown.concat(data.lines, ["[Debug] line " + i])
        }
        compare(console.lineCount, bound)
        const lines = shownText(console).split("\u2029")
        compare(lines.length, bound)
        const expected = shown.slice(-bound)
        for (let i = 0; i < bound; ++i) {
            if (lines[i] !== expected[i])
                fail("line " + i + " of " + bound + ": \"" + lines[i] + "\", expected \"" + expected[i] + "\"")
        }
    }

    TextEdit { id: pasteTarget }

    // One text area: a selection spans lines and is copied whole, as a troubleshooter takes a
    // stretch of the log.
    function test_aSelectionSpansLinesAndIsCopiedWhole() {
        const logWindow = makeConsole()
        for (let i = 0; i < 4; ++i)
            AppController.newLogLine("[Info ] step " + i)
        const area = findChild(logWindow, "logList")
        verify(area.selectByMouse)
        const lineLength = "[Info ] step 0".length + 1
        area.select(8, 2 * lineLength + 12)
        compare(area.selectedText, "step 0\u2029[Info ] step 1\u2029[Info ] step")
        area.copy()
        pasteTarget.text = ""
        pasteTarget.paste()
        compare(pasteTarget.text, "step 0\n[Info ] step 1\n[Info ] step")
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
