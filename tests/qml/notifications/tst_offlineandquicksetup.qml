import QtQuick
import QtTest
import brevano
import "../stubs"

// The offline notice's layout rule (the group 20 pixels above centre, the title over the picture's
// lowest 40 pixels, wrapping subtitle), the card taking its content, and the quick setup's strip:
// eight tiles, the first one current and enlarged, both loops built and running.
TestCase {
    id: testCase
    name: "OfflineAndQuickSetup"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    Component {
        id: offlineComponent
        Item {
            width: 800
            height: 600
            property alias notice: notice
            OfflineAnimation { id: notice }
        }
    }
    Component {
        id: cardComponent
        OfflineCardSurface {
            width: 200
            height: 100
            Rectangle { objectName: "cardContent"; anchors.fill: parent }
        }
    }
    Component {
        id: quickSetupComponent
        LoadStateQuickSetup { width: 260; height: 120 }
    }

    function test_theOfflineBlockSitsAboveCentreAndWraps() {
        const host = createTemporaryObject(offlineComponent, testCase)
        const block = findChild(host.notice, "centerBlock")
        const title = findChild(host.notice, "offlineTitle")
        const subtitle = findChild(host.notice, "offlineSubtitle")
        compare(block.width, 260)
        compare(block.x, (800 - 260) / 2)
        compare(block.height, 170 + title.implicitHeight + subtitle.implicitHeight + 4)
        compare(title.y, 170 - 40)
        const oneLine = subtitle.implicitHeight
        host.notice.subtitleText = "A subtitle long enough to need more than a single line within the block's width of 260"
        verify(subtitle.implicitHeight > oneLine)
        host.notice.subtitleSpacing = 0
        compare(subtitle.y, title.y + title.height)
    }

    function test_theCardTakesItsContent() {
        const card = createTemporaryObject(cardComponent, testCase)
        const content = findChild(card, "cardContent")
        verify(content !== null)
        compare(content.width, 200)
        compare(card.color, "#111317")
    }

    function test_theStripStartsOnItsFirstTileWithBothLoopsRunning() {
        const setup = createTemporaryObject(quickSetupComponent, testCase)
        const strip = findChild(setup, "quickSetupStrip")
        compare(strip.count, 8)
        compare(strip.currentIndex, 0)
        const scroll = findChild(setup, "scrollAnimation")
        const glass = findChild(setup, "iconSearchAnimation")
        verify(scroll.running)
        verify(glass.running)
        compare(scroll.animations.length, 17, "eight moves with their pauses, then the reset")
        compare(glass.animations.length, 2 + 7 * 3 + 1)
        compare(findChild(setup, "iconSearch").rotation, 90)
        setup.restartAnimations()
        verify(scroll.running)
    }
}
