import QtQuick
import QtTest
import brevano
import "../stubs"

// The two-factor card over the recording fakes: the masked address, how typed and pasted codes
// spread over the boxes, Submit and the answers to it, the resend link with its countdown and
// answers, the message panel, the support link and the disabled button's tooltip.
TestCase {
    id: testCase
    name: "TwoFactorCard"
    when: windowShown
    visible: true
    width: 600
    height: 800

    MainStub { id: mainStub }

    Component {
        id: cardComponent
        TwoFactorAuthRect {
            width: 380
        }
    }

    SignalSpy {
        id: successes
        signalName: "loginSuccess"
    }

    property var card: null

    function item(name) {
        const found = findChild(card, name)
        verify(found !== null, "no element " + name)
        return found
    }
    function box(i) { return item("codeRepeater").itemAt(i) }
    function boxTexts() {
        const texts = []
        for (let i = 0; i < 6; ++i)
            texts.push(box(i).text)
        return texts
    }
    function focusedBox() {
        for (let i = 0; i < 6; ++i)
            if (box(i).activeFocus)
                return i
        return -1
    }
    function typeCode(code) {
        for (let i = 0; i < code.length; ++i)
            box(i).text = code[i]
    }
    function shownMessage() { return item("messagePanel").visible ? item("messageText").text : "" }
    function resendResult(success, error) { LoginController.twoFactorResendResult(success, error) }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        LoginController.fakeReset()
        AppController.fakeReset()
        AppController.applicationLanguage = "pt_BR"
        card = createTemporaryObject(cardComponent, testCase, { email: "joana@brevano.local" })
        verify(card !== null)
        // The tests tick the countdown and end the success message themselves: the real timers
        // must not tick in between.
        item("resendCountdown").interval = 3600000
        item("successMessageTimer").interval = 3600000
        successes.target = card
        successes.clear()
    }

    function test_theAddressIsMasked_data() {
        return [
            { tag: "long local part", email: "joana@brevano.local", shown: "j******a@brevano.local" },
            { tag: "three characters", email: "abc@x.io", shown: "a******c@x.io" },
            { tag: "two characters", email: "ab@x.io", shown: "ab@x.io" },
            { tag: "one character", email: "a@x.io", shown: "a@x.io" },
            { tag: "no at sign", email: "+5511999990000", shown: "+5511999990000" },
            { tag: "two at signs", email: "first@second@third", shown: "f******t@second" },
            { tag: "empty", email: "", shown: "" },
        ]
    }
    function test_theAddressIsMasked(data) {
        compare(card.maskEmail(data.email), data.shown)
        card.email = data.email
        compare(item("instructionText").text, "Please enter the 6-digit code sent to your email (" + data.shown + ")")
    }

    function test_box0HasTheFocusAtCreation() {
        compare(focusedBox(), 0)
        // Only once: showing the card again moves no focus.
        box(3).forceActiveFocus()
        card.visible = false
        card.visible = true
        verify(!box(0).activeFocus)
        compare(card.resendTimerValue, 0)
        verify(!item("messagePanel").visible)
        verify(!item("submitButton").enabled)
    }

    function test_pastedAndTypedTextSpreadsOverTheBoxes_data() {
        return [
            { tag: "six into box 0", index: 0, text: "123456", boxes: ["1", "2", "3", "4", "5", "6"], focus: 5 },
            { tag: "eight into box 0", index: 0, text: "12345678", boxes: ["1", "2", "3", "4", "5", "6"], focus: 5 },
            { tag: "three into box 4", index: 4, text: "abc", boxes: ["", "", "", "", "a", "b"], focus: 5 },
            { tag: "two into box 1", index: 1, text: "xy", boxes: ["", "x", "y", "", "", ""], focus: 3 },
            { tag: "one typed into box 2", index: 2, text: "7", boxes: ["", "", "7", "", "", ""], focus: 3 },
            { tag: "one typed into box 5", index: 5, text: "7", boxes: ["", "", "", "", "", "7"], focus: 5 },
        ]
    }
    function test_pastedAndTypedTextSpreadsOverTheBoxes(data) {
        box(data.index).forceActiveFocus()
        box(data.index).text = data.text
        compare(boxTexts(), data.boxes)
        compare(focusedBox(), data.focus)
        verify(!card.updating)
    }

    function test_typingIntoAFilledBoxMovesOnTwoPlaces() {
        box(1).text = "4"
        box(1).forceActiveFocus()
        box(1).cursorPosition = 1
        keyClick("9")
        compare(boxTexts(), ["", "4", "9", "", "", ""])
        compare(focusedBox(), 3)
        box(5).text = "1"
        box(5).forceActiveFocus()
        box(5).cursorPosition = 1
        keyClick("2")
        compare(box(5).text, "1")
        compare(focusedBox(), 5)
    }

    function test_backspace_data() {
        return [
            { tag: "empty box 0 only clears the error", index: 0, boxes: ["", "", "", "", "", ""],
              after: ["", "", "", "", "", ""], focus: 0 },
            { tag: "empty box 3 empties box 2", index: 3, boxes: ["1", "2", "3", "", "", ""],
              after: ["1", "2", "", "", "", ""], focus: 2 },
            { tag: "a filled box deletes its character", index: 2, boxes: ["1", "2", "3", "", "", ""],
              after: ["1", "2", "", "", "", ""], focus: 2 },
        ]
    }
    function test_backspace(data) {
        typeCode(data.boxes.join(""))
        LoginController.loginFailed(LoginController.TwoFactorChallengeExpired, "")
        verify(card.isExpired)
        box(data.index).forceActiveFocus()
        box(data.index).cursorPosition = box(data.index).text.length
        keyClick(Qt.Key_Backspace)
        compare(boxTexts(), data.after)
        compare(focusedBox(), data.focus)
        verify(!card.isError)
        verify(!card.isExpired)
        compare(card.errorMessage, "")
    }

    function test_submitSendsTheCodeAsTypedAndWaits() {
        typeCode("12a45")
        verify(!item("submitButton").enabled)
        mouseClick(item("submitButton"))
        compare(LoginController.fakeCallCount("verifyTwoFactor"), 0)
        box(5).text = "Z"
        verify(item("submitButton").enabled)
        mouseClick(item("submitButton"))
        compare(LoginController.fakeArgs("verifyTwoFactor"), ["12a45Z"])
        verify(card.isLoading)
        compare(item("submitLabel").text, "Verifying code...")
        verify(item("submitSpinner").visible)
        verify(!item("submitButton").enabled)
        verify(!box(0).enabled)
        compare(item("supportText").opacity, 0.5)
        // A success leaves the card's state alone and tells the page.
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        compare(successes.count, 1)
        verify(card.isLoading)
        compare(boxTexts(), ["1", "2", "a", "4", "5", "Z"])
    }

    // Every failure clears the wait; the reason decides the text.
    function test_verificationAnswers_data() {
        const R = LoginController
        return [
            { tag: "code sent", reason: R.TwoFactorAuthRequired, message: "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}",
              shown: "A code has been sent.", success: true, error: false, expired: false },
            { tag: "required without marker", reason: R.TwoFactorAuthRequired, message: "Two-factor required",
              shown: "", success: false, error: false, expired: false },
            { tag: "invalid", reason: R.TwoFactorCodeInvalid, shown: "The verification code entered is incorrect. Please try again.",
              success: false, error: true, expired: false },
            { tag: "expired", reason: R.TwoFactorChallengeExpired,
              shown: "The verification code is invalid or has expired. Please try again.",
              success: false, error: true, expired: true },
            { tag: "internal", reason: R.InternalError, shown: "Something went wrong. Please try again.",
              success: false, error: true, expired: false },
            { tag: "the form's own", reason: R.TokenNotFound, shown: "Something went wrong. Please try again.",
              success: false, error: true, expired: false },
        ]
    }
    function test_verificationAnswers(data) {
        typeCode("123456")
        mouseClick(item("submitButton"))
        verify(!item("messagePanel").visible)
        LoginController.loginFailed(data.reason, data.message || "")
        verify(!card.isLoading)
        compare(card.isSuccess, data.success)
        compare(card.isError, data.error)
        compare(card.isExpired, data.expired)
        compare(shownMessage(), data.shown)
        compare(item("submitButton").enabled, !data.expired)
        compare(Qt.colorEqual(item("digitBackground").border.color, "#EB8322"), data.error)
        compare(boxTexts(), ["1", "2", "3", "4", "5", "6"])
    }

    function test_anExpiredChallengeKeepsSubmitOffUntilAnEdit() {
        typeCode("123456")
        LoginController.loginFailed(LoginController.TwoFactorChallengeExpired, "")
        // A new request for a code clears the error, not the expiry.
        LoginController.loginFailed(LoginController.TwoFactorAuthRequired, "")
        compare(card.errorMessage, "")
        verify(card.isExpired)
        verify(!item("submitButton").enabled)
        box(5).text = "7"
        verify(!card.isExpired)
        verify(item("submitButton").enabled)
    }

    function test_theResendLinkCountsDown() {
        const link = item("resendLink")
        mouseMove(item("twoFactorTitle"), 5, 5)
        compare(link.text, "Resend code")
        compare(link.color, Qt.color("#EBECED"))
        card.handleResend()
        compare(LoginController.fakeCallCount("resendTwoFactorCode"), 1)
        compare(card.resendTimerValue, 60)
        compare(link.text, "Resend code (60s)")
        compare(link.color, Qt.color("#555C68"))
        verify(item("resendCountdown").running)
        // Clicks during the countdown do nothing; the pointer over the link shows it red.
        mouseClick(link)
        compare(LoginController.fakeCallCount("resendTwoFactorCode"), 1)
        compare(link.color, Qt.color("#EC4046"))
        compare(item("mouseAreaResend").cursorShape, Qt.ArrowCursor)
        for (let i = 0; i < 59; ++i)
            item("resendCountdown").triggered()
        compare(link.text, "Resend code (1s)")
        item("resendCountdown").triggered()
        compare(link.text, "Resend code")
        verify(!item("resendCountdown").running)
        compare(item("mouseAreaResend").cursorShape, Qt.PointingHandCursor)
        resendResult(true, LoginController.TwoFactorResendError.None)
        mouseClick(link)
        compare(LoginController.fakeCallCount("resendTwoFactorCode"), 2)
    }

    // The service takes one request at a time: a code typed while a resend is unanswered waits
    // for the answer instead of being refused, and the disabled button says why.
    function test_submitWaitsForAnUnansweredResend_data() {
        return [
            { tag: "six typed", code: "123456" },
            { tag: "five typed", code: "12345" },
        ]
    }
    function test_submitWaitsForAnUnansweredResend(data) {
        typeCode(data.code)
        mouseClick(item("resendLink"))
        verify(!item("submitButton").enabled)
        card.submit()
        compare(LoginController.fakeCallCount("verifyTwoFactor"), 0)
        verify(!card.isLoading)
        const area = item("submitButtonMouseArea")
        mouseMove(area, area.width / 2, area.height / 2)
        tryVerify(() => item("disabledToolTip").visible, stepBound)
        compare(item("disabledToolTip").title, "Please wait while a new code is sent.")
        resendResult(false, LoginController.TwoFactorResendError.SendFailed)
        compare(item("disabledToolTip").title, "Please fill out all fields.")
        box(5).text = "6"
        verify(item("submitButton").enabled)
        mouseClick(item("submitButton"))
        compare(LoginController.fakeArgs("verifyTwoFactor"), [data.code.substring(0, 5) + "6"])
    }

    // By the values of LoginController.TwoFactorResendError.
    function test_resendAnswers_data() {
        return [
            { tag: "sent", success: true, error: 0, shown: "A new code has been sent.", isError: false },
            { tag: "cooldown", success: false, error: 1, shown: "Please wait before requesting another code.",
              isError: true, restarts: true },
            { tag: "send failed", success: false, error: 2, shown: "Failed to resend the code. Please try again.", isError: true },
            { tag: "challenge expired", success: false, error: 3,
              shown: "Something went wrong. Please try again. (Error: 2FA-RESEND-CHL-EXP)", isError: true },
            { tag: "code invalid", success: false, error: 4,
              shown: "The verification code is invalid or has expired. Please try again.", isError: true },
            { tag: "internal", success: false, error: 5, shown: "Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)",
              isError: true },
            { tag: "unknown", success: false, error: 6, shown: "Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)",
              isError: true },
            { tag: "failed without a reason", success: false, error: 0,
              shown: "Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)", isError: true },
        ]
    }
    function test_resendAnswers(data) {
        mouseClick(item("resendLink"))
        for (let i = 0; i < 10; ++i)
            item("resendCountdown").triggered()
        compare(card.resendTimerValue, 50)
        resendResult(data.success, data.error)
        compare(shownMessage(), data.shown)
        compare(card.isError, data.isError)
        compare(card.isSuccess, data.success)
        verify(!card.isExpired)
        compare(card.resendTimerValue, data.restarts ? 60 : 50)
        verify(item("resendCountdown").running)
    }

    function test_aSuccessOutlivesALaterErrorForItsFourSeconds() {
        resendResult(true, 0)
        LoginController.loginFailed(LoginController.TwoFactorCodeInvalid, "")
        compare(shownMessage(), "A new code has been sent.")
        compare(item("messagePanel").color, Qt.color("#1A25AE88"))
        verify(item("successMessageTimer").running)
        item("successMessageTimer").triggered()
        compare(shownMessage(), "The verification code entered is incorrect. Please try again.")
        compare(item("messagePanel").color, Qt.color("#1AEB8322"))
        compare(item("messageIcon").text, "\uf057")
    }

    function test_theSupportLink() {
        const support = item("supportText")
        support.linkActivated("elsewhere")
        compare(AppController.fakeCallCount("openUrl"), 0)
        support.linkActivated("support")
        compare(AppController.fakeArgs("openUrl"), ["https://www.brevano.com/pt/knowledgebase/3"])
        typeCode("123456")
        mouseClick(item("submitButton"))
        support.linkActivated("support")
        compare(AppController.fakeCallCount("openUrl"), 1)
    }

    function test_theDisabledButtonExplainsItself() {
        typeCode("12345")
        const area = item("submitButtonMouseArea")
        compare(area.cursorShape, Qt.ForbiddenCursor)
        mouseMove(area, area.width / 2, area.height / 2)
        tryVerify(() => item("disabledToolTip").visible, stepBound)
        compare(item("disabledToolTip").title, "Please fill out all fields.")
        mouseMove(testCase, 1, 1)
        tryVerify(() => !item("disabledToolTip").visible, stepBound)
        // With an expired challenge it stays hidden.
        LoginController.loginFailed(LoginController.TwoFactorChallengeExpired, "")
        mouseMove(area, area.width / 2, area.height / 2)
        wait(300)
        verify(!item("disabledToolTip").visible)
        compare(item("submitBackground").color, Qt.color("#242933"))
    }

    // The card is as wide as the sign-in card at each scale, and its button as tall as Login.
    function test_theCardHasTheSignInCardsSize() {
        ShellWindow.resizeAspectRatio = 0.75
        compare(card.implicitWidth, 330)
        tryCompare(item("submitArea"), "height", 33)
        compare(item("submitLabel").font.weight, 600)
        compare(item("submitLabel").font.pixelSize, 12)
        ShellWindow.resizeAspectRatio = 1
        compare(card.implicitWidth, 380)
        tryCompare(item("submitArea"), "height", 44)
    }

    function test_aCardMadeHiddenTakesTheFocusWhenFirstShown() {
        const hidden = createTemporaryObject(cardComponent, testCase, { visible: false })
        verify(!findChild(hidden, "codeRepeater").itemAt(0).activeFocus)
        hidden.visible = true
        verify(findChild(hidden, "codeRepeater").itemAt(0).activeFocus)
    }

    function test_aHiddenCardStillFollowsTheAnswers() {
        card.visible = false
        LoginController.loginFailed(LoginController.TokenNotFound, "")
        verify(card.isError)
        LoginController.loginFailed(LoginController.TwoFactorAuthRequired, "")
        verify(!card.isError)
        compare(card.errorMessage, "")
    }
}
