import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The login view: which card shows as sign-ins start, fail and ask for a code; the loading card's
// percentage and status; the language chooser; and the browser sign-in wait, which dims the
// window while open and cancels the browser flow from its link. The form, the two-factor and
// the password-change cards are made when first shown, with what the sign-in has said by then;
// what follows a sign-in is the view's, with or without the form.
TestCase {
    id: testCase
    name: "LoginView"
    when: windowShown
    visible: true
    width: 1440
    height: 810

    MainStub { id: mainStub }

    SignalSpy {
        id: languageChanges
        target: AppController
        signalName: "applicationLanguageChanged"
    }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    Component {
        id: ssoComponent
        LoadingSSOModal {}
    }

    property var view: null

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellSession.autoLoginEnabled = false
        ShellSession.needsUpdate = false
        LoginController.fakeReset()
        AppController.fakeReset()
        AppController.applicationLanguage = "en_US"
    }

    function cleanup() {
        Snackbar.close("login-language-changed")
        Snackbar.close("login-language-error")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
        view = null
    }

    function makeView(properties) {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/views/Login/Login.qml")
        compare(component.status, Component.Ready, component.errorString())
        view = createTemporaryObject(component, testCase, properties || {})
        verify(view !== null)
        return view
    }

    function item(name) {
        const found = findChild(view, name)
        verify(found !== null, "no element " + name)
        return found
    }

    // The snackbars on the layer, by title, once they are drawn.
    function snackbarTitles() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const titles = []
        for (let i = 0; i < manager.children.length; ++i) {
            const style = manager.children[i]
            if (style.objectName === "snackbarStyle" && !style.closing)
                titles.push(findChild(style, "snackbarTitle").text)
        }
        return titles
    }

    // The one card on screen; a card not made yet is not shown.
    function shownCard() {
        const shown = ["loginFormHost", "twoFactorAuthRect", "pwdChangeRect", "loadingRect"]
            .filter(name => {
                const card = findChild(view, name)
                return card !== null && card.visible
            })
        compare(shown.length, 1, "cards shown: " + shown)
        return shown[0]
    }

    function test_theCardFollowsTheSignIn_data() {
        return [
            { tag: "a start shows the loading card", steps: ["started"], card: "loadingRect" },
            { tag: "a failure brings the form back", steps: ["started", "failed"], card: "loginFormHost" },
            { tag: "a code request shows the two-factor card", steps: ["started", "failed", "code"],
              card: "twoFactorAuthRect" },
            { tag: "a start hides the two-factor card", steps: ["code", "started"], card: "loadingRect" },
            { tag: "a failure after the code brings the form", steps: ["code", "started", "failed"],
              card: "loginFormHost" },
            { tag: "the two-factor card's success hides it", steps: ["code", "success"], card: "loginFormHost" },
        ]
    }

    function test_theCardFollowsTheSignIn(data) {
        makeView()
        compare(shownCard(), "loginFormHost")
        for (const step of data.steps) {
            if (step === "started")
                LoginController.loginStarted()
            else if (step === "failed")
                verify(LoginController.fakeEmit("loginFailed", [17, "Wrong password"]))
            else if (step === "code")
                item("loginFormEvents").onTwoFactorRequired("ana@brevano.local")
            else if (step === "success")
                item("twoFactorAuthRect").loginSuccess()
        }
        compare(shownCard(), data.card)
        if (data.card === "twoFactorAuthRect")
            compare(item("twoFactorAuthRect").email, "ana@brevano.local")
    }

    function messageShown(card) {
        return findChild(card, "messagePanel").visible ? findChild(card, "messageText").text : ""
    }

    // The card is made by the answer that asks for the code, which it then cannot hear itself:
    // the view hands it over, so the first appearance says what a later one would.
    function test_theFirstCodeRequestShowsTheTwoFactorCardWithItsMessage_data() {
        return [
            { tag: "a code was sent", message: "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}", shown: "A code has been sent." },
            { tag: "no code sent", message: "", shown: "" },
        ]
    }
    function test_theFirstCodeRequestShowsTheTwoFactorCardWithItsMessage(data) {
        makeView()
        verify(findChild(view, "twoFactorAuthRect") === null, "the two-factor card is made at start")
        verify(findChild(view, "pwdChangeRect") === null, "the password-change card is made at start")
        item("emailField").text = "ana@brevano.local"
        LoginController.loginStarted()
        LoginController.loginFailed(LoginController.TwoFactorAuthRequired, data.message)
        compare(shownCard(), "twoFactorAuthRect")
        const card = item("twoFactorAuthRect")
        compare(card.email, "ana@brevano.local")
        compare(messageShown(card), data.shown)
        verify(!card.isError)
        verify(!card.isLoading)
        // The first box takes the keys once the card is on screen.
        verify(findChild(card, "codeRepeater").itemAt(0).activeFocus)
        // Made once: a second request reaches the kept card through its own handler.
        findChild(card, "successMessageTimer").stop()
        card.isSuccess = false
        LoginController.loginStarted()
        compare(shownCard(), "loadingRect")
        LoginController.loginFailed(LoginController.TwoFactorAuthRequired,
                                    "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}")
        compare(shownCard(), "twoFactorAuthRect")
        verify(item("twoFactorAuthRect") === card)
        compare(messageShown(card), "A code has been sent.")
    }

    // A kept card still follows the controller while hidden.
    function test_aHiddenTwoFactorCardFollowsTheAnswers() {
        makeView()
        item("loginFormEvents").onTwoFactorRequired("ana@brevano.local", "")
        const card = item("twoFactorAuthRect")
        LoginController.loginStarted()
        verify(!card.visible)
        LoginController.loginFailed(LoginController.TwoFactorCodeInvalid, "")
        verify(card.isError)
        compare(card.errorMessage, "The verification code entered is incorrect. Please try again.")
    }

    // A saved sign-in shows the loading card only: the form is made when first shown and kept,
    // and is given the refusal that made it shown; a success goes on without it.
    function test_aSavedSignInMakesTheFormOnlyWhenShown_data() {
        return [
            { tag: "no saved sign-in after all", steps: ["appStarted"], card: "loginFormHost", made: true },
            { tag: "a refusal shows it with its failure", steps: ["started", "refused"], card: "loginFormHost",
              made: true, failure: "Login failed." },
            { tag: "a code request goes on to the two-factor card", steps: ["started", "code"],
              card: "twoFactorAuthRect", made: true, message: "A code has been sent." },
            { tag: "a success starts the map, the card staying", steps: ["started", "success", "map"], card: "loadingRect",
              made: false },
        ]
    }
    function test_aSavedSignInMakesTheFormOnlyWhenShown(data) {
        NetworkMapController.fakeReset()
        ShellSession.autoLoginEnabled = true
        makeView()
        compare(shownCard(), "loadingRect")
        verify(findChild(view, "signInView") === null, "the form is made behind the loading card")
        for (const step of data.steps) {
            if (step === "appStarted")
                ShellSession.autoLoginEnabled = false
            else if (step === "started")
                LoginController.loginStarted()
            else if (step === "refused")
                LoginController.loginFailed(LoginController.TokenNotFound, "")
            else if (step === "code")
                LoginController.loginFailed(LoginController.TwoFactorAuthRequired, "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}")
            else if (step === "success")
                verify(LoginController.fakeEmit("loginSuccessful", [null]))
            else if (step === "map")
                LoginController.startNetworkMapAfterLogin()
        }
        compare(shownCard(), data.card)
        const form = findChild(view, "signInView")
        compare(form !== null, data.made)
        if (data.failure !== undefined) {
            verify(item("errorLoginRectangle").visible)
            verify(item("errorCombinedText").text.indexOf(data.failure) >= 0, item("errorCombinedText").text)
            compare(form.lastErrCode, LoginController.TokenNotFound)
        } else if (form !== null) {
            verify(!item("errorLoginRectangle").visible)
        }
        if (data.message !== undefined)
            compare(messageShown(item("twoFactorAuthRect")), data.message)
        const started = data.steps.indexOf("success") >= 0
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), started ? 1 : 0)
        if (started)
            compare(NetworkMapController.fakeArgs("startNetworkMap")[0], true)
        // The window's sign-in, not the view, moves on once the map runs.
        compare(mainStub.callsTo("navigate").length, 0)
        // Made once and kept as the cards change.
        if (form !== null) {
            LoginController.loginStarted()
            LoginController.loginFailed(LoginController.TokenNotFound, "")
            verify(item("signInView") === form)
            compare(shownCard(), "loginFormHost")
        }
    }

    function test_onboardingAnswersGoOutOnce_data() {
        return [
            { tag: "survey after sign-up", survey: "{\"lowFPS\":true,\"highPing\":false}", created: true, events: ["SIGN_UP_SUCCESS", "ONBOARDING_FORM_SURVEY_SUBMIT"] },
            { tag: "survey without sign-up", survey: "{\"lowFPS\":true}", created: false, events: ["ONBOARDING_FORM_SURVEY_SUBMIT"] },
            { tag: "survey that does not parse", survey: "{lowFPS", created: true, events: ["SIGN_UP_SUCCESS"] },
            { tag: "no stored answers", survey: "", created: false, events: [] },
        ]
    }
    // Also while a saved sign-in runs, when the view has made no form.
    function test_onboardingAnswersGoOutOnce(row) {
        TrackManager.fakeReset()
        ShellSession.autoLoginEnabled = true
        makeView()
        verify(findChild(view, "signInView") === null, "the form is made behind the loading card")
        AppController.generalOnboardingSurvey = row.survey
        AppController.generalOnboardingCreateAccountClicked = row.created
        AppController.generalOnboardingState = AppController.SurveyDone
        if (row.survey === "{lowFPS")
            ignoreWarning(/stored onboarding survey does not parse/)
        for (let i = 0; i < 2; ++i)
            LoginController.startNetworkMapAfterLogin()
        // The window's sign-in moves on from the view.
        compare(mainStub.callsTo("navigate").length, 0)
        const tracked = TrackManager.fakeCalls.filter(c => c.method === "track")
        compare(tracked.map(c => c.args[0]), row.events.map(key => TrackReasons[key]))
        if (row.events.length === 2)
            compare(tracked[1].args[1], JSON.parse(row.survey))
        compare(AppController.generalOnboardingSurvey, "")
        compare(AppController.generalOnboardingState, AppController.SurveySent)
    }

    function test_theLoadingCardFollowsTheWindowUntilTheFirstAssignment() {
        ShellSession.autoLoginEnabled = true
        makeView()
        compare(shownCard(), "loadingRect")
        ShellSession.autoLoginEnabled = false
        compare(shownCard(), "loginFormHost")
        LoginController.loginStarted()
        // From the first assignment on, the window's flag no longer matters.
        ShellSession.autoLoginEnabled = false
        compare(shownCard(), "loadingRect")
    }

    function test_aViewAfterALogoutStartsOnTheForm() {
        ShellSession.autoLoginEnabled = true
        makeView({ isLoading: false })
        compare(shownCard(), "loginFormHost")
        ShellSession.autoLoginEnabled = false
        ShellSession.autoLoginEnabled = true
        compare(shownCard(), "loginFormHost")
    }

    function test_theLoadingCardShowsThePercentageAndTheStatus_data() {
        return [
            { tag: "before any attempt", progress: 0, status: "", update: false, percent: "0%", line: "..." },
            { tag: "logging in", progress: 42, status: "Logging in", update: false, percent: "42%",
              line: "Logging in..." },
            { tag: "the update check wins", progress: 79, status: "Logging in", update: true, percent: "79%",
              line: "Looking for updates... " },
        ]
    }

    function test_theLoadingCardShowsThePercentageAndTheStatus(data) {
        ShellSession.needsUpdate = data.update
        ShellSession.autoLoginEnabled = true
        makeView()
        LoginController.fakeSet("loginProgress", data.progress)
        LoginController.fakeSet("loginStatus", data.status)
        compare(item("percentageLabel").text, data.percent)
        compare(item("textLoading").text, data.line)
    }

    function test_theLoadingCardFollowsTheScale() {
        ShellSession.autoLoginEnabled = true
        makeView()
        const card = item("loadingRect")
        ShellWindow.resizeAspectRatio = 0.75
        tryCompare(card, "width", 285)
        tryCompare(card, "height", 316.5)
        // Whole pixels: 18 × 0.75 rounds to 14.
        compare(item("textLoading").font.pixelSize, 14)
        compare(item("percentageLabel").font.pixelSize, 14)
        // The ring turns only while the card shows.
        verify(item("rotationAnimation").running)
        LoginController.loginStarted()
        verify(LoginController.fakeEmit("loginFailed", [17, ""]))
        verify(!item("rotationAnimation").running)
    }

    function test_pickingALanguageWritesItOnceAndSaysSo() {
        makeView()
        const box = item("languageComboBox")
        compare(box.currentText, "English (EN-US)")
        compare(box.count, 8)
        // With the onboarding's translate icon.
        verify(box.showIcon)
        // Made with the language in use, or given it again: nothing written, nothing said.
        const changes = languageChanges
        changes.clear()
        box.activated(box.indexOfValue("en_US"))
        wait(50)
        compare(snackbarTitles(), [])
        box.activated(box.indexOfValue("es_ES"))
        compare(AppController.applicationLanguage, "es_ES")
        compare(changes.count, 1)
        compare(box.currentText, "Español (ES-ES)")
        tryVerify(() => snackbarTitles().join("|") === "Language changed", stepBound)
        // A second change while the first is still up updates that one.
        box.activated(box.indexOfValue("pt_BR"))
        compare(changes.count, 2)
        wait(50)
        compare(snackbarTitles(), ["Language changed"])
    }

    // A switch that does not happen says so, and the box shows the language in force again.
    // Picked from the open list with the pointer, as a person picks: the refusal is said, and the
    // box shows the language in force again.
    function test_aRefusedLanguageIsSaidAsARefusal() {
        makeView()
        const box = item("languageComboBox")
        AppController.fakeRefuseWrites("applicationLanguage")
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        let entry = null
        tryVerify(() => (entry = findChild(box.popup.contentItem, "comboEntry_" + box.indexOfValue("es_ES"))) !== null)
        waitForRendering(entry)
        mouseClick(entry)
        tryCompare(box.popup, "visible", false)
        compare(AppController.applicationLanguage, "en_US")
        tryVerify(() => snackbarTitles().join("|") === "Something went wrong!", stepBound)
        compare(box.displayText, "English (EN-US)")
    }

    function test_aStartClosesNoPageWhenNoneIsOpen() {
        makeView()
        LoginController.loginStarted()
        compare(LoginController.fakeCallCount("stopRecaptcha"), 0)
        verify(!item("modalRecaptcha").active)
    }

    function test_theBrowserWaitDimsTheWindowUntilItCloses_data() {
        return [
            { tag: "cancelled by the user", close: "cancel" },
            { tag: "closed", close: "close" },
            { tag: "the token sign-in begins", close: "started" },
            { tag: "the sign-in fails", close: "failed" },
        ]
    }

    function test_theBrowserWaitDimsTheWindowUntilItCloses(data) {
        makeView()
        const loader = item("modalLoadingSSO")
        verify(!loader.active)
        // The form asks for the wait when it starts a browser sign-in.
        view.currentSSOService = "Discord"
        view.ssoWaitRequested()
        verify(loader.active)
        const dialog = loader.item
        tryVerify(() => dialog.opened && ShellWindow.overlay, stepBound)
        compare(findChild(dialog, "ssoTitle").text, "Connecting your Discord account...")
        if (data.close === "cancel")
            mouseClick(findChild(dialog, "labelCancel"))
        else if (data.close === "close")
            dialog.close()
        else if (data.close === "started")
            LoginController.loginStarted()
        else
            LoginController.loginFailed(LoginController.InternalError, "")
        tryVerify(() => !loader.active, stepBound)
        verify(!ShellWindow.overlay)
        compare(LoginController.fakeCallCount("stopOAuth2Flow"), data.close === "cancel" ? 1 : 0)
    }

    function test_theWaitIgnoresEscapeAndPressesOutside() {
        const dialog = createTemporaryObject(ssoComponent, testCase, { serviceName: "" })
        dialog.open()
        tryVerify(() => dialog.opened, stepBound)
        // No provider: both blanks stay around the gap.
        compare(findChild(dialog, "ssoTitle").text, "Connecting your  account...")
        verify(findChild(dialog, "ssoSpinner").running)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        verify(dialog.opened)
        const link = findChild(dialog, "labelCancel")
        compare(link.color, "#ebeced")
        mouseMove(link, link.width / 2, link.height / 2)
        tryCompare(link, "color", "#ec4046")
        // The hover belongs to the link, not to the question beside it.
        const question = findChild(dialog, "ssoQuestion")
        mouseMove(question, question.width / 2, question.height / 2)
        tryCompare(link, "color", "#ebeced")
        // With no browser sign-in running, "Cancel" still closes.
        mouseClick(link)
        tryVerify(() => !dialog.visible, stepBound)
        verify(!findChild(dialog, "ssoSpinner").running)
        compare(LoginController.fakeCallCount("stopOAuth2Flow"), 1)
    }

    function test_theWindowIsDraggedByItsTopStrip() {
        makeView()
        const strip = item("dragStrip")
        compare(strip.height, 70)
        mouseDrag(strip, 400, 30, 120, 40)
        verify(mainStub.callsTo("startSystemMove").length >= 1)
    }

    // The challenge page comes with the controller's address and goes when a sign-in starts
    // or the user closes it; each challenge gets a fresh page. While it shows, the window's own
    // minimise and close (which ends the program) are out of sight: the page's cross is the one
    // to close it.
    function test_theRecaptchaPageFollowsTheChallenge_data() {
        return [
            { tag: "a new sign-in closes it", byUser: false },
            { tag: "the user closes it", byUser: true },
        ]
    }
    function test_theRecaptchaPageFollowsTheChallenge(data) {
        makeView()
        const loader = item("modalRecaptcha")
        const windowButtons = item("actionButtons")
        verify(windowButtons.visible)
        LoginController.recaptchaStarted("http://127.0.0.1:41000/recaptcha.html")
        tryVerify(() => loader.status === Loader.Ready, stepBound)
        const page = loader.item
        compare(page.recaptchaUrl, "http://127.0.0.1:41000/recaptcha.html")
        verify(page.visible)
        verify(!windowButtons.visible, "the window's cross beside the page's")
        loader.recaptchaUrl = "http://127.0.0.1:41000/recaptcha.html?second"
        compare(page.recaptchaUrl, "http://127.0.0.1:41000/recaptcha.html?second")
        if (data.byUser)
            page.close()
        else
            LoginController.loginStarted()
        compare(LoginController.fakeCallCount("stopRecaptcha"), 1)
        verify(!loader.active)
        verify(windowButtons.visible)
        LoginController.recaptchaStarted("http://127.0.0.1:41001/recaptcha.html")
        tryVerify(() => loader.status === Loader.Ready, stepBound)
        verify(loader.item !== page)
        compare(loader.item.recaptchaUrl, "http://127.0.0.1:41001/recaptcha.html")
    }

    // A sign-in with a temporary password hands over to the password-change card, whose
    // success brings the loading card.
    function test_aTemporaryPasswordLeadsToThePasswordChangeCard() {
        ProfileController.fakeReset()
        ProfileController.fakeSet("passwordChangeRequired", true)
        NetworkMapController.fakeReset()
        makeView()
        verify(findChild(view, "pwdChangeRect") === null, "the password-change card is made at start")
        item("emailField").text = "ana@brevano.local"
        item("passwordField").text = "Temp#1234"
        item("rememberBox").checked = false
        LoginController.loginStarted()
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        compare(shownCard(), "pwdChangeRect")
        // First shown empty, with its rules and without the failure row.
        compare(item("textFieldNewPassword").text, "")
        verify(item("passwordRequirementsColumn").visible)
        verify(!item("errorRectangleItem").visible)
        verify(!item("buttonLogin").enabled)
        compare(item("pwdChangeRect").width, 380)
        compare(item("pwdChangeRect").height, 572)
        compare(view.handOverEmail, "ana@brevano.local")
        compare(view.handOverPassword, "Temp#1234")
        item("textFieldNewPassword").text = "Ab1!xyzw"
        item("textFieldConfirmNewPassword").text = "Ab1!xyzw"
        mouseClick(item("buttonLogin"))
        compare(LoginController.fakeArgs("changePassword"), ["Temp#1234", "Ab1!xyzw", "ana@brevano.local", false])
        compare(shownCard(), "loadingRect")
        LoginController.passwordChangeFailed()
        compare(shownCard(), "pwdChangeRect")
        verify(item("errorRectangleItem").visible)
        mouseClick(item("buttonLogin"))
        LoginController.passwordChangeSucceeded()
        compare(shownCard(), "loadingRect")
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 1)
        ProfileController.fakeReset()
    }
}
