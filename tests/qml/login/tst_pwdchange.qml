import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The password-change card given a bare stand-in of the login view with the form's hand-over:
// the five rules, the button's rule, the eye glyphs, and what a submit, a failure and a success do. The card shows while the view's
// `isPasswordChange` holds, as the view's loader shows it.
TestCase {
    id: testCase
    name: "PasswordChangeCard"
    when: windowShown
    visible: true
    width: 600
    height: 800

    MainStub { id: mainStub }

    LoginHost {
        id: loginScreen
        isPasswordChange: true
        handOverEmail: "ana@brevano.local"
        handOverPassword: "Temp#1234"
        handOverRememberCredentials: true
    }

    // The initial data of a sign-in, as the controller's signal carries it.
    Connections {
        target: LoginController
        function onLoginSuccessful(initialData) { loginScreen.handOverInitialData = initialData }
    }

    Component {
        id: cardComponent
        PwdChangeRect {
            view: loginScreen
            visible: loginScreen.isPasswordChange
            width: 380
            height: 572
        }
    }

    property var card: null

    function item(name) {
        const found = findChild(card, name)
        verify(found !== null, "no element " + name)
        return found
    }
    function glyphOf(row) { return findChild(item(row), "ruleGlyph") }
    function rulesMet() {
        return ["ruleLengthRow", "ruleNumberRow", "ruleSymbolRow", "ruleLowercaseRow", "ruleUppercaseRow"]
            .map(row => item(row).met)
    }
    function enter(password, confirmation) {
        item("textFieldNewPassword").text = password
        item("textFieldConfirmNewPassword").text = confirmation === undefined ? password : confirmation
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        LoginController.fakeReset()
        NetworkMapController.fakeReset()
        loginScreen.isLoading = false
        loginScreen.isPasswordChange = true
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        card = createTemporaryObject(cardComponent, testCase)
        verify(card !== null)
    }

    // [length, number, symbol, lowercase, uppercase]
    function test_theRules_data() {
        return [
            { tag: "empty", password: "", met: [false, false, false, false, false] },
            { tag: "seven characters", password: "Ab1!xyz", met: [false, true, true, true, true] },
            { tag: "all", password: "Ab1!xyzw", met: [true, true, true, true, true] },
            { tag: "tilde, backtick and blank are no symbols", password: "Ab1~` xyz", met: [true, true, false, true, true] },
            { tag: "each listed symbol counts", password: "Ab1xyzw\\", met: [true, true, true, true, true] },
            { tag: "letters with diacritics", password: "ÁÉÍóúç12#", met: [true, true, true, false, false] },
            { tag: "non-ASCII digits", password: "Abcdefg#٣", met: [true, false, true, true, true] },
            { tag: "outside the BMP counts two", password: "Ab1!\u{1F600}\u{1F600}", met: [true, true, true, true, true] },
        ]
    }
    function test_theRules(data) {
        enter(data.password)
        compare(rulesMet(), data.met)
        compare(item("buttonLogin").enabled, data.met.every(m => m))
        const glyph = glyphOf("ruleLengthRow")
        compare(glyph.text, data.met[0] ? "\uf00c" : IconGlyphs.glyph("\ue59b"))
        compare(glyph.color, data.met[0] ? Qt.color("#22EBA3") : Qt.color("#EB8322"))
    }

    function test_theButtonWantsTheSameTextTwice_data() {
        return [
            { tag: "equal", password: "Ab1!xyzw", confirmation: "Ab1!xyzw", enabled: true },
            { tag: "one character apart", password: "Ab1!xyzw", confirmation: "Ab1!xyzx", enabled: false },
            { tag: "case apart", password: "Ab1!xyzw", confirmation: "ab1!xyzw", enabled: false },
            { tag: "equal but breaking a rule", password: "ab1!xyzw", confirmation: "ab1!xyzw", enabled: false },
        ]
    }
    function test_theButtonWantsTheSameTextTwice(data) {
        enter(data.password, data.confirmation)
        compare(item("buttonLogin").enabled, data.enabled)
        compare(item("buttonLoginRectangle").color, data.enabled ? Qt.color("#F52929") : Qt.color("#242933"))
        verify(!item("errorRectangleItem").visible)
    }

    function test_eachEyeShowsItsOwnField() {
        const field = item("textFieldNewPassword")
        const confirmation = item("textFieldConfirmNewPassword")
        compare(field.echoMode, TextInput.Password)
        compare(item("showHideToolButton").text, "\uf070")
        mouseClick(item("showHideToolButton"))
        verify(item("showHideToolButton").checked)
        compare(field.echoMode, TextInput.Normal)
        compare(item("showHideToolButton").text, "\uf06e")
        compare(confirmation.echoMode, TextInput.Password)
        verify(!item("showHideConfirmPwd").checked)
    }

    function test_submitFailAndSubmitAgain() {
        enter("Ab1!xyzw", "Ab1!xyzw")
        mouseClick(item("buttonLogin"))
        compare(LoginController.fakeArgs("changePassword"), ["Temp#1234", "Ab1!xyzw", "ana@brevano.local", true])
        verify(!card.visible)
        verify(loginScreen.isLoading)
        verify(!item("passwordRequirementsColumn").visible)

        LoginController.passwordChangeFailed()
        verify(!loginScreen.isLoading)
        verify(card.visible)
        verify(item("errorRectangleItem").visible)
        verify(!item("passwordRequirementsColumn").visible)
        compare(item("textFieldNewPassword").text, "Ab1!xyzw")
        verify(item("buttonLogin").enabled)

        mouseClick(item("buttonLogin"))
        compare(LoginController.fakeCallCount("changePassword"), 2)
        LoginController.passwordChangeFailed()
        verify(item("errorRectangleItem").visible)
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 0)
    }

    function test_aSuccessStartsTheNetworkMapAndTheCardStaysHidden() {
        // The sign-in's own data, not merely some value, reaches the network map.
        const signedIn = NetworkMapController.fakeInitialData()
        verify(LoginController.fakeEmit("loginSuccessful", [signedIn]))
        enter("Ab1!xyzw", "Ab1!xyzw")
        mouseClick(item("buttonLogin"))
        LoginController.passwordChangeSucceeded()
        verify(loginScreen.isLoading)
        verify(!card.visible)
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 1)
        compare(NetworkMapController.fakeArgs("startNetworkMap")[0], true)
        verify(NetworkMapController.fakeStartedWith(signedIn))
    }

    Component {
        id: rowComponent
        RowLayout {
            property alias card: placed
            width: 600
            height: 700
            PwdChangeRect {
                id: placed
                view: loginScreen
                visible: true
            }
        }
    }

    // The card's size in the login view's row, as the scale animates.
    function test_theCardFollowsTheScale() {
        const row = createTemporaryObject(rowComponent, testCase)
        tryCompare(row.card, "height", 572)
        compare(row.card.width, 380)
        ShellWindow.resizeAspectRatio = 0.9
        tryCompare(row.card, "height", 472)
        // The sign-in card's width at the smaller scales.
        tryCompare(row.card, "width", 330)
    }

    function test_enterDoesNotSubmit() {
        enter("Ab1!xyzw", "Ab1!xyzw")
        item("textFieldConfirmNewPassword").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(LoginController.fakeCallCount("changePassword"), 0)
    }
}
