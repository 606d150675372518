import QtQuick
import QtTest
import brevano
import "../stubs"

// The falling-icons illustration: its loop starts once its five tiles exist and not with fewer,
// the tiles fade as they leave on the left, and a reset puts every tile where a pass begins.
TestCase {
    id: testCase
    name: "FallingIcons"
    when: windowShown
    visible: true
    width: 600
    height: 500

    MainStub { id: mainStub }

    Component {
        id: iconsComponent
        AnimationFallingIcons {}
    }

    function init() {
        mainStub.reset()
    }

    function test_theLoopStartsOnlyWithAllFiveTiles_data() {
        return [
            { tag: "five glyphs", icons: undefined, running: true },
            { tag: "three glyphs", icons: ["\uf447", "\uf11b", "\uf135"], running: false },
        ]
    }

    function test_theLoopStartsOnlyWithAllFiveTiles(data) {
        const properties = data.icons ? { icons: data.icons } : {}
        const animation = createTemporaryObject(iconsComponent, testCase, properties)
        verify(animation !== null)
        tryCompare(animation, "running", data.running)
        compare(animation.iconRocket !== null, data.running)
        if (!data.running) {
            // It stays idle; a full list later starts it.
            wait(0)
            verify(!animation.running)
            animation.icons = ["\ue025", "\uf8f6", "\uf447", "\ue027", "\uf11b"]
            tryCompare(animation, "running", true)
        }
    }

    function test_aTileFadesAsItLeavesOnTheLeft_data() {
        return [
            { tag: "inside", p: 100, opacity: 1 },
            { tag: "at the band's right edge", p: 30, opacity: 1 },
            { tag: "half way", p: 5, opacity: 0.5 },
            { tag: "gone", p: -20, opacity: 0 },
        ]
    }

    function test_aTileFadesAsItLeavesOnTheLeft(data) {
        const animation = createTemporaryObject(iconsComponent, testCase)
        compare(animation.positionOpacityAt(data.p), data.opacity)
    }

    function test_aResetPutsTheTilesWhereAPassBegins() {
        const animation = createTemporaryObject(iconsComponent, testCase)
        tryCompare(animation, "running", true)
        animation.restartAnimations()
        animation.reset()
        compare(findChild(animation, "iconsContainer").x, 70)
        const tiles = [animation.iconGun, animation.iconHelmet, animation.iconTower, animation.iconRocket, animation.iconGamepad]
        // The first tile waits in place, so that a pass never begins on an empty panel (the
        // waiting connections page read as blank); the next two fall beside it.
        compare(tiles.map(tile => tile.appearOpacity), [1, 0, 0, 0, 0])
        compare(tiles.map(tile => tile.dropY), [0, -230, -230, 0, 0])
        compare(tiles.map(tile => tile.bg.opacity), [1, 0.4, 0.4, 0.4, 0.4])
        compare(tiles.map(tile => tile.x), [20, 110, 200, 290, 380])
    }
}
