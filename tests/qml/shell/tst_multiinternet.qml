import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The multi-internet page over the faked controller: which content part each state shows, the
// power button and the NDIS notice, the interface cards with their boxes, ranks and addresses,
// the header actions with their analytics, the refresh confirmation, the blocked-feature panel
// and the dialog it opens.
TestCase {
    id: testCase
    name: "MultiInternet"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            MultiInternet { id: page }
        }
    }

    function iface(index, fields) {
        return Object.assign({ index: index, name: "Ethernet " + index, device: "Adapter " + index, isp: "Provider " + index,
                               ipv4: "192.168.0." + index, publicIPv4: "203.0.113." + index, publicIPv6: "2001:db8::" + index,
                               priority: index, miEnabled: true, miActive: true, macAddress: "00:00:00:00:00:0" + index },
                             fields || {})
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        MultiInternetController.fakeReset()
        AppController.fakeAnswer("isNfsdkAvailable", true)
        AppController.fakeAnswer("getDivertDriver", "wfp")
    }

    function cleanup() {
        Snackbar.close("networks-refreshed")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
    }

    // The controller's state first (the page reads the driver once, as it is made).
    function makePage(state) {
        for (const key in state)
            MultiInternetController.fakeSet(key, state[key])
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        return holder.page
    }

    function part(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function shown(page, name) {
        const found = findChild(page, name)
        return found !== null && found.visible
    }

    function snackbarNames() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const names = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                names.push(manager.children[i].entry.name)
        return names
    }

    function snackbarEntry(name) {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const card = Array.from(manager.children).find(child => child.entry && child.entry.name === name)
        return card ? card.entry : null
    }

    // A switch-off the store refused: the page says Multi Internet comes back at the next start.
    function test_aSwitchOffForThisRunOnlyIsSaid() {
        makePage({ enableMultiInternet: true })
        MultiInternetController.offForThisRunOnly()
        tryVerify(() => snackbarEntry("multi-internet-off-this-run") !== null, stepBound)
        compare(snackbarEntry("multi-internet-off-this-run").title, "Multi Internet off for now")
        compare(snackbarEntry("multi-internet-off-this-run").type, Snackbar.warning)
        Snackbar.close("multi-internet-off-this-run")
    }

    // An interface choice the store refused: the list stays as it was, and the clicked box shows
    // the stored choice again; the page says the refusal.
    function test_anInterfaceChoiceTheStoreRefusedIsSaidAndTheBoxShowsTheStoredOne() {
        const list = [iface(1), iface(2)]
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: list, numActiveInterfaces: 2 })
        tryVerify(() => cards(page).some(c => c.x > 0), stepBound)
        const box = findChild(cards(page).find(c => c.modelData.index === 2), "checkboxComp")
        box.checked = false
        box.clickedImpl(false)
        compare(MultiInternetController.fakeArgs("enableNetworkInterface"), [2, false])
        verify(!box.checked)

        MultiInternetController.interfacesNotStored()
        tryVerify(() => snackbarEntry("multi-internet-interfaces-not-stored") !== null, stepBound)
        compare(snackbarEntry("multi-internet-interfaces-not-stored").title, "Network choice not saved")
        compare(snackbarEntry("multi-internet-interfaces-not-stored").type, Snackbar.warning)
        verify(box.checked, "the box shows the stored choice")
        Snackbar.close("multi-internet-interfaces-not-stored")
    }

    function test_contentPartFollowsTheState_data() {
        const two = [iface(1), iface(2)]
        return [
            { tag: "off", driver: "wfp", available: true, state: {},
              initial: true, power: true, cards: false, blocked: false, actions: false,
              title: "Click to turn on Multi Internet", subtitle: true, enabled: true, loading: false },
            { tag: "discovering after the click", driver: "wfp", available: true,
              state: { enableMultiInternet: true, interfacesDiscoveryRunning: true },
              initial: true, power: true, cards: false, blocked: false, actions: false,
              title: "Identifying connections", subtitle: true, enabled: false, loading: true },
            { tag: "discovering while off", driver: "wfp", available: true, state: { interfacesDiscoveryRunning: true },
              initial: true, power: true, cards: false, blocked: false, actions: false,
              title: "Click to turn on Multi Internet", subtitle: true, enabled: false, loading: false },
            { tag: "on with interfaces", driver: "wfp", available: true,
              state: { enableMultiInternet: true, networkInterfacesModel: two },
              initial: false, power: false, cards: true, blocked: false, actions: true },
            { tag: "on with an empty list", driver: "wfp", available: true, state: { enableMultiInternet: true },
              initial: true, power: false, cards: false, blocked: false, actions: true },
            { tag: "ndis off", driver: "winpkf", available: true, state: {},
              initial: true, power: true, cards: false, blocked: false, actions: false,
              title: "Multi Internet is not supported in NDIS mode", subtitle: false, enabled: false, loading: false },
            { tag: "ndis on with interfaces", driver: "winpkf", available: true,
              state: { enableMultiInternet: true, networkInterfacesModel: two },
              initial: true, power: false, cards: true, blocked: false, actions: true },
            { tag: "unavailable", driver: "wfp", available: false, state: {},
              initial: false, power: false, cards: false, blocked: true, actions: false },
            { tag: "unavailable, on with interfaces", driver: "wfp", available: false,
              state: { enableMultiInternet: true, networkInterfacesModel: two },
              initial: false, power: false, cards: false, blocked: false, actions: true },
            { tag: "unavailable while discovering", driver: "wfp", available: false, state: { interfacesDiscoveryRunning: true },
              initial: false, power: false, cards: false, blocked: false, actions: false },
        ]
    }

    function test_contentPartFollowsTheState(data) {
        AppController.fakeAnswer("isNfsdkAvailable", data.available)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        const page = makePage(data.state)
        compare(part(page, "initialStateContentLoader").visible, data.initial)
        compare(shown(page, "initialStatePanel"), data.power)
        compare(part(page, "multiInternetContentLoader").visible, data.cards)
        compare(part(page, "blockedFeatureState").visible, data.blocked)
        compare(part(page, "multiInternetTurnOffButton").visible, data.actions)
        compare(part(page, "buttonRefreshNetwork").visible, data.actions)
        compare(part(page, "buttonAdvSettings").visible, data.actions)
        if (!data.power)
            return
        compare(part(page, "initialStateTitle").text, data.title)
        compare(part(page, "initialStateSubtitle").visible, data.subtitle)
        compare(part(page, "ndisInfoText").visible, data.driver === "winpkf")
        const button = part(page, "multiInternetPowerButton")
        compare(button.enabled, data.enabled)
        compare(button.loading, data.loading)
    }

    function test_powerButtonSwitchesOnAndReportsTheStateAsText() {
        const page = makePage({})
        const button = part(page, "multiInternetPowerButton")
        mouseClick(button)
        verify(MultiInternetController.enableMultiInternet)
        compare(TrackManager.fakeArgs("track"), [TrackReasons.MULTI_INTERNET_TOGGLE_CLICKED, { is_enabled: "true" }])
        // Discovery starts: the button waits and the texts say so.
        MultiInternetController.fakeSet("interfacesDiscoveryRunning", true)
        verify(part(page, "multiInternetPowerButton").loading)
        compare(part(page, "initialStateSubtitle").text, "This will only take a few seconds... ")
        // It ends with interfaces: the cards take the panel's place.
        MultiInternetController.fakeSet("networkInterfacesModel", [iface(1)])
        MultiInternetController.fakeSet("interfacesDiscoveryRunning", false)
        verify(!part(page, "initialStateContentLoader").visible)
        verify(part(page, "multiInternetContentLoader").visible)
    }

    // A switch-on the store refused: Multi Internet stays off, the panel shows it off, the page
    // says the refusal, and nothing is reported.
    function test_aRefusedSwitchOnIsSaid() {
        const page = makePage({})
        MultiInternetController.fakeRefuseWrites("enableMultiInternet")
        mouseClick(part(page, "multiInternetPowerButton"))
        verify(!MultiInternetController.enableMultiInternet)
        verify(part(page, "initialStateContentLoader").visible, "the page shows Multi Internet off")
        compare(TrackManager.fakeCallCount("track"), 0)
        tryVerify(() => snackbarEntry("multi-internet-not-enabled") !== null, stepBound)
        compare(snackbarEntry("multi-internet-not-enabled").title, "Multi Internet not turned on")
        compare(snackbarEntry("multi-internet-not-enabled").type, Snackbar.warning)
        Snackbar.close("multi-internet-not-enabled")
    }

    function test_ndisNoticeLeadsOnlyItsOwnLinkToTheSettings() {
        AppController.fakeAnswer("getDivertDriver", "winpkf")
        const page = makePage({})
        const notice = part(page, "ndisInfoText")
        notice.linkActivated("elsewhere")
        compare(mainStub.callsTo("navigate").length, 0)
        notice.linkActivated("settings")
        compare(mainStub.callsTo("navigate").length, 1)
        compare(mainStub.callsTo("navigate")[0].args,
                ["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings", { scrollToPacketsRedirection: true }, null])
    }

    function cards(page) {
        const flow = part(page, "interfacesFlow")
        const found = []
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "interfaceCard")
                found.push(flow.children[i])
        // In the order the flow lays them out, which is the list's.
        return found.sort((a, b) => a.y - b.y || a.x - b.x)
    }

    function test_cardsLayOutAndGuardTheirBoxes_data() {
        return [
            { tag: "one active", list: [iface(1)], active: 1, halves: false, tags: false, boxes: [false] },
            { tag: "one inactive", list: [iface(1, { miActive: false })], active: 0, halves: false, tags: false, boxes: [true] },
            { tag: "two, one active", list: [iface(1), iface(2, { miEnabled: false, miActive: false })], active: 1,
              halves: true, tags: true, boxes: [false, true] },
            { tag: "two active", list: [iface(1), iface(2)], active: 2, halves: true, tags: true, boxes: [true, true] },
            { tag: "three", list: [iface(1), iface(2), iface(3)], active: 3, halves: true, tags: true, boxes: [true, true, true] },
        ]
    }

    function test_cardsLayOutAndGuardTheirBoxes(data) {
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: data.list, numActiveInterfaces: data.active })
        const flow = part(page, "interfacesFlow")
        tryVerify(() => cards(page).length === data.list.length && (data.list.length < 3 || cards(page)[2].y > 0), stepBound)
        const shownCards = cards(page)
        for (let i = 0; i < shownCards.length; ++i) {
            const card = shownCards[i]
            compare(card.width, data.halves ? flow.width / 2 - 12 : flow.width)
            compare(findChild(card, "priorityTag").visible, data.tags)
            compare(findChild(card, "checkboxComp").enabled, data.boxes[i], "box " + i)
            compare(findChild(card, "interfaceNameText").text, data.list[i].name)
        }
        if (shownCards.length === 3)
            verify(shownCards[2].y > shownCards[0].y, "the third card wraps to a second row")
        compare(part(page, "warningOneConnection").visible, data.active < 2)
    }

    function test_checkBoxAsksTheControllerAndReportsTheCount_data() {
        return [
            { tag: "several listed", list: [iface(1), iface(2), iface(3)], active: 3, tracked: true },
            { tag: "one listed", list: [iface(4, { miEnabled: false, miActive: false })], active: 0, tracked: false },
        ]
    }

    function test_checkBoxAsksTheControllerAndReportsTheCount(data) {
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: data.list, numActiveInterfaces: data.active })
        // The flow places the cards before a click can find one.
        tryVerify(() => data.list.length < 2 || cards(page).some(c => c.x > 0), stepBound)
        const card = cards(page).find(c => c.modelData.index === data.list[0].index)
        const box = findChild(card, "checkboxComp")
        const wasChecked = box.checked
        // The box's own click path: it toggles, then reports the new state.
        box.checked = !wasChecked
        box.clickedImpl(!wasChecked)
        compare(MultiInternetController.fakeArgs("enableNetworkInterface"), [data.list[0].index, !wasChecked])
        compare(box.checked, !wasChecked)
        if (data.tracked)
            compare(TrackManager.fakeArgs("track"),
                    [TrackReasons.MULTI_INTERNET_MULTIPLE_INTERFACES_USED, { active_network_count: data.active }])
        else
            compare(TrackManager.fakeCallCount("track"), 0)
    }

    function test_checkIndicatorColoursFollowTheBox() {
        const page = makePage({ enableMultiInternet: true, numActiveInterfaces: 1,
                                networkInterfacesModel: [iface(1), iface(2, { miEnabled: false, miActive: false })] })
        const shownCards = cards(page)
        // Disabled and checked, then enabled and not checked.
        const rows = [[shownCards[0], "#191d24", "#313741", true], [shownCards[1], "#00000000", "#878d97", false]]
        for (const row of rows) {
            const indicator = findChild(row[0], "interfaceCheckIndicator")
            compare(String(indicator.color), row[1])
            compare(String(indicator.border.color), row[2])
            compare(findChild(row[0], "interfaceCheckGlyph").visible, row[3])
        }
        mouseClick(findChild(shownCards[1], "checkboxComp"))
        const indicator = findChild(shownCards[1], "interfaceCheckIndicator")
        compare(String(indicator.color), "#22eba3")
    }

    function test_missingAddressesReadUnavailable() {
        const page = makePage({ enableMultiInternet: true,
                                networkInterfacesModel: [iface(1, { ipv4: "", publicIPv4: "", publicIPv6: "" }), iface(2)] })
        const shownCards = cards(page)
        for (const name of ["ipv4Text", "publicIpText", "publicIpv6Text"]) {
            const missing = findChild(shownCards[0], name)
            compare(missing.text, "Unavailable")
            verify(missing.font.italic)
            const present = findChild(shownCards[1], name)
            verify(present.text !== "Unavailable")
            verify(!present.font.italic)
        }
        compare(findChild(shownCards[1], "publicIpText").text, "203.0.113.2")
    }

    function test_longNameShowsItsFullTextOnHover() {
        const longName = "A very long interface name that does not fit in half a card ".repeat(4)
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: [iface(1, { name: longName }), iface(2)] })
        const shownCards = cards(page)
        const rows = [[shownCards[0], true], [shownCards[1], false]]
        for (const row of rows) {
            const area = findChild(row[0], "interfaceNameTextMouseArea")
            mouseMove(area, 5, 5)
            tryCompare(area, "containsMouse", true)
            compare(area.cursorShape, row[1] ? Qt.PointingHandCursor : Qt.ArrowCursor)
            compare(area.tip.visible, row[1])
            if (row[1])
                compare(area.tip.title, longName)
        }
    }

    function test_priorityTagsReadOrdinals() {
        const ranks = [[0, ""], [1, "1st"], [2, "2nd"], [3, "3rd"], [4, "4th"], [11, "11th"], [12, "12th"], [13, "13th"],
                       [21, "21st"], [112, "112th"]]
        const page = makePage({ enableMultiInternet: true,
                                networkInterfacesModel: ranks.map((row, i) => iface(i + 1, { priority: row[0] })) })
        const shownCards = cards(page)
        for (let i = 0; i < ranks.length; ++i)
            compare(findChild(shownCards[i], "textPriority").text, ranks[i][1])
    }

    function test_turnOffReportsBeforeSwitchingOff() {
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: [iface(1)] })
        mouseClick(part(page, "multiInternetTurnOffButton"))
        compare(TrackManager.fakeArgs("track"), [TrackReasons.MULTI_INTERNET_TOGGLE_CLICKED, { is_enabled: "false" }])
        verify(!MultiInternetController.enableMultiInternet)
        verify(part(page, "initialStateContentLoader").visible)
        verify(!part(page, "multiInternetTurnOffButton").visible)
    }

    function test_refreshIsConfirmedOnceByTheNextFinish() {
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: [iface(1), iface(2)] })
        // A finish nobody asked for shows nothing.
        MultiInternetController.finished()
        compare(snackbarNames(), [])
        mouseClick(part(page, "buttonRefreshNetworkMouseArea"))
        compare(MultiInternetController.fakeCallCount("restartInterfacesDiscovery"), 1)
        verify(page.shouldShowRefreshToast)
        MultiInternetController.fakeSet("interfacesDiscoveryRunning", true)
        verify(!part(page, "buttonRefreshNetwork").visible)
        MultiInternetController.fakeSet("interfacesDiscoveryRunning", false)
        MultiInternetController.finished()
        tryVerify(() => snackbarNames().length === 1 && snackbarNames()[0] === "networks-refreshed", stepBound)
        verify(!page.shouldShowRefreshToast)
        Snackbar.close("networks-refreshed")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
        MultiInternetController.finished()
        wait(0)
        compare(snackbarNames(), [])
    }

    function test_advancedSettingsNeedsTwoInterfaces_data() {
        return [
            { tag: "one", list: [iface(1)], enabled: false, colour: "#313741" },
            { tag: "two", list: [iface(1), iface(2)], enabled: true, colour: "#ebeced" },
        ]
    }

    function test_advancedSettingsNeedsTwoInterfaces(data) {
        const page = makePage({ enableMultiInternet: true, networkInterfacesModel: data.list })
        const button = part(page, "buttonAdvSettings")
        compare(button.enabled, data.enabled)
        compare(String(part(page, "advSettingsGlyph").color), data.colour)
        // A disabled area reports no hover, so the tooltip cannot show.
        compare(part(page, "buttonAdvSettingsMouseArea").enabled, data.enabled)
        compare(part(page, "advSettingsToolTip").visible, false)
    }

    function test_blockedFeatureHeightFollowsTheWindowSize() {
        AppController.fakeAnswer("isNfsdkAvailable", false)
        const page = makePage({})
        const blocked = part(page, "blockedFeatureState")
        compare(blocked.height, 589)
        ShellWindow.resizeAspectRatio = 0.75
        tryCompare(blocked, "height", 410)
    }

    function test_blockedFeatureLinkOpensTheErrorDialogUntilEscape() {
        AppController.fakeAnswer("isNfsdkAvailable", false)
        const page = makePage({})
        const loader = part(page, "modalMultiInternet")
        for (let round = 0; round < 2; ++round) {
            part(page, "blockedFeatureEmptyState").linkActivatedAction()
            tryVerify(() => loader.item !== null && loader.item.opened)
            verify(ShellWindow.overlay)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !loader.active)
            verify(!ShellWindow.overlay)
        }
    }

    function test_errorDialogLinkLeadsToTheHelpCentre() {
        AppController.fakeAnswer("isNfsdkAvailable", false)
        const page = makePage({})
        page.openErrorModal()
        const loader = part(page, "modalMultiInternet")
        tryVerify(() => loader.item !== null && loader.item.opened)
        const link = findChild(loader.item.contentItem, "supportLink")
        verify(link !== null)
        compare(String(link.color), "#ffffff")
        mouseClick(findChild(loader.item.contentItem, "supportLinkArea"))
        compare(mainStub.callsTo("navigate")[0].args, ["../content/views/Help/Help.qml", "Help"])
        verify(!ShellWindow.overlay)
        loader.item.close()
        tryVerify(() => !loader.active)
    }

    // The last row wraps inside the 533-pixel column whatever the length of its texts.
    function test_errorDialogsLastRowWrapsInTheColumn() {
        AppController.fakeAnswer("isNfsdkAvailable", false)
        const page = makePage({})
        page.openErrorModal()
        const loader = part(page, "modalMultiInternet")
        tryVerify(() => loader.item !== null && loader.item.opened)
        const row = findChild(loader.item.contentItem, "supportRow")
        const sentence = findChild(loader.item.contentItem, "supportSentence")
        const link = findChild(loader.item.contentItem, "supportLink")
        verify(row !== null && sentence !== null)
        compare(row.width, 533)
        sentence.sentence = "A sentence that a longer language makes much longer than one line of this dialog, please"
        tryVerify(() => link.y > sentence.y, stepBound, "the link moves below")
        verify(sentence.x + sentence.width <= row.width)
        verify(link.x + link.width <= row.width)
        verify(sentence.lineCount > 1)
        loader.item.close()
        tryVerify(() => !loader.active)
    }
}
