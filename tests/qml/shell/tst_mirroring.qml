import QtQuick
import QtTest
import brevano
import "../stubs"

// A right-to-left language mirrors the whole signed-in window, and the language after it puts
// every part back where it stood: the sidebar, the page, the navigation bar's switch and its
// knob, search and the room of the window's buttons. The program's default font follows the
// direction, as the screens' faces follow the language.
MainWindowCase {
    id: testCase
    name: "Mirroring"

    // The parts and their places across the window, rounded to the pixel.
    function places() {
        const content = ShellWindow.window.contentItem
        const bar = item("navbar")
        const parts = {
            sidebar: item("sidebarHost"),
            page: item("pagesLoader"),
            navbar: bar,
            proxySwitch: findChild(bar, "proxySwitch"),
            search: findChild(bar, "textFieldSearchNavbar"),
            windowButtonsRoom: findChild(bar, "actionButtons"),
        }
        const found = {}
        for (const name in parts) {
            verify(parts[name] !== null, "no element " + name)
            const at = parts[name].mapToItem(content, 0, 0)
            found[name] = { x: Math.round(at.x), width: Math.round(parts[name].width) }
        }
        return found
    }

    // The places once nothing moves any more (the home page slides in; a layout left behind
    // stays behind).
    function settledPlaces() {
        // A window with nothing left to draw draws no frame to wait for: the stillness below decides.
        waitForRendering(ShellWindow.window.contentItem, 1000)
        // Two equal readings alone do not end the page's slide: on a loaded machine its
        // animation can miss a whole polling interval. The slide ends where the column puts it.
        const page = item("pagesLoader")
        let last = ""
        tryVerify(() => {
            const now = JSON.stringify(places())
            const still = now === last && page.x === 0
            last = now
            return still
        }, stepBound, "the window keeps moving")
        return JSON.parse(last)
    }

    function test_theWindowMirrorsAndComesBack_data() {
        return [
            { tag: "Arabic, then English", language: "en_US" },
            { tag: "Arabic, then Vietnamese", language: "vi_VN" },
        ]
    }

    function test_theWindowMirrorsAndComesBack(data) {
        harness.useBundledTextFace()
        harness.useLanguage(data.language)
        start()
        main.finishSignIn()
        AppController.fakeSet("proxyRunning", true)
        tryVerify(() => findChild(ShellWindow.window.contentItem, "navbar") !== null)
        const before = settledPlaces()
        // The switch is on: its knob at the track's end, on the right, then on the left (it slides).
        const knobAtTheRight = () => {
            const bar = item("navbar")
            const track = findChild(bar, "toggleTrack")
            const knob = findChild(bar, "toggleKnob")
            return knob.mapToItem(track, knob.width / 2, 0).x > track.width / 2
        }
        tryVerify(() => knobAtTheRight(), stepBound, "the knob at the right")
        verify(before.proxySwitch.x < before.search.x, JSON.stringify(before))
        verify(before.search.x < before.windowButtonsRoom.x, JSON.stringify(before))
        verify(before.sidebar.x < before.page.x, JSON.stringify(before))

        harness.useLanguage("ar_SA")
        const mirrored = settledPlaces()
        verify(mirrored.windowButtonsRoom.x < mirrored.search.x, JSON.stringify(mirrored))
        verify(mirrored.search.x < mirrored.proxySwitch.x, JSON.stringify(mirrored))
        verify(mirrored.page.x < mirrored.sidebar.x, JSON.stringify(mirrored))
        tryVerify(() => !knobAtTheRight(), stepBound, "the knob at the left")

        harness.useLanguage(data.language)
        compare(JSON.stringify(settledPlaces()), JSON.stringify(before))
        harness.useLanguage("")
    }
}
