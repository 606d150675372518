import QtQuick
import QtTest
import brevano
import "../stubs"

// The community servers' optimized card drawn for real: a soft green glow spreads a few pixels
// beyond its border, fading with the distance; a card that is not optimized has none.
TestCase {
    id: testCase
    name: "CommunityGlow"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            CommunityServers { id: page }
        }
    }

    function server(id, optimized) {
        return { id: id, name: "Server " + id, gameName: "Quake", gameDescription: "", createdAt: 100 * id,
                 region: "Europe", genres: ["FPS"], online: true, optimized: optimized, favorite: false,
                 appId: 120, appName: "Quake", appIcon: "image://appicon/120", appCategory: "Game", image: "",
                 providerImage: "", website: "https://server.test/" }
    }

    function cardOf(page, id) {
        const flow = screenSearch.findNamed(page, "cardContainer")
        for (let i = 0; i < flow.children.length; ++i) {
            const card = flow.children[i]
            if (card.objectName === "communityServerCard" && card.model.id === id)
                return card
        }
        return null
    }

    // How much greener than red the scene is `distance` pixels left of the card's left edge,
    // half way down.
    function greenBeside(scene, image, card, distance) {
        const p = card.mapToItem(scene, -distance, card.height / 2)
        const pixel = image.pixel(Math.round(p.x), Math.round(p.y))
        return pixel.g - pixel.r
    }

    function test_onlyTheOptimizedCardGlows() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        communityServersSource.setServers([server(1, true), server(2, false)])
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        holder.page.carouselAnimationMs = 1
        let glowing = null
        let plain = null
        tryVerify(() => (glowing = cardOf(holder.page, 1)) !== null && (plain = cardOf(holder.page, 2)) !== null, stepBound)
        waitForRendering(holder)
        tryVerify(() => greenBeside(holder, grabImage(holder), glowing, 3) > 0.15, stepBound, "no glow beside the optimized card")
        const image = grabImage(holder)
        verify(greenBeside(holder, image, glowing, 3) > greenBeside(holder, image, glowing, 10),
               "the glow does not fade outwards")
        verify(greenBeside(holder, image, plain, 3) < 0.03, "a card that is not optimized glows")
    }
}
