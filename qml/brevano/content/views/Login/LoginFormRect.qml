import QtQuick
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// The sign-in card of the login view: e-mail and password with inline validation, "Keep me
// logged in", the password-reset and registration links, the Google and Discord sign-ins, and
// the rows that say why an attempt failed. It follows every sign-in attempt through
// LoginController's signals, whatever started it; what follows a sign-in is the view's, which
// asks the card whether it hands over to the password-change card. The view makes the card when
// first shown and gives it the failure that made it shown.
Rectangle {
    id: formRectangle
    objectName: "loginFormRect"

    // The view: which card shows, the provider of a browser sign-in and the hand-over.
    required property LoginHost view
    property var lastErrCode: null
    property string lastErrMsg: ""
    property string lastBackendRawMessage: ""

    // `message` is the controller's, which says whether a code has just been sent.
    signal twoFactorRequired(string email, string message)

    radius: 6
    color: Theme.background
    Layout.alignment: Qt.AlignRight
    Layout.rightMargin: 100
    Layout.preferredWidth: ShellWindow.resizeAspectRatio === 1 ? 380 : 330
    implicitWidth: ShellWindow.resizeAspectRatio === 1 ? 380 : 330
    implicitHeight: form.implicitHeight + 2 * form.anchors.margins

    Keys.onEnterPressed: submitLogin()
    Keys.onReturnPressed: submitLogin()

    // A browser sign-in: the view shows its wait meanwhile.
    function startSso(service) {
        view.currentSSOService = service
        view.ssoWaitRequested()
        if (service === "Google")
            LoginController.startGoogleAuth()
        else
            LoginController.startDiscordAuth()
    }

    function submitLogin() {
        if (fields.textFieldEmail.validateEmailField() && fields.textFieldPassword.validatePasswordField())
            LoginController.startLogin(fields.textFieldEmail.text, fields.textFieldPassword.text, fields.rememberCredentials.checked)
    }

    function clearError() {
        fields.errorCombinedText.text = ""
        fields.errorLoginRectangle.visible = false
    }

    function showSsoWarning(provider) {
        fields.errorLoginRectangle.visible = false
        fields.ssoWarningRectangle.visible = true
        impl.neutralBorders()
        const name = provider === "Google" ? "Google" : "Discord"
        fields.infoSSOLoginText.text = qsTr("<font color='#4083FF'><style><b>Your %1 login requires confirmation!</b>").arg(name)
                + " <a href='link-account'>" + qsTr("Go to Brevano portal") + "</a></style></font>"
    }

    // A failure of the sign-in: shown, and shown again in a new language.
    function takeFailure(errcode, message) {
        lastErrCode = errcode
        lastErrMsg = message
        applyLoginFailure(errcode, message)
    }

    // After a sign-in with a typed temporary password the password-change card takes over with
    // what was typed (true); the view starts the network map otherwise. Either way the password
    // need not stay in the card for the session.
    function handOverAfterSignIn(initialData) {
        const handOver = ProfileController.passwordChangeRequired && fields.textFieldPassword.text !== ""
        if (handOver) {
            view.handOverRememberCredentials = fields.rememberCredentials.checked
            view.handOverEmail = fields.textFieldEmail.text
            view.handOverPassword = fields.textFieldPassword.text
            impl.setLoading(false)
            formRectangle.visible = false
            view.isPasswordChange = true
            view.handOverInitialData = initialData
        }
        fields.textFieldPassword.clear()
        return handOver
    }

    function applyLoginFailure(errcode, message) {
        const message_ = (message === undefined || message === null) ? "" : String(message)
        const rawMsg = message_.trim()
        impl.setLoading(false)
        fields.errorLoginRectangle.visible = true
        fields.ssoWarningRectangle.visible = false
        lastBackendRawMessage = message_
        impl.neutralBorders()
        const failure = impl.failureFor(errcode, rawMsg)
        if (failure.twoFactor !== undefined) {
            // The two-factor card shows these; an empty orange row would wait behind it.
            fields.errorLoginRectangle.visible = false
            if (failure.twoFactor)
                twoFactorRequired(fields.textFieldEmail.text, message_)
            return
        }
        if (failure.sso) {
            showSsoWarning(impl.ssoService())
            return
        }
        fields.errorCombinedText.text = "<span style=\"font-weight:700;\">" + failure.title + "</span>"
                + (failure.joined ? "" : " ") + failure.body
    }

    QtObject {
        id: impl

        readonly property string retryLinkStart: "<a href='retry-recaptcha' style='color:#EB8322; text-decoration:underline;'>"
        readonly property string resetLinkStart: "<a href='password-reset' style='color:#EB8322; text-decoration:underline;'>"
        readonly property string supportLinkStart: "<a href='support-center' style='color:#EB8322;'>"

        function setLoading(value) {
            formRectangle.view.isLoading = value
        }
        function ssoService() {
            return formRectangle.view.currentSSOService
        }
        function neutralBorders() {
            fields.textFieldEmail.borderColor = Theme.surfaceCard
            fields.textFieldPassword.borderColor = Theme.surfaceCard
        }

        // What a failure shows: { title, body } for the orange row (`joined`: the body follows the
        // title without a blank), { sso: true } for the blue row, { twoFactor } for the reasons
        // the two-factor card answers (true: ask for a code). The service's own words reach the
        // rich-text row as text, never as markup.
        function failureFor(errcode, rawMsg) {
            const R = LoginController
            switch (errcode) {
            case R.TokenNotFound:
                return { title: qsTr("Login failed."), body: qsTr("Email or password does not match.") }
            case R.EmailNotApproved:
                return { title: qsTr("Email not approved."),
                    body: qsTr("Please log in on %1 to activate your account.").arg(Scripts.escapeMarkup(ServiceLinks.webSite)) }
            case R.EmailConfirmationRequired:
                return { title: qsTr("Email confirmation required."), body: qsTr("Please confirm your email.") }
            case R.SocialAccountEmailRequired:
                return { sso: true }
            case R.SocialAccountEmailAlreadyLinked:
                return linkedFailure(rawMsg.toLowerCase())
            case R.CbtNotAllowed:
                return { title: qsTr("Access Not Allowed."), body: qsTr("You cannot participate in this closed beta test.") }
            case R.AuthServerChanged:
                return { title: qsTr("Authentication server changed."), body: qsTr("Please re-enter email and password.") }
            case R.RecaptchaRequired:
                return { title: qsTr("Security check required."),
                    body: qsTr("Please complete the security check to continue.") }
            case R.RecaptchaRequiredClick:
                return { title: qsTr("Your account requires a challenge to be solved,"), joined: true,
                    body: " " + retryLinkStart + qsTr("click here") + "</a>" }
            case R.RecaptchaInvalid:
                return { title: qsTr("Security check failed."),
                    body: qsTr("Recaptcha token is invalid. Please") + " " + retryLinkStart + qsTr("try again") + "</a>" }
            case R.RecaptchaExpired:
                return { title: qsTr("Security check failed."),
                    body: qsTr("Recaptcha token is expired. Please") + " " + retryLinkStart + qsTr("try again") + "</a>" }
            case R.TwoFactorAuthRequired:
                return { twoFactor: true }
            case R.TwoFactorCodeInvalid:
            case R.TwoFactorChallengeExpired:
                return { twoFactor: false }
            case R.PasswordExpired:
                return { title: qsTr("Your password has expired."),
                    body: qsTr("For better account protection, we ask that you ") + resetLinkStart
                        + qsTr("reset it now") + "</a>." }
            case R.Other:
                if (rawMsg === "Email already taken")
                    return { sso: true }
                return { title: qsTr("Warning."), body: rawMsg !== "" ? Scripts.escapeMarkup(rawMsg) : qsTr("An unexpected error occurred.") }
            default:
                return { title: qsTr("Something went wrong!"),
                    body: qsTr("Please try again later. If the issue persists, contact our Support Center ")
                        + supportLinkStart + qsTr("here") + "</a>." }
            }
        }
        function linkedFailure(provider) {
            switch (provider) {
            case "discord":
                return { title: qsTr("This email is already linked with Discord."),
                    body: qsTr("Please sign in with your Discord account to continue.") }
            case "google":
                return { title: qsTr("This email is already linked with Google."),
                    body: qsTr("Please sign in with your Google account to continue.") }
            case "apple":
                return { title: qsTr("This email is already linked with Apple."),
                    body: qsTr("Please sign in with your e-mail and password to continue.") }
            default:
                return { title: qsTr("There was a problem with this login method."),
                    body: qsTr("Please try again using your e-mail and password.") }
            }
        }
    }

    Connections {
        objectName: "loginFormEvents"
        target: LoginController
        function onLoginStarted() {
            formRectangle.clearError()
            impl.setLoading(true)
        }
        function onLoginFailed(errcode, message) {
            formRectangle.takeFailure(errcode, message)
        }
        // The password-change card took over from this card's failure, if any.
        function onPasswordChangeSucceeded() {
            formRectangle.clearError()
        }
        function onLoggedOut(credsFlushed, aboutToQuit) {
            if (aboutToQuit)
                return
            ShellSession.isLogged = false
            if (credsFlushed) {
                fields.textFieldEmail.clear()
                fields.textFieldPassword.clear()
            }
        }
    }

    Connections {
        objectName: "loginFormLanguageEvents"
        target: AppController
        function onApplicationLanguageChanged() {
            if (fields.errorLoginRectangle.visible && formRectangle.lastErrCode !== null)
                formRectangle.applyLoginFailure(formRectangle.lastErrCode, formRectangle.lastErrMsg)
        }
    }

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 35 * ShellWindow.resizeAspectRatio

        Image {
            id: imageLogo
            objectName: "imageLogo"
            source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
            // The logo's box; the wordmark is fitted into it, not cropped.
            sourceSize.width: 134 * ShellWindow.resizeAspectRatio
            sourceSize.height: 28 * ShellWindow.resizeAspectRatio
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 134 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 28 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter
        }

        LoginFormFields {
            id: fields
            objectName: "loginFormContent"
            onSsoRequested: service => formRectangle.startSso(service)
            onFailureLinkActivated: link => formRectangle.onFailureLink(link)
            onSsoLinkActivated: link => formRectangle.onSsoLink(link)
            visible: !formRectangle.view.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 20 * ShellWindow.resizeAspectRatio
        }
    }

    // Unloads when it closes.
    Loader {
        id: supportCenterModal
        objectName: "supportCenterModal"
        anchors.fill: parent
        active: false
        visible: active
        // Named by its file: its documents are read only when it is first asked for.
        source: "LoginSupportCenter.qml"
    }
    Binding {
        target: supportCenterModal.item
        when: supportCenterModal.item !== null
        property: "errorDetailsText"
        value: formRectangle.lastBackendRawMessage
    }
    Connections {
        target: supportCenterModal.item
        ignoreUnknownSignals: true
        function onClosed() {
            supportCenterModal.active = false
        }
    }

    // The links of the failure rows.
    function onFailureLink(link) {
        if (link === "support-center")
            supportCenterModal.active = true
        else if (link === "password-reset")
            AppController.openUrl(ServiceLinks.webSite + "/password/reset")
        else if (link === "retry-recaptcha")
            LoginController.startRecaptcha()
    }
    function onSsoLink(link) {
        if (link === "link-account")
            LoginController.startLinkSSOAccount()
    }
}
