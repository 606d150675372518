import QtQuick
import QtTest
import brevano
import "../stubs"

// The optimize button: its picture by page, hover and scale, and the sweeping frame that pauses
// in place while the button does not animate, calls for attention a few passes and then rests.
TestCase {
    id: testCase
    name: "OptimizeButton"
    when: windowShown
    visible: true
    width: 1400
    height: 300

    MainStub { id: mainStub }

    Component {
        id: buttonComponent
        OptimizeButtonComponent {
            width: 1200
            height: 80
        }
    }

    // The button in a window of its own, which a test hides, with short passes.
    Component {
        id: windowComponent
        Window {
            property alias button: button
            width: 1300
            height: 120
            visible: true
            OptimizeButtonComponent {
                id: button
                width: 1200
                height: 80
                sweepDuration: 200
            }
        }
    }

    SignalSpy { id: optimizeSpy; signalName: "optimizeClicked" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellTutorial.isTutorialRunning = false
    }

    // A click says so and opens the games library; during the first-time tutorial it does neither.
    function test_aClickOpensTheLibraryOutsideTheTutorial_data() {
        return [
            { tag: "outside the tutorial", tutorial: false, taken: true },
            { tag: "during the tutorial", tutorial: true, taken: false },
        ]
    }

    function test_aClickOpensTheLibraryOutsideTheTutorial(data) {
        ShellTutorial.isTutorialRunning = data.tutorial
        const button = createTemporaryObject(buttonComponent, testCase)
        optimizeSpy.target = button
        optimizeSpy.clear()
        mouseClick(button)
        compare(optimizeSpy.count, data.taken ? 1 : 0)
        const navigations = mainStub.callsTo("navigate").map(call => call.args[1])
        compare(navigations, data.taken ? ["GamesLibrary"] : [])
    }

    function test_thePictureFollowsPageHoverAndScale_data() {
        return [
            { tag: "home", home: true, ratio: 0.75, hover: false, picture: "home.png" },
            { tag: "home, hovered", home: true, ratio: 1, hover: true, picture: "home_hover.png" },
            { tag: "connections", home: false, ratio: 1, hover: false, picture: "connections.png" },
            { tag: "connections, compact", home: false, ratio: 0.75, hover: false, picture: "connections_min.png" },
            { tag: "connections, hovered", home: false, ratio: 1, hover: true, picture: "connections_hover.png" },
            { tag: "connections, compact, hovered", home: false, ratio: 0.75, hover: true, picture: "connections_hover_min.png" },
        ]
    }

    function test_thePictureFollowsPageHoverAndScale(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const button = createTemporaryObject(buttonComponent, testCase, { isHomePage: data.home })
        if (data.hover)
            mouseMove(button, 100, 40)
        tryCompare(button, "hovered", data.hover)
        verify(String(button.backgroundImage).endsWith("/connectionBar/" + data.picture), String(button.backgroundImage))
        const picture = findChild(button, "backgroundImageElement")
        compare(picture.opacity, data.hover ? 0.9 : 1)
        // The wide pictures are decoded at the size they are drawn.
        compare(picture.sourceSize.width, Math.ceil(picture.width))
    }

    function test_theFrameShowsOnlyWhileAnimatingAndTheSweepResumesInPlace() {
        const button = createTemporaryObject(buttonComponent, testCase)
        const inner = findChild(button, "buttonBackground")
        compare(inner.width, 1196)
        compare(inner.height, 76)
        tryVerify(() => button.sweepProgress > 0, stepBound)
        button.movingGradientAnimation = false
        compare(inner.width, 1200)
        const kept = button.sweepProgress
        wait(50)
        compare(button.sweepProgress, kept)
        button.movingGradientAnimation = true
        compare(inner.height, 76)
        tryVerify(() => button.sweepProgress !== kept, stepBound)
    }

    function test_theStopsFollowOneSweep_data() {
        return [
            { tag: "start", t: 0, stops: [-0.5, -0.5, 0] },
            { tag: "half way", t: 0.5, stops: [0.25, 0.5, 1] },
            { tag: "just before the end", t: 176 / 177, stops: [-0.5 + 1.5 * 176 / 177, -0.5 + 2 * 176 / 177, 2 * 176 / 177] },
        ]
    }

    function test_theStopsFollowOneSweep(data) {
        const button = createTemporaryObject(buttonComponent, testCase, { movingGradientAnimation: false })
        button.sweepProgress = data.t
        const stops = button.background.gradient.stops
        for (let i = 0; i < 3; ++i)
            fuzzyCompare(stops[i].position, data.stops[i], 1e-9)
    }

    // A few passes when the button comes into view, then the sweep rests where a pass ends, no red
    // inside the card (the stop behind the red at the right edge); the pointer coming onto the
    // button plays them again.
    function test_theSweepCallsForAttentionAndThenRests() {
        const button = createTemporaryObject(buttonComponent, testCase, { sweepDuration: 200 })
        tryVerify(() => button.sweeping, stepBound)
        tryVerify(() => !button.sweeping, stepBound)
        // The passes the button says it played, not those seen between frames: a frame drawn late
        // on a loaded machine spans the end of one pass and the start of the next.
        compare(button.sweepPassesPlayed, button.sweepPasses)
        compare(button.sweepProgress, 1)
        verify(button.background.gradient.stops[0].position >= 1)
        compare(findChild(button, "buttonBackground").width, 1196)

        mouseMove(testCase, testCase.width - 10, testCase.height - 10)
        tryCompare(button, "hovered", false)
        verify(!button.sweeping)
        mouseMove(button, 100, 40)
        tryCompare(button, "hovered", true)
        verify(button.sweeping)
        compare(button.sweepPassesPlayed, 0)
        tryVerify(() => !button.sweeping, stepBound)
        compare(button.sweepPassesPlayed, button.sweepPasses)
    }

    // While its window is hidden the sweep holds its place, and goes on when it shows again.
    function test_aHiddenWindowHoldsTheSweep() {
        const window = createTemporaryObject(windowComponent, testCase)
        const button = window.button
        tryVerify(() => button.sweeping, stepBound)
        window.visible = false
        verify(!button.sweeping)
        const kept = button.sweepProgress
        wait(50)
        compare(button.sweepProgress, kept)
        window.visible = true
        tryVerify(() => button.sweepProgress !== kept, stepBound)
    }
}
