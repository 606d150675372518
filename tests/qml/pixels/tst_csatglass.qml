import QtQuick
import QtTest
import brevano
import "../stubs"

// The satisfaction card's glass over a backdrop of hard stripes: under the card the stripes are
// blurred away and nothing of them shows through, while beside it they stay sharp.
TestCase {
    id: testCase
    name: "CsatGlass"
    when: windowShown
    visible: true
    width: 700
    height: 400

    MainStub { id: mainStub }

    Item {
        id: scene
        width: 700
        height: 400
        Row {
            id: stripes
            anchors.fill: parent
            Repeater {
                model: 70
                Rectangle { width: 10; height: 400; color: index % 2 ? "white" : "black" }
            }
        }
        PopOverCSAT {
            objectName: "glassCard"
            x: 40
            y: 100
            blurSource: stripes
        }
    }

    // The spread of red along a row from x0 to x1.
    function spread(image, y, x0, x1) {
        let low = 1
        let high = 0
        for (let x = x0; x < x1; ++x) {
            const red = image.pixel(x, y).r
            low = Math.min(low, red)
            high = Math.max(high, red)
        }
        return high - low
    }

    function test_theGlassHidesTheBackdropBehindItsBlur() {
        // A faded blur would let the sharp stripes through; an opaque one leaves an even tone.
        tryVerify(() => spread(grabImage(scene), 120, 300, 340) < 0.03, stepBound, "stripes show through the glass")
        verify(spread(grabImage(scene), 20, 50, 90) > 0.9, "the backdrop beside the card is not sharp")
    }
}
