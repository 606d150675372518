import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// Toasts, snackbars and notifications of the main window: `showToast` and its two toasts, the
// no-internet and restart notices, and the mapping of the application's requests.
TestCase {
    id: testCase
    name: "Toasts"
    when: windowShown

    property var root: null
    property var main: null
    readonly property string testPage: Qt.resolvedUrl("../stubs/TestPage.qml")

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        // A returning user: the first-run onboarding is done.
        AppController.generalOnboardingState = AppController.SurveyDone
        ErrorInterface.fakeReset()
        OnBoardingController.fakeReset()
        AppController.fakeSet("hasInternetConnection", true)
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                main = root.data[i]
        verify(main !== null)
        // Toasts show on the signed-in pages, not on the sign-in page.
        item("pagesLoader").navigate(testPage, "HomePage")
    }

    // Queued work lands in the live window, and the window is gone before the next test's.
    function cleanup() {
        wait(0)
        root.destroy()
        wait(0)
        root = null
        main = null
    }

    function item(name) {
        const found = findChild(ShellWindow.window.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function persistent() {
        return item("toastMessage")
    }

    function autoHide() {
        return item("toastMessageAutoHide")
    }

    function test_theSeverityChoosesTheStyle_data() {
        return [
            { tag: "success", severity: "success", color: "#22EBA3", background: "#0C211D", icon: "\uf00c" },
            { tag: "warning", severity: "warning", color: "#EB8322", background: "#22180F", icon: "\uf06a" },
            { tag: "error", severity: "error", color: "#EB8322", background: "#211810", icon: "\uf057" },
            { tag: "info", severity: "info", color: "#4083FF", background: "#101826", icon: "\uf05a" },
            { tag: "unknown", severity: "loud", color: "#4083FF", background: "#101826", icon: "\uf05a" },
            { tag: "custom icon", severity: "success", color: "#22EBA3", background: "#0C211D", icon: "\uf013", custom: "\uf013" },
        ]
    }

    function test_theSeverityChoosesTheStyle(data) {
        ShellToasts.showToast("Saved", data.severity, 0, false, "", "", data.custom || "")
        const loader = persistent()
        verify(loader.active)
        verify(ShellToasts.isToastVisible)
        compare(loader.borderColor, Qt.color(data.color))
        compare(loader.iconColor, Qt.color(data.color))
        compare(loader.color, data.background)
        compare(loader.iconSource, data.icon)
        const toast = loader.item
        verify(toast.visible)
        compare(String(toast.color), data.background.toLowerCase())
        compare(findChild(toast, "toastIcon").text, data.icon)
        compare(findChild(toast, "toastMessageLabel").text, "Saved")
        // The same style on the self-hiding toast.
        ShellToasts.showToast("Saved", data.severity, 30, false, "", "", data.custom || "")
        verify(!loader.active)
        compare(autoHide().borderColor, Qt.color(data.color))
        compare(autoHide().color, data.background)
        compare(autoHide().iconSource, data.icon)
    }

    function test_theSnackbarFlagIsRefused() {
        ShellToasts.showToast("Old style", "info", 0, true)
        verify(!persistent().active)
        verify(!autoHide().active)
    }

    function test_onlyASequentialToastLeavesTheOtherShowing() {
        ShellToasts.showToast("First", "info", 0)
        ShellToasts.showToast("Second", "success", 30)
        verify(!persistent().active)
        verify(!ShellToasts.isToastVisible)
        verify(autoHide().active && ShellToasts.isToastAutoHideVisible)
        ShellToasts.showToast("Third", "warning", 0, false, "", "", "", null, false, true)
        verify(persistent().active && ShellToasts.isToastVisible)
        verify(autoHide().active && ShellToasts.isToastAutoHideVisible)
        ShellToasts.closeToasts()
        verify(!persistent().active && !autoHide().active)
        verify(!ShellToasts.isToastVisible && !ShellToasts.isToastAutoHideVisible)
    }

    function test_eachToastKeepsItsOwnButtonCallback() {
        const pressed = []
        ShellToasts.showToast("Persistent", "info", 0, false, "Open", "", "", () => pressed.push("persistent"))
        ShellToasts.showToast("Self-hiding", "success", 30, false, "Undo", "", "", () => pressed.push("self-hiding"),
                       false, true)
        // Each button is pressed as its own click.
        findChild(autoHide().item, "toastActionButton").clicked()
        findChild(persistent().item, "toastActionButton").clicked()
        compare(pressed, ["self-hiding", "persistent"])
        // The action leaves both toasts up.
        verify(persistent().active && autoHide().active)
    }

    // Both toasts up: the self-hiding one below the persistent one, never over it; alone, it
    // takes the top place.
    function test_twoToastsStack() {
        ShellToasts.showToast("Persistent", "warning", 0, false, "Open")
        ShellToasts.showToast("Self-hiding", "success", 30, false, "", "", "", null, false, true)
        const upper = persistent()
        const lower = autoHide()
        tryVerify(() => upper.item.visible && lower.item.visible)
        const top = upper.y
        verify(upper.height > 0)
        tryVerify(() => lower.y >= upper.y + upper.height, stepBound,
                  "the self-hiding toast at " + lower.y + " overlaps the persistent one ending at "
                  + (upper.y + upper.height))
        findChild(upper.item, "toastCloseArea").clicked(null)
        tryCompare(lower, "y", top)
        // The persistent toast alone keeps its place.
        ShellToasts.showToast("Persistent again", "info", 0)
        compare(persistent().y, top)
    }

    // A toast belongs to the page it was shown on; the no-internet warning and the restart notice
    // speak of the whole program and stay.
    function test_aToastGoesWithItsPage_data() {
        return [
            { tag: "persistent", show: () => ShellToasts.showToast("Saved", "success", 0), stays: false },
            { tag: "self-hiding", show: () => ShellToasts.showToast("Saved", "success", 30), autoHide: true, stays: false },
            { tag: "service alert", show: () => ErrorInterface.displayToast("Alert", "Text", "info"), stays: false },
            { tag: "no internet", show: () => AppController.fakeSet("hasInternetConnection", false), stays: true },
            { tag: "restart notice", show: () => { ShellToasts.needsRestartToast = true; ShellToasts.recomputeRestartToast() },
              stays: true },
        ]
    }

    function test_aToastGoesWithItsPage(data) {
        data.show()
        const loader = data.autoHide ? autoHide() : persistent()
        verify(loader.active)
        // The page is the one of the turn the toast came in.
        wait(0)
        item("pagesLoader").navigate(testPage, "Profile")
        compare(loader.active, data.stays)
        compare(data.autoHide ? ShellToasts.isToastAutoHideVisible : ShellToasts.isToastVisible, data.stays)
    }

    // A snackbar that hides by itself speaks of its page and goes with it; one that stays until
    // closed (the lost-interface warning) stays.
    function test_aSelfHidingSnackbarGoesWithItsPage() {
        const overlay = ShellWindow.window.contentItem.parent
        Snackbar.show("page-note", Snackbar.success, "Saved", "")
        tryVerify(() => findChild(overlay, "snackbarStyle") !== null, stepBound)
        wait(0)
        item("pagesLoader").navigate(testPage, "Profile")
        tryVerify(() => findChild(overlay, "snackbarStyle") === null, stepBound)

        const entry = item("miDisconnectionEntry")
        tryVerify(() => entry.registered, stepBound)
        entry.open()
        tryVerify(() => entry.state === LayerEntry.Visible, stepBound)
        wait(0)
        item("pagesLoader").navigate(testPage, "HomePage")
        wait(50)
        compare(entry.state, LayerEntry.Visible)
        entry.close()
        tryVerify(() => entry.state !== LayerEntry.Visible, stepBound)
    }

    Component {
        id: popupComponent
        // Made in the window's content, as the pages' drawers are.
        Popup {
            property bool drawer: true
            width: drawer ? 300 : 200
            height: drawer ? parent.height : 100
            x: drawer ? parent.width - width : (parent.width - width) / 2
            y: drawer ? 0 : (parent.height - height) / 2
            // As the pages' drawers do: slid in from the right edge.
            enter: Transition {
                enabled: drawer
                NumberAnimation { property: "x"; from: parent.width; to: parent.width - width; duration: 50 }
            }
        }
    }

    // A side drawer that opens takes away the self-hiding snackbar that was up (it would lie on the
    // drawer's footer), and so does a dialog that dims the window (it stayed undimmed above the
    // backdrop beside the dialog); a dialog in the middle that dims nothing leaves it.
    function test_aSideDrawerTakesAwayTheSnackbar_data() {
        return [ { tag: "side drawer", drawer: true, dims: false, stays: false },
                 { tag: "dialog dimming the window", drawer: false, dims: true, stays: false },
                 { tag: "dialog", drawer: false, dims: false, stays: true } ]
    }

    function test_aSideDrawerTakesAwayTheSnackbar(data) {
        const overlay = ShellWindow.window.contentItem.parent
        Snackbar.show("page-note", Snackbar.success, "Saved", "")
        tryVerify(() => findChild(overlay, "snackbarStyle") !== null, stepBound)
        wait(0)
        const popup = createTemporaryObject(popupComponent, ShellWindow.window.contentItem, { drawer: data.drawer })
        popup.open()
        tryCompare(popup, "opened", true)
        if (data.dims)
            ShellWindow.overlay = true
        // Gone at once, not at the end of its own time.
        const passing = () => { const style = findChild(overlay, "snackbarStyle"); return style === null || style.closing }
        if (!data.stays)
            tryVerify(passing, stepBound)
        if (data.stays) {
            wait(50)
            verify(findChild(overlay, "snackbarStyle") !== null)
            verify(!findChild(overlay, "snackbarStyle").closing)
            Snackbar.close("page-note")
        }
        tryVerify(() => findChild(overlay, "snackbarStyle") === null, stepBound)
        ShellWindow.overlay = false
        popup.close()
    }

    // A toast put up just before the move to another page is that page's toast.
    function test_aToastShownAsThePageChangesBelongsToTheNewPage() {
        ShellToasts.showToast("Route applied", "success", 30)
        item("pagesLoader").navigate(testPage, "GamesLibrary")
        wait(0)
        verify(autoHide().active)
        item("pagesLoader").navigate(testPage, "Profile")
        verify(!autoHide().active)
    }

    function test_closingThePersistentToast_data() {
        return [
            { tag: "ordinary", noInternet: false, restartCleared: true },
            { tag: "no internet", noInternet: true, restartCleared: false },
        ]
    }

    function test_closingThePersistentToast(data) {
        ShellToasts.needsRestartToast = true
        ShellToasts.showToast("Notice", "warning", 0, false, "Act", "", "", null, data.noInternet)
        const toast = persistent().item
        const close = findChild(toast, "toastCloseGlyph")
        // The no-internet warning has no close glyph and no separator.
        compare(close.visible, !data.noInternet)
        compare(findChild(toast, "toastSeparator").visible, !data.noInternet)
        findChild(toast, "toastCloseArea").clicked(null)
        verify(!persistent().active)
        verify(!ShellToasts.isToastVisible)
        compare(ShellToasts.needsRestartToast, !data.restartCleared)
    }

    function test_theToastHidesOnTheSignInPageAndUnderTheBlur() {
        ShellToasts.showToast("Notice", "info", 0)
        const toast = persistent().item
        verify(toast.visible)
        ShellWindow.blur = true
        verify(!toast.visible)
        ShellWindow.blur = false
        LoginController.logout(false)
        ShellToasts.showToast("Notice", "info", 0)
        verify(!persistent().item.visible)
    }

    function test_theToastHeightFollowsTheWindowSize() {
        ShellToasts.showToast("Notice", "info", 0)
        compare(persistent().item.implicitHeight, 108)
        ShellWindow.resizeAspectRatio = 0.75
        tryCompare(persistent().item, "implicitHeight", 92)
    }

    // A toast pushes the page down: on the home page the connections' heading and its button lie
    // below the lowest toast up, not under it, whichever toasts show, with the navigation bar above
    // the page or without, in the window as it opens and in a larger one.
    function test_aToastLeavesThePageTopFree_data() {
        const persistent = () => ShellToasts.showToast("Maintenance tonight", "info", 0, false, "",
                                                       "The bridges restart at 02:00 UTC.")
        const selfHiding = sequential => ShellToasts.showToast("Route applied", "success", 30, false, "", "", "",
                                                               null, false, sequential)
        return [{ tag: "persistent, as opened", width: 0, height: 0, chrome: false, show: [persistent] },
                { tag: "persistent, signed-in chrome", width: 0, height: 0, chrome: true, show: [persistent] },
                { tag: "persistent, larger, signed-in chrome", width: 1600, height: 1000, chrome: true,
                  show: [persistent] },
                { tag: "self-hiding, signed-in chrome", width: 0, height: 0, chrome: true,
                  show: [() => selfHiding(false)] },
                { tag: "both, signed-in chrome", width: 0, height: 0, chrome: true,
                  show: [persistent, () => selfHiding(true)] }]
    }

    function test_aToastLeavesThePageTopFree(data) {
        const window = ShellWindow.window
        if (data.width > 0) {
            window.width = data.width
            window.height = data.height
        }
        if (data.chrome) {
            // A returning user: no guided tour's welcome comes up over the page.
            OnBoardingController.isGuidedTourFinalized = true
            ShellSession.isNetworkmapFinished = true
            ShellSession.isLogged = true
            ShellSession.isSidebarNavbarVisible = true
            tryVerify(() => item("navbarHost").height > 0)
        }
        AppController.fakeSet("remoteBannersJson", "[]")
        const pages = item("pagesLoader")
        pages.navigate(testPage, "Help")
        pages.navigate("views/HomePage/HomePage.qml", "HomePage")
        tryVerify(() => findChild(pages, "goToConnectionsButton") !== null)
        for (const show of data.show)
            show()
        const shownToasts = [persistent(), autoHide()].filter(toast => toast.active)
        compare(shownToasts.length, data.show.length)
        for (const toast of shownToasts)
            tryVerify(() => toast.item !== null && toast.item.visible && toast.height > 0)
        const header = item("connectionBarHeader")
        const toastsBottom = () => Math.max(...shownToasts.map(toast => toast.mapToItem(null, 0, toast.height).y))
        tryVerify(() => header.mapToItem(null, 0, 0).y >= toastsBottom(), stepBound,
                  "the heading at " + header.mapToItem(null, 0, 0).y + " lies under a toast ending at " + toastsBottom())
        // The home page glides in from the side: its button is aimed at once it is in place (a
        // loaded machine ran the checks above while it was still partly out of the window).
        tryVerify(() => pages.x === 0, stepBound, "the page still glides, at " + pages.x)
        mouseClick(item("goToConnectionsButton"))
        tryCompare(pages, "currentPage", "ConnectionPage")
    }

    function test_lostInternetShowsAWarningUntilItIsBack() {
        AppController.fakeSet("hasInternetConnection", false)
        const loader = persistent()
        verify(loader.active)
        verify(loader.isNoInternetToast)
        compare(loader.message, "No internet connection detected.")
        compare(loader.buttonMessage, "Help center")
        verify(item("noInternetToastTimer").running)
        // The page moves down below the warning.
        tryVerify(() => item("pagesLoader").y >= loader.height)
        // Its help button leads to the help centre, where it is not shown.
        verify(findChild(loader.item, "toastActionButton").visible)
        compare(typeof loader.buttonClicked, "function")
        item("pagesLoader").navigate(testPage, "HelpCenter")
        verify(!findChild(loader.item, "toastActionButton").visible)
        AppController.fakeSet("hasInternetConnection", true)
        verify(!loader.active)
        verify(!item("noInternetToastTimer").running)
    }

    function test_theWarningGoesAtItsTimeEvenOffline() {
        AppController.fakeSet("hasInternetConnection", false)
        item("noInternetToastTimer").triggered()
        verify(!persistent().active)
        verify(!ShellToasts.isToastVisible)
    }

    function test_theRestartToastWaitsForAFreeOnlineMoment() {
        ShellToasts.needsRestartToast = true
        AppController.fakeSet("hasInternetConnection", false)
        ShellToasts.recomputeRestartToast()
        verify(persistent().isNoInternetToast)
        // Back online, the restart toast takes the warning's place.
        AppController.fakeSet("hasInternetConnection", true)
        verify(persistent().active)
        compare(persistent().message, "Restart your computer to apply the changes.")
        compare(persistent().buttonMessage, "Restart")
        compare(persistent().iconSource, "\uf06a")
        verify(!ShellToasts.shouldShowRestartToast)
        // Not while another toast shows.
        ShellToasts.showToast("Saved", "success", 30)
        ShellToasts.recomputeRestartToast()
        verify(!ShellToasts.shouldShowRestartToast)
        verify(!persistent().active)
    }

    function test_theRateLimitShowsAnErrorToast() {
        NetworkMapController.rateLimitError()
        const loader = persistent()
        compare(loader.message, "Could not discover network by using all available methods")
        compare(loader.buttonMessage, "Get in touch")
        compare(loader.borderColor, Qt.color("#EB8322"))
        mouseClick(findChild(loader.item, "toastActionButton"))
        verify(String(AppController.fakeArgs("openUrl")[0]).endsWith("/knowledge-base/3"))
    }

    function test_nativeToastsAreMapped() {
        ErrorInterface.displayToast("Proxy restarted", "Your games keep their routes.", "success")
        const loader = persistent()
        verify(loader.active)
        compare(loader.message, "Proxy restarted")
        compare(loader.item.auxMessage, "Your games keep their routes.")
        compare(loader.buttonMessage, "")
        verify(!findChild(loader.item, "toastActionButton").visible)
        compare(loader.borderColor, Qt.color("#22EBA3"))
    }

    // A lost interface that leaves one active one warns by notification and snackbar; one that
    // leaves two or more, or multi-internet off, says nothing.
    function test_aLostInterfaceWarnsWhenOneIsLeft_data() {
        return [
            { tag: "one left", active: 1, on: true, warns: true },
            { tag: "two left", active: 2, on: true, warns: false },
            { tag: "none left", active: 0, on: true, warns: false },
            { tag: "multi-internet off", active: 1, on: false, warns: false },
        ]
    }
    function test_aLostInterfaceWarnsWhenOneIsLeft(data) {
        MultiInternetController.fakeReset()
        MultiInternetController.fakeSet("enableMultiInternet", data.on)
        MultiInternetController.fakeSet("numActiveInterfaces", data.active)
        const entry = item("miDisconnectionEntry")
        tryVerify(() => entry.registered, stepBound)
        MultiInternetController.interfaceDisconnected("wlan0")
        const notified = AppController.fakeCallCount("showNotification")
        if (!data.warns) {
            compare(notified, 0)
            compare(entry.state, LayerEntry.Idle)
            return
        }
        compare(notified, 1)
        compare(AppController.fakeArgs("showNotification")[0], "Multi Internet needs attention — inactive status.")
        verify(String(AppController.fakeArgs("showNotification")[1]).startsWith(
                   "The wlan0 interface disconnected; only 1 active interface remains. "))
        compare(entry.supportText,
                "The wlan0 interface disconnected; only 1 active interface remains. Open Multi Internet to check.")
        tryVerify(() => entry.state === LayerEntry.Visible, stepBound)
        entry.close()
        tryVerify(() => entry.state !== LayerEntry.Visible, stepBound)
    }

    // A native toast carries the service's text (alerts): markup and links stay text.
    function test_nativeToastsArePlainText() {
        ErrorInterface.displayToast("<b>Sale</b> at http://x.invalid", "<a href='http://x.invalid'>Open</a>", "info")
        const loader = persistent()
        verify(loader.active)
        const message = findChild(loader.item, "toastMessageLabel")
        compare(message.textFormat, Text.PlainText)
        compare(message.text, "<b>Sale</b> at http://x.invalid")
        compare(findChild(loader.item, "toastAuxMessageLabel").textFormat, Text.PlainText)
        verify(!findChild(loader.item, "toastLinkArea").visible)
        ShellToasts.closeToasts()
        ShellToasts.showToast("Own <b>toast</b>", "info")
        compare(findChild(persistent().item, "toastMessageLabel").textFormat, Text.AutoText, "own toasts keep links")
    }

    function test_snackbarSeveritiesMapToSnackbarKinds_data() {
        return [
            { tag: "success", severity: "success", type: 0 },
            { tag: "info", severity: "info", type: 1 },
            { tag: "warning", severity: "warning", type: 2 },
            { tag: "error", severity: "error", type: 2 },
            { tag: "unknown", severity: "loud", type: 1 },
        ]
    }

    function test_snackbarSeveritiesMapToSnackbarKinds(data) {
        compare(item("shellEvents").snackbarType(data.severity), data.type)
    }

    function test_aNativeSnackbarIsShown() {
        ErrorInterface.displaySnackbar("Route changed", "Frankfurt is faster now.", "error")
        tryVerify(() => findChild(ShellWindow.window.contentItem.parent, "snackbarStyle") !== null, stepBound)
    }

    function test_theSelfHidingToastEndsItsCountdown() {
        ShellToasts.showToast("Saved", "success", 1)
        const toast = autoHide().item
        const bar = findChild(toast, "toastProgressBar")
        verify(bar.visible)
        compare(findChild(toast, "toastProgressFill").color, "#22eba3")
        tryVerify(() => !ShellToasts.isToastAutoHideVisible, stepBound)
        // At the time-out the bar stops, full, while the toast fades.
        verify(!findChild(toast, "toastProgressTimer").running)
        compare(bar.value, bar.to)
        tryVerify(() => !toast.visible, stepBound)
        compare(toast.opacity, 0)
    }

    function test_theCountdownBarTakesTheSeverityColour_data() {
        return [
            { tag: "success", severity: "success", fill: "#22eba3" },
            { tag: "info", severity: "info", fill: "#e0e1e2" },
            { tag: "warning", severity: "warning", fill: "#ff243d" },
            { tag: "error", severity: "error", fill: "#ff243d" },
        ]
    }

    function test_theCountdownBarTakesTheSeverityColour(data) {
        ShellToasts.showToast("Notice", data.severity, 30)
        compare(findChild(autoHide().item, "toastProgressFill").color, data.fill)
    }

    function test_closingTheSelfHidingToast() {
        ShellToasts.showToast("Saved", "success", 30)
        findChild(autoHide().item, "toastCloseArea").clicked(null)
        verify(!ShellToasts.isToastAutoHideVisible)
        verify(!autoHide().active)
    }

    function test_theCloseGlyphWaitsForTheTutorial() {
        ShellTutorial.isTutorialRunning = true
        ShellToasts.showToast("Saved", "success", 30)
        ShellToasts.showToast("Notice", "info", 0, false, "", "", "", null, false, true)
        verify(!findChild(autoHide().item, "toastCloseArea").enabled)
        verify(!findChild(persistent().item, "toastCloseArea").enabled)
    }
}
