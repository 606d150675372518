import QtQuick
import QtTest
import brevano
import "../stubs"

// The "For you" card drawn for real on the page's colour: its picture and its footer cut to the
// card's rounded corners, its straight edges whole (run under a display with a graphics back-end).
TestCase {
    id: testCase
    name: "BannerCarouselPixels"
    when: windowShown
    visible: true
    width: 560
    height: 360

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        Rectangle {
            property alias carousel: carousel
            width: 540
            height: 340
            color: Theme.background
            BannerCarousel { id: carousel; x: 20; y: 10; width: 480; height: 320 }
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        AppController.fakeSet("applicationLanguage", "en_US")
        // One banner whose picture is a plain colour (the test program's cache serves such).
        AppController.fakeSet("remoteBannersJson", JSON.stringify([{
            id: 1, slug: "a", metadata: {},
            available_locales: { en_US: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" } },
            default_locale: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" },
            primary_button_action: { type: "no_action" } }]))
    }

    // Two banners, read in the given direction.
    Component {
        id: twoBannersComponent
        Rectangle {
            property alias carousel: carousel
            width: 540
            height: 340
            color: Theme.background
            BannerCarousel { id: carousel; x: 20; y: 10; width: 480; height: 320 }
        }
    }

    // Which way a drawn arrow points: the side of its box where its tip, the lit pixel nearest the
    // box's side at the arrow's middle height, lies; "" while it is not drawn lit.
    function pointing(image, item, page) {
        const origin = item.mapToItem(page, 0, 0)
        const lit = []
        for (let y = Math.floor(origin.y); y < origin.y + item.height; ++y) {
            for (let x = Math.floor(origin.x); x < origin.x + item.width; ++x) {
                const pixel = image.pixel(x, y)
                if (pixel.r > 0.5 && pixel.g > 0.5 && pixel.b > 0.5)
                    lit.push({ x: x, y: y })
            }
        }
        if (lit.length < 10)
            return ""
        const top = Math.min(...lit.map(p => p.y))
        const bottom = Math.max(...lit.map(p => p.y))
        const middle = (top + bottom) / 2
        const leftmost = lit.reduce((a, b) => b.x < a.x ? b : a)
        const rightmost = lit.reduce((a, b) => b.x > a.x ? b : a)
        return Math.abs(leftmost.y - middle) < Math.abs(rightmost.y - middle) ? "left" : "right"
    }

    // The arrows point the way their banners move: outwards, in either reading direction.
    function test_theArrowsPointOutwards_data() {
        return [
            { tag: "left to right", mirrored: false, previous: "left", next: "right" },
            { tag: "right to left", mirrored: true, previous: "right", next: "left" },
        ]
    }

    function test_theArrowsPointOutwards(data) {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("drawn only with a graphics back-end")
        const banner = slug => ({ id: slug.length, slug: slug, metadata: {},
            available_locales: { en_US: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" } },
            default_locale: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" },
            primary_button_action: { type: "no_action" } })
        AppController.fakeSet("remoteBannersJson", JSON.stringify([banner("a"), banner("bb")]))
        const page = createTemporaryObject(twoBannersComponent, testCase)
        // Drawn from the program's icon face (loaded by the search), never a missing glyph's box.
        compare(screenSearch.missingGlyphs(page), [])
        waitForRendering(page)
        // The program's direction too: a line of neutral glyphs alone takes it.
        harness.useLanguage(data.mirrored ? "ar_SA" : "en_US")
        page.LayoutMirroring.childrenInherit = true
        page.LayoutMirroring.enabled = data.mirrored
        const next = findChild(page.carousel, "bannerNextArrow")
        tryVerify(() => next && next.visible && findChild(page.carousel, "bannerNext").visible, stepBound)
        // On the first banner only "next" is lit; on the second, only "previous". Each is read
        // once it is drawn lit.
        let seen = ""
        tryVerify(() => (seen = pointing(grabImage(page), next, page)) !== "", stepBound, "next drawn")
        compare(seen, data.next, "next")
        mouseClick(findChild(page.carousel, "bannerNext"))
        const previous = findChild(page.carousel, "bannerPreviousArrow")
        tryVerify(() => (seen = pointing(grabImage(page), previous, page)) !== "", stepBound, "previous drawn")
        compare(seen, data.previous, "previous")
    }

    function cleanup() {
        harness.useLanguage("en_US")
    }

    function near(pixel, colour) {
        return Math.abs(pixel.r - colour.r) < 0.02 && Math.abs(pixel.g - colour.g) < 0.02
                && Math.abs(pixel.b - colour.b) < 0.02
    }

    function test_theCardsCornersAreRoundAndItsEdgesWhole() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("drawn only with a graphics back-end")
        const page = createTemporaryObject(pageComponent, testCase)
        const view = findChild(page.carousel, "bannerSwipeView")
        const picture = findChild(findChild(page.carousel, "bannerPage_0"), "bannerImage")
        tryVerify(() => picture && picture.status === Image.Ready, stepBound)
        const origin = view.mapToItem(page, 0, 0)
        const left = Math.round(origin.x)
        const top = Math.round(origin.y)
        const right = left + Math.round(view.width) - 1
        const bottom = top + Math.round(view.height) - 1
        const blue = Qt.rgba(0x3A / 255, 0x57 / 255, 0xBA / 255, 1)
        // Drawn once the picture's middle shows (a still page draws no further frame to wait for).
        tryVerify(() => near(grabImage(page).pixel(left + 100, top + 40), blue), stepBound)
        const image = grabImage(page)
        // The picture's top corners and the footer's bottom ones show the page.
        for (const c of [[left, top], [right, top], [left, bottom], [right, bottom], [left + 1, top + 1]])
            verify(near(image.pixel(c[0], c[1]), Theme.background), "the page at the corner " + c)
        // The picture reaches its straight edges and the footer its own.
        for (const p of [[left + 100, top], [left, top + 40], [right, top + 40], [left + 8, top + 8]])
            verify(near(image.pixel(p[0], p[1]), blue), "the picture at " + p + ": " + image.pixel(p[0], p[1]))
        for (const p of [[left + 100, bottom], [left, bottom - 20], [right, bottom - 20]])
            verify(near(image.pixel(p[0], p[1]), Theme.surfacePanel), "the footer at " + p + ": " + image.pixel(p[0], p[1]))
    }
}
