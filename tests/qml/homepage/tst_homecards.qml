import QtQuick
import QtTest
import QtQuick.Controls
import brevano
import "../stubs"

// The home page's smaller cards: the error card, the recent-apps row's events, the last session's
// three states and the help centre's channels.
TestCase {
    id: testCase
    name: "HomeCards"
    when: windowShown
    visible: true
    width: 1400
    height: 700

    MainStub { id: mainStub }

    // A last-session record as the application keeps it.
    QtObject {
        id: record
        property bool available: false
        property string appName: ""
        property string appIcon: ""
        property string duration: ""
        property int minPing: 0
        property int avgPing: 0
        property int avgJitter: 0
        property int pktLossPerc: 0
    }

    Component { id: errorComponent; Error { width: 600; height: 250 } }
    Component { id: recentComponent; RecentApps { width: 1400 } }
    Component { id: sessionComponent; LastSessionData { width: 600; height: 320; session: record } }
    Component { id: helpComponent; HelpCenter { width: 1300; height: 320; isErrorMode: false } }

    function cleanup() {
        harness.useCatalogue("")
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        OnBoardingController.fakeReset()
        RecentAppsController.fakeReset()
        ShellStatus.fakeReset()
        record.available = false
        record.appName = ""
        record.appIcon = ""
    }

    function test_theErrorCardsIconHasAFloor_data() {
        return [ { tag: "scale 1", ratio: 1, size: 28 }, { tag: "scale 0.75", ratio: 0.75, size: 24 } ]
    }

    function test_theErrorCardsIconHasAFloor(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const card = createTemporaryObject(errorComponent, testCase)
        compare(findChild(card, "errorIcon").font.pixelSize, data.size)
        compare(findChild(card, "errorText").text, "An error occured while loading")
        compare(findChild(card, "errorTextRow").width, 600)
        compare(findChild(card, "errorTextRow").height, 20)
        compare(findChild(card, "errorTryAgainText").text, "Try again")
    }

    // The button shows only where its host can load again, and then it says so.
    function test_tryAgainShowsOnlyWhereItWorks() {
        const card = createTemporaryObject(errorComponent, testCase)
        const button = findChild(card, "errorTryAgainButton")
        verify(!button.visible)
        card.retryable = true
        verify(button.visible)
        let asked = 0
        card.tryAgain.connect(() => ++asked)
        waitForRendering(card)
        mouseClick(button)
        compare(asked, 1)
    }

    function test_theRecentAppsRowReportsItsTwoActions() {
        RecentAppsController.fakeSet("recentApps", [])
        const row = createTemporaryObject(recentComponent, testCase)
        verify(row.isHomePage)
        verify(findChild(row, "connectionBarHeader").visible)
        row.configureRoutesClicked(7)
        row.configureRoutesClicked(9)
        row.optimizeClicked()
        compare(TrackManager.fakeCallCount("trackApp"), 2)
        compare(TrackManager.fakeCallCount("track"), 1)
        const calls = TrackManager.fakeCalls.map(call => [call.method].concat(call.args.slice(0, -1)))
        compare(calls, [["trackApp", TrackReasons.HOME_CARD_CONNECTION_BAR_APP_CLICKED, 7],
                        ["trackApp", TrackReasons.HOME_CARD_CONNECTION_BAR_APP_CLICKED, 9],
                        ["track", TrackReasons.HOME_CONNECTION_BAR_OPTIMIZE_CLICKED]])
        compare(TrackManager.fakeCalls.map(call => call.args[call.args.length - 1]), [{}, {}, {}])
        // The error card closes the column and takes no room while hidden.
        const error = findChild(row, "recentAppsError")
        verify(!error.visible)
        row.isErrorMode = true
        verify(error.visible)
    }

    function test_theLastSessionCardsStates_data() {
        return [
            { tag: "no session", error: false, available: false, figures: false, empty: true },
            { tag: "a session", error: false, available: true, figures: true, empty: false },
            { tag: "error mode hides both", error: true, available: true, figures: false, empty: false },
        ]
    }

    function test_theLastSessionCardsStates(data) {
        record.available = data.available
        const card = createTemporaryObject(sessionComponent, testCase, { isErrorMode: data.error })
        const visibleIn = name => findChild(card, name).visible
        compare(visibleIn("sessionFigures"), data.figures)
        compare(visibleIn("exceptionsRectangle"), data.empty)
        compare(visibleIn("lastSessionError"), data.error)
        verify(visibleIn("labelTitle"))
    }

    // The game's name stands beside its icon in either reading direction, a Latin name in a
    // right-to-left card too (it stood at the card's far side, 200 px from its icon).
    function test_theGamesNameStandsBesideItsIcon_data() {
        return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
    }
    function test_theGamesNameStandsBesideItsIcon(data) {
        record.available = true
        record.appName = "Brevano Demo Game"
        const card = createTemporaryObject(sessionComponent, testCase)
        card.LayoutMirroring.childrenInherit = true
        card.LayoutMirroring.enabled = data.mirrored
        waitForRendering(card)
        const icon = findChild(card, "imgGameLastSession")
        const name = findChild(card, "gameName")
        const iconLeft = icon.mapToItem(card, 0, 0).x
        const iconRight = iconLeft + icon.width
        // Where the name's letters are: its box, less the room its alignment leaves.
        const lettersLeft = name.mapToItem(card, 0, 0).x
            + (name.effectiveHorizontalAlignment === Text.AlignRight ? name.width - name.contentWidth : 0)
        const gap = data.mirrored ? iconLeft - (lettersLeft + name.contentWidth) : lettersLeft - iconRight
        verify(gap >= 0 && gap <= 24, "the name " + gap + " px from its icon")
    }

    function test_aSessionRecordedWhileShownReplacesTheEmptyStateAtOnce() {
        const card = createTemporaryObject(sessionComponent, testCase)
        verify(findChild(card, "exceptionsRectangle").visible)
        record.appName = "Arena Clash"
        record.duration = "01:02:05"
        record.minPing = 0
        record.avgPing = 42
        record.avgJitter = 3
        record.pktLossPerc = 3
        record.available = true
        verify(!findChild(card, "exceptionsRectangle").visible)
        verify(findChild(card, "sessionFigures").visible)
        compare(findChild(card, "gameName").text, "Arena Clash")
        compare(findChild(card, "durationValue").text, "01:02:05")
        compare(findChild(card, "lowerPingValue").text, "0 ms")
        compare(findChild(card, "avgPingValue").text, "42 ms")
        compare(findChild(card, "avgJitterValue").text, "3 ms")
        compare(findChild(card, "pktLossValue").text, "3 %")
        // Nothing measured is recorded as -1 and shown as a dash; no loss is "0 %".
        record.pktLossPerc = -1
        compare(findChild(card, "pktLossValue").text, "-")
        record.pktLossPerc = 0
        compare(findChild(card, "pktLossValue").text, "0 %")
    }

    function test_aSessionWithoutPingsShowsItsTimeAndDashes() {
        // A session whose routes never answered a ping: the game and its time, and no figure of
        // 0 ms that was never measured.
        const card = createTemporaryObject(sessionComponent, testCase)
        record.appName = "Arena Clash"
        record.duration = "00:16"
        record.minPing = -1
        record.avgPing = -1
        record.avgJitter = -1
        record.pktLossPerc = -1
        record.available = true
        verify(findChild(card, "sessionFigures").visible)
        compare(findChild(card, "durationValue").text, "00:16")
        for (const figure of ["lowerPing", "avgPing", "avgJitter", "pktLoss"])
            compare(findChild(card, figure + "Value").text, "-", figure)
    }

    // The empty state says what is true: with nothing running it invites a first connection;
    // while a game's connections run, before any session is recorded, it says the figures come
    // when the session ends, with no link to add one; a recorded session shows whatever runs.
    function test_theEmptyStateSaysWhatIsTrue_data() {
        return [
            { tag: "nothing running", live: 0, available: false, title: "No connections yet", link: true },
            { tag: "a connection running", live: 2, available: false, title: "Session in progress", link: false },
            { tag: "a recorded session, another running", live: 1, available: true },
            // No route carries the game: no session of the boost runs, whatever the proxy lists.
            { tag: "a game going directly", live: 1, direct: [7], available: false, title: "Direct connection",
              link: false },
            { tag: "a game going directly, nothing listed", live: 0, direct: [7], available: false,
              title: "Direct connection", link: false },
        ]
    }
    function test_theEmptyStateSaysWhatIsTrue(data) {
        const card = createTemporaryObject(sessionComponent, testCase)
        ShellStatus.fakeSet("liveConnections", data.live)
        AppController.fakeSet("directApps", data.direct || [])
        record.available = data.available
        compare(findChild(card, "exceptionsRectangle").visible, !data.available)
        compare(findChild(card, "sessionFigures").visible, data.available)
        if (data.available)
            return
        const empty = findChild(card, "lastSessionEmptyState")
        compare(findChild(empty, "emptyStateTitle").text, data.title)
        compare(findChild(empty, "emptyStateLinkLine").text.includes("Add connection"), data.link)
        // The session ends: the card invites again until its record arrives.
        ShellStatus.fakeSet("liveConnections", 0)
        AppController.fakeSet("directApps", [])
        compare(findChild(empty, "emptyStateTitle").text, "No connections yet")
    }

    function test_theEmptyStatesLinkOpensTheGamesLibrary() {
        const card = createTemporaryObject(sessionComponent, testCase)
        findChild(card, "lastSessionEmptyState").linkActivatedAction()
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary"]])
    }

    function test_theLastSessionSpacingsFollowTheScale_data() {
        return [ { tag: "wide", ratio: 1, body: 250 }, { tag: "compact", ratio: 0.75, body: 187.5 } ]
    }

    function test_theLastSessionSpacingsFollowTheScale(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const card = createTemporaryObject(sessionComponent, testCase, { height: 400 })
        tryCompare(findChild(card, "fixedRectangle"), "height", data.body)
    }

    // Captions too wide for the card on one line take two, all of one height: none is cut, and
    // the rules under them stay on one line. On one line or two, each caption's letters keep
    // clear of the next one's, also where one line holds them all but for that room.
    function test_captionsTooWideForOneLineTakeTwo_data() {
        return [
            { tag: "narrow", width: 390, wraps: true },
            { tag: "one line all but the room between them", width: 495, wraps: true },
            { tag: "room for one line", width: 560, wraps: false },
            // The small window's card, in the program's faces.
            { tag: "Vietnamese", width: 463, wraps: true, language: "vi_VN" },
            { tag: "English", width: 463, wraps: false, language: "en_US" },
        ]
    }
    function test_captionsTooWideForOneLineTakeTwo(data) {
        if (data.language) {
            harness.useBundledTextFace()
            verify(harness.useCatalogue(data.language))
        }
        record.available = true
        const card = createTemporaryObject(sessionComponent, testCase, { width: data.width })
        const ids = ["lowerPing", "avgPing", "avgJitter", "pktLoss"]
        tryVerify(() => ids.every(id => findChild(card, id + "Label").width > 0))
        const captions = ids.map(id => findChild(card, id + "Label"))
        tryCompare(findChild(card, "figuresRow"), "captionsWrap", data.wraps)
        if (data.wraps)
            tryVerify(() => captions.some(c => c.lineCount === 2), stepBound, "the card is narrow enough to wrap")
        tryVerify(() => captions.every(c => !c.truncated), stepBound, captions.map(c => c.text).join(", "))
        const values = ids.map(id => findChild(card, id + "Value"))
        const top = value => value.mapToItem(card, 0, 0).y
        tryVerify(() => values.every(value => Math.abs(top(value) - top(values[0])) < 0.5), stepBound,
                  values.map(top).join(", "))
        const start = c => c.mapToItem(card, c.leftPadding, 0).x
        const gap = i => start(captions[i + 1]) - (start(captions[i]) + captions[i].contentWidth)
        for (let i = 0; i + 1 < captions.length; ++i)
            tryVerify(() => gap(i) >= 16, stepBound,
                      captions[i].text + " ends " + gap(i) + " px before " + captions[i + 1].text)
        if (!data.wraps)
            return

        // Where one line holds them, no second line is kept for them.
        card.width = 600
        tryVerify(() => !findChild(card, "figuresRow").captionsWrap, stepBound)
        for (const caption of captions)
            compare(caption.lineCount, 1, caption.text)
        tryVerify(() => captions[0].height < 2 * captions[0].font.pixelSize, stepBound)
    }

    function test_anElidedCaptionShowsItsTextInATooltip() {
        record.available = true
        const card = createTemporaryObject(sessionComponent, testCase, { width: 200 })
        const caption = findChild(card, "avgJitterLabel")
        // Laid out first: a caption still without its width is cut too.
        tryVerify(() => caption.width > 0 && caption.truncated)
        const tip = caption.toolTip
        verify(!tip.visible)
        mouseMove(caption, 2, caption.height / 2)
        tryVerify(() => tip.visible, stepBound)
        compare(tip.title, "Average Jitter")
    }

    function helpCard(help, key) {
        const list = findChild(help, "helpCenterList")
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAtIndex(i)
            if (item && item.objectName === "helpCenterCard_" + key)
                return item
        }
        return null
    }

    function test_theHelpChannelsInOrderAndWhatAClickDoes_data() {
        return [
            { tag: "faq", key: "faq", event: TrackReasons.HOME_HELP_FAQ_CLICKED, address: /^https:\/\/[^/]+\/knowledgebase\?utm_source=[^&]+&utm_medium=General&utm_campaign=stay_in_blog_post&utm_content=alwayson$/, area: "mouseAreaHelpCenterText" },
            { tag: "chat", key: "chat", event: TrackReasons.HOME_HELP_CHAT_CLICKED, address: /^https:\/\/[^/]+\/supporttickets\?utm_source=Software&utm_medium=knowledgebase&utm_campaign=help_center_chat&utm_content=versao_5$/, area: "mouseAreaHelpCenterIcon" },
            { tag: "discord", key: "discord", event: TrackReasons.HOME_HELP_DISCORD_CLICKED, address: /^https:\/\/discord\.com\/invite\/[^?]+\?utm_source=[^&]+&utm_medium=General&utm_campaign=button_discord&utm_content=alwayson$/, area: "mouseAreaHelpCenterText" },
        ]
    }

    function test_theHelpChannelsInOrderAndWhatAClickDoes(data) {
        OnBoardingController.firstOnboardingCarouselUsage = true
        const help = createTemporaryObject(helpComponent, testCase)
        const list = findChild(help, "helpCenterList")
        tryVerify(() => list.itemAtIndex(2) !== null)
        compare([0, 1, 2].map(i => list.itemAtIndex(i).objectName),
                ["helpCenterCard_faq", "helpCenterCard_chat", "helpCenterCard_discord"])
        const card = helpCard(help, data.key)
        waitForRendering(help)
        mouseClick(findChild(card, data.area))
        compare(TrackManager.fakeCalls.map(call => [call.method, call.args[0], call.args[1]]), [["track", data.event, {}]])
        const opened = AppController.fakeArgs("openUrl")
        verify(data.address.test(opened[0]), opened[0])
        verify(!OnBoardingController.firstOnboardingCarouselUsage)
    }

    function test_onlyTheHoveredCardsLinkTurnsRed() {
        const help = createTemporaryObject(helpComponent, testCase)
        tryVerify(() => findChild(help, "helpCenterList").itemAtIndex(2) !== null)
        waitForRendering(help)
        const chat = helpCard(help, "chat")
        const faq = helpCard(help, "faq")
        mouseMove(findChild(chat, "mouseAreaHelpCenterText"))
        tryCompare(findChild(chat, "helpCenterLink"), "color", Qt.color("#EC4046"))
        compare(findChild(chat, "helpCenterArrow").color, Qt.color("#EC4046"))
        compare(findChild(faq, "helpCenterLink").color, Qt.color("#F5F5F6"))
        compare(findChild(faq, "helpCenterArrow").color, Qt.color("#EBECED"))
        mouseMove(help, 1, 1)
        tryCompare(findChild(chat, "helpCenterLink"), "color", Qt.color("#F5F5F6"))
    }

    function test_theHelpScrollBarOnlyWithAnOpenSidebar_data() {
        return [
            { tag: "closed sidebar", open: false, policy: ScrollBar.AlwaysOff },
            { tag: "open sidebar", open: true, policy: ScrollBar.AsNeeded },
        ]
    }

    function test_theHelpScrollBarOnlyWithAnOpenSidebar(data) {
        const help = createTemporaryObject(helpComponent, testCase, { isErrorMode: true, sidebarOpen: data.open })
        compare(findChild(help, "helpCenterScrollBar").policy, data.policy)
        verify(!findChild(help, "helpCenterRow").visible)
        verify(findChild(help, "helpCenterError").visible)
        verify(findChild(help, "helpCenterTitle").visible)
    }
}
