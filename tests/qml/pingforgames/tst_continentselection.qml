import QtQuick
import QtTest
import brevano
import "../stubs"

// The region choice of "Ping for games" and the progress dialog it opens: the rows built from
// the controller's continents or custom regions, ticking rows, names and the select-all box, the
// table's height, "Continue" with what it starts and reports, the dialog's running, completed and
// failed states with their buttons, a change of game, the empty state and the back control.
TestCase {
    id: testCase
    name: "ContinentSelection"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        ContinentSelection { anchors.fill: undefined; width: 1200; height: 800 }
    }

    readonly property var continents: [
        { continent: "NA", cities: ["Chicago", "Dallas"] },
        { continent: "EU", cities: ["Frankfurt"] },
        { continent: "AS", cities: [] }
    ]

    property var page: null

    function init() {
        mainStub.reset()
        GamesPingController.fakeReset()
        TrackManager.fakeReset()
    }

    function open(customRegions) {
        if (customRegions) {
            GamesPingController.fakeAnswer("hasCustomRegions", true)
            GamesPingController.fakeAnswer("getCustomRegions", customRegions)
        } else {
            GamesPingController.fakeAnswer("getContinents", continents)
        }
        page = createTemporaryObject(pageComponent, testCase,
                                     { appId: 150, gameName: "Demo Arena", gameIcon: "image://appicon/150", category: "Game" })
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function part(name, within) {
        const found = findChild(within || page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function row(i) {
        part("regionsListView").forceLayout()
        return part("regionRow" + i)
    }

    function names() {
        const list = []
        for (let i = 0; i < part("regionsListView").count; ++i)
            list.push(part("regionName", row(i)).text)
        return list
    }

    function dialog() {
        const loader = part("pingGameModal")
        return loader.item
    }

    function events() {
        return TrackManager.fakeCalls.map(call => ({ method: call.method, event: Number(call.args[0]),
                                                     props: call.args[call.method === "trackApp" ? 2 : 1] }))
    }

    function test_rowsFromContinents() {
        open()
        compare(names(), ["Asia", "Europe", "North America"])
        compare(part("locationText", row(2)).text, "Chicago, Dallas")
        compare(part("locationText", row(0)).text, "")
        compare(part("regionsCountText").text, "3 available server regions")
        compare(part("regionsRect").height, 3 * 44 + 40)
        verify(!part("selectAllCheckbox").checked)
        verify(!part("buttonContinue").enabled)
        verify(!part("continentsEmptyState").visible)
    }

    function test_tickingRows() {
        open()
        const all = part("selectAllCheckbox")
        mouseClick(part("continentCheckbox", row(1)))
        verify(part("buttonContinue").enabled)
        verify(!all.checked)
        compare(events(), [{ method: "track", event: TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_REGIONS_CHANGE_CONFIG,
                             props: { selected_region: "Europe", is_enabled: "true" } }])
        // A click on the name toggles as the box does.
        mouseClick(part("regionNameMouseArea", row(0)))
        mouseClick(part("regionNameMouseArea", row(2)))
        verify(part("continentCheckbox", row(2)).checked)
        verify(all.checked)
        mouseClick(part("regionNameMouseArea", row(2)))
        verify(!all.checked)
        compare(events()[3].props, { selected_region: "North America", is_enabled: "false" })

        // The select-all box and its label tick and untick every row.
        mouseClick(all)
        verify(all.checked)
        verify([0, 1, 2].every(i => part("continentCheckbox", row(i)).checked))
        mouseClick(part("selectAllLabelMouseArea"))
        verify(!all.checked)
        verify([0, 1, 2].every(i => !part("continentCheckbox", row(i)).checked))
        verify(!part("buttonContinue").enabled)
        compare(events().length, 4)
    }

    function test_continueStartsThePingAndFollowsIt() {
        open()
        mouseClick(part("continentCheckbox", row(2)))
        mouseClick(part("continentCheckbox", row(1)))
        TrackManager.fakeReset()
        mouseClick(part("buttonContinue"))
        compare(GamesPingController.fakeArgs("pingContinents"), [150, ["EU", "NA"]])
        compare(events(), [
            { method: "track", event: TrackReasons.OPTIMIZATION_PFG_CONTINUE_CLICKED, props: { selected_region: "EU,NA" } },
            { method: "trackApp", event: TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_START_USED,
              props: { selected_region: "EU,NA" } }
        ])
        const modal = dialog()
        verify(modal !== null)
        tryCompare(modal, "opened", true)
        verify(ShellWindow.overlay)
        compare(part("labelSubText", modal.contentItem).text, "Searching ping for selected game regions")
        verify(part("pingModalGameImage", modal.contentItem).visible)
        verify(!part("emojiPing", modal.contentItem).visible)
        const view = part("viewResultsButton", modal.contentItem)
        verify(view.visible && !view.enabled)

        modal.progressAnimationDuration = 0
        GamesPingController.progressChanged(50)
        compare(modal.progress, 0.5)
        tryCompare(part("pingProgressFill", modal.header), "width", part("pingProgressBar", modal.header).width / 2)

        // All pings sent, the end not yet reported: still searching, the results still shut; the
        // texts say "completed" only together with an open "View results".
        GamesPingController.progressChanged(100)
        compare(part("labelSubText", modal.contentItem).text, "Searching ping for selected game regions")
        const bar = part("pingProgressBar", modal.header)
        const fill = part("pingProgressFill", modal.header)
        verify(fill.width < bar.width - 12, "the bar is not full while the text says searching")
        verify(!part("emojiPing", modal.contentItem).visible)
        verify(!view.enabled)
        compare(part("viewResultsBackground", modal.contentItem).color, Qt.color("#242933"))
        GamesPingController.fakeEmit("finished", [{}])
        compare(part("labelSubText", modal.contentItem).text, "Region ping test completed")
        compare(fill.width, bar.width)
        compare(part("labelSecondLine", modal.contentItem).text, "View region ping results.")
        verify(part("emojiPing", modal.contentItem).visible)
        verify(view.enabled)
        compare(part("viewResultsBackground", modal.contentItem).color, Qt.color("#F52929"))

        TrackManager.fakeReset()
        mouseClick(view)
        compare(events().map(e => e.event), [TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_VIEWED])
        const navigations = mainStub.callsTo("navigate")
        compare(navigations.length, 1)
        compare(navigations[0].args.slice(0, 2), ["../content/views/ConnectionDiagnostics/Diagnostics.qml", "Diagnostics"])
        verify(!part("pingGameModal").active)
        verify(!ShellWindow.overlay)
    }

    function test_cancelStopsTheRun() {
        open()
        mouseClick(part("continentCheckbox", row(0)))
        mouseClick(part("buttonContinue"))
        const modal = dialog()
        tryCompare(modal, "opened", true)
        // Escape does not close it.
        keyClick(Qt.Key_Escape)
        verify(modal.opened)
        TrackManager.fakeReset()
        mouseClick(part("cancelButton", modal.contentItem))
        tryCompare(part("pingGameModal"), "active", false)
        verify(!ShellWindow.overlay)
        compare(GamesPingController.fakeCallCount("stop"), 1)
        compare(events().map(e => e.event), [TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_DISMISS_CLICKED])
        // The ticks stay for another run.
        verify(part("continentCheckbox", row(0)).checked)
        verify(part("buttonContinue").enabled)
    }

    // A run that cannot start shows the failure at once and ignores progress; retry starts the
    // same regions again in the same dialog, which then follows that run.
    function test_refusedRun() {
        open()
        GamesPingController.fakeAnswer("pingContinents", false)
        mouseClick(part("continentCheckbox", row(0)))
        mouseClick(part("buttonContinue"))
        const modal = dialog()
        tryCompare(modal, "opened", true)
        verify(modal.hasError)
        compare(part("labelSubText", modal.contentItem).text, "Region ping test failed")
        compare(part("labelSecondLine", modal.contentItem).text, "It could be a network issue or a temporary error.")
        verify(part("emojiPing", modal.contentItem).visible)
        verify(!part("pingModalGameImage", modal.contentItem).visible)
        verify(!part("viewResultsButton", modal.contentItem).visible)
        verify(part("retryButton", modal.contentItem).visible)
        GamesPingController.progressChanged(40)
        compare(modal.progress, 0)
        compare(part("pingProgressFill", modal.header).width, 0)
        TrackManager.fakeReset()
        const first = GamesPingController.fakeArgs("pingContinents")
        // Still refused: the failure stays.
        mouseClick(part("retryButton", modal.contentItem))
        compare(GamesPingController.fakeCallCount("pingContinents"), 2)
        compare(GamesPingController.fakeArgs("pingContinents"), first)
        verify(modal.opened)
        verify(modal.hasError)
        // Taken: the same dialog follows the run.
        GamesPingController.fakeAnswer("pingContinents", true)
        mouseClick(part("retryButton", modal.contentItem))
        compare(GamesPingController.fakeCallCount("pingContinents"), 3)
        compare(GamesPingController.fakeArgs("pingContinents"), first)
        compare(dialog(), modal)
        verify(!modal.hasError)
        verify(ShellWindow.overlay)
        verify(!part("retryButton", modal.contentItem).visible)
        GamesPingController.progressChanged(40)
        compare(modal.progress, 0.4)
        compare(events().filter(e => e.event === TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_START_USED).length, 2)
        compare(GamesPingController.fakeCallCount("stop"), 0)
    }

    // A region without an id cannot be pinged by id: it is not offered.
    // Only regions with an id are offered: 0 is the service's "no particular region", and a row
    // without an id could not be asked for.
    function test_customRegions() {
        open([{ id: 7, name: "Zeta Hub", continent: "EU", cities: ["Oslo"] },
              { id: 3, name: "Gamma Hub", continent: "NA" },
              { id: 0, name: "Alpha Hub", continent: "NA" },
              { name: "Beta Hub", continent: "AS", cities: ["Tokyo"] }])
        compare(names(), ["Gamma Hub", "Zeta Hub"])
        compare(part("regionsCountText").text, "2 available server regions")
        compare(part("regionsRect").height, 2 * 44 + 55)
        compare(part("locationText", row(0)).text, "")
        mouseClick(part("selectAllCheckbox"))
        mouseClick(part("buttonContinue"))
        compare(GamesPingController.fakeArgs("pingCustomRegions"), [150, [3, 7]])
        compare(GamesPingController.fakeCallCount("pingContinents"), 0)
    }

    // One region is counted in the singular.
    function test_oneRegion() {
        open([{ id: 7, name: "Zeta Hub", continent: "EU", cities: ["Oslo"] }])
        compare(names(), ["Zeta Hub"])
        compare(part("regionsCountText").text, "1 available server region")
    }

    function test_noRegions() {
        GamesPingController.fakeAnswer("getContinents", [])
        page = createTemporaryObject(pageComponent, testCase, { appId: 9 })
        waitForRendering(page)
        verify(part("continentsEmptyState").visible)
        verify(!part("regionsRect").visible)
        compare(part("regionsCountText").text, "0 available server regions")
        verify(!part("buttonContinue").enabled)
    }

    // A game picked in the library popup replaces the game here, with nothing ticked.
    function test_changeGame() {
        open()
        mouseClick(part("continentCheckbox", row(0)))
        TrackManager.fakeReset()
        mouseClick(part("buttonChangeGameMouseArea"))
        const library = part("libraryPopup")
        verify(library.active)
        tryVerify(() => library.item && library.item.opened)
        verify(ShellWindow.overlay)
        compare(events().map(e => e.event), [TrackReasons.OPTIMIZATION_PFG_CHANGE_GAME_CLICKED,
                                              TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED])
        GamesPingController.fakeAnswer("getContinents", [{ continent: "OC", cities: ["Sydney"] }])
        library.item.gamePicked({ appId: 151, gameName: "Other Game", gameIcon: "qrc:/qt/qml/brevano/content/assets/images/icons/circle-exclamation.svg", category: "Game" })
        library.item.closeRequested()
        verify(!library.active)
        compare(page.appId, 151)
        compare(page.gameIcon, "qrc:/qt/qml/brevano/content/assets/images/icons/circle-exclamation.svg")
        compare(page.category, "Game")
        ShellWindow.overlay = false
        compare(names(), ["Oceania"])
        verify(!part("continentCheckbox", row(0)).checked)
        verify(!part("buttonContinue").enabled)
        compare(part("continentSelectionGameName").text, "Other Game")
    }

    function test_longLocationsShowATooltip() {
        GamesPingController.fakeAnswer("getContinents", [
            { continent: "EU", cities: ["Frankfurt", "Amsterdam", "London", "Paris", "Madrid", "Warsaw", "Stockholm",
                                        "Helsinki", "Vienna", "Zurich", "Milan", "Lisbon", "Dublin", "Prague"] }])
        page = createTemporaryObject(pageComponent, testCase, { appId: 150 })
        waitForRendering(page)
        const text = part("locationText", row(0))
        verify(text.truncated)
        mouseMove(text, 10, 5)
        tryCompare(part("locationToolTip", row(0)), "visible", true)
    }

    function test_backControl() {
        open()
        page.backButtonClicked()
        compare(mainStub.callsTo("goBack").length, 1)
    }
}
