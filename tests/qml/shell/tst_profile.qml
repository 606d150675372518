import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The profile page over the fake account: the values it shows and follows, the e-mail tooltip
// rule, the flag, the two affiliate states with the copy and the join link, the header actions
// and the logout confirmation with the main window's dimming.
TestCase {
    id: testCase
    name: "Profile"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }
    PageProbe { id: probe }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Item {
        id: holder
        width: 1200
        height: 800
    }

    Component {
        id: pageComponent
        Profile { anchors.fill: parent }
    }
    // Reads the clipboard back.
    Component {
        id: pasteTarget
        TextEdit {}
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [ProfileController, LoginController, AppController])
            fake.fakeReset()
        ProfileController.fakeSet("email", "ana@example.com")
        ProfileController.fakeSet("internetProvider", "Fibre Net")
        ProfileController.fakeSet("countryName", "Brazil")
        ProfileController.fakeSet("country", "BR")
        ProfileController.fakeSet("affiliateId", "0")
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function snackbarTitles(name) {
        return probe.snackbarTitles(snackbarLayer, name)
    }
    function item(page, name) {
        const found = probe.find(page, name)
        verify(found !== null, name)
        return found
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, holder)
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function test_showsTheAccountAndFollowsTheEmail() {
        const page = makePage()
        compare(page.title, "Profile")
        compare(page.headerImage, "Profile.png")
        compare(page.scrollEnabled, false)
        compare(item(page, "emailText").text, "ana@example.com")
        compare(item(page, "providerText").text, "Fibre Net")
        compare(item(page, "countryText").text, "Brazil")
        compare(String(item(page, "countryImage").source), "qrc:/qt/qml/brevano/content/assets/images/flags/BR.png")
        ProfileController.fakeSet("email", "new@example.com")
        compare(item(page, "emailText").text, "new@example.com")
        compare(item(page, "emailToolTip").title, "new@example.com")
    }

    // The two columns' rows line up, with the affiliate button (a taller right column) and
    // without: the e-mail stood 8 px below the country beside it.
    function test_theColumnsLineUp_data() {
        return [ { tag: "affiliate button", id: "0" }, { tag: "affiliate link", id: "42" } ]
    }
    function test_theColumnsLineUp(data) {
        ProfileController.fakeSet("affiliateId", data.id)
        const page = makePage()
        const top = name => item(page, name).mapToItem(page, 0, 0).y
        fuzzyCompare(top("emailText"), top("countryText"), 2)
    }

    // Without account data the texts are blank and no flag picture is asked for.
    function test_withoutAnAccountNothingIsShown() {
        ProfileController.fakeReset()
        ProfileController.fakeSet("affiliateId", "0")
        const page = makePage()
        for (const name of ["emailText", "providerText", "countryText"])
            compare(item(page, name).text, "", name)
        compare(String(item(page, "countryImage").source), "")
        verify(item(page, "activateButton").visible)
        // The name keeps its room beside where the flag would be.
        compare(item(page, "countryText").x, 22)
    }

    // Only an address longer than 30 characters gets the pointing hand and, under the pointer,
    // the tooltip with the whole address.
    function test_emailTooltipRule_data() {
        return [
            { tag: "30 characters", email: "a".repeat(18) + "@example.com", tooltip: false },
            { tag: "31 characters", email: "a".repeat(19) + "@example.com", tooltip: true },
            { tag: "long", email: "someone.with.a.very.long.address@subdomain.example.com", tooltip: true }
        ]
    }
    function test_emailTooltipRule(data) {
        ProfileController.fakeSet("email", data.email)
        const page = makePage()
        const area = item(page, "emailTextMouseArea")
        const tip = item(page, "emailToolTip")
        compare(area.cursorShape, data.tooltip ? Qt.PointingHandCursor : Qt.ArrowCursor)
        verify(!tip.visible)
        mouseMove(area, 5, area.height / 2)
        tryCompare(area, "containsMouse", true)
        compare(tip.visible, data.tooltip)
        compare(tip.title, data.email)
        mouseMove(page, 5, page.height - 5)
        tryCompare(tip, "visible", false)
    }

    function test_affiliateStates_data() {
        return [
            { tag: "none", id: "0", active: false },
            { tag: "42", id: "42", active: true },
            { tag: "empty", id: "", active: false },
            { tag: "leading zero", id: "042", active: false },
            { tag: "negative", id: "-5", active: false },
            { tag: "not a number", id: "4a", active: false }
        ]
    }
    function test_affiliateStates(data) {
        ProfileController.fakeSet("affiliateId", data.id)
        const page = makePage()
        compare(page.isAffiliateLinkActive, data.active)
        compare(item(page, "activateButton").visible, !data.active)
        compare(item(page, "referralLinkButton").visible, data.active)
        compare(item(page, "referralLinkText").text, ServiceLinks.webSite + "/aff.php?aff=" + data.id)
    }

    // The link follows a new id at once, and the block turns back when the id becomes "0".
    function test_affiliateFollowsTheAccount() {
        const page = makePage()
        verify(item(page, "activateButton").visible)
        ProfileController.fakeSet("affiliateId", "77")
        verify(item(page, "referralLinkButton").visible)
        verify(!item(page, "activateButton").visible)
        verify(item(page, "referralLinkText").text.endsWith("/aff.php?aff=77"))
        ProfileController.fakeSet("affiliateId", "0")
        verify(item(page, "activateButton").visible)
        verify(!item(page, "referralLinkButton").visible)
    }

    function test_activateOpensTheProgrammeSignedIn() {
        const page = makePage()
        compare(item(page, "activateButton").width, 244)
        mouseClick(item(page, "activateMouseArea"))
        compare(mainStub.callsTo("showAuthSnackBar").length, 1)
        compare(AppController.fakeCallCount("openAuthenticatedUrl"), 1)
        compare(AppController.fakeArgs("openAuthenticatedUrl"),
                ["/auth/sso?path=affiliates", ServiceLinks.webSite + "/affiliates"])
    }

    // A click copies the whole link, even when the text is cut, and two clicks leave one notice.
    function test_copyPutsTheWholeLinkOnTheClipboard() {
        const longId = "1234567890123456789012345678901234567890"
        ProfileController.fakeSet("affiliateId", longId)
        const page = makePage()
        const text = item(page, "referralLinkText")
        verify(text.truncated, "a long link is elided")
        const button = item(page, "referralLinkButtonHover")
        // Over the link's text, not only the button's edge.
        mouseMove(button, 40, button.height / 2)
        tryCompare(item(page, "referralLinkButton"), "color", Qt.color("#212630"))
        verify(item(page, "referralToolTip").visible)
        mouseClick(button)
        mouseClick(button)
        const paste = createTemporaryObject(pasteTarget, testCase)
        paste.paste()
        compare(paste.text, ServiceLinks.webSite + "/aff.php?aff=" + longId)
        tryVerify(() => snackbarTitles("referral-link-copied").length === 1, stepBound)
        compare(snackbarTitles("referral-link-copied"), ["Link copied to clipboard"])
        mouseMove(page, 5, page.height - 5)
        tryCompare(item(page, "referralLinkButton"), "color", Qt.color("#191D24"))
        verify(!item(page, "referralToolTip").visible)
    }

    function test_moreDetailsOpensTheClientArea() {
        const page = makePage()
        const area = item(page, "buttonMoreDetailsMouseArea")
        compare(item(page, "moreDetailsButtonText").color, Qt.color("#C6C8CB"))
        verify(!item(page, "moreDetailsButtonText").font.underline)
        mouseMove(area, area.width / 2, area.height / 2)
        tryCompare(item(page, "moreDetailsButtonText"), "color", Qt.color("#EBECED"))
        compare(item(page, "moreDetailsButtonIcon").color, Qt.color("#EBECED"))
        mouseClick(area)
        mouseClick(area)
        compare(AppController.fakeCallCount("openAuthenticatedUrl"), 2)
        compare(AppController.fakeArgs("openAuthenticatedUrl"),
                ["/auth/sso?path=clientarea", ServiceLinks.webSite + "/clientarea"])
        compare(LoginController.fakeCallCount("logout"), 0)
    }

    // Each header button is exactly as wide as its text and glyph plus its margins, so a longer
    // translation is never cut.
    function test_headerButtonsFitTheirTexts() {
        const page = makePage()
        for (const [button, text, icon] of [["moreDetailsButton", "moreDetailsButtonText", "moreDetailsButtonIcon"],
                                            ["logoutButton", "logoutButtonText", "logoutButtonIcon"]]) {
            const b = item(page, button)
            fuzzyCompare(b.width, item(page, text).contentWidth + item(page, icon).contentWidth + 40 + b.spacing, 0.5,
                         button)
        }
        compare(item(page, "moreDetailsButton").height, 44)
        compare(item(page, "logoutBackground").border.color, Qt.color("#313741"))
    }

    function openDialog(page) {
        const dialog = item(page, "logoutDialog")
        mouseClick(item(page, "buttonLogOutMouseArea"))
        tryCompare(dialog, "opened", true)
        compare(ShellWindow.overlay, true)
        compare(LoginController.fakeCallCount("logout"), 0)
        compare(dialog.headerText, "Log out")
        compare(dialog.bodyText, "Are you sure you want to log out? Your saved sign-in is removed from this computer, so you will need to sign in again.")
        return dialog
    }

    // Cancel and Escape keep the user signed in; only Confirm logs out, and always forgets the
    // saved credentials. The window's dimming follows the dialog each way.
    function test_logoutConfirmation_data() {
        return [
            { tag: "cancel", answer: "left", logsOut: false },
            { tag: "escape", answer: "escape", logsOut: false },
            { tag: "confirm", answer: "right", logsOut: true }
        ]
    }
    function test_logoutConfirmation(data) {
        const page = makePage()
        const dialog = openDialog(page)
        if (data.answer === "left")
            dialog.leftButtonClicked()
        else if (data.answer === "right")
            dialog.rightButtonClicked()
        else
            keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(ShellWindow.overlay, false)
        compare(LoginController.fakeCallCount("logout"), data.logsOut ? 1 : 0)
        if (data.logsOut)
            compare(LoginController.fakeArgs("logout"), [true])
    }
}
