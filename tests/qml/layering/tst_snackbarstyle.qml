import QtQuick
import QtTest
import Brevano.LayeringSystem

// The style contract on its own: close responses, the closing flag, the slide, the value cache.
TestCase {
    id: testCase
    name: "SnackbarStyleBase"
    when: windowShown
    visible: true
    width: 600
    height: 400

    Component {
        id: baseComponent
        BVSnackbarStyleBase {
            width: 100
            height: 40
        }
    }

    Component {
        id: entryComponent
        BVSnackbarEntry {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_closeAlwaysHandsOnAnObject() {
        const style = createTemporaryObject(baseComponent, testCase, { entry: null })
        const requests = spy(style, "closeRequested")
        style.close()
        style.close(null)
        style.close({ action: "retry" })
        style.close(0)
        compare(requests.count, 4)
        compare(requests.signalArguments[0][0], {})
        compare(requests.signalArguments[1][0], {})
        compare(requests.signalArguments[2][0], { action: "retry" })
        compare(requests.signalArguments[3][0], 0)
    }

    function test_theClosingFlagNotifiesOncePerChange() {
        const style = createTemporaryObject(baseComponent, testCase, { entry: null })
        const changes = spy(style, "closingChanged")
        style.setClosingFlag(true)
        style.setClosingFlag(true)
        compare(changes.count, 1)
        style.resetTimer()
        compare(style.closing, false)
        compare(changes.count, 2)
    }

    function test_anExitDuringTheEnterTakesOverWithoutAJump() {
        const style = createTemporaryObject(baseComponent, testCase, { entry: null })
        const entered = spy(style, "enterFinished")
        const exited = spy(style, "exitFinished")
        const slide = style.transform[0]
        style.startEnter()
        tryVerify(() => slide.y < 90 && slide.y > 0, stepBound)
        style.startExit()
        const from = slide.y
        verify(from > 0 && from < 100)
        exited.wait(stepBound)
        compare(slide.y, 100)
        compare(exited.count, 1)
        compare(entered.count, 0)
    }

    function test_valuesReadOnceOutliveTheEntry() {
        const entry = entryComponent.createObject(testCase, { name: "cached", title: "Kept" })
        const style = createTemporaryObject(baseComponent, testCase, { entry: entry })
        compare(style.getEntryProperty("title"), "Kept")
        entry.destroy()
        tryCompare(style, "entry", null)
        compare(style.getEntryProperty("title"), "Kept")
        compare(style.getEntryProperty("supportText"), undefined)
        // A click on the body with no entry asks to close.
        const requests = spy(style, "closeRequested")
        mouseClick(style)
        compare(requests.count, 1)
        compare(requests.signalArguments[0][0], {})
    }
}
