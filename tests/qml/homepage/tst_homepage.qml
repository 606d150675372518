import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The home page as a whole: its cards in order, the compact layout, the system monitor's
// sampling and hardware figures, the settings link and the provider-contract dialog.
TestCase {
    id: testCase
    name: "HomePage"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    Item { id: sidebar; property string state: "close" }

    Component { id: pageComponent; HomePage {} }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [AppController, TrackManager, SysMonController, ProfileController, OnBoardingController,
                            RecentAppsController])
            fake.fakeReset()
        ProfileController.fakeSet("affiliateId", "0")
        AppController.fakeSet("remoteBannersJson", "[]")
        AppController.fakeSet("homepageNewsblogJson", "[]")
    }

    function make() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page !== null)
        return page
    }

    readonly property var laterCards: ["news", "aboutBrevano", "dynamicCarousel", "helpCenter"]

    // The page with the cards below its first screen, which come after its first frame.
    function makeWhole() {
        const page = make()
        tryVerify(() => laterCards.every(name => findChild(page, name) !== null), stepBound)
        return page
    }

    function test_theCardsFromTopToBottom() {
        const page = makeWhole()
        const column = findChild(page, "containerRoot")
        const names = []
        for (let i = 0; i < column.children.length; ++i) {
            const card = column.children[i]
            names.push(card instanceof Loader ? card.item.objectName : card.objectName)
        }
        compare(names, ["recentApps", "bannerRow", "yourComputer", "news", "aboutBrevano", "dynamicCarousel", "helpCenter"])
        const latest = findChild(page, "dynamicCarousel")
        compare(latest.carouselType, "latestAdded")
        compare(latest.carouselTitle, "Latest added apps")
        compare(latest.listViewModel, page.games)
        compare(page.games.sortRole, 262)
        verify(!page.games.sortAscending)
        verify(findChild(page, "recentApps").isHomePage)
    }

    // The page's first frame shows its first screen: the cards below it are made once that frame
    // is drawn, and their hosts keep their places meanwhile, so the column is as tall in that
    // frame as with the cards.
    function test_theCardsBelowTheFirstScreenComeAfterItsFirstFrame() {
        const page = make()
        const hosts = laterCards.map(name => findChild(page, name + "Host"))
        for (const host of hosts)
            compare(host.item, null, host.objectName)
        const column = findChild(page, "containerRoot")
        const window = testCase.Window.window
        let first = null
        const taken = () => {
            if (first === null)
                first = { made: hosts.filter(host => host.item !== null).length, height: column.height }
        }
        window.afterSynchronizing.connect(taken)
        try {
            tryVerify(() => hosts.every(host => host.item !== null), stepBound)
        } finally {
            window.afterSynchronizing.disconnect(taken)
        }
        verify(first !== null)
        compare(first.made, 0)
        verify(first.height > 0)
        waitForRendering(column)
        compare(column.height, first.height)
        for (const host of hosts)
            compare(host.item.height, host.height, host.objectName)
    }

    // Every row of cards ends at the column's right edge, at both scales: the banner row, the
    // posts that fit side by side, the service's figures and the help channels (the posts ended
    // 55 px short of the cards above and the help channels 20 px short, at the window's small
    // scale). The posts keep at least their own width.
    function test_theRowsEndAtOneRightEdge_data() {
        return [ { tag: "scale 1", ratio: 1 }, { tag: "scale 0.75", ratio: 0.75 } ]
    }

    function test_theRowsEndAtOneRightEdge(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        SysMonController.enabled = true
        const posts = []
        for (let i = 0; i < 6; ++i)
            posts.push({ title: "Post " + i, excerpt: "", imageUrl: "https://blog.example/p" + i + ".png", linkTo: "/blog/" + i })
        AppController.fakeSet("homepageNewsblogJson", JSON.stringify(posts))
        const page = makeWhole()
        const column = findChild(page, "containerRoot")
        waitForRendering(column)
        const rightEdge = item => item.mapToItem(column, item.width, 0).x
        const news = findChild(page, "news")
        const inView = news.postsInView
        verify(inView >= 1)
        const lastPost = findChild(news, "newsPost_" + (inView - 1))
        verify(lastPost.width >= news.itemDelegateWidth)
        const about = findChild(page, "aboutList")
        const rows = {
            lastSession: findChild(page, "lastSessionData"),
            lastPostInView: lastPost,
            lastFigure: about.itemAtIndex(about.count - 1),
            lastHelpChannel: findChild(page, "helpCenterCard_discord"),
        }
        for (const name in rows)
            fuzzyCompare(rightEdge(rows[name]), column.width, 1, name)
        // The headings' links end at one edge too, in one size (the settings link ended 20 px short
        // of the other two, a size smaller).
        const links = [findChild(page, "goToSettingsChevron"), findChild(page, "goToConnectionsChevron"),
            findChild(page, "viewAllPostsChevron")]
        for (const chevron of links)
            fuzzyCompare(rightEdge(chevron), rightEdge(links[2]), 1, chevron.objectName)
        compare(findChild(page, "goToSettingsLink").font.pixelSize, Theme.fontSizeBodyLarge)
    }

    // The help row's scroll bar shows only while the window's sidebar leaves it too narrow.
    function test_theHelpRowFollowsTheSidebar() {
        const page = makeWhole()
        const bar = findChild(findChild(page, "helpCenter"), "helpCenterScrollBar")
        verify(bar)
        try {
            for (const state of ["open", "close", "open"]) {
                ShellWindow.sidebarState = state
                compare(bar.policy, state !== "close" ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff, state)
            }
        } finally {
            ShellWindow.sidebarState = "close"
        }
    }

    function test_theCompactLayoutOnlyBelowScaleOne_data() {
        return [
            { tag: "1", ratio: 1, top: 0, height: 350, bottom: 34, news: 420, chevron: 16 },
            { tag: "0.99", ratio: 0.99, top: 24, height: 290, bottom: 0, news: 330, chevron: 16 },
            { tag: "0.75", ratio: 0.75, top: 24, height: 290, bottom: 0, news: 330, chevron: 12 },
        ]
    }

    function test_theCompactLayoutOnlyBelowScaleOne(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const page = makeWhole()
        const row = findChild(page, "bannerRow")
        const news = findChild(page, "newsHost")
        const recent = findChild(page, "recentApps")
        tryCompare(row, "height", data.height)
        tryCompare(news, "height", data.news)
        // The gaps around the banner row, as the column places it.
        const rowTop = row.y - (recent.y + recent.height)
        compare(rowTop, data.top)
        const next = findChild(page, "yourComputer").visible ? findChild(page, "yourComputer") : news
        compare(next.y - (row.y + row.height), data.bottom)
        compare(findChild(page, "goToSettingsChevron").font.pixelSize, data.chevron)
    }

    function test_theMonitorIsSampledWhileThePageLives_data() {
        return [
            { tag: "disabled", enabled: false, available: true, starts: 0, stops: 0, shown: false },
            { tag: "enabled but not available", enabled: true, available: false, starts: 1, stops: 0, shown: false },
            { tag: "enabled and available", enabled: true, available: true, starts: 1, stops: 1, shown: true },
            // Switching off ends every start: the page's start is gone, another page's later one
            // is not the page's to stop.
            { tag: "switched off while shown", enabled: true, available: true, starts: 1, stops: 0, shown: true,
              switchedOff: true },
        ]
    }

    // The page stops only the start of its own that counted: leaving it never ends monitoring
    // that another page started.
    function test_theMonitorIsSampledWhileThePageLives(data) {
        SysMonController.enabled = data.enabled
        SysMonController.fakeSet("available", data.available)
        const page = make()
        compare(SysMonController.fakeCallCount("start"), data.starts)
        compare(findChild(page, "yourComputer").visible, data.shown)
        if (data.switchedOff) {
            SysMonController.enabled = false
            SysMonController.enabled = true
        }
        page.destroy()
        wait(0)
        compare(SysMonController.fakeCallCount("stop"), data.stops)
    }

    function test_theHardwareCardsFollowTheMonitor() {
        SysMonController.enabled = true
        const page = make()
        SysMonController.fakeSet("cpuName", "Ryzen 7 5800X")
        SysMonController.fakeSet("cpuFreq", 3800)
        SysMonController.fakeSet("cpuUsage", 37)
        SysMonController.fakeSet("gpuName", "Radeon RX 6700")
        SysMonController.fakeSet("gpuFreq", 2400)
        SysMonController.fakeSet("systemGpuUsage", 64)
        SysMonController.fakeSet("ramName", "Kingston KF432")
        SysMonController.fakeSet("ramTotal", 16268)
        SysMonController.fakeSet("ramUsage", 45)
        const cpu = findChild(page, "cpuInfoCard")
        const gpu = findChild(page, "gpuInfoCard")
        compare([cpu.hardwareName, cpu.hardwareFrequency, cpu.hardwareUsage], ["Ryzen 7 5800X", "3800", 37])
        compare([gpu.hardwareName, gpu.hardwareFrequency, gpu.hardwareUsage], ["Radeon RX 6700", "2400", 64])
        compare(findChild(page, "totalDisplay").text, "15.9 GB")
        compare(findChild(page, "inUseDisplay").text, "45%")
        // The GPU card shows the load of all processes, not the game's own.
        SysMonController.fakeSet("gpuUsage", 99)
        compare(gpu.hardwareUsage, 64)
        // The cards' panels are shares of the strip.
        const strip = findChild(page, "flickableHardwareInfo")
        tryVerify(() => strip.width > 0)
        compare(findChild(cpu, "hardwarePanel").width, strip.width * 0.318)
        verify(!strip.interactive)
    }

    function test_theSettingsLinkReportsThenOpensTheSettings() {
        SysMonController.enabled = true
        const page = make()
        waitForRendering(page)
        const link = findChild(page, "goToSettingsArea")
        const chevron = findChild(page, "goToSettingsChevronArea")
        page.flickable.contentY = findChild(page, "yourComputer").y
        waitForRendering(page)
        mouseClick(link)
        mouseClick(chevron)
        compare(TrackManager.fakeCallCount("track"), 2)
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.HOME_GOTO_SETTINGS_CLICKED)
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings", null, true],
                 ["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings", null, true]])
    }

    function test_theBannersShareTheirRowOnlyWhileThereAreSome() {
        const page = make()
        verify(findChild(page, "bannerCarousel").visible)
        AppController.fakeSet("remoteBannersJson", JSON.stringify([{ id: 1, slug: "x", available_locales: {},
            default_locale: {}, primary_button_action: { type: "no_action" }, metadata: { affiliate: true } }]))
        AppController.fakeEmit("remoteBannersJsonChanged")
        verify(!findChild(page, "bannerCarousel").visible)
        verify(findChild(page, "lastSessionData").visible)
    }

    // The news comes up over a dimmed window and goes, marked seen, by its button or its close glyph.
    function test_aNewProviderContractBringsItsDialogUp_data() {
        return [
            { tag: "claimed", updated: true, control: "ispClaimButton" },
            { tag: "closed", updated: true, control: "ispCloseArea" },
            { tag: "nothing new", updated: false },
        ]
    }

    function test_aNewProviderContractBringsItsDialogUp(data) {
        ProfileController.fakeSet("ispContractUpdated", data.updated)
        ProfileController.fakeSet("ispContractName", "FiberNet")
        const page = make()
        const dialog = findChild(page, "ispModal")
        verify(dialog)
        tryCompare(dialog, "opened", data.updated)
        if (!data.updated)
            return
        verify(dialog.modal)
        verify(dialog.dim)
        const control = findChild(dialog.contentItem, data.control) || findChild(dialog.header, data.control)
        verify(control.visible)
        mouseClick(control)
        verify(!ProfileController.ispContractUpdated)
        tryCompare(dialog, "visible", false)
    }

    // The close cross sits in the card's top right corner, where a dialog's close is looked for (it
    // stood below the picture, at the title's height).
    function test_theContractDialogsCrossIsInItsCorner() {
        ProfileController.fakeSet("ispContractUpdated", true)
        ProfileController.fakeSet("ispContractName", "FiberNet")
        const page = make()
        const dialog = findChild(page, "ispModal")
        tryCompare(dialog, "opened", true)
        const cross = findChild(dialog.header, "ispCloseButton")
        const title = findChild(dialog.contentItem, "ispTitle")
        waitForRendering(dialog.contentItem)
        const corner = cross.mapToItem(dialog.background, cross.width, 0)
        verify(dialog.background.width - corner.x <= 16, "right edge " + corner.x + " of " + dialog.background.width)
        verify(corner.y <= 16, "top " + corner.y)
        // Without a picture under it, the title keeps clear of it.
        verify(title.mapToItem(dialog.background, title.width, 0).x <= cross.mapToItem(dialog.background, 0, 0).x,
               "the title runs under the cross")
    }

    // The news waits while the service's messages or the guided tour's welcome card are up.
    function test_theContractNewsWaitsForTheDialogsBeforeIt_data() {
        return [
            { tag: "messages", target: ShellWindow, property: "isNotificationsShown" },
            { tag: "welcome card", target: ShellTutorial, property: "isGuidedTourModalShown" },
        ]
    }

    function test_theContractNewsWaitsForTheDialogsBeforeIt(data) {
        ProfileController.fakeSet("ispContractUpdated", true)
        data.target[data.property] = true
        const page = make()
        const dialog = findChild(page, "ispModal")
        wait(50)
        verify(!dialog.visible)
        data.target[data.property] = false
        tryCompare(dialog, "opened", true)
    }

    function cleanup() {
        ShellWindow.isNotificationsShown = false
        ShellTutorial.isGuidedTourModalShown = false
    }
}
