import QtQuick
import QtTest
import brevano
import "../stubs"

// The blog card: the feed read once, the posts' texts and pictures, the two addresses with their
// campaign tags and events, and the paging arrows.
TestCase {
    id: testCase
    name: "News"
    when: windowShown
    visible: true
    width: 1000
    height: 500

    MainStub { id: mainStub }

    Component { id: newsComponent; News { width: 900; height: 420 } }

    readonly property string tags: "utm_medium=General&utm_campaign=stay_in_blog_post&utm_content=alwayson"

    // Picture addresses differ per test: the engine caches the pictures it has been given.
    function posts(count, tag) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ title: "Post " + i, excerpt: i === 1 ? "" : "About " + i, imageUrl: "https://blog.example/" + (tag || "p") + i + ".png",
                        linkTo: "/blog/post-" + i })
        return JSON.stringify(list)
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.isAnimationRunning = false
        AppController.fakeReset()
        TrackManager.fakeReset()
        cacheImages.clear()
    }

    function make(feed) {
        AppController.fakeSet("homepageNewsblogJson", feed)
        const news = createTemporaryObject(newsComponent, testCase)
        verify(news !== null)
        return news
    }

    function post(news, index) {
        const list = findChild(news, "newsCarousel")
        tryVerify(() => list.itemAtIndex(index) !== null)
        return list.itemAtIndex(index)
    }

    function test_anEmptyOrBrokenFeedLeavesTheStripEmptyAndTheBlogButtonWorking_data() {
        return [ { tag: "no feed yet", feed: "" }, { tag: "a broken feed", feed: "[{\"title\": ", broken: true } ]
    }

    function test_anEmptyOrBrokenFeedLeavesTheStripEmptyAndTheBlogButtonWorking(data) {
        if (data.broken)
            ignoreWarning(/JSON.parse: Parse error/)
        const news = make(data.feed)
        compare(findChild(news, "newsCarousel").count, 0)
        verify(!findChild(news, "newsLeftArrow").enabled)
        verify(!findChild(news, "newsRightArrow").enabled)
        compare(findChild(news, "newsRightArrow").color, Qt.color("#242933"))
        mouseClick(findChild(news, "viewAllPostsButton"))
        compare(TrackManager.fakeArgs("track"), [TrackReasons.HOME_BLOG_VIEW_MORE_CLICKED, {}])
        const opened = AppController.fakeArgs("openUrl")[0]
        verify(/^https:\/\/[^/?]+\/blog\/\?utm_source=[^&]+&/.test(opened), opened)
        verify(opened.endsWith(tags), opened)
    }

    function test_eachPostShowsItsTextsAndOpensItsPage() {
        const news = make(posts(3))
        compare(findChild(news, "newsCarousel").count, 3)
        compare(findChild(post(news, 0), "newsPostTitle").text, "Post 0")
        compare(findChild(post(news, 0), "newsPostExcerpt").text, "About 0")
        compare(findChild(post(news, 1), "newsPostExcerpt").text, "Check it out!")
        waitForRendering(news)
        mouseClick(findChild(post(news, 2), "newsPostClickArea"), 20, 200)
        const opened = AppController.fakeArgs("openUrl")[0]
        verify(/^https:\/\/[^/?]+\/blog\/post-2\?utm_source=[^&]+&/.test(opened), opened)
        verify(opened.endsWith(tags))
        // The event carries exactly the address opened.
        compare(TrackManager.fakeArgs("track"), [TrackReasons.HOME_CARD_BLOG_POST_CLICKED, { target_url: opened }])
        // The feed is read once: a later change is not shown.
        AppController.fakeSet("homepageNewsblogJson", posts(5))
        compare(findChild(news, "newsCarousel").count, 3)
    }

    // At the window's smaller scale a post's title has the card's width and two lines, so a
    // title of several words is not cut after its first one; a longer one ends in an ellipsis and
    // reads whole in a tooltip while the pointer is on its card.
    function test_aTitleTakesTwoLinesOfTheCardsWidth() {
        ShellWindow.resizeAspectRatio = 0.75
        AppController.fakeSet("homepageNewsblogJson", JSON.stringify([
            { title: "Five settings that lower your ping", excerpt: "", imageUrl: "https://blog.example/t0.png", linkTo: "/a" },
            { title: "Choosing the right server region for every game you play online with friends tonight",
              excerpt: "", imageUrl: "https://blog.example/t1.png", linkTo: "/b" } ]))
        const news = createTemporaryObject(newsComponent, testCase)
        const brief = findChild(post(news, 0), "newsPostTitle")
        const lengthy = findChild(post(news, 1), "newsPostTitle")
        waitForRendering(news)
        verify(brief.width >= findChild(post(news, 0), "newsPostImage").width, brief.width)
        verify(!brief.truncated)
        compare(brief.lineCount, 2)
        compare(lengthy.lineCount, 2)
        verify(lengthy.truncated)
        const cards = [post(news, 0), post(news, 1)]
        for (const card of cards) {
            const title = findChild(card, "newsPostTitle")
            const tip = findChild(card, "newsPostTitleTip")
            mouseMove(card, card.width / 2, card.height / 2)
            if (title.truncated) {
                tryCompare(tip, "visible", true, stepBound, "the cut title's tooltip")
                compare(tip.title, title.text)
            } else {
                verify(!tip.visible, "no tooltip over a whole title")
            }
            mouseMove(testCase, 1, testCase.height - 1)
            tryCompare(tip, "visible", false)
        }
    }

    // A served link that is not a path of the site never leads elsewhere: it opens the blog.
    function test_aPostsLinkMustBeAPathOfTheSite_data() {
        return [
            { tag: "a path", linkTo: "/blog/x", path: "/blog/x" },
            { tag: "another host after the site's", linkTo: "@elsewhere.example/x", path: "/blog/" },
            { tag: "a host of its own", linkTo: "//elsewhere.example/x", path: "/blog/" },
            { tag: "a whole address", linkTo: "https://elsewhere.example/x", path: "/blog/" },
            { tag: "none", linkTo: undefined, path: "/blog/" },
        ]
    }
    function test_aPostsLinkMustBeAPathOfTheSite(data) {
        const news = make(posts(1))
        if (data.path === "/blog/")
            ignoreWarning(/A post's link is not a path of the site/)
        compare(news.postAddress(data.linkTo), ServiceLinks.campaignPage(data.path, "General", "stay_in_blog_post"))
    }

    function test_picturesWaitForThePageLoader() {
        ShellWindow.isAnimationRunning = true
        const news = make(posts(2, "waiting"))
        compare(findChild(post(news, 0), "newsPostImage").source, "")
        wait(50)
        compare(cacheImages.requested(), [])
        ShellWindow.isAnimationRunning = false
        compare(String(findChild(post(news, 0), "newsPostImage").source), "image://cache/https://blog.example/waiting0.png")
        compare(findChild(post(news, 0), "newsPostImage").sourceSize.width, 279)
        tryVerify(() => cacheImages.requested().length === 2)
        compare(cacheImages.requested().sort(), ["https://blog.example/waiting0.png", "https://blog.example/waiting1.png"])
    }

    function test_theArrowsPageByOneCardAndStopAtTheEnds() {
        const news = make(posts(10))
        const list = findChild(news, "newsCarousel")
        const right = findChild(news, "newsRightArrow")
        const left = findChild(news, "newsLeftArrow")
        tryVerify(() => list.contentWidth > list.width)
        const limit = list.contentWidth - list.width
        waitForRendering(news)
        verify(!left.enabled)
        mouseClick(right)
        fuzzyCompare(list.contentX, Math.min(news.postStep, limit), 1)
        for (let i = 0; i < 20; ++i)
            mouseClick(right)
        fuzzyCompare(list.contentX, list.contentWidth - list.width, 0.01)
        verify(!right.enabled)
        compare(right.color, Qt.color("#242933"))
        list.contentX = 100
        mouseClick(left)
        compare(list.contentX, 0)
    }

    function test_theScaledSizes_data() {
        return [
            { tag: "scale 1", ratio: 1, width: 284, height: 316, arrow: 16, chevron: 16, request: 279 },
            { tag: "scale 0.75", ratio: 0.75, width: 213, height: 237, arrow: 14, chevron: 12, request: 209 },
        ]
    }

    function test_theScaledSizes(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const news = make(posts(1))
        compare(news.itemDelegateWidth, data.width)
        compare(news.itemDelegateHeight, data.height)
        compare(findChild(news, "newsLeftArrow").font.pixelSize, data.arrow)
        compare(findChild(news, "viewAllPostsChevron").font.pixelSize, data.chevron)
        compare(findChild(post(news, 0), "newsPostImage").sourceSize.width, data.request)
    }

    function test_errorModeHidesOnlyTheStrip() {
        const news = make(posts(2))
        news.isErrorMode = true
        verify(!findChild(news, "newsStrip").visible)
        verify(findChild(news, "newsError").visible)
        verify(findChild(news, "viewAllPostsButton").visible)
        verify(findChild(news, "newsLeftArrow").visible)
    }
}
