import QtQuick
import QtTest
import Qt.labs.platform as Platform
import brevano
import BlurInterface
import "../stubs"

// The main window's dialogs and status blur, its cover, closing and tray, its shortcuts, the
// server notices it holds back for the right page, and the screens' stub of it.
MainWindowCase {
    id: testCase
    name: "MainWindowDialogs"

    Component { id: mainStubComponent; MainStub {} }
    Component { id: plainItem; Item {} }
    Component { id: plainLoader; Loader {} }
    Component { id: plainObject; QtObject {} }

    function test_theStatusBlurFollowsTheApplication() {
        start()
        const blur = item("blurComponent")
        BlurInterface.displayBlur("Updating to 2.1", "(1MB/12MB)")
        verify(blur.active)
        const screen = blur.item
        compare(screen.statusText, "Updating to 2.1")
        compare(screen.statusProgress, "(1MB/12MB)")
        verify(!screen.isCompleted)
        tryVerify(() => screen.opened && ShellWindow.blur)
        // The row of pages gives way to its blurred copy.
        verify(!item("rowLayoutMain").visible)
        verify(item("multiEffectLoader").active)
        // Neither Escape nor a press closes it.
        keyClick(Qt.Key_Escape)
        mouseClick(ShellWindow.window.contentItem, 10, 10)
        verify(screen.opened)
        BlurInterface.updateProgress("(12MB/12MB)", true)
        verify(screen.isCompleted)
        compare(screen.statusProgress, "(12MB/12MB)")
        verify(!ShellWindow.overlay)
        BlurInterface.hideBlur()
        verify(!blur.active)
        verify(!ShellWindow.blur)
        verify(item("rowLayoutMain").visible)
    }

    function errorDialog() {
        const loader = item("modalDialogForErrorInterface")
        tryVerify(() => loader.item !== null && loader.item.opened)
        return loader.item
    }

    // The window shows ErrorInterface's dialogs one at a time over the one status blur, which
    // yields to a dialog and comes back after it with its current texts.
    function test_dialogsComeOneAtATimeOverTheStatusBlur() {
        start()
        compare(ShellWindow.connectionsMessage, item("modalDialogHost").connectionsMessage)
        compare(ShellWindow.modalDialog, item("modalDialogForErrorInterface"))
        BlurInterface.displayBlur("Updating to 2.4.1", "(1MB/12MB)")
        ErrorInterface.displayDialog("Update failed", "The download broke off", "error", "", "Retry", false, "")
        ErrorInterface.displayDialog("Second", "", "info", "", "", false, "")
        let dialog = errorDialog()
        compare(dialog.headerText, "Update failed")
        verify(item("modalDialogHost").blockingDialogActive)
        verify(!item("blurComponent").active)
        verify(ShellWindow.overlay)
        // A blur asked for under the dialog only raises the cover; the progress goes on.
        BlurInterface.displayBlur("Stopping Proxy", "")
        BlurInterface.updateProgress("(3MB/12MB)", true)
        verify(!item("blurComponent").active)
        verify(ShellWindow.overlay)
        mouseClick(dialog.footerRectangle.rightButton)
        tryVerify(() => errorDialog().headerText === "Second")
        mouseClick(errorDialog().footerRectangle.rightButton)
        tryCompare(item("modalDialogForErrorInterface"), "active", false)
        compare(ErrorInterface.fakeCalls.map(call => call.method),
                ["rightButtonClicked", "dismissed", "rightButtonClicked", "dismissed"])
        const blur = item("blurComponent")
        verify(blur.active)
        tryVerify(() => blur.item.opened && ShellWindow.blur)
        compare(blur.item.statusText, "Stopping Proxy")
        compare(blur.item.statusProgress, "(3MB/12MB)")
        BlurInterface.hideBlur()
        verify(!ShellWindow.blur)
    }

    // The Asia/Oceania question waits for the home page and then blurs the window until answered.
    function test_theAsiaQuestionWaitsForTheHomePage() {
        start()
        pages().navigate(testPage, "Profile")
        ErrorInterface.displayAsiaAutomaticFSDialog()
        const loader = item("modalDialogForAsiaAutomaticFSDialog")
        verify(!loader.active)
        verify(ShellSession.pendingAsiaAutomaticFSDialog)
        pages().navigate(testPage, "HomePage")
        verify(!ShellSession.pendingAsiaAutomaticFSDialog)
        tryVerify(() => loader.item !== null && loader.item.opened)
        verify(ShellWindow.blur)
        tryCompare(loader.item, "width", 500)
        mouseClick(loader.item.footerRectangle.leftButton)
        tryCompare(loader, "active", false)
        compare(AppController.fakeCallCount("migrateAppsFromAsiaToOceania"), 1)
        verify(!ShellWindow.blur)
        verify(!ShellWindow.overlay)
    }

    // After the first network map: the Dr.Web warning when the shaper was switched off for it,
    // then the WinDivert warning unless the legacy driver is in use.
    function test_theConflictWarningsFollowTheFirstNetworkMap_data() {
        return [
            { tag: "none", drWeb: false, winDivert: false, driver: "nfsdk", headers: [] },
            { tag: "Dr.Web", drWeb: true, winDivert: false, driver: "nfsdk", headers: ["Traffic Shaper disabled"] },
            { tag: "WinDivert", drWeb: false, winDivert: true, driver: "nfsdk", headers: ["Conflict with WinDivert detected!"] },
            { tag: "WinDivert beside the legacy driver", drWeb: false, winDivert: true, driver: "winpkf", headers: [] },
            { tag: "both", drWeb: true, winDivert: true, driver: "", headers: ["Traffic Shaper disabled", "Conflict with WinDivert detected!"] },
        ]
    }

    function test_theConflictWarningsFollowTheFirstNetworkMap(data) {
        AppController.fakeAnswer("isWinDivertRunning", data.winDivert)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        start()
        if (data.drWeb)
            ErrorInterface.trafficShaperDisabledForDrWebConfict()
        ShellSession.isNetworkmapFinished = true
        const shown = []
        for (const header of data.headers) {
            const dialog = errorDialog()
            shown.push(dialog.headerText)
            tryCompare(dialog, "width", 672)
            mouseClick(dialog.footerRectangle.rightButton)
            tryVerify(() => !item("modalDialogForErrorInterface").active
                      || item("modalDialogForErrorInterface").headerText !== header)
        }
        compare(shown, data.headers)
        verify(!item("modalDialogForErrorInterface").active)
        compare(TrackManager.fakeCallCount("track"), data.headers.length)
    }

    function test_anExpiredPasswordLeadsToTheResetPage() {
        start()
        AppController.passwordExpired()
        const loader = item("modalPasswordExpired")
        tryVerify(() => loader.item !== null && loader.item.opened)
        verify(ShellWindow.blur && ShellWindow.overlay)
        // Only its button closes it.
        keyClick(Qt.Key_Escape)
        verify(loader.item.opened)
        verify(!loader.item.footerRectangle.leftButton.visible)
        mouseClick(loader.item.footerRectangle.rightButton)
        tryCompare(loader, "active", false)
        compare(AppController.fakeArgs("openUrl"), ["https://www.brevano.com/password/reset"])
        compare(LoginController.fakeArgs("logout"), [true])
        verify(!ShellWindow.blur && !ShellWindow.overlay)
    }

    function test_theTrayRestoresAndQuits() {
        start()
        const tray = item("tray")
        // The icon comes once the window has drawn its first frame.
        tryVerify(() => tray.icon !== null)
        ShellWindow.window.hide()
        // A single click does nothing, a double click brings the window back.
        tray.icon.activated(Platform.SystemTrayIcon.Trigger)
        verify(!ShellWindow.window.visible)
        tray.icon.activated(Platform.SystemTrayIcon.DoubleClick)
        verify(ShellWindow.window.visible)
        ShellWindow.window.hide()
        tray.contextMenu.items[0].triggered()
        verify(ShellWindow.window.visible)
        ShellWindow.window.hide()
        tray.contextMenu.items[1].triggered()
        verify(ShellWindow.window.visible)
        compare(LoginController.fakeCallCount("onCloseRequested"), 1)
        compare(LoginController.fakeArgs("onCloseRequested"), [])
        ShellWindow.window.hide()
        // Raising is the window system's; this one cannot.
        if (Qt.platform.pluginName === "offscreen")
            ignoreWarning("This plugin does not support raise()")
        tray.icon.messageClicked()
        verify(ShellWindow.window.visible)
    }

    function test_withoutANotificationAreaNoticesGoToTheSystem() {
        start()
        const tray = item("tray")
        tryVerify(() => tray.icon !== null)
        verify(!tray.available)
        verify(!tray.icon.visible)
        ErrorInterface.displayNotification("Route changed", "Arena Clash now goes through Frankfurt", "info")
        compare(AppController.fakeArgs("showNotification"), ["Route changed", "Arena Clash now goes through Frankfurt"])
    }

    function test_theStatusLinesWrapWithinTheWindow() {
        start()
        BlurInterface.displayBlur("Closing Brevano " + "and everything it started ".repeat(40), "")
        const label = findChild(item("blurComponent").item.contentItem, "statusTextLabel")
        verify(label !== null)
        tryVerify(() => label.width > 0)
        verify(label.width <= ShellWindow.window.width, "the status line runs past the window: " + label.width)
        verify(label.lineCount > 1)
    }

    function test_theCoverSwallowsClicks() {
        start()
        // The form shows once the application has started without stored credentials.
        LoginController.appStarted()
        verify(waitForRendering(ShellWindow.window.contentItem))
        item("emailField").text = "a@b.c"
        item("passwordField").text = "secret"
        ShellWindow.overlay = true
        verify(item("overlayLoader").active)
        mouseClick(item("signInButton"))
        compare(LoginController.fakeCallCount("startLogin"), 0)
        ShellWindow.overlay = false
        mouseClick(item("signInButton"))
        compare(LoginController.fakeCallCount("startLogin"), 1)
    }

    // Offscreen there is no notification area, so no tray icon: the close button asks for a quit,
    // also with "Minimize to tray on close" on (the default), since a hidden window would have no
    // way back. The window stays until the program carries the close out, and its hide hides it.
    function test_closingNeverDestroysTheWindowAndWithoutATrayIconQuits_data() {
        return [
            { tag: "minimize to tray on", minimize: true },
            { tag: "minimize to tray off", minimize: false },
        ]
    }

    function test_closingNeverDestroysTheWindowAndWithoutATrayIconQuits(data) {
        GeneralSettingsController.minimizeBrevano = data.minimize
        start()
        tryVerify(() => item("trayIconMaker").status !== Loader.Loading)
        verify(!item("tray").shown)
        ShellWindow.window.close()
        verify(ShellWindow.window.visible)
        compare(LoginController.fakeArgs("onCloseRequested"), [false])
        AppController.minimizeToTrayRequested()
        verify(!ShellWindow.window.visible)
    }

    function shortcut(name) {
        const shortcuts = item("shellShortcuts")
        for (let i = 0; i < shortcuts.data.length; ++i)
            if (shortcuts.data[i].objectName === name)
                return shortcuts.data[i]
        verify(false, "no shortcut " + name)
    }

    function test_shortcutsNeedTheOption() {
        start()
        for (const name of ["sizeModeShortcut", "hudShortcut", "languageShortcut", "npsCloseShortcut"])
            verify(!shortcut(name).enabled, name)
    }

    function test_theSizeShortcutTogglesTheMode() {
        AppController.fakeAnswer("isShortcutsEnabled", true)
        AppController.applicationWindowSize = 0
        start()
        const toggle = shortcut("sizeModeShortcut")
        verify(toggle.enabled)
        toggle.activated()
        compare(AppController.applicationWindowSize, 1)
        tryCompare(ShellWindow, "resizeAspectRatio", 0.75)
        toggle.activated()
        compare(AppController.applicationWindowSize, 0)
        tryCompare(ShellWindow, "resizeAspectRatio", 1)
        compare(ShellWindow.window.width, 1440)
    }

    function test_theLanguageShortcutCyclesThroughEveryLanguage_data() {
        return [
            { tag: "first", from: "en_US", to: "pt_BR" },
            { tag: "Vietnamese", from: "vi_VN", to: "ar_SA" },
            { tag: "last", from: "ar_SA", to: "en_US" },
            { tag: "unknown", from: "xx_XX", to: "en_US" },
        ]
    }

    function test_theLanguageShortcutCyclesThroughEveryLanguage(data) {
        AppController.fakeAnswer("isShortcutsEnabled", true)
        AppController.applicationLanguage = data.from
        start()
        // The snackbar layer takes messages from the turn after it came.
        verify(waitForRendering(ShellWindow.window.contentItem))
        shortcut("languageShortcut").activated()
        compare(AppController.applicationLanguage, data.to)
        // The snackbar layer sits on the window's overlay, outside its content item.
        const manager = findChild(main, "snackbarManager")
        verify(manager !== null, "no snackbar layer")
        const title = () => {
            for (let i = 0; i < manager.children.length; ++i) {
                const style = manager.children[i]
                if (style.objectName === "snackbarStyle" && !style.closing)
                    return findChild(style, "snackbarTitle").text
            }
            return null
        }
        tryVerify(() => title() === "Language changed to " + data.to, stepBound, "snackbar: " + title())
    }

    function test_theOverlayShortcutTogglesTheHud() {
        AppController.fakeAnswer("isShortcutsEnabled", true)
        start()
        let hud = null
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "hud")
                hud = root.data[i]
        shortcut("hudShortcut").activated()
        verify(hud.visible)
        shortcut("hudShortcut").activated()
        verify(!hud.visible)
    }

    // The names a stub declares beyond those of a plain object of its base type.
    function ownNames(object, plainComponent) {
        const plain = createTemporaryObject(plainComponent, testCase)
        const names = []
        for (const name in object)
            if (!(name in plain))
                names.push(name)
        return names
    }

    // Screen tests run against MainStub: every name it offers the screens is the window's, of the
    // same kind (a loader where the window has a loader, a function where it has one).
    function test_theScreensStubHasTheWindowsFace() {
        // The stub first: it makes itself the screens' window, which the live window then takes
        // back (its survey host, made before, first finds the stub, which has no activation).
        const stub = createTemporaryObject(mainStubComponent, testCase)
        verify(stub !== null)
        ignoreWarning(/Detected function "onActiveChanged" in Connections element/)
        start()
        // The stub's own bookkeeping (its dialog queue goes to ShellWindow, where the window's is
        // too), and what the window gains with the survey and tutorial screens (checked as soon as
        // the window has it).
        const bookkeeping = ["calls", "answers", "record", "callsTo", "reset", "mainFont", "connectionsMessage"]
        const later = ["startTutorial", "openGuidedTourModal", "shouldAutoShowGuidedTourModal", "openPopOverCSAT",
                       "isNpsCloseEligible", "showModalRegionRemovedComponent"]
        const faces = [
            { stub: stub, real: main, plain: plainItem },
            { stub: stub.toastMessage, real: item("toastMessage"), plain: plainLoader },
            { stub: findChild(stub, "toastMessageAutoHide"), real: item("toastMessageAutoHide"), plain: plainLoader },
            { stub: stub.connectionsMessage, real: ShellWindow.connectionsMessage, plain: plainObject },
        ]
        for (const face of faces) {
            for (const name of ownNames(face.stub, face.plain)) {
                const base = name.replace(/Changed$/, "")
                if (bookkeeping.includes(base) || (later.includes(name) && !(name in face.real)))
                    continue
                verify(name in face.real, "the window has no " + name)
                compare(typeof face.real[name], typeof face.stub[name], name)
            }
        }
    }

    function serverNoticeTimer() {
        const timer = findChild(main, "timerServerUnavailable")
        verify(timer !== null)
        return timer
    }

    // A server notice told during the sign-in waits for the first page after it, whichever that
    // is: the game page too.
    function test_aWaitingServerNoticeShowsOnThePageThatOpens() {
        start()
        const timer = serverNoticeTimer()
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        verify(!timer.running)
        const notice = item("modalRegionRemovedDialog")
        verify(!notice.active)
        pages().navigate(testPage, "GamePage", { appId: 7 })
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        compare(notice.item.server, "Frankfurt")
        compare(ShellSession.serversUnavailable.length, 0)
        verify(ShellSession.isAnyServerUnavailable)
        verify(ShellWindow.overlay)
        mouseClick(findChild(notice.item, "doItLaterArea"))
        tryCompare(notice, "active", false)
        verify(!ShellSession.isAnyServerUnavailable)
    }

    // Without waiting notices the timer stays idle. A notice told while a page is open shows on
    // it, the game and region pages included; under a map rebuild's loading screen it waits for
    // the rebuild's end.
    function test_aNoticeShowsOnThePageThatIsOpen_data() {
        return [
            { tag: "profile", page: "Profile" },
            { tag: "game page", page: "GamePage", data: { appId: 9 } },
            { tag: "region selection", page: "RegionSelection", data: { appId: 9 } },
            { tag: "game page, under a rebuild", page: "GamePage", data: { appId: 9 }, rebuild: true },
        ]
    }
    function test_aNoticeShowsOnThePageThatIsOpen(data) {
        start()
        const timer = serverNoticeTimer()
        pages().navigate(testPage, data.page, data.data)
        verify(!timer.running)
        const cover = item("networkMapScreen")
        if (data.rebuild) {
            NetworkMapController.networkMapStarted()
            tryVerify(() => cover.visible)
        }
        ErrorInterface.displayFsUnavailable(9, "Mythic Quest", "mmo", "Paris", "FR")
        const notice = item("modalRegionRemovedDialog")
        if (data.rebuild) {
            verify(!timer.running)
            verify(!notice.active)
        }
        NetworkMapController.networkMapCompleted(true)
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        compare(notice.item.appName, "Mythic Quest")
        compare(pages().currentPage, data.page)
    }

    // A measurement the user did not ask for (the service watch's, when the service stops or starts
    // answering) leaves the page uncovered, and the service's notice shows on it at once, not at
    // the measurement's end.
    function test_anUnaskedMeasurementLeavesThePageAndItsNotice() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 9 })
        const cover = item("networkMapScreen")
        NetworkMapController.fakeSet("unaskedRun", true)
        NetworkMapController.networkMapStarted()
        NetworkMapController.fakeSet("unaskedRun", false)
        verify(!item("timerNetworkMapShow").running)
        AppController.fakeSet("serviceAnswering", false)
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        verify(!cover.visible)
        compare(pages().currentPage, "GamePage")
        NetworkMapController.networkMapCompleted(false)
        verify(!cover.visible)
    }

    // The service itself gone: the notice on the game page says so, offers no other server, and
    // goes once the service answers again.
    function test_aServiceThatDoesNotAnswerIsSaidOnTheGamePage() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 9 })
        AppController.fakeSet("serviceAnswering", false)
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        NetworkMapController.networkMapCompleted(true)
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        compare(findChild(notice.item, "regionRemovedTitle").text, "Brevano service unreachable")
        verify(findChild(notice.item, "regionRemovedText").text.indexOf("direct connection") >= 0)
        compare(findChild(notice.item, "serverNameLabel").text, "Direct connection")
        verify(!findChild(notice.item, "changeServerButton").visible)
        verify(!findChild(notice.item, "doItLaterButton").visible)
        verify(findChild(notice.item, "gotItButton").visible)
        verify(!ShellSession.isAnyServerUnavailable)
        // Told once a game however often the measurement repeats it.
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        compare(ShellSession.serversUnavailable.length, 1)
        AppController.fakeSet("serviceAnswering", true)
        tryCompare(notice, "active", false)
        compare(ShellSession.serversUnavailable.length, 0)

        // "Got it" closes it as "Do it later" does.
        AppController.fakeSet("serviceAnswering", false)
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        mouseClick(findChild(notice.item, "gotItArea"))
        tryCompare(notice, "active", false)
        compare(pages().currentPage, "GamePage")
    }

    // The notice's "Change server" opens the region selection page of the game it names.
    function test_theNoticeLeadsToTheGamesRegionSelection() {
        start()
        GamePageController.fakeSet("worldwideSelectionAvailable", true)
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        pages().navigate(testPage, "Profile")
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        mouseClick(findChild(notice.item, "changeServerArea"))
        tryCompare(notice, "active", false)
        compare(stackNames(), ["Login", "Profile", "RegionSelection"])
        const page = pages().item
        compare(page.objectName, "regionSelection")
        compare(page.appId, 7)
        compare(page.gameName, "Arena Clash")
        compare(page.category, "fps")
        compare(GamePageController.appId, 7)
        verify(page.isTabSelected("automatic"))
        // Leaving the region page ends the pending notice.
        pages().navigate(testPage, "HomePage")
        verify(!ShellSession.isAnyServerUnavailable)
    }

    // A re-optimization that hears no bridge is refused on the game page, and the refusal stays
    // while the notice that the same measurement opens dims the window (its server, or the
    // service, gone): the dim takes only a passing snackbar of an earlier step.
    function test_aReoptimizationThatHeardNoBridgeStaysRefusedUnderItsNotice_data() {
        return [
            { tag: "its server found unavailable", notice: () => ErrorInterface.displayFsUnavailable(9, "Mythic Quest",
                                                                                                    "mmo", "Paris", "FR") },
            { tag: "the service found silent", notice: () => ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo") },
        ]
    }
    function test_aReoptimizationThatHeardNoBridgeStaysRefusedUnderItsNotice(data) {
        start()
        tryCompare(findChild(main, "snackbarManager"), "registered", true)
        GamePageController.fakeSet("diagramVisible", true)
        pages().navigate("qrc:/qt/qml/brevano/content/views/GamePage/GamePage.qml", "GamePage", { appId: 9 })
        tryCompare(pages(), "currentPage", "GamePage")
        const optimize = findChild(pages().item, "optimizeroutesButton")
        tryVerify(() => optimize.enabled)
        optimize.clicked()
        const question = findChild(pages().item, "dialogOptimize")
        tryCompare(question, "opened", true)
        question.rightButtonClicked()
        tryCompare(ShellWindow, "overlay", false)
        compare(GamePageController.fakeCallCount("optimizeRoutes"), 1)
        NetworkMapController.networkMapStarted()
        // As the application ends a measurement: the routes reviewed first, then its end.
        data.notice()
        NetworkMapController.networkMapCompleted(false)
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, stepBound)
        verify(ShellWindow.overlay)
        const refusal = () => {
            const styles = findChild(main, "snackbarManager").children
            for (let i = 0; i < styles.length; ++i)
                if (styles[i].objectName === "snackbarStyle" && styles[i].entry
                        && styles[i].entry.name === "routes-not-optimized" && !styles[i].closing)
                    return findChild(styles[i], "snackbarTitle").text
            return null
        }
        // Still there once the dim has settled, and later.
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
        compare(refusal(), "Routes could not be optimized.")
        wait(200)
        compare(refusal(), "Routes could not be optimized.")
    }
}
