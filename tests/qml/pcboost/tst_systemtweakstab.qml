import QtQuick
import QtTest
import brevano
import "../stubs"

// The system tweaks tab over the fake controller: the mode the tweak states form, what Default and
// High performance write (and skip), the network confirmation, the restart request, and what a card
// sends when its switch is clicked.
TestCase {
    id: testCase
    name: "SystemTweaksTab"
    when: windowShown
    visible: true
    width: 1200
    height: 1100

    MainStub { id: mainStub }

    Component {
        id: tabComponent
        SystemTweaksTab { width: testCase.width }
    }

    readonly property var allKeys: ["enableInputLagReducer", "quickKeys", "disableWinPerfCounters",
        "maxGamesPriority", "minSystemPriority", "disableEnergyEffEthernet", "disableGameBar",
        "disableCoreParking", "disableNtfsLastAccess", "disableSuperFetch", "disableWindowsSearch",
        "enableUltimatePerfPlan"]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        FpsBoostController.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
        ProfileController.fakeReset()
    }

    function setTweaks(onKeys) {
        for (const key of onKeys)
            FpsBoostController.fakeSet(key, true)
    }
    function everyKeyBut(excluded) { return allKeys.filter(key => excluded.indexOf(key) < 0) }
    function makeTab(props) {
        const tab = createTemporaryObject(tabComponent, testCase, props || {})
        waitForRendering(tab)
        return tab
    }
    // The switch of the card that shows `key`.
    function switchOf(tab, key) {
        function walk(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "toggleSwitch" && child.propertyAsyncHandler === key)
                    return child
                const deeper = walk(child)
                if (deeper)
                    return deeper
            }
            return null
        }
        return walk(tab)
    }

    function test_modeOnOpening_data() {
        return [
            { tag: "all off", on: [], mode: "default" },
            { tag: "only keyboard", on: ["quickKeys"], mode: "custom" },
            { tag: "all but keyboard", on: everyKeyBut(["quickKeys"]), mode: "highPerformance" },
            { tag: "everything", on: allKeys, mode: "custom" },
            { tag: "one tweak", on: ["disableGameBar"], mode: "custom" },
        ]
    }
    function test_modeOnOpening(data) {
        setTweaks(data.on)
        const tab = makeTab()
        compare(tab.activeMode, data.mode)
        compare(findChild(tab, "buttonsRow").activeMode, data.mode)
        compare(FpsBoostController.fakeCallCount("checkEnergyEfficientEthernet"), 1)
    }

    // An unavailable tweak neither counts for the mode nor is written by one.
    function test_unavailableTweaksAreSkipped() {
        setTweaks(everyKeyBut(["quickKeys", "enableInputLagReducer"]))
        FpsBoostController.fakeAnswer("canDisableGameBar", false)
        FpsBoostController.fakeAnswer("isInputLagReducerAvailable", false)
        const tab = makeTab()
        compare(tab.activeMode, "highPerformance")
        compare(tab.cardsModel[0].visible, false)
        tab.switchDefaultPerformance()
        FpsBoostController.fakeFinishWrites()
        verify(!FpsBoostController.disableCoreParking)
        verify(FpsBoostController.disableGameBar, "an unavailable tweak is left as it is")
        compare(FpsBoostController.fakeCallCount("resetDisableGameBar"), 0)
        FpsBoostController.fakeSet("disableGameBar", false)
        tab.switchHighPerformance()
        FpsBoostController.fakeFinishWrites()
        verify(!FpsBoostController.disableGameBar)
        verify(!FpsBoostController.enableInputLagReducer)
        verify(FpsBoostController.disableCoreParking)
        compare(tab.activeMode, "highPerformance")
    }

    function test_defaultMode_data() {
        return [
            { tag: "keyboard only", on: ["quickKeys"], restart: false },
            { tag: "nothing on", on: [], restart: false },
            { tag: "restart tweak on", on: ["disableCoreParking", "disableGameBar"], restart: true },
        ]
    }
    function test_defaultMode(data) {
        setTweaks(data.on)
        ShellToasts.needsRestartToast = true
        const tab = makeTab()
        const before = tab.activeMode
        tab.showNetworkDialog("default")
        compare(tab.activeMode, before, "nothing is confirmed yet")
        for (const call of FpsBoostController.fakeCalls.filter(call => call.method === "asyncSetProperty"))
            compare(call.args[1], undefined, "a reset through the asynchronous path")
        FpsBoostController.fakeFinishWrites()
        for (const key of allKeys)
            verify(!FpsBoostController[key], key)
        for (const key of allKeys) {
            const reset = "reset" + key[0].toUpperCase() + key.slice(1)
            compare(FpsBoostController.fakeCallCount(reset), data.on.indexOf(key) >= 0 ? 1 : 0, reset)
        }
        compare(tab.activeMode, "default")
        compare(ShellToasts.needsRestartToast, data.restart)
        verify(mainStub.calls.some(call => call.name === "recomputeRestartToast"))
    }

    function test_highPerformanceAsksWhileNetworkSavingIsOn_data() {
        return [
            { tag: "already off: applies at once", on: ["disableEnergyEffEthernet", "quickKeys"], dialog: false },
            { tag: "on: asks, confirm applies", on: ["quickKeys"], dialog: true, confirm: true },
            { tag: "on: asks, cancel changes nothing", on: ["quickKeys"], dialog: true, confirm: false },
        ]
    }
    function test_highPerformanceAsksWhileNetworkSavingIsOn(data) {
        setTweaks(data.on)
        const tab = makeTab()
        compare(tab.activeMode, "custom")
        mouseClick(findChild(tab, "highPerformanceButton"))
        const dialog = findChild(tab, "dialogNetworkConfirmation")
        if (data.dialog) {
            tryCompare(dialog, "opened", true)
            compare(ShellWindow.overlay, true)
            keyClick(Qt.Key_Escape)
            verify(dialog.opened, "Escape leaves the confirmation open")
            if (data.confirm)
                dialog.rightButtonClicked()
            else
                dialog.leftButtonClicked()
            tryCompare(dialog, "opened", false)
            compare(ShellWindow.overlay, false)
        } else {
            verify(!dialog.opened)
        }
        FpsBoostController.fakeFinishWrites()
        const applied = !data.dialog || data.confirm
        compare(tab.activeMode, applied ? "highPerformance" : "custom")
        compare(FpsBoostController.quickKeys, !applied)
        compare(FpsBoostController.disableCoreParking, applied)
        // Core parking needs a restart, so switching it on asks for the restart notice.
        compare(ShellToasts.needsRestartToast, applied)
    }

    function test_highPerformanceWithoutRestartTweaksDropsTheRestartRequest() {
        setTweaks(everyKeyBut(["quickKeys", "disableGameBar"]))
        ShellToasts.needsRestartToast = true
        const tab = makeTab()
        tab.showNetworkDialog("high")
        FpsBoostController.fakeFinishWrites()
        verify(FpsBoostController.disableGameBar)
        compare(ShellToasts.needsRestartToast, false)
    }

    // The mode shows what the controller confirmed: a write still running or refused moves nothing.
    function test_modeFollowsConfirmedValues() {
        setTweaks(everyKeyBut(["quickKeys", "disableSuperFetch", "disableCoreParking"]))
        const tab = makeTab()
        compare(tab.activeMode, "custom")
        tab.showNetworkDialog("high")
        compare(FpsBoostController.fakeArgs("asyncSetProperty").slice(0, 2), ["disableSuperFetch", true])
        compare(FpsBoostController.fakeCallCount("asyncSetProperty"), 2)
        compare(tab.activeMode, "custom", "the writes run yet")
        verify(!FpsBoostController.disableCoreParking, "no write on the GUI thread")
        FpsBoostController.fakeFinishWrites()
        compare(tab.activeMode, "highPerformance")
        // The system refused one: the controller announces the state in force.
        FpsBoostController.fakeSet("disableCoreParking", false)
        compare(tab.activeMode, "custom")
        tab.showNetworkDialog("default")
        compare(tab.activeMode, "custom")
        FpsBoostController.fakeFinishWrites()
        compare(tab.activeMode, "default")
        FpsBoostController.disableGameBar = true
        compare(tab.activeMode, "custom", "any confirmed change counts")
    }

    function test_confirmations_data() {
        return [
            { tag: "network saving on", key: "disableEnergyEffEthernet", checked: false, overlay: false,
              header: "Disable \"Turn off Network power-saving\"?", right: "Yes, disable" },
            { tag: "network saving off", key: "disableEnergyEffEthernet", checked: true, overlay: false,
              header: "Enable \"Turn off Network power-saving\"?", right: "Yes, enable" },
            { tag: "counters with overlay", key: "disableWinPerfCounters", checked: false, overlay: true,
              header: "Overlay conflict", right: "Continue anyway" },
            { tag: "counters off with overlay", key: "disableWinPerfCounters", checked: true, overlay: true,
              header: "", right: "" },
            { tag: "counters without overlay", key: "disableWinPerfCounters", checked: false, overlay: false,
              header: "", right: "" },
            { tag: "other key", key: "disableGameBar", checked: false, overlay: true, header: "", right: "" },
        ]
    }
    function test_confirmations(data) {
        AppController.fakeSet("overlayEnabled", data.overlay)
        const tab = makeTab()
        const texts = tab.getConfirmationUI(data.key, data.checked)
        compare(texts.headerMessage, data.header)
        compare(texts.rightMessage, data.right)
        compare(texts.bodyMessage === "", data.header === "")
    }

    function test_cardClickTracksAndRecomputes_data() {
        return [
            { tag: "keyboard on", key: "quickKeys", newFeature: false,
              payloads: [{ is_enabled: "true" }], mode: "custom" },
            { tag: "input lag, new feature", key: "enableInputLagReducer", newFeature: true,
              payloads: [{ is_enabled: "on", was_enabled: "unknown", user_id: "u-7" },
                         { is_enabled: "on", was_enabled: "off", user_id: "u-7" }], mode: "custom" },
            { tag: "input lag, known feature", key: "enableInputLagReducer", newFeature: false,
              payloads: [{ is_enabled: "on", was_enabled: "off", user_id: "u-7" }], mode: "custom" },
            { tag: "restart tweak", key: "disableCoreParking", newFeature: false,
              payloads: [{ is_enabled: "true" }], mode: "custom", restart: true },
        ]
    }
    function test_cardClickTracksAndRecomputes(data) {
        ProfileController.fakeSet("userId", "u-7")
        setTweaks([])
        const tab = makeTab({ newFeatureAvailable: data.newFeature })
        const toggle = switchOf(tab, data.key)
        verify(toggle)
        for (let i = 0; i < data.payloads.length; ++i) {
            mouseClick(toggle)
            compare(TrackManager.fakeCallCount("track"), i + 1)
            compare(TrackManager.fakeArgs("track")[1], data.payloads[i])
        }
        compare(tab.activeMode, "default", "not confirmed yet")
        FpsBoostController.fakeFinishWrites()
        compare(tab.activeMode, data.mode)
        compare(FpsBoostController.fakeArgs("asyncSetProperty").slice(0, 2), [data.key, true])
        compare(ShellToasts.needsRestartToast, !!data.restart)
    }

    function test_unavailableCardShowsOffAndIgnoresClicks() {
        FpsBoostController.fakeSet("energyEffEthernetSupported", false)
        FpsBoostController.fakeSet("disableEnergyEffEthernet", true)
        const tab = makeTab()
        const toggle = switchOf(tab, "disableEnergyEffEthernet")
        compare(toggle.enabled, false)
        compare(toggle.isChecked, false)
        mouseClick(toggle)
        compare(TrackManager.fakeCallCount("track"), 0)
        compare(FpsBoostController.fakeCallCount("asyncSetProperty"), 0)
    }

    function named(item, name) {
        const found = []
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                if (node.children[i].objectName === name && node.children[i].visible)
                    found.push(node.children[i])
                walk(node.children[i])
            }
        }
        walk(item)
        return found
    }

    // In the small window's two columns every description is whole ("…smoothness and contr…" was
    // cut at two lines where the card had room), and the cards side by side keep their titles
    // and links on one line.
    function test_descriptionsAreWholeAndTitlesLineUp() {
        ShellWindow.resizeAspectRatio = 0.75
        const tab = makeTab({ width: 820 })
        const descriptions = named(tab, "auxTextLabel")
        verify(descriptions.length > 0)
        for (const text of descriptions)
            verify(!text.truncated, text.text + " is cut")
        const rows = {}
        for (const title of named(tab, "mainTextLabel")) {
            const card = title.parent.parent
            const top = Math.round(card.mapToItem(tab, 0, 0).y)
            const link = named(card, "warningText")[0]
            const entry = { title: title.mapToItem(tab, 0, 0).y, link: link.mapToItem(tab, 0, 0).y }
            if (rows[top] === undefined)
                rows[top] = entry
            compare(entry.title, rows[top].title, title.text + " on its row's title line")
            compare(entry.link, rows[top].link, title.text + "'s link on its row's line")
        }
    }

    function test_gridColumnsFollowTheScale() {
        ShellWindow.resizeAspectRatio = 0.75
        const narrow = makeTab()
        verify(narrow.implicitHeight > 0)
        const narrowHeight = narrow.implicitHeight
        ShellWindow.resizeAspectRatio = 1
        tryVerify(() => narrow.implicitHeight < narrowHeight)
    }
}
