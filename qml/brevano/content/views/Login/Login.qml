import QtQuick
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem
import "../../LocationHelper.js" as LocationHelper

// The page while no one is signed in: a promotional column on the left, one sign-in card on the
// right (the form, the two-factor card, the password-change card or the loading card), the
// language chooser, the window buttons and a strip along the top by which the frameless window
// is dragged. Which card shows follows `isLoading`, `isTwoFactor` and `isPasswordChange`, which
// this view's handlers of the sign-in, the form and the cards themselves set. The form, the
// two-factor and the password-change cards are made when first shown and kept: a saved sign-in
// shows only the loading card. Signing in and its messages are the form's; starting the network
// map after a sign-in and leaving the page are this view's, so they happen with or without the
// form. The cards are given the view, which says what of it they read and set.
pragma ComponentBehavior: Bound
LoginHost {
    id: loginScreen
    objectName: "loginScreen"

    // Follows the window's automatic sign-in until the first assignment; a view loaded after a
    // logout gets false as an initial property, so the binding is never made.
    isLoading: ShellSession.autoLoginEnabled
    needsUpdate: ShellSession.needsUpdate
    // The form once made.
    readonly property LoginFormRect loginFormRect: loginFormLoader.item as LoginFormRect

    width: ShellWindow.window.width
    height: ShellWindow.window.height

    // The card shown, in the log with the window, as each card comes: a start-up measurement
    // checks by it that the frame it timed was this view's.
    readonly property string shownCard: isTwoFactor ? "two-factor card" : isPasswordChange ? "password-change card"
                                        : isLoading ? "loading card" : "sign-in form"
    onShownCardChanged: impl.logCard()
    Component.onCompleted: impl.logCard()

    // Drags the frameless window; a click only takes the focus off the form's fields.
    MouseArea {
        objectName: "dragStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 70 * ShellWindow.resizeAspectRatio
        onClicked: forceActiveFocus()

        DragHandler {
            id: dragMainWindow
            onActiveChanged: {
                if (active)
                    ShellWindow.window.startSystemMove()
            }
        }
    }

    // The wait of a browser sign-in: the form asks for it, and it unloads when it closes, whoever
    // closed it, or when the sign-in begins or fails.
    Loader {
        id: modalLoadingSSO
        objectName: "modalLoadingSSO"
        active: false
        focus: active
        // Named by its file: its documents are read only when a browser sign-in first starts.
        source: "LoginSsoWait.qml"
    }
    Binding {
        target: modalLoadingSSO.item
        when: modalLoadingSSO.item !== null
        property: "serviceName"
        value: loginScreen.currentSSOService
    }
    Connections {
        target: modalLoadingSSO.item
        ignoreUnknownSignals: true
        function onClosed() {
            modalLoadingSSO.active = false
        }
    }
    onSsoWaitRequested: modalLoadingSSO.active = true

    // The reCAPTCHA page over the view while the local page server runs. A page that cannot be
    // made stops the server at once, as closing it would.
    Loader {
        id: modalRecaptcha
        objectName: "modalRecaptcha"
        property string recaptchaUrl: ""
        active: false
        focus: true
        onLoaded: {
            const page = item
            page.recaptchaUrl = Qt.binding(() => modalRecaptcha.recaptchaUrl)
            page.closed.connect(impl.recaptchaClosed)
            page.open()
        }
        onStatusChanged: {
            if (status === Loader.Error)
                impl.recaptchaClosed()
        }
    }

    QtObject {
        id: impl

        // The page is loaded by address, so tooling knows it only as an object.
        property var recaptchaPage: modalRecaptcha.item
        property string loggedCard: ""

        // A card that comes and goes within one change is logged once.
        function logCard() {
            if (loggedCard === loginScreen.shownCard)
                return
            loggedCard = loginScreen.shownCard
            console.info("[Login] " + loggedCard + " in " + loginScreen.Window.window)
        }

        // The pending onboarding answers go out once, with the first sign-in after the survey.
        // A stored survey that does not parse is dropped with its event, so nothing repeats.
        function sendOnboardingAnalytics() {
            if (AppController.generalOnboardingState !== AppController.SurveyDone)
                return
            // No stored answers (a survey left without any) is no fault: nothing to send.
            let answers = null
            const stored = AppController.generalOnboardingSurvey
            try {
                answers = stored === "" ? null : JSON.parse(stored)
            } catch (error) {
                console.warn("[Login] The stored onboarding survey does not parse; its event is not sent")
            }
            if (AppController.generalOnboardingCreateAccountClicked)
                TrackManager.track(TrackReasons.SIGN_UP_SUCCESS)
            if (answers !== null && typeof answers === "object" && !Array.isArray(answers))
                TrackManager.track(TrackReasons.ONBOARDING_FORM_SURVEY_SUBMIT, answers)
            AppController.generalOnboardingSurvey = ""
            AppController.generalOnboardingState = AppController.SurveySent
        }

        function recaptchaClosed() {
            LoginController.stopRecaptcha()
            modalRecaptcha.active = false
        }

        function closeSsoWait() {
            const wait = modalLoadingSSO.item as LoginSsoWait
            if (wait)
                wait.close()
        }
    }

    Connections {
        objectName: "loginScreenEvents"
        target: LoginController
        function onLoginStarted() {
            const page = impl.recaptchaPage
            if (page && typeof page.close === "function")
                page.close()
            impl.closeSsoWait()
            // Before the loading card shows, so the two cards never show together.
            loginScreen.isTwoFactor = false
            loginScreen.isLoading = true
        }
        function onLoginFailed(reason, message) {
            impl.closeSsoWait()
            const made = loginScreen.loginFormRect === null
            loginScreen.isLoading = false
            // A form made by this answer missed it: it is given it.
            if (made && loginScreen.loginFormRect !== null)
                loginScreen.loginFormRect.takeFailure(reason, message)
        }
        // The form hands a sign-in with a typed temporary password over to the password-change
        // card, which starts the map after the change; any other sign-in starts it here.
        function onLoginSuccessful(initialData) {
            const form = loginScreen.loginFormRect
            if (form !== null && form.handOverAfterSignIn(initialData))
                return
            if (NetworkMapController)
                NetworkMapController.startNetworkMap(true, initialData)
        }
        // The window's sign-in (ShellSignIn) moves on from this view as the map runs.
        function onStartNetworkMapAfterLogin() {
            impl.sendOnboardingAnalytics()
        }
        function onRecaptchaStarted(url) {
            modalRecaptcha.recaptchaUrl = url
            // The page requires its address when it is made; the loader binds it afterwards.
            modalRecaptcha.setSource(Qt.resolvedUrl("../../components/RecaptchaModal/RecaptchaModalWebView.qml"),
                { recaptchaUrl: url })
            modalRecaptcha.active = true
        }
    }

    // The form asks for a code; the two-factor card takes its place. A card made here missed the
    // answer that asked for the code (it follows the controller from then on), so it is given it.
    Connections {
        objectName: "loginFormEvents"
        target: loginFormLoader.item
        ignoreUnknownSignals: true
        function onTwoFactorRequired(email, message) {
            const made = twoFactorHost.item === null
            loginScreen.isTwoFactor = true
            const card = twoFactorHost.item
            card.email = email
            if (made)
                card.applyLoginFailure(LoginController.TwoFactorAuthRequired, message === undefined ? "" : message)
        }
    }

    // Cut to the window's rounded corners by the picture's own shader: a layer and a mask would
    // each keep an offscreen copy of the window's size, after the sign-in too.
    RoundedImage {
        id: bgImageLogin
        objectName: "bgImageLogin"
        // Decoded on a worker thread from early in the start (the first frame's one large picture).
        source: "image://preloaded/login/bg-image-login.png"
        anchors.fill: parent
        // Decoded at its own size, once per window, and scaled where it is drawn: decoded at the
        // window's size it was smooth-scaled on the GUI thread for every window and again for each
        // step of a size-mode switch.
        fillMode: Image.PreserveAspectCrop
        radius: ShellWindow.radiusWindow
        clip: true

        Brevano_ComboBox {
            id: languageComboBox
            objectName: "languageComboBox"
            // The box's own first selection while it is made never writes the language.
            width: 213
            height: 48
            backgroundColor: Theme.background
            // The onboarding's chooser has the same icon: one look before and after it.
            iconText: "\uf1ab"
            textRole: "description"
            valueRole: "acronym"
            model: LocationHelper.getLanguages()
            selectedId: AppController.applicationLanguage
            anchors { left: parent.left; top: parent.top; leftMargin: 100 * ShellWindow.resizeAspectRatio
                      topMargin: 60 * ShellWindow.resizeAspectRatio }
            onIdActivated: id => {
                if (id === AppController.applicationLanguage)
                    return
                AppController.applicationLanguage = id
                // Translated after the change, so it reads in the language just chosen; a refused
                // switch says so, and the box goes on showing the language in force.
                if (AppController.applicationLanguage === id) {
                    Snackbar.show("login-language-changed", Snackbar.success, qsTr("Language changed"), "")
                    return
                }
                Snackbar.show("login-language-error", Snackbar.warning, qsTr("Something went wrong!"),
                              qsTr("The language could not be changed. Try again or contact support."))
            }
        }
    }

    // Covered and out of reach under the reCAPTCHA page, whose own cross closes it: the window's
    // cross, which ends the program, stays out of sight meanwhile.
    WindowButtons {
        id: actionButtons
        objectName: "actionButtons"
        visible: !modalRecaptcha.active
        anchors { right: parent.right; top: parent.top; rightMargin: 15; topMargin: 26 * ShellWindow.resizeAspectRatio }
    }

    RowLayout {
        objectName: "loginMainRow"
        anchors.fill: parent
        anchors.topMargin: 60 * ShellWindow.resizeAspectRatio
        spacing: 15 * ShellWindow.resizeAspectRatio

        ColumnLayout {
            objectName: "promoColumn"
            spacing: 10 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 100 * ShellWindow.resizeAspectRatio
            Layout.preferredWidth: 400 * ShellWindow.resizeAspectRatio

            Image {
                id: bgInfosImage
                source: "qrc:/qt/qml/brevano/content/assets/images/login/login-button-bg.svg"
                Layout.preferredWidth: 256 * ShellWindow.resizeAspectRatio
                Layout.preferredHeight: 55 * ShellWindow.resizeAspectRatio
                Layout.topMargin: 20 * ShellWindow.resizeAspectRatio
            }
            ColumnLayout {
                id: promoTitle
                spacing: 0
                Layout.topMargin: 20 * ShellWindow.resizeAspectRatio
                Layout.bottomMargin: 40 * ShellWindow.resizeAspectRatio

                Text {
                    objectName: "promoTitleFirst"
                    font.family: Theme.fontBody
                    text: qsTr("AN AI-POWERED")
                    color: Theme.textBright
                    font.pixelSize: 48 * ShellWindow.resizeAspectRatio
                    font.weight: 800
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                    Layout.preferredWidth: promoTitle.width
                }
                Text {
                    font.family: Theme.fontBody
                    text: qsTr("GAME OPTIMIZATION")
                    color: Theme.textBright
                    font.pixelSize: 48 * ShellWindow.resizeAspectRatio
                    font.weight: 800
                    wrapMode: Text.WordWrap
                }
                Text {
                    font.family: Theme.fontBody
                    text: qsTr("PLATFORM")
                    color: Theme.textBright
                    font.pixelSize: 48 * ShellWindow.resizeAspectRatio
                    font.weight: 300
                    wrapMode: Text.WordWrap
                }
            }
            Image {
                id: bgInfosMultipath
                source: "qrc:/qt/qml/brevano/content/assets/images/login/login-multi-info-bg.svg"
                Layout.preferredWidth: 503 * ShellWindow.resizeAspectRatio
                Layout.preferredHeight: 120 * ShellWindow.resizeAspectRatio
                Layout.topMargin: 40 * ShellWindow.resizeAspectRatio
            }
            Image {
                id: bgInfosBottom
                source: "qrc:/qt/qml/brevano/content/assets/images/login/login-bottom-info-bg.svg"
                Layout.preferredWidth: 647 * ShellWindow.resizeAspectRatio
                Layout.preferredHeight: 70 * ShellWindow.resizeAspectRatio
                Layout.topMargin: 28 * ShellWindow.resizeAspectRatio
            }
        }

        // Keeps the cards at the right edge.
        Item {
            Layout.fillWidth: true
        }

        // The sign-in form, made when first shown and kept: it keeps what was typed and the last
        // failure. The password-change card takes its place once the form hands over to it.
        Item {
            id: loginFormHost
            objectName: "loginFormHost"
            readonly property bool shown: !loginScreen.isLoading && !loginScreen.isTwoFactor && !loginScreen.isPasswordChange
            visible: shown
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 100
            Layout.preferredWidth: loginFormLoader.width
            Layout.preferredHeight: loginFormLoader.height

            // Outside the layout, so the form keeps its own size, as the other cards do.
            Loader {
                id: loginFormLoader
                objectName: "loginFormLoader"
                active: loginFormHost.shown || item !== null
                Component.onCompleted: setSource("LoginFormRect.qml", { view: loginScreen, objectName: "signInView" })
            }
        }

        // The two-factor card, made on the first code request and kept: it keeps its digits and
        // countdown, and follows the controller while hidden. Named by its file, it is read only then.
        Loader {
            id: twoFactorHost
            objectName: "twoFactorHost"
            source: "TwoFactorAuthRect.qml"
            active: loginScreen.isTwoFactor || item !== null
            visible: loginScreen.isTwoFactor && item !== null
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 100
        }
        Connections {
            target: twoFactorHost.item
            ignoreUnknownSignals: true
            function onLoginSuccess() {
                loginScreen.isTwoFactor = false
            }
        }

        // Shown only by the form, after a sign-in with a temporary password; made then and kept.
        Loader {
            id: pwdChangeHost
            objectName: "pwdChangeHost"
            Component.onCompleted: setSource("PwdChangeRect.qml", { view: loginScreen })
            active: loginScreen.isPasswordChange || item !== null
            visible: loginScreen.isPasswordChange && item !== null
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 100
        }

        LoadingRect {
            id: loadingRect
            view: loginScreen
            visible: loginScreen.isLoading
        }
    }
}
