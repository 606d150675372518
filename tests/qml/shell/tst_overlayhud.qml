import QtQuick
import QtTest
import brevano

// The in-game overlay over the faked monitor: shown and hidden on its signals with the telemetry
// started and stopped, the chips' texts and placeholders, the present-mode chip of the debug
// option, the width and centring on the game's screen, the position message, and the strip made
// on the first show.
TestCase {
    id: testCase
    name: "OverlayHud"
    when: windowShown

    Component {
        id: hudComponent
        OverlayHud {}
    }

    function init() {
        SysMonController.fakeReset()
        AppController.fakeReset()
    }

    function makeHud(state) {
        for (const key in state)
            SysMonController.fakeSet(key, state[key])
        const hud = createTemporaryObject(hudComponent, testCase)
        verify(hud !== null)
        return hud
    }

    // Shown, once its row has laid the chips out.
    function shownHud(state) {
        const hud = makeHud(state)
        SysMonController.showOverlay()
        tryVerify(() => SysMonController.fakeCallCount("start") === 1)
        waitForItemPolished(part(hud, "rowLayout"))
        return hud
    }

    function part(hud, name) {
        const found = findChild(hud.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_showsOnTheMonitorsSignalsAndKeepsItRunning() {
        const hud = makeHud({})
        compare(hud.visible, false)
        compare(SysMonController.fakeCallCount("start"), 0, "the hidden start calls nothing")
        SysMonController.showOverlay()
        // The window tells its visibility changes once the platform has shown or hidden it.
        tryVerify(() => SysMonController.fakeCallCount("start") === 1)
        verify(hud.visible)
        SysMonController.hideOverlay()
        tryVerify(() => SysMonController.fakeCallCount("stop") === 1)
        verify(!hud.visible)
        compare(SysMonController.fakeCallCount("start"), 1)
        verify(hud.flags & Qt.WindowTransparentForInput, "clicks reach the game")
        verify(hud.flags & Qt.WindowDoesNotAcceptFocus)
        compare(hud.modality, Qt.NonModal, "the main window stays usable")
    }

    // A hidden overlay has no strip: it is made as the overlay first shows, before the window does,
    // so the window shows at the strip's width; it is kept once made.
    function test_theStripIsMadeOnTheFirstShowAndKept() {
        const hud = makeHud({})
        const strip = findChild(hud.contentItem, "hudStrip")
        verify(strip !== null)
        compare(strip.item, null)
        SysMonController.showOverlay()
        verify(strip.item !== null)
        verify(hud.width > 100, "sized by its strip: " + hud.width)
        const made = strip.item
        tryVerify(() => hud.visible)
        SysMonController.hideOverlay()
        tryVerify(() => !hud.visible)
        compare(strip.item, made)
    }

    function test_chipTexts_data() {
        return [
            { tag: "nothing measured", fps: 0, ping: 0, gpu: 0, cpu: 0,
              texts: ["—— FPS", "—— ms", "GPU 0%", "CPU 0%"] },
            { tag: "a running game", fps: 144, ping: 23, gpu: 87, cpu: 41,
              texts: ["144 FPS", "23 ms", "GPU 87%", "CPU 41%"] },
            { tag: "no ping sample", fps: 60, ping: -1, gpu: 5, cpu: 100,
              texts: ["60 FPS", "—— ms", "GPU 5%", "CPU 100%"] },
        ]
    }

    function test_chipTexts(data) {
        const hud = shownHud({ fps: data.fps, overlayPing: data.ping, gpuUsage: data.gpu, cpuUsage: data.cpu })
        const names = ["fpsInfoText", "pingInfoText", "gpuInfoText", "cpuInfoText"]
        for (let i = 0; i < names.length; ++i)
            compare(part(hud, names[i]).text, data.texts[i], names[i])
    }

    function test_widthAndPlacementFollowTheChips() {
        const hud = shownHud({ overlayScreenX: 100, overlayScreenWidth: 800, overlayScreenY: -1080, presentMode: 5 })
        const chips = ["fpsInfoRect", "pingInfoRect", "gpuInfoRect", "cpuInfoRect"]
        let expected = 61 + 32
        for (const name of chips)
            expected += part(hud, name).width
        // The wordmark, centred on the chips' line beside the first chip; the chips' texts are
        // drawn opaque.
        const logo = part(hud, "brevanoHudLogo")
        compare(logo.width, 61)
        compare(logo.height, 15)
        verify(logo.paintedWidth > 3 * logo.paintedHeight, "the wordmark, not the square mark")
        const chip = part(hud, "fpsInfoRect")
        compare(logo.y + logo.height / 2, chip.y + chip.height / 2)
        compare(chip.x - (logo.x + logo.width), 8)
        for (const name of chips) {
            compare(part(hud, name).opacity, 1, name)
            verify(part(hud, name).color.a < 1, name + " lets the game show through")
        }
        verify(!part(hud, "presentModeRect").visible, "no present mode without the debug option")
        compare(hud.width, Math.trunc(expected))
        // The platform tells a window's new place after its new size, each in its own event.
        tryCompare(hud, "x", Math.trunc(100 + 400 - hud.width / 2))
        compare(hud.y, -1075)
        // A wider text re-centres the strip.
        const before = hud.width
        SysMonController.fakeSet("fps", 1000)
        tryVerify(() => hud.width > before)
        tryCompare(hud, "x", Math.trunc(100 + 400 - hud.width / 2))
    }

    function test_presentModeChipWithTheDebugOption_data() {
        return [
            { tag: "legacy flip", mode: 1, label: "FSE", color: "#3dd68c" },
            { tag: "independent flip", mode: 3, label: "FLIP", color: "#3dd68c" },
            { tag: "composed copy", mode: 5, label: "DWM", color: "#ffc53d" },
            { tag: "multiplane", mode: 8, label: "MPO", color: "#3dd68c" },
            { tag: "invalid", mode: 7, label: "", color: "#3dd68c" },
            { tag: "unknown", mode: 0, label: "", color: "#3dd68c" },
        ]
    }

    function test_presentModeChipWithTheDebugOption(data) {
        AppController.fakeAnswer("debugOverlay", true)
        const hud = shownHud({ presentMode: data.mode })
        const chip = part(hud, "presentModeRect")
        const text = part(hud, "presentModeText")
        compare(text.text, data.label)
        compare(String(text.color), data.color)
        compare(chip.visible, data.label.length > 0)
        let expected = 61 + 32
        for (const name of ["fpsInfoRect", "pingInfoRect", "gpuInfoRect", "cpuInfoRect"])
            expected += part(hud, name).width
        if (chip.visible)
            expected += chip.width + 8
        compare(hud.width, Math.trunc(expected))
    }

    function test_positionIsLoggedOnlyAfterAMoveOfAHundredPixels() {
        const hud = shownHud({ overlayScreenX: 0, overlayScreenWidth: 1000 })
        const impl = findChild(hud, "impl")
        verify(impl !== null)
        verify(impl.hasLogged, "the first position is always written")
        // A far move first, so that the last message names where the strip is now.
        // A shown window tells its moves once the platform has made them.
        SysMonController.fakeSet("overlayScreenX", 2000)
        tryCompare(impl, "lastLoggedX", hud.x)
        // Moves of the strip: 99 on both axes stays quiet, exactly 100 on either writes again.
        const moves = [[99, 99, false], [100, 0, true], [40, 60, false], [0, 100, true]]
        for (const [dx, dy, logs] of moves) {
            const lastX = impl.lastLoggedX
            const lastY = impl.lastLoggedY
            SysMonController.fakeSet("overlayScreenX", SysMonController.overlayScreenX + dx)
            SysMonController.fakeSet("overlayScreenY", SysMonController.overlayScreenY + dy)
            if (logs) {
                tryCompare(impl, "lastLoggedX", hud.x, stepBound, "written at " + dx + "," + dy)
                tryCompare(impl, "lastLoggedY", hud.y)
            } else {
                wait(50)
                compare(impl.lastLoggedX, lastX, "quiet at " + dx + "," + dy)
                compare(impl.lastLoggedY, lastY)
            }
        }
    }

    function test_theScreenOfThePositionIsLookedUp() {
        const hud = makeHud({})
        const impl = findChild(hud, "impl")
        const first = Qt.application.screens[0]
        compare(impl.screenAt(first.virtualX, first.virtualY), first)
        compare(impl.screenAt(first.virtualX + first.width, first.virtualY + first.height), null,
                "right and bottom edges lie outside")
        compare(impl.screenAt(-100000, -100000), null)
    }
}
