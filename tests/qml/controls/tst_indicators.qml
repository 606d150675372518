import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The busy indicators (dot spinner, turning ring), the round power button, the scroll bar and the
// badge icon.
TestCase {
    id: testCase
    name: "Indicators"
    when: windowShown
    visible: true
    width: 600
    height: 400

    MainStub { id: mainStub }

    Component { id: spinner; BVSpinner { running: false } }
    Component { id: ring; LoadComponent { width: 100; height: 100 } }
    Component { id: power; BVPowerRoundButton {} }
    Component { id: badge; BVBadgeIcon {} }
    Component {
        id: scrolled
        ListView {
            width: 200
            height: 100
            model: 50
            delegate: Text { required property int index; text: index; height: 20 }
            ScrollBar.vertical: CustomScrollBar { objectName: "vertical"; policy: ScrollBar.AlwaysOn }
            ScrollBar.horizontal: CustomScrollBar { objectName: "horizontal" }
        }
    }
    SignalSpy { id: clickSpy; signalName: "clicked" }

    function init() {
        mainStub.reset()
        clickSpy.clear()
    }

    function dots(item) {
        const found = []
        for (let i = 0; i < item.dotCount; ++i)
            found.push(findChild(item, "spinnerDot" + i))
        return found
    }

    function test_spinnerOpacityByPhase_data() {
        return [
            { tag: "phase 0", phase: 0, opacities: [1, 0.32, 0.32, 0.32, 0.32, 0.4, 0.6, 0.8] },
            { tag: "phase 2.5", phase: 2.5, opacities: [0.5, 0.7, 0.9, 0.32, 0.32, 0.32, 0.32, 0.36] },
            { tag: "phase 7", phase: 7, opacities: [0.32, 0.32, 0.32, 0.32, 0.4, 0.6, 0.8, 1] },
            { tag: "phase 8 wraps to 0", phase: 8, opacities: [1, 0.32, 0.32, 0.32, 0.32, 0.4, 0.6, 0.8] },
        ]
    }
    function test_spinnerOpacityByPhase(data) {
        const item = createTemporaryObject(spinner, testCase, { phase: data.phase })
        const found = dots(item)
        for (let i = 0; i < 8; ++i)
            fuzzyCompare(found[i].opacity, data.opacities[i], 1e-6, "dot " + i)
    }

    function test_spinnerGeometry() {
        const item = createTemporaryObject(spinner, testCase)
        compare(item.implicitWidth, 48)
        compare(item.implicitHeight, 48)
        const found = dots(item)
        compare(found.length, 8)
        // Dot 0 at 3 o'clock, then clockwise: 2 below the centre, 4 at 9 o'clock, 6 above.
        const centre = d => Qt.point(d.x + d.width / 2, d.y + d.height / 2)
        fuzzyCompare(centre(found[0]).x, 44, 1e-6)
        fuzzyCompare(centre(found[2]).y, 44, 1e-6)
        fuzzyCompare(centre(found[4]).x, 4, 1e-6)
        fuzzyCompare(centre(found[6]).y, 4, 1e-6)
        compare(found[0].width, 8)
        // A larger item only adds a margin around the ring.
        item.width = 50
        item.height = 50
        fuzzyCompare(centre(found[4]).x, 5, 1e-6)
    }

    function test_spinnerColoursAreOpaqueMixes() {
        const item = createTemporaryObject(spinner, testCase, { highlightColor: "white", phase: 0.5 })
        const found = dots(item)
        // Dot 0 is half a step behind the head: half-way from white to the dot colour.
        const mid = found[0].color
        fuzzyCompare(mid.r, (1 + 0xEC / 255) / 2, 0.01)
        fuzzyCompare(mid.g, (1 + 0x40 / 255) / 2, 0.01)
        fuzzyCompare(mid.b, (1 + 0x46 / 255) / 2, 0.01)
        compare(mid.a, 1)
        compare(String(found[3].color), "#ec4046")
        item.dotColor = Qt.rgba(0, 0, 1, 0.5)
        compare(found[3].color.a, 1)
    }

    function test_spinnerStopsAndRestartsFromTheFirstDot() {
        const item = createTemporaryObject(spinner, testCase, { running: true, stepMs: 5 })
        tryVerify(() => item.phase > 1)
        item.running = false
        const frozen = item.phase
        wait(20)
        compare(item.phase, frozen)
        item.running = true
        verify(item.phase < 1)
    }

    function test_theRingTurnsOnlyWhileShown() {
        const item = createTemporaryObject(ring, testCase, { visible: false, auxText: "Loading..." })
        const animation = findChild(item, "rotationAnimation")
        verify(!animation.running)
        item.visible = true
        verify(animation.running)
        const logo = findChild(item, "loadingLogo")
        compare(logo.width, 50)
        // The caption hangs 15 pixels under the ring without moving it.
        const caption = findChild(item, "textLoading")
        compare(caption.y, logo.y + logo.height + 15)
        compare(caption.text, "Loading...")
        item.visible = false
        verify(!animation.running)
    }

    function test_powerButtonLooks_data() {
        return [
            { tag: "enabled", enabled: true, hover: false, top: "#2d2d2d", bottom: "#242424", border: "#3b3b3b", glyph: "#ebeced" },
            { tag: "enabled and hovered", enabled: true, hover: true, top: "#393939", bottom: "#292929", border: "#3b3b3b", glyph: "#ebeced" },
            { tag: "disabled", enabled: false, hover: false, top: "#191d24", bottom: "#191d24", border: "#191d24", glyph: "#313741" },
        ]
    }
    function test_powerButtonLooks(data) {
        const button = createTemporaryObject(power, testCase, { x: 100, y: 100, enabled: data.enabled })
        mouseMove(testCase, 1, 1)
        if (data.hover)
            mouseMove(button)
        tryVerify(() => String(button.gradient.stops[0].color) === data.top)
        compare(String(button.gradient.stops[1].color), data.bottom)
        compare(String(button.border.color), data.border)
        compare(String(findChild(button, "powerGlyph").color), data.glyph)
        compare(button.width, 104)
        compare(button.radius, 52)
    }

    function test_powerButtonClicks_data() {
        return [
            { tag: "idle", enabled: true, loading: false, clicks: 1, spinner: false },
            { tag: "loading", enabled: true, loading: true, clicks: 0, spinner: true },
            { tag: "disabled", enabled: false, loading: false, clicks: 0, spinner: false },
            { tag: "disabled and loading", enabled: false, loading: true, clicks: 0, spinner: true },
        ]
    }
    function test_powerButtonClicks(data) {
        const button = createTemporaryObject(power, testCase, { x: 100, y: 100, enabled: data.enabled, loading: data.loading })
        clickSpy.target = button
        mouseClick(button)
        compare(clickSpy.count, data.clicks)
        const spin = findChild(button, "spinner")
        compare(spin.visible, data.spinner)
        compare(spin.running, data.spinner)
        compare(findChild(button, "powerGlyph").visible, !data.spinner)
        compare(findChild(button, "mouseArea").cursorShape, data.clicks ? Qt.PointingHandCursor : Qt.ArrowCursor)
    }

    function test_powerButtonSetOnlyWidthLeavesHeight() {
        const button = createTemporaryObject(power, testCase)
        button.width = 80
        compare(button.height, 104)
        compare(button.radius, 40)
    }

    function test_scrollBarThicknessAndThumb() {
        const view = createTemporaryObject(scrolled, testCase)
        const vertical = view.ScrollBar.vertical
        const horizontal = view.ScrollBar.horizontal
        compare(vertical.implicitWidth, 10)
        compare(vertical.implicitHeight, 0)
        compare(horizontal.implicitHeight, 10)
        compare(horizontal.implicitWidth, 0)
        compare(horizontal.policy, ScrollBar.AsNeeded)
        const thumb = vertical.contentItem
        compare(thumb.radius, thumb.width / 2)
        compare(String(thumb.color), "#191d24")
        compare(String(vertical.background.color), "#00000000")
        // Over the track, away from the thumb, the thumb lightens (eased). Hover is off by
        // default where the platform has no hover effects (offscreen).
        vertical.hoverEnabled = true
        mouseMove(vertical, vertical.width / 2, vertical.height - 2)
        tryVerify(() => String(thumb.color) === "#242933")
        mouseMove(testCase, 1, 1)
        tryVerify(() => String(thumb.color) === "#191d24")
    }

    // A thumb over a list that fits would fill the whole bar and promise content that is not
    // there; "as needed" shows it only while the view overflows.
    function test_scrollBarThumbShownByPolicy_data() {
        return [
            { tag: "as needed, overflowing", policy: ScrollBar.AsNeeded, rows: 50, shown: true },
            { tag: "as needed, fitting", policy: ScrollBar.AsNeeded, rows: 2, shown: false },
            { tag: "always on, fitting", policy: ScrollBar.AlwaysOn, rows: 2, shown: true },
            { tag: "always off, overflowing", policy: ScrollBar.AlwaysOff, rows: 50, shown: false },
        ]
    }
    function test_scrollBarThumbShownByPolicy(data) {
        const view = createTemporaryObject(scrolled, testCase, { model: data.rows })
        const bar = view.ScrollBar.vertical
        bar.policy = data.policy
        tryCompare(bar.contentItem, "visible", data.shown)
        view.model = data.rows === 50 ? 2 : 50
        tryCompare(bar.contentItem, "visible", data.policy === ScrollBar.AlwaysOn
            || (data.policy === ScrollBar.AsNeeded && data.rows !== 50))
    }

    function test_badge() {
        const item = createTemporaryObject(badge, testCase, { color: "#22EBA3" })
        const disc = findChild(item, "badgeDisc")
        const glyph = findChild(item, "badgeGlyph")
        compare(disc.width, 20)
        compare(disc.opacity, 0.1)
        compare(String(disc.color), "#22eba3")
        compare(glyph.text, IconGlyphs.glyph("\uf056"))
        compare(glyph.font.family, IconFonts.fontAwesome)
        item.width = 40
        compare(glyph.font.pixelSize, 13)
        compare(disc.radius, 18)
        item.fontFamily = "Ubuntu"
        compare(glyph.font.family, "Ubuntu")
    }
}
