import QtQuick
import QtQuick.Window
import QtTest
import Qt.labs.platform as Platform
import brevano
import BlurInterface
import "../stubs"

// The main window as Root makes it: size modes, the page stack and its guards, the loading
// screen, the dialogs and the status blur, closing, the tray and the shortcuts. The native
// singletons are fakes.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    property var root: null
    property var main: null
    readonly property string testPage: Qt.resolvedUrl("../stubs/TestPage.qml")

    Component { id: mainStubComponent; MainStub {} }
    Component { id: plainItem; Item {} }
    Component { id: plainLoader; Loader {} }
    Component { id: plainObject; QtObject {} }

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        // A returning user: the first-run onboarding is done.
        AppController.generalOnboardingState = AppController.SurveyDone
        GamePageController.fakeReset()
        GeneralSettingsController.fakeReset()
        NetworkMapController.fakeReset()
        ErrorInterface.fakeReset()
        TrackManager.fakeReset()
        connectionsModel.clear()
    }

    function start() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        verify(root !== null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                main = root.data[i]
        verify(main !== null)
        return main
    }

    // Work a test left queued (a snackbar's registration, say) lands in the live window, and the
    // window is gone before the next test makes its own: the layers' registry takes one manager
    // per layer name, and a show must never reach a window that is being torn down.
    function cleanup() {
        if (root) {
            wait(0)
            root.destroy()
            wait(0)
        }
        root = null
        main = null
    }

    function item(name) {
        const found = findChild(ShellWindow.window.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function pages() {
        return item("pagesLoader")
    }

    function stackNames() {
        return pages().pageStack.map(entry => entry.pageName)
    }

    function test_theSizeModeGivesTheWindowSize_data() {
        return [
            { tag: "large", stored: 0, ratio: 1, width: 1440, height: 810 },
            { tag: "small", stored: 1, ratio: 0.75, width: 1080, height: 607.5 },
            { tag: "any other value", stored: 7, ratio: 0.75, width: 1080, height: 607.5 },
        ]
    }

    function test_theSizeModeGivesTheWindowSize(data) {
        AppController.applicationWindowSize = data.stored
        start()
        compare(ShellWindow.resizeAspectRatio, data.ratio)
        compare(ShellWindow.resizeAspectRatioDiagram, data.ratio)
        compare(ShellWindow.window.width, data.width)
        // The window's height is whole pixels.
        compare(ShellWindow.window.height, Math.floor(data.height))
        compare(AppController.applicationWindowSize, data.stored)
        compare(GeneralSettingsController.fakeCallCount("enableAutostartByDefault"), 1)
    }

    function test_withoutAStoredModeTheScreenChoosesAndTheChoiceIsStored() {
        AppController.applicationWindowSize = -1
        start()
        const wide = ShellWindow.window.screen.width >= 1920
        compare(ShellWindow.resizeAspectRatio, wide ? 1 : 0.75)
        compare(AppController.applicationWindowSize, wide ? 0 : 1)
    }

    function test_thePageStackStartsAtTheSignInPage() {
        start()
        compare(stackNames(), ["Login"])
        compare(pages().currentPage, "Login")
        // The loading card until the application has started without stored credentials.
        verify(item("loadingRect").visible)
        LoginController.appStarted()
        verify(item("signInView").visible)
    }

    function test_aFirstStartShowsTheOnboardingWhoseLoginLeadsToTheLoginView() {
        AppController.generalOnboardingState = AppController.NotShown
        start()
        const host = item("generalOnboardingHost")
        verify(host.active && host.visible)
        verify(!pages().active)
        compare(findChild(ShellWindow.window.contentItem, "loginScreen"), null)
        const next = item("nextPageButton")
        for (let click = 0; click < 3; ++click)
            mouseClick(next)
        compare(AppController.generalOnboardingState, AppController.SurveyDone)
        verify(!host.active)
        tryVerify(() => findChild(ShellWindow.window.contentItem, "loginScreen") !== null)
        compare(pages().currentPage, "Login")
        verify(item("loginScreen").visible)
    }

    function test_creatingAnAccountLeadsToTheLoginViewAndTheOnboardingStaysPending() {
        AppController.generalOnboardingState = AppController.NotShown
        start()
        mouseClick(item("pageBar2"))
        mouseClick(item("createAccountButton"))
        verify(!item("generalOnboardingHost").active)
        verify(AppState.onboardingPending)
        tryVerify(() => findChild(ShellWindow.window.contentItem, "loginScreen") !== null)
    }

    function test_theFramelessWindowCarriesItsOwnButtonsInTheTopRightCorner() {
        start()
        // The login view carries its own pair; the window's shows on the other pages.
        verify(!item("windowButtonsHost").visible)
        pages().navigate(testPage, "HomePage")
        const buttons = item("windowButtons")
        verify(buttons.visible)
        const corner = buttons.mapToItem(ShellWindow.window.contentItem, buttons.width, 0)
        verify(corner.x <= ShellWindow.window.width && corner.x > ShellWindow.window.width - 60, "right edge at " + corner.x)
        verify(corner.y < 40, "top at " + corner.y)
        // Solid glyphs: the family's normal weight has none.
        compare(findChild(buttons, "closeIcon").font.weight, Font.Black)
    }

    function test_navigatingToTheShownPageDoesNothing() {
        start()
        pages().navigate(testPage, "Profile", { from: "first" })
        pages().navigate(testPage, "Profile", { from: "second" })
        compare(stackNames(), ["Login", "Profile"])
        compare(pages().item.from, "first")
    }

    function test_eachPageSetsItsMinimumWidth_data() {
        return [
            { tag: "settings", page: "GeneralSettings", width: 950 },
            { tag: "profile", page: "Profile", width: 950 },
            { tag: "home", page: "HomePage", width: 810 },
            { tag: "connection diagnostics", page: "ConnectionDiagnostics", width: 810 },
            { tag: "game", page: "GamePage", width: 1000 },
            { tag: "other", page: "Diagnostics", width: 720 },
        ]
    }

    function test_eachPageSetsItsMinimumWidth(data) {
        start()
        pages().navigate(testPage, data.page, { appId: 3 })
        compare(ShellWindow.window.minimumWidth, data.width)
        // The region page keeps whatever the page before it asked for.
        pages().navigate(testPage, "RegionSelection", { appId: 3 })
        compare(ShellWindow.window.minimumWidth, data.width)
    }

    function test_aGamePageForAnotherGameReplacesTheGamePage() {
        start()
        pages().navigate(testPage, "HomePage")
        pages().navigate(testPage, "GamePage", { appId: 5 })
        compare(GamePageController.appId, 5)
        pages().navigate(testPage, "GamePage", { appId: 5 })
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        pages().navigate(testPage, "GamePage", { appId: 6 })
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        compare(pages().item.appId, 6)
        compare(GamePageController.appId, 6)
    }

    function test_unsavedRouteSettingsAskBeforeLeaving() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "Profile")
        const confirmation = item("dialogConfirmation")
        verify(confirmation.active)
        compare(pages().currentPage, "GamePage")
        // Staying keeps the page and the unsaved settings.
        confirmation.item.leftButtonClicked()
        tryVerify(() => !confirmation.active)
        compare(pages().currentPage, "GamePage")
        verify(ShellSession.resetRouteSettings)
        // Leaving drops them and goes where the user wanted.
        GamePageController.continentSet = true
        pages().navigate(testPage, "Profile")
        verify(confirmation.active)
        confirmation.item.rightButtonSetRoutesClicked()
        compare(pages().currentPage, "Profile")
        verify(!ShellSession.resetRouteSettings)
        verify(!GamePageController.continentSet)
        tryVerify(() => !confirmation.active)
    }

    function test_theRegionPageIsReachedDespiteUnsavedRouteSettings() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        verify(!item("dialogConfirmation").active)
        compare(pages().currentPage, "RegionSelection")
    }

    function test_aSidebarNavigationTrimsTheStackToTwo() {
        start()
        for (const name of ["LoadingScreen", "HomePage", "Profile", "GeneralSettings"])
            pages().navigate(testPage, name)
        compare(stackNames().length, 5)
        pages().navigate(testPage, "HelpCenter", null, true)
        compare(stackNames(), ["Login", "LoadingScreen", "HelpCenter"])
    }

    function test_goingBackToTheAnalyzerGivesItNoProperties() {
        start()
        pages().navigate(testPage, "Diagnostics", { from: "home" })
        pages().navigate(testPage, "Profile", { from: "analyzer" })
        pages().navigate(testPage, "GeneralSettings", { from: "profile" })
        pages().goBack()
        compare(pages().currentPage, "Profile")
        compare(pages().item.from, "analyzer")
        pages().goBack()
        compare(pages().currentPage, "Diagnostics")
        compare(pages().item.from, "")
    }

    function test_anInvalidPageNameIsLoggedAndTheNavigationGoesOn() {
        start()
        pages().navigate(testPage, 42)
        compare(pages().pageStack.length, 2)
    }

    function test_logoutReturnsToTheSignInPageAndClosesTheToasts() {
        start()
        pages().navigate(testPage, "HomePage")
        ShellToasts.showToast("Saved", "success", 0)
        LoginController.logout(false)
        compare(stackNames(), ["Login"])
        compare(pages().pageStack[0].data.isLoading, false)
        compare(pages().currentPage, "Login")
        verify(!ShellSession.isSidebarNavbarVisible)
        verify(!ShellToasts.isToastVisible)
        verify(!item("toastMessage").active)
    }

    function test_signingInGoesThroughTheLoadingScreenToTheHomePage() {
        start()
        NetworkMapController.fakeAnswer("startNetworkMap", true)
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 1)
        LoginController.startNetworkMapAfterLogin()
        tryCompare(pages(), "currentPage", "LoadingScreen")
        compare(pages().item.isLogin, true)
        verify(!ShellSession.isLogged)
        NetworkMapController.networkMapCompleted(true)
        compare(pages().currentPage, "HomePage")
        verify(ShellSession.isLogged && ShellSession.isNetworkmapFinished && ShellSession.isUiVisible)
        verify(item("homePage").visible)
    }

    function test_aMapDoneAtOnceStillLeadsHome() {
        start()
        NetworkMapController.fakeAnswer("startNetworkMap", true)
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(true)
        tryCompare(pages(), "currentPage", "HomePage")
        compare(stackNames(), ["Login", "LoadingScreen", "HomePage"])
        verify(ShellSession.isLogged)
    }

    function test_theLoadingScreenShowsOnlyWhileARebuildRuns() {
        start()
        ShellSession.isLogged = true
        pages().navigate(testPage, "HomePage")
        const screen = item("networkMapScreen")
        const timer = item("timerNetworkMapShow")
        // A rebuild that completes before the delay never shows the screen.
        NetworkMapController.networkMapStarted()
        verify(timer.running)
        NetworkMapController.networkMapCompleted(true)
        verify(!timer.running)
        verify(!screen.visible)
        // One that runs on shows it until it completes.
        NetworkMapController.networkMapStarted()
        tryVerify(() => screen.visible, 5000)
        NetworkMapController.networkMapCompleted(true)
        verify(!screen.visible)
    }

    function test_noLoadingScreenOnTheSignInPage() {
        start()
        NetworkMapController.networkMapStarted()
        verify(!item("timerNetworkMapShow").running)
    }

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
        tryCompare(loader.item, "width", 517)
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

    function test_theScreenResolutionEventNamesTheSizeMode() {
        AppController.applicationWindowSize = 0
        start()
        TrackManager.fakeReset()
        ShellWindow.sendScreenResolutionEvent(7)
        const properties = TrackManager.fakeArgs("track")[1]
        compare(properties.window_size_mode, "max")
        verify(/^[0-9]+x[0-9]+$/.test(properties.screen_resolution), properties.screen_resolution)
        compare(properties.device_pixel_ratio, String(ShellWindow.window.screen.devicePixelRatio))
    }

    function test_isAppActiveLooksForTheGameAmongTheConnections() {
        start()
        verify(!ShellSession.isAppActive("Arena Clash"))
        connectionsModel.fakeAddConnection({ id: 1, appId: 12, gameName: "Arena Clash", fsName: "Frankfurt" })
        verify(ShellSession.isAppActive("Arena Clash"))
        verify(!ShellSession.isAppActive("Arena"))
    }

    function test_closingNeverDestroysTheWindow() {
        GeneralSettingsController.minimizeBrevano = true
        start()
        ShellWindow.window.close()
        verify(ShellWindow.window.visible)
        compare(LoginController.fakeArgs("onCloseRequested"), [true])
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
        tryVerify(() => title() === "Language changed to " + data.to, 5000, "snackbar: " + title())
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

    // The region selection page hands a pick back to the page of its game: the game page takes
    // its place without asking to leave, and the route change stays pending for the game page.
    function test_theRegionPageHandsItsGameBackWithoutAsking() {
        start()
        pages().navigate(testPage, "HomePage")
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "GamePage", { appId: 5 })
        verify(!item("dialogConfirmation").active)
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        compare(pages().item.appId, 5)
        verify(ShellSession.resetRouteSettings)
        // Another game's page is still a leaving.
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        pages().navigate(testPage, "GamePage", { appId: 6 })
        verify(item("dialogConfirmation").active)
        compare(pages().currentPage, "RegionSelection")
    }

    function serverNoticeTimer() {
        const timer = findChild(main, "timerServerUnavailable")
        verify(timer !== null)
        return timer
    }

    // A waiting server notice shows once the user is on a page other than the game, region,
    // loading and sign-in pages.
    function test_aWaitingServerNoticeShowsAwayFromTheRoutePages() {
        start()
        const timer = serverNoticeTimer()
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        pages().navigate(testPage, "GamePage", { appId: 7 })
        verify(!timer.running)
        const notice = item("modalRegionRemovedDialog")
        verify(!notice.active)
        pages().navigate(testPage, "HomePage")
        tryVerify(() => notice.item !== null && notice.item.opened, 5000)
        compare(notice.item.server, "Frankfurt")
        compare(ShellSession.serversUnavailable.length, 0)
        verify(ShellSession.isAnyServerUnavailable)
        verify(ShellWindow.overlay)
        mouseClick(findChild(notice.item, "doItLaterArea"))
        tryCompare(notice, "active", false)
        verify(!ShellSession.isAnyServerUnavailable)
    }

    // Without waiting notices the timer stays idle; the end of a map rebuild away from the
    // route pages starts it too.
    function test_theEndOfAMapRebuildShowsAWaitingNotice() {
        start()
        const timer = serverNoticeTimer()
        pages().navigate(testPage, "Profile")
        verify(!timer.running)
        ErrorInterface.displayFsUnavailable(9, "Mythic Quest", "mmo", "Paris", "FR")
        NetworkMapController.networkMapCompleted(true)
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, 5000)
        compare(notice.item.appName, "Mythic Quest")
    }

    // The notice's "Change server" opens the region selection page of the game it names.
    function test_theNoticeLeadsToTheGamesRegionSelection() {
        start()
        GamePageController.fakeSet("worldwideSelectionAvailable", true)
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        pages().navigate(testPage, "Profile")
        const notice = item("modalRegionRemovedDialog")
        tryVerify(() => notice.item !== null && notice.item.opened, 5000)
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
}
