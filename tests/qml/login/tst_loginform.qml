import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The sign-in card over the recording fakes, given a bare stand-in of the login view.
TestCase {
    id: testCase
    name: "LoginForm"
    when: windowShown
    visible: true
    width: 900
    height: 800

    MainStub { id: mainStub }

    LoginHost {
        id: loginScreen
        property int ssoWaits: 0
        onSsoWaitRequested: ++ssoWaits
    }

    Component {
        id: formComponent
        LoginFormRect {
            view: loginScreen
        }
    }

    property var form: null
    property var twoFactorEmails: []
    property var twoFactorMessages: []

    function item(name) { return findChild(form, name) }
    function failureText() { return item("errorCombinedText").text }
    function fail(reason, message) { LoginController.loginFailed(reason, message) }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [LoginController, AppController, ProfileController, TrackManager, NetworkMapController])
            fake.fakeReset()
        loginScreen.isLoading = false
        loginScreen.currentSSOService = ""
        loginScreen.ssoWaits = 0
        loginScreen.isPasswordChange = false
        loginScreen.handOverEmail = ""
        loginScreen.handOverPassword = ""
        loginScreen.handOverRememberCredentials = false
        loginScreen.handOverInitialData = null
        twoFactorEmails = []
        twoFactorMessages = []
        form = createTemporaryObject(formComponent, testCase, { width: 380 })
        form.twoFactorRequired.connect((email, message) => {
            twoFactorEmails.push(email)
            twoFactorMessages.push(message)
        })
        verify(form !== null)
    }

    function fillIn(email, password) {
        item("emailField").text = email
        item("passwordField").text = password
    }

    // Every failure reason, as the service's refusals arrive, to what the card shows.
    function test_failureTable_data() {
        const R = LoginController
        const support = "<span style=\"font-weight:700;\">Something went wrong!</span> Please try again later. If the issue persists, contact our Support Center <a href='support-center' style='color:#EB8322;'>here</a>."
        const retry = "<a href='retry-recaptcha' style='color:#EB8322; text-decoration:underline;'>"
        const bold = t => "<span style=\"font-weight:700;\">" + t + "</span>"
        return [
            { tag: "token not found", reason: R.TokenNotFound, text: bold("Login failed.") + " Email or password does not match." },
            { tag: "not approved", reason: R.EmailNotApproved, contains: ["Email not approved.", "https://www.brevano.com"] },
            { tag: "confirmation", reason: R.EmailConfirmationRequired, text: bold("Email confirmation required.") + " Please confirm your email." },
            { tag: "social e-mail, no provider", reason: R.SocialAccountEmailRequired, sso: "Discord" },
            { tag: "social e-mail after Google", reason: R.SocialAccountEmailRequired, service: "Google", sso: "Google" },
            { tag: "linked Google any case", reason: R.SocialAccountEmailAlreadyLinked, message: "GooGLE", text: bold("This email is already linked with Google.") + " Please sign in with your Google account to continue." },
            { tag: "linked Discord", reason: R.SocialAccountEmailAlreadyLinked, message: "discord", text: bold("This email is already linked with Discord.") + " Please sign in with your Discord account to continue." },
            { tag: "linked Apple", reason: R.SocialAccountEmailAlreadyLinked, message: "apple", text: bold("This email is already linked with Apple.") + " Please sign in with your e-mail and password to continue." },
            { tag: "linked unknown", reason: R.SocialAccountEmailAlreadyLinked, message: "", text: bold("There was a problem with this login method.") + " Please try again using your e-mail and password." },
            { tag: "closed beta", reason: R.CbtNotAllowed, text: bold("Access Not Allowed.") + " You cannot participate in this closed beta test." },
            { tag: "server changed", reason: R.AuthServerChanged, text: bold("Authentication server changed.") + " Please re-enter email and password." },
            { tag: "recaptcha required", reason: R.RecaptchaRequired, text: bold("Security check required.") + " Please complete the security check to continue." },
            { tag: "recaptcha click", reason: R.RecaptchaRequiredClick, text: bold("Your account requires a challenge to be solved,") + " " + retry + "click here</a>" },
            { tag: "recaptcha invalid", reason: R.RecaptchaInvalid, text: bold("Security check failed.") + " Recaptcha token is invalid. Please " + retry + "try again</a>" },
            { tag: "recaptcha expired", reason: R.RecaptchaExpired, text: bold("Security check failed.") + " Recaptcha token is expired. Please " + retry + "try again</a>" },
            { tag: "password expired", reason: R.PasswordExpired, text: bold("Your password has expired.") + " For better account protection, we ask that you <a href='password-reset' style='color:#EB8322; text-decoration:underline;'>reset it now</a>." },
            { tag: "other with text", reason: R.Other, message: "Account locked", text: bold("Warning.") + " Account locked" },
            { tag: "other blank", reason: R.Other, message: "   ", text: bold("Warning.") + " An unexpected error occurred." },
            { tag: "other markup is text", reason: R.Other, message: "<b>x</b> & <a href='password-reset'>y</a>", text: bold("Warning.") + " &lt;b&gt;x&lt;/b&gt; &amp; &lt;a href=&#39;password-reset&#39;&gt;y&lt;/a&gt;" },
            { tag: "other e-mail taken", reason: R.Other, message: "  Email already taken ", sso: "Discord" },
            { tag: "internal", reason: R.InternalError, message: "boom", text: support },
            { tag: "unknown value", reason: 99, text: support },
            { tag: "two-factor required", reason: R.TwoFactorAuthRequired, twoFactor: true },
            // The card made for the code shows by this message whether one has just been sent.
            { tag: "two-factor required, code sent", reason: R.TwoFactorAuthRequired, twoFactor: true,
              message: "{8c573b11-3a63-4acd-b961-e766f1dbc6e1} sent" },
            { tag: "two-factor code invalid", reason: R.TwoFactorCodeInvalid, twoFactor: false },
            { tag: "two-factor expired", reason: R.TwoFactorChallengeExpired, twoFactor: false },
        ]
    }
    function test_failureTable(row) {
        const message = row.message === undefined ? "" : row.message
        loginScreen.currentSSOService = row.service || ""
        fillIn(" who@brevano.local", "pw")
        // A warning row of an earlier failure goes with the next one.
        form.showSsoWarning("Google")
        item("errorCombinedText").text = "stale"
        loginScreen.isLoading = true
        fail(row.reason, message)

        compare(loginScreen.isLoading, false)
        compare(form.lastErrCode, row.reason)
        compare(form.lastBackendRawMessage, message)
        const errorRow = item("errorLoginRectangle")
        const ssoRow = item("ssoWarningRectangle")
        if (row.sso !== undefined) {
            verify(!errorRow.visible)
            verify(ssoRow.visible)
            verify(item("infoSSOLoginText").text.indexOf("Your " + row.sso + " login requires confirmation!") >= 0)
            verify(item("infoSSOLoginText").text.indexOf("<a href='link-account'>Go to Brevano portal</a>") >= 0)
        } else if (row.twoFactor !== undefined) {
            verify(!errorRow.visible)
            compare(twoFactorEmails, row.twoFactor ? ["who@brevano.local"] : [])
            compare(twoFactorMessages, row.twoFactor ? [message] : [])
        } else {
            verify(errorRow.visible)
            verify(!ssoRow.visible)
            compare(twoFactorEmails, [])
            if (row.text !== undefined)
                compare(failureText(), row.text)
            for (const part of row.contains || [])
                verify(failureText().indexOf(part) >= 0, part)
        }
    }

    function test_failureLinksAndTheSupportCentre() {
        fail(LoginController.InternalError, "  trace 42 <x> ")
        const text = item("errorCombinedText")
        text.linkActivated("password-reset")
        compare(AppController.fakeArgs("openUrl"), ["https://www.brevano.com/password/reset"])
        text.linkActivated("retry-recaptcha")
        compare(LoginController.fakeCallCount("startRecaptcha"), 1)
        text.linkActivated("javascript:evil")
        compare(AppController.fakeCallCount("openUrl"), 1)

        text.linkActivated("support-center")
        const loader = item("supportCenterModal")
        verify(loader.active)
        tryVerify(() => loader.item && loader.item.opened)
        const details = findChild(loader.item.background, "errorText")
        compare(details.text, "  trace 42 <x> ")
        compare(details.textFormat, Text.PlainText)
        loader.item.close()
        tryVerify(() => !loader.active)

        item("infoSSOLoginText").linkActivated("link-account")
        item("infoSSOLoginText").linkActivated("elsewhere")
        compare(LoginController.fakeCallCount("startLinkSSOAccount"), 1)
    }

    function test_aLanguageChangeRebuildsTheShownFailureOnly() {
        AppController.applicationLanguage = "de"
        compare(LoginController.fakeCallCount("startLogin"), 0)
        verify(!item("errorLoginRectangle").visible)

        fail(LoginController.TokenNotFound, "")
        item("errorCombinedText").text = "outdated"
        AppController.applicationLanguage = "fr"
        verify(failureText().indexOf("Login failed.") >= 0)

        // The two-factor card answers these: no second hand-over on a language change.
        fillIn("who@brevano.local", "pw")
        fail(LoginController.TwoFactorAuthRequired, "")
        AppController.applicationLanguage = "en"
        compare(twoFactorEmails.length, 1)
    }

    function test_addressesAreCheckedAsTyped_data() {
        return [
            { tag: "shortest", email: "a@b.c", valid: true },
            { tag: "dots", email: "first.last@mail.example.org", valid: true },
            { tag: "no dot after at", email: "a@bc", valid: false },
            { tag: "nothing after dot", email: "a@b.", valid: false },
            { tag: "two ats", email: "a@b@c.d", valid: false },
            { tag: "nothing before at", email: "@b.c", valid: false },
        ]
    }
    function test_addressesAreCheckedAsTyped(row) {
        fillIn(row.email, "x")
        compare(item("signInButton").enabled, row.valid)
        compare(item("errorLabelEmail").text, row.valid ? "" : "Please enter a valid Email")
        compare(item("textFieldEmailRectangle").border.color, row.valid ? "#191d24" : "#ec4046")
    }

    // The card made after a session ended (it expired) shows the address "Keep me logged in"
    // remembered, and an empty field when nothing is remembered.
    function test_theRememberedAddressFillsTheForm_data() {
        return [
            { tag: "remembered", remembered: "demo@brevano.local" },
            { tag: "nothing remembered", remembered: "" },
        ]
    }
    function test_theRememberedAddressFillsTheForm(data) {
        LoginController.fakeAnswer("rememberedEmail", data.remembered)
        const card = createTemporaryObject(formComponent, testCase, { width: 380 })
        verify(card !== null)
        compare(findChild(card, "emailField").text, data.remembered)
        compare(findChild(card, "passwordField").text, "")
        verify(findChild(card, "rememberBox").checked)
        compare(findChild(card, "errorLabelEmail").text, "")
    }

    function test_whitespaceNeverStaysInTheAddress() {
        item("emailField").text = " \tme @ brevano.local\n"
        compare(item("emailField").text, "me@brevano.local")
    }

    function test_submitStopsAtTheFirstFailingField() {
        item("passwordField").text = ""
        form.submitLogin()
        compare(item("errorLabelEmail").text, "Email cannot be empty")
        compare(item("errorLabelPassword").text, "")
        // With an address and no password the button stays off and says nothing yet.
        item("emailField").text = "me@brevano.local"
        verify(!item("signInButton").enabled)
        compare(item("errorLabelPassword").text, "")
        form.submitLogin()
        compare(item("errorLabelPassword").text, "Password cannot be empty")
        compare(LoginController.fakeCallCount("startLogin"), 0)

        // A typed valid pair hides an earlier failure; Return in a field submits as typed.
        fail(LoginController.TokenNotFound, "")
        item("rememberBox").checked = false
        fillIn("me@brevano.local", " p ")
        verify(!item("errorLoginRectangle").visible)
        item("passwordField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(LoginController.fakeArgs("startLogin"), ["me@brevano.local", " p ", false])
        verify(loginScreen.isLoading)
    }

    function test_theLoginButtonAndTheSocialButtonsStartTheirSignIns() {
        fillIn("me@brevano.local", "secret")
        mouseClick(item("signInButton"))
        compare(LoginController.fakeArgs("startLogin"), ["me@brevano.local", "secret", true])

        // Each browser sign-in asks the view for its wait, which the view closes (its own test).
        loginScreen.isLoading = false
        mouseClick(item("googleLoginButton"))
        compare(loginScreen.currentSSOService, "Google")
        compare(loginScreen.ssoWaits, 1)
        compare(LoginController.fakeCallCount("startGoogleAuth"), 1)
        compare(LoginController.fakeCallCount("startDiscordAuth"), 0)

        loginScreen.isLoading = false
        mouseClick(item("discordLoginButton"))
        compare(loginScreen.currentSSOService, "Discord")
        compare(loginScreen.ssoWaits, 2)
        compare(LoginController.fakeCallCount("startDiscordAuth"), 1)
    }

    function test_theSiteLinksCarryTheCampaignTags() {
        mouseClick(item("mouseAreaForgotPassword"))
        mouseClick(item("mouseAreaCreateAccount"))
        const calls = AppController.fakeCalls.filter(c => c.method === "openUrl").map(c => c.args[0])
        const tag = encodeURIComponent(ServiceLinks.marketingTag)
        compare(calls, [
            "https://www.brevano.com/password/reset?utm_source=" + tag + "&utm_medium=Login&utm_campaign=button_password&utm_content=alwayson",
            "https://www.brevano.com/register?utm_source=" + tag + "&utm_medium=Login&utm_campaign=button_register&utm_content=alwayson",
        ])
    }

    // The view asks the card after a sign-in; it starts the map itself unless the card handed over.
    function test_aSuccessHandsOverWithATypedTemporaryPasswordOnly_data() {
        return [
            { tag: "change due, password typed", change: true, password: "old", handOver: true },
            { tag: "change due, saved credentials", change: true, password: "", handOver: false },
            { tag: "no change", change: false, password: "old", handOver: false },
        ]
    }
    function test_aSuccessHandsOverWithATypedTemporaryPasswordOnly(row) {
        ProfileController.fakeSet("passwordChangeRequired", row.change)
        fillIn("me@brevano.local", row.password)
        item("rememberBox").checked = false
        loginScreen.isLoading = true
        compare(form.handOverAfterSignIn({ servers: 3 }), row.handOver)
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 0)
        compare(loginScreen.isPasswordChange, row.handOver)
        compare(form.visible, !row.handOver)
        compare(loginScreen.isLoading, !row.handOver)
        if (row.handOver) {
            compare(loginScreen.handOverEmail, "me@brevano.local")
            compare(loginScreen.handOverPassword, "old")
            compare(loginScreen.handOverRememberCredentials, false)
            compare(loginScreen.handOverInitialData, { servers: 3 })
        } else {
            compare(loginScreen.handOverPassword, "")
            compare(loginScreen.handOverInitialData, null)
        }
        compare(item("passwordField").text, "")
    }

    // The password-change card took over from a refused sign-in: its change clears that failure.
    function test_aChangedPasswordClearsTheShownFailure() {
        fail(LoginController.TokenNotFound, "")
        verify(item("errorLoginRectangle").visible)
        LoginController.passwordChangeFailed()
        verify(item("errorLoginRectangle").visible)
        LoginController.passwordChangeSucceeded()
        verify(!item("errorLoginRectangle").visible)
        compare(failureText(), "")
    }

    function test_aLogoutEmptiesTheFieldsOnlyWhenItFlushes_data() {
        return [
            { tag: "flush", flushed: true, quitting: false, email: "", logged: false },
            { tag: "keep", flushed: false, quitting: false, email: "me@brevano.local", logged: false },
            { tag: "quitting", flushed: true, quitting: true, email: "me@brevano.local", logged: true },
        ]
    }
    function test_aLogoutEmptiesTheFieldsOnlyWhenItFlushes(row) {
        ShellSession.isLogged = true
        fillIn("me@brevano.local", "pw")
        LoginController.loggedOut(row.flushed, row.quitting)
        compare(item("emailField").text, row.email)
        compare(item("passwordField").text, row.email === "" ? "" : "pw")
        compare(ShellSession.isLogged, row.logged)
    }

    Component { id: socialComponent; SocialLoginButton {} }
    Component { id: supportComponent; ModalSupportCenter {} }
    TextEdit { id: pasteTarget }

    // The white variant hovers with the shaded disc, the Discord one with a lighter fill; only the
    // circle's square takes the pointer, never the caption below it.
    function test_socialButtonsHoverAndClickOnTheirSquare_data() {
        return [
            { tag: "white", discord: false, rest: "#ffffff", hover: "#ffffff", disc: true },
            { tag: "discord", discord: true, rest: "#5865f2", hover: "#717cf4", disc: false },
        ]
    }
    function test_socialButtonsHoverAndClickOnTheirSquare(row) {
        const button = createTemporaryObject(socialComponent, testCase, { x: 100, y: 100, isDiscordAuth: row.discord, text: "Name" })
        let clicks = 0
        button.clicked.connect(() => ++clicks)
        compare(button.color, row.rest)
        mouseMove(button, 1, 1)
        tryCompare(button, "color", row.hover)
        compare(findChild(button, "backgroundHoverOverlay").visible, row.disc)
        compare(findChild(button, "label").color, "#ebeced")
        mouseClick(button, 1, 1)
        mouseClick(findChild(button, "label"))
        compare(clicks, 1)
    }

    function test_theSupportCentreCopiesTheWholeMessage() {
        const whole = "error 7: " + "the service could not finish the sign-in ".repeat(12)
        const dialog = createTemporaryObject(supportComponent, testCase, { errorDetailsText: whole })
        dialog.open()
        tryVerify(() => dialog.opened)
        const shown = findChild(dialog.background, "errorText")
        tryVerify(() => shown.truncated)
        mouseClick(findChild(dialog.background, "copyButton"))
        pasteTarget.text = ""
        pasteTarget.paste()
        compare(pasteTarget.text, whole)
        mouseClick(findChild(dialog.background, "linkEmail"))
        compare(AppController.fakeCallCount("openUrl"), 0)
        mouseClick(findChild(dialog.background, "closeButton"))
        tryVerify(() => !dialog.visible)
    }

    function test_theCardFollowsTheScale() {
        ShellWindow.resizeAspectRatio = 0.75
        compare(form.implicitWidth, 330)
        compare(item("emailField").font.pixelSize, 12)
        compare(item("googleLoginButton").width, 33)
        captionsApart()
        ShellWindow.resizeAspectRatio = 1
        compare(form.implicitWidth, 380)
        compare(item("emailField").font.pixelSize, 14)
        captionsApart()
    }

    // The providers' captions under their circles never run together ("GoogleDiscord").
    function captionsApart() {
        waitForRendering(form)
        const google = findChild(item("googleLoginButton"), "label")
        const discord = findChild(item("discordLoginButton"), "label")
        const googleEnd = google.mapToItem(form, google.width, 0).x
        const discordStart = discord.mapToItem(form, 0, 0).x
        verify(discordStart - googleEnd >= 12, "captions " + googleEnd + " / " + discordStart)
    }
}
