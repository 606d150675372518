import QtQuick
import QtTest
import brevano
import "../stubs"

// The latest-apps carousel (card variants, the click's event and navigation, the arrows' steps
// and limits) and the about row (the service's figures, its event and navigation).
TestCase {
    id: testCase
    name: "Carousels"
    when: windowShown
    visible: true
    width: 1100
    height: 500

    MainStub { id: mainStub }

    ListModel { id: apps }

    Component {
        id: carouselComponent
        DynamicCarousel {
            width: 1000
            height: 190
            listViewModel: apps
            itemDelegateWidth: 285
            itemDelegateHeight: 95
            carouselTitle: "Latest added apps"
            carouselType: "latestAdded"
        }
    }
    Component { id: aboutComponent; AboutBrevano { width: 1000; height: 270 } }

    function fill(count) {
        apps.clear()
        for (let i = 1; i <= count; ++i)
            apps.append({ id: i, name: "Game " + i, icon: "image://appicon/" + i, category: "Game" })
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        apps.clear()
    }

    function card(carousel, index) {
        const list = findChild(carousel, "carousel")
        tryVerify(() => list.itemAtIndex(index) !== null)
        return list.itemAtIndex(index)
    }

    function test_theCardVariants_data() {
        return [
            { tag: "latest added", type: "latestAdded", content: true, category: true, play: false, event: true },
            { tag: "most played", type: "mostPlayed", content: true, category: false, play: true, event: false },
            { tag: "gameplays", type: "gameplays", content: false, category: false, play: false, event: false },
            { tag: "anything else", type: "", content: true, category: false, play: false, event: false },
        ]
    }

    function test_theCardVariants(data) {
        fill(3)
        const carousel = createTemporaryObject(carouselComponent, testCase, { carouselType: data.type })
        const second = card(carousel, 1)
        compare(findChild(second, "carouselCardContent").visible, data.content)
        compare(findChild(second, "gameCategory").visible, data.category)
        compare(findChild(second, "buttonPlay").visible, data.play)
        compare(findChild(second, "gameName").text, "Game 2")
        waitForRendering(carousel)
        mouseClick(second, second.width - 5, 5)
        compare(TrackManager.fakeCallCount("trackApp"), data.event ? 1 : 0)
        if (data.event)
            compare(TrackManager.fakeArgs("trackApp").slice(0, 2), [TrackReasons.HOME_LATEST_GAME_CLICKED, 2])
        compare(findChild(carousel, "carousel").currentIndex, 1)
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["../content/views/GamePage/GamePage.qml", "GamePage",
                  { appId: 2, gameName: "Game 2", gameIcon: "image://appicon/2", category: "Game" }]])
    }

    function test_theArrowsStepByOneCardWidthWithinTheLimits() {
        fill(10)
        const carousel = createTemporaryObject(carouselComponent, testCase)
        const list = findChild(carousel, "carousel")
        const right = findChild(carousel, "carouselRightArrow")
        const left = findChild(carousel, "carouselLeftArrow")
        tryCompare(list, "contentWidth", 3021)
        compare(list.width, 1000)
        waitForRendering(carousel)
        verify(!left.enabled)
        compare(left.color, Qt.color("#242933"))
        const seen = []
        for (let i = 0; i < 9; ++i) {
            mouseClick(right)
            seen.push(list.contentX)
        }
        compare(seen, [285, 570, 855, 1140, 1425, 1710, 1995, 2021, 2021])
        verify(!right.enabled)
        mouseClick(left)
        compare(list.contentX, 1736)
        for (let i = 0; i < 9; ++i)
            mouseClick(left)
        compare(list.contentX, 0)
        // Moved by hand, the arrows follow as well.
        list.contentX = 400
        verify(left.enabled && right.enabled)
    }

    function test_anEmptyListDisablesBothArrows() {
        const carousel = createTemporaryObject(carouselComponent, testCase)
        verify(!findChild(carousel, "carouselLeftArrow").enabled)
        verify(!findChild(carousel, "carouselRightArrow").enabled)
        carousel.isErrorMode = true
        verify(!findChild(carousel, "carouselListRow").visible)
        verify(findChild(carousel, "carouselError").visible)
    }

    // At the smaller scale the name takes the card's width beside its picture: a name of three
    // words on one line (it wrapped in half the card), a longer one whole on two.
    function test_aNameTakesTheCardsWidth_data() {
        return [ { tag: "three words", text: "Brevano Demo Game", lines: 1 },
                 { tag: "four words", text: "Brevano Demo Game Deluxe Edition", lines: 2 } ]
    }
    function test_aNameTakesTheCardsWidth(data) {
        ShellWindow.resizeAspectRatio = 0.75
        fill(1)
        const carousel = createTemporaryObject(carouselComponent, testCase)
        const name = findChild(card(carousel, 0), "gameName")
        name.text = data.text
        waitForRendering(carousel)
        verify(!name.truncated, name.width)
        compare(name.lineCount, data.lines)
    }

    function test_theScaledSizesAndTheirFloors() {
        ShellWindow.resizeAspectRatio = 0.5
        fill(1)
        const carousel = createTemporaryObject(carouselComponent, testCase)
        compare(findChild(carousel, "carouselLeftArrow").font.pixelSize, 14)
        compare(findChild(card(carousel, 0), "gameName").font.pixelSize, 9)
        compare(findChild(card(carousel, 0), "gameCategory").font.pixelSize, 7)
    }

    function aboutValues(about) {
        const list = findChild(about, "aboutList")
        const values = []
        for (let i = 0; i < list.count; ++i)
            values.push(findChild(list.itemAtIndex(i), "aboutCardValue").text)
        return values
    }

    function test_theServiceFigures_data() {
        return [
            { tag: "typical", stats: '{"applicationCountOfAddedInLastMonth": 57, "totalNumberOfApplications": 4321, "connectionCountLastSevenDays": 2500000, "totalNumberOfServices": 1000}',
              values: ["57", "4K+", "2M+", "1K+"] },
            { tag: "bounds", stats: '{"applicationCountOfAddedInLastMonth": 999, "totalNumberOfApplications": 999999, "connectionCountLastSevenDays": 1e12, "totalNumberOfServices": 12.7}',
              values: ["999", "999K+", "1T+", "12"] },
            { tag: "fractions and small", stats: '{"applicationCountOfAddedInLastMonth": 1999, "totalNumberOfApplications": 0.5, "connectionCountLastSevenDays": "many", "totalNumberOfServices": 1e9}',
              values: ["1K+", "0", "0", "1B+"] },
            { tag: "no members", stats: "{}", values: ["0", "0", "0", "0"] },
            { tag: "not received yet", stats: "", values: ["", "", "", ""] },
        ]
    }

    function test_theServiceFigures(data) {
        AppController.fakeSet("brevanoStatsJson", data.stats)
        const about = createTemporaryObject(aboutComponent, testCase)
        const list = findChild(about, "aboutList")
        tryVerify(() => list.count === 4 && list.itemAtIndex(3) !== null)
        compare(aboutValues(about), data.values)
    }

    function test_aCardReportsItsKeyThenOpensTheLibrary() {
        AppController.fakeSet("brevanoStatsJson", '{"totalNumberOfApplications": 10}')
        const about = createTemporaryObject(aboutComponent, testCase)
        const list = findChild(about, "aboutList")
        tryVerify(() => list.itemAtIndex(2) !== null)
        waitForRendering(about)
        mouseClick(list.itemAtIndex(2))
        compare(TrackManager.fakeArgs("track"), [TrackReasons.HOME_CARD_ABOUT_BREVANO_CLICKED,
                                                 { clicked_item: "total_connections_this_week" }])
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", null, true]])
        about.isErrorMode = true
        verify(!findChild(about, "aboutCardsRow").visible)
        verify(findChild(about, "aboutError").visible)
        verify(findChild(about, "aboutTitle").visible)
    }
}
