import QtQuick
import QtTest
import brevano

// The results' loading sheen moves only while its rectangle can be seen: a card on a tab behind
// another, or in a hidden window, draws no frames; without a rectangle named it moves while
// enabled.
TestCase {
    id: testCase
    name: "ResultsLoadingAnimation"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: windowComponent
        Window {
            property alias card: card
            property alias sheen: sheen
            width: 300
            height: 120
            visible: true
            Rectangle {
                id: card
                width: 200
                height: 80
                gradient: ResultsLoadingAnimation { id: sheen; enabled: true; host: card }
            }
        }
    }

    Component {
        id: unnamedComponent
        Rectangle {
            property alias sheen: sheen
            width: 200
            height: 80
            gradient: ResultsLoadingAnimation { id: sheen; enabled: true }
        }
    }

    function moving(sheen) {
        for (let i = 0; i < sheen.sweeps.length; ++i) {
            if (!sheen.sweeps[i].running)
                return false
        }
        return true
    }

    function test_theSheenMovesOnlyWhereItCanBeSeen_data() {
        return [
            { tag: "shown", hideCard: false, hideWindow: false, enabled: true, moves: true },
            { tag: "not loading", hideCard: false, hideWindow: false, enabled: false, moves: false },
            { tag: "card hidden", hideCard: true, hideWindow: false, enabled: true, moves: false },
            { tag: "window hidden", hideCard: false, hideWindow: true, enabled: true, moves: false },
        ]
    }

    function test_theSheenMovesOnlyWhereItCanBeSeen(data) {
        const window = createTemporaryObject(windowComponent, testCase)
        tryVerify(() => window.sheen.host.Window.window === window)
        window.sheen.enabled = data.enabled
        window.card.visible = !data.hideCard
        window.visible = !data.hideWindow
        compare(moving(window.sheen), data.moves)
        // Back in sight, a loading sheen moves again.
        window.card.visible = true
        window.visible = true
        compare(moving(window.sheen), data.enabled)
    }

    function test_withoutAHostTheSheenFollowsEnabled() {
        const card = createTemporaryObject(unnamedComponent, testCase)
        verify(moving(card.sheen))
        card.sheen.enabled = false
        verify(!moving(card.sheen))
    }
}
