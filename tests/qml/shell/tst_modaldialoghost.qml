import QtQuick
import QtTest
import brevano
import BlurInterface
import "../stubs"

// The host of the dialogs native code asks for: ErrorInterface's dialogs one at a time, their
// answers through the channel, the status blur that a dialog covers and that comes back after it,
// the Asia/Oceania question, the session-expired notice and the switch-off confirmation.
TestCase {
    id: testCase
    name: "ModalDialogHost"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    MainStub { id: mainStub }

    Component {
        id: hostComponent
        ModalDialogHost {}
    }

    property var host: null

    function init() {
        mainStub.reset()
        ErrorInterface.fakeReset()
        AppController.fakeReset()
        GeneralSettingsController.fakeReset()
        host = createTemporaryObject(hostComponent, mainStub)
        verify(host !== null)
    }

    function cleanup() {
        BlurInterface.hideBlur()
    }

    function errorDialog() {
        return host.modalDialogForErrorInterface.item
    }

    function shownDialog() {
        tryVerify(() => errorDialog() !== null && errorDialog().opened)
        return errorDialog()
    }

    function answers() {
        return ErrorInterface.fakeCalls.map(call => call.method)
    }

    function test_dialogsComeOneAtATime() {
        ErrorInterface.displayDialog("First", "One", "error", "Cancel", "Retry", false, "Details")
        ErrorInterface.displayDialog("Second", "Two", "info", "", "", false, "")
        let dialog = shownDialog()
        compare(dialog.headerText, "First")
        compare(dialog.bodyText, "One")
        compare(dialog.subBodyText, "Details")
        compare(dialog.buttonLeftText, "Cancel")
        compare(dialog.buttonRightText, "Retry")
        compare(host.connectionsMessage.modalQueue.length, 1)
        verify(ShellWindow.overlay)
        mouseClick(dialog.footerRectangle.rightButton)
        compare(answers(), ["rightButtonClicked", "dismissed"])
        // The second follows, with the one button a dialog without labels gets.
        tryVerify(() => errorDialog() !== null && errorDialog().headerText === "Second")
        dialog = shownDialog()
        compare(dialog.buttonRightText, "OK")
        compare(dialog.buttonLeftText, "")
        verify(!dialog.footerRectangle.leftButton.visible)
        compare(host.connectionsMessage.modalQueue.length, 0)
        verify(host.connectionsMessage.currentModalItem !== null)
        mouseClick(dialog.footerRectangle.rightButton)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        compare(answers(), ["rightButtonClicked", "dismissed", "rightButtonClicked", "dismissed"])
        compare(host.connectionsMessage.currentModalItem, null)
        verify(!ShellWindow.overlay)
    }

    function test_theAnswers_data() {
        return [
            { tag: "left", act: "left", calls: ["leftButtonClicked", "dismissed"] },
            { tag: "right", act: "right", calls: ["rightButtonClicked", "dismissed"] },
            { tag: "escape", act: "escape", calls: ["dismissed"] },
        ]
    }

    function test_theAnswers(data) {
        ErrorInterface.displayDialog("Proxy error", "The driver is not loaded", "error", "Cancel", "Retry", data.act === "left", "")
        const dialog = shownDialog()
        // The dialog takes the keyboard at once, on its default button.
        tryVerify(() => dialog.footerRectangle[data.act === "left" ? "leftButton" : "rightButton"].activeFocus)
        keyClick(data.act === "escape" ? Qt.Key_Escape : Qt.Key_Return)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        compare(answers(), data.calls)
    }

    function test_theDriverChoiceNeverAnswersTheChannel_data() {
        return [
            { tag: "driver missing", installed: false, navigated: 1, method: "" },
            { tag: "driver installed", installed: true, navigated: 0, method: "winpkf" },
        ]
    }

    function test_theDriverChoiceNeverAnswersTheChannel(data) {
        GeneralSettingsController.fakeSet("ndisInstalled", data.installed)
        host.connectionsMessage.modalQueue = [{ headerText: "Conflict with WinDivert detected!", buttonLeftText: "Switch to NDIS",
                                                buttonRightText: "Close", dialogWidth: 672, actionLeft: "winDivertAction" }]
        host.connectionsMessage.processModalQueue()
        const dialog = shownDialog()
        compare(dialog.width, 672)
        mouseClick(dialog.footerRectangle.leftButton)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        compare(answers(), ["dismissed"])
        const navigations = mainStub.callsTo("navigate")
        compare(navigations.length, data.navigated)
        if (data.navigated)
            compare(navigations[0].args, ["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
                                          { scrollToPacketsRedirection: true, openNdisInstallModal: true }])
        if (data.method)
            compare(GeneralSettingsController.packetRedirectionMethod, data.method)
    }

    function test_theStatusBlurComesBackAfterTheDialogs() {
        BlurInterface.displayBlur("Updating to 2.4.1", "(1MB/12MB)")
        const blur = host.blurComponent
        verify(blur.active)
        verify(ShellWindow.blur)
        compare(blur.isCompleted, false)
        ErrorInterface.displayDialog("Update", "A notice", "info", "", "Got it", false, "")
        const dialog = shownDialog()
        verify(!blur.active)
        // The window stays blurred under the dialog that took the status screen's place.
        verify(ShellWindow.blur)
        // The progress goes on under the dialog.
        BlurInterface.updateProgress("(6MB/12MB)", false)
        compare(blur.statusProgress, "(6MB/12MB)")
        mouseClick(dialog.footerRectangle.rightButton)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        verify(blur.active)
        verify(ShellWindow.blur)
        compare(blur.statusText, "Updating to 2.4.1")
        compare(blur.statusProgress, "(6MB/12MB)")
        BlurInterface.hideBlur()
        verify(!blur.active)
        verify(!ShellWindow.blur)
    }

    function test_aBlurHiddenOrAskedForUnderADialog_data() {
        return [
            { tag: "hidden meanwhile", before: true, hide: true, back: false },
            { tag: "asked for meanwhile", before: false, hide: false, back: true },
        ]
    }

    function test_aBlurHiddenOrAskedForUnderADialog(data) {
        if (data.before)
            BlurInterface.displayBlur("Closing Brevano", "")
        ErrorInterface.displayDialog("Notice", "Text", "info", "", "OK", false, "")
        const dialog = shownDialog()
        if (data.hide)
            BlurInterface.hideBlur()
        if (!data.before) {
            BlurInterface.displayBlur("Starting Proxy", "")
            // The dialog stays; the cover stays up under it.
            verify(dialog.opened)
            verify(!host.blurComponent.active)
            verify(ShellWindow.overlay)
        }
        mouseClick(dialog.footerRectangle.rightButton)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        compare(host.blurComponent.active, data.back)
        compare(ShellWindow.blur, data.back)
        if (data.back)
            compare(host.blurComponent.statusText, "Starting Proxy")
    }

    function test_aFinishedProgressLowersTheCover() {
        BlurInterface.displayBlur("Changing Packet Redirection", "")
        ShellWindow.overlay = true
        BlurInterface.updateProgress("done", true)
        verify(host.blurComponent.isCompleted)
        verify(!ShellWindow.overlay)
        compare(host.blurComponent.statusProgress, "done")
    }

    function test_theSessionExpiredNoticeHoldsTheQueue() {
        ErrorInterface.reuseDetected()
        const notice = host.modalDialogForReuseDetected
        tryVerify(() => notice.item !== null && notice.item.opened)
        compare(notice.item.headerText, "Your session has expired")
        compare(notice.item.width, 500)
        verify(ShellWindow.blur)
        ErrorInterface.displayDialog("Waiting", "", "info", "", "OK", false, "")
        verify(!host.modalDialogForErrorInterface.active)
        compare(host.connectionsMessage.modalQueue.length, 1)
        mouseClick(notice.item.footerRectangle.rightButton)
        tryCompare(notice, "active", false)
        verify(!ShellWindow.blur)
        compare(shownDialog().headerText, "Waiting")
    }

    function test_theSwitchOffConfirmationCallsBack_data() {
        return [
            { tag: "yes", act: "right", accepted: 1, rejected: 0 },
            { tag: "cancel", act: "left", accepted: 0, rejected: 1 },
            { tag: "escape", act: "escape", accepted: 0, rejected: 1 },
        ]
    }

    function test_theSwitchOffConfirmationCallsBack(data) {
        let accepted = 0
        let rejected = 0
        const loader = host.modalDisconnectionWarningDialog
        loader.active = true
        loader.item.appName = "Valorant"
        loader.item.acceptCb = () => accepted += 1
        loader.item.rejectCb = () => rejected += 1
        tryCompare(loader.item, "opened", true)
        compare(loader.item.headerText, "Turn off optimization for [Valorant]")
        verify(ShellWindow.overlay)
        verify(ShellWindow.blur)
        tryVerify(() => loader.item.footerRectangle.rightButton.activeFocus)
        if (data.act === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(loader.item.footerRectangle[data.act + "Button"])
        tryCompare(loader, "active", false)
        compare(accepted, data.accepted)
        compare(rejected, data.rejected)
        verify(!ShellWindow.overlay)
        verify(!ShellWindow.blur)
    }

    // The host's notices and questions are siblings: one width, the window blurred behind each, a
    // body in the body's own bold and colour (no markup of its own) and what follows it in the
    // grey line under it (the Asia question's whole text was bold, the switch-off question only
    // dimmed the page, and the widths were 500, 517 and 581).
    function test_theHostsDialogsAreAlike_data() {
        return [
            { tag: "session expired", loader: "modalDialogForReuseDetected", open: () => ErrorInterface.reuseDetected(),
              body: "Please log in again", sub: "" },
            { tag: "password expired", loader: "modalPasswordExpired", open: () => AppController.passwordExpired(),
              body: "For security reasons we need you to reset your password.",
              sub: "You will now be disconnected, your connections will be interrupted.\nLogin again with your new password to continue using." },
            { tag: "switch-off question", loader: "modalDisconnectionWarningDialog",
              open: () => { host.modalDisconnectionWarningDialog.active = true },
              body: "This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.",
              sub: "Do you want to continue?" },
            { tag: "Asia question", loader: "modalDialogForAsiaAutomaticFSDialog",
              open: () => { host.asiaAutomaticFSDialogRequested() },
              body: "We have updated our network regions for Asia and Oceania.",
              sub: "With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?" },
        ]
    }

    function test_theHostsDialogsAreAlike(data) {
        data.open()
        const loader = host[data.loader]
        tryVerify(() => loader.item !== null && loader.item.opened)
        const dialog = loader.item
        compare(dialog.width, 500)
        verify(ShellWindow.blur, "the window behind blurred")
        compare(dialog.bodyText, data.body)
        compare(dialog.subBodyText, data.sub)
        dialog.close()
        tryCompare(loader, "active", false)
        verify(!ShellWindow.blur)
    }

    // The Asia/Oceania question on the home page: it takes the place of the status blur, which
    // returns with its newest text once the question is answered; elsewhere it waits.
    function test_theAsiaQuestionCoversTheStatusBlur() {
        const pages = findChild(mainStub, "pagesLoader")
        pages.navigate("views/Profile/Profile.qml", "Profile")
        ErrorInterface.displayAsiaAutomaticFSDialog()
        verify(ShellSession.pendingAsiaAutomaticFSDialog)
        verify(!host.modalDialogForAsiaAutomaticFSDialog.active)
        pages.navigate("views/HomePage/HomePage.qml", "HomePage")
        BlurInterface.displayBlur("Starting Proxy", "")
        ErrorInterface.displayAsiaAutomaticFSDialog()
        const loader = host.modalDialogForAsiaAutomaticFSDialog
        tryVerify(() => loader.item !== null && loader.item.opened)
        verify(!host.blurComponent.active)
        verify(ShellWindow.blur)
        // A dialog queued meanwhile waits for the answer.
        ErrorInterface.displayDialog("Later", "", "info", "", "OK", false, "")
        verify(!host.modalDialogForErrorInterface.active)
        BlurInterface.displayBlur("Stopping Proxy", "")
        verify(!host.blurComponent.active)
        verify(ShellWindow.overlay)
        mouseClick(loader.item.footerRectangle.rightButton)
        tryCompare(loader, "active", false)
        compare(AppController.fakeCallCount("migrateAppsFromAsiaToOceania"), 0)
        const dialog = shownDialog()
        compare(dialog.headerText, "Later")
        mouseClick(dialog.footerRectangle.rightButton)
        tryCompare(host.modalDialogForErrorInterface, "active", false)
        verify(host.blurComponent.active)
        verify(ShellWindow.blur)
        compare(host.blurComponent.statusText, "Stopping Proxy")
    }

    // Removed and unavailable servers are only listed; nothing shows at once.
    function test_unavailableServersWaitInTheWindowsList() {
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        ErrorInterface.displayFsUnavailable(9, "Mythic Quest", "mmo", "Paris", "FR")
        compare(ShellSession.serversUnavailable, [
            { appId: 7, appName: "Arena Clash", appCategory: "fps", server: "Frankfurt", countryCode: "DE" },
            { appId: 9, appName: "Mythic Quest", appCategory: "mmo", server: "Paris", countryCode: "FR" },
        ])
        verify(!host.connectionsMessage.isAnyModalActive())
        verify(!ShellWindow.overlay)
    }

    // The service found silent: its notice takes the place of the game's server notice told before,
    // once a game; another game's notice stays, and the service's go once it answers again.
    function test_theServicesNoticeReplacesTheGamesServerNotice() {
        ErrorInterface.displayFsUnavailable(9, "Mythic Quest", "mmo", "Paris", "FR")
        ErrorInterface.displayFsRemoved(7, "Arena Clash", "fps", "Frankfurt", "DE")
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        ErrorInterface.displayServiceUnreachable(9, "Mythic Quest", "mmo")
        compare(ShellSession.serversUnavailable, [
            { appId: 7, appName: "Arena Clash", appCategory: "fps", server: "Frankfurt", countryCode: "DE" },
            { appId: 9, appName: "Mythic Quest", appCategory: "mmo", server: "", countryCode: "", serviceUnreachable: true },
        ])
        AppController.fakeSet("serviceAnswering", false)
        AppController.fakeSet("serviceAnswering", true)
        compare(ShellSession.serversUnavailable, [
            { appId: 7, appName: "Arena Clash", appCategory: "fps", server: "Frankfurt", countryCode: "DE" },
        ])
    }

    // The session-expired notice neither hides the status screen nor takes its blur away.
    function test_theSessionExpiredNoticeLeavesTheStatusBlur() {
        BlurInterface.displayBlur("Stopping Proxy", "")
        ErrorInterface.reuseDetected()
        const notice = host.modalDialogForReuseDetected
        tryVerify(() => notice.item !== null && notice.item.opened)
        verify(host.blurComponent.active)
        mouseClick(notice.item.footerRectangle.rightButton)
        tryCompare(notice, "active", false)
        verify(host.blurComponent.active)
        verify(ShellWindow.blur)
    }
}
