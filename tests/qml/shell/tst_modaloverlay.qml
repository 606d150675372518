import QtQuick
import QtTest
import brevano

// The modal overlay over a clickable, scrollable page: nothing beneath it is reached.
TestCase {
    id: testCase
    name: "ModalOverlay"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: pageComponent
        Item {
            id: page
            anchors.fill: parent
            property int clicks: 0
            property alias list: list
            property alias overlay: overlay
            ListView {
                id: list
                anchors.fill: parent
                model: 100
                delegate: Rectangle { width: 400; height: 40; color: index % 2 ? "#222" : "#444" }
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: page.clicks += 1
            }
            ModalOverlay { id: overlay }
        }
    }

    function test_swallowsEveryButton_data() {
        return [
            { tag: "left", button: Qt.LeftButton },
            { tag: "right", button: Qt.RightButton },
            { tag: "middle", button: Qt.MiddleButton },
            { tag: "back", button: Qt.BackButton },
            { tag: "forward", button: Qt.ForwardButton },
        ]
    }

    function test_swallowsEveryButton(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(waitForRendering(page))
        mouseClick(page.overlay, 20, 20, data.button)
        mouseDoubleClickSequence(page.overlay, 200, 150, data.button)
        compare(page.clicks, 0)
        verify(page.overlay.visible)
    }

    function test_wheelLeavesThePageWhereItWas() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(waitForRendering(page))
        mouseWheel(page.overlay, 200, 150, 0, -360)
        // An unchanged scene renders no frame, so waiting for one can time out;
        // give a wheel-started flick time to show instead.
        wait(200)
        verify(!page.list.moving)
        compare(page.list.contentY, 0)
        compare(page.clicks, 0)
        // Without the overlay the same turn scrolls: the check above can fail.
        page.overlay.visible = false
        mouseWheel(page.list, 200, 150, 0, -360)
        tryVerify(() => page.list.contentY > 0)
    }

    function test_opacityFollowsAndBlockingStays_data() {
        return [
            { tag: "default", set: undefined, alpha: 0.7 },
            { tag: "transparent", set: 0, alpha: 0 },
            { tag: "opaque", set: 1, alpha: 1 },
            { tag: "runtime", set: 0.25, alpha: 0.25 },
        ]
    }

    function test_opacityFollowsAndBlockingStays(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(waitForRendering(page))
        if (data.set !== undefined)
            page.overlay.overlayOpacity = data.set
        fuzzyCompare(page.overlay.color.a, data.alpha, 0.01)
        compare(page.overlay.color.r, 0)
        compare(page.overlay.color.g, 0)
        compare(page.overlay.color.b, 0)
        mouseClick(page.overlay, 50, 50)
        compare(page.clicks, 0)
    }

    function test_keepsItsParentsGeometry() {
        const page = createTemporaryObject(pageComponent, testCase)
        page.anchors.fill = undefined
        page.width = 250
        page.height = 120
        compare(page.overlay.width, 250)
        compare(page.overlay.height, 120)
        page.width = 390
        compare(page.overlay.width, 390)
    }
}
