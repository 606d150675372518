import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The generic dialog as the screens use it: width, footer and buttons by label, the default
// button's style and focus, keys, the loading state, Escape, the close cross, the body margins
// and links.
TestCase {
    id: testCase
    name: "ModalComponent"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    MainStub { id: mainStub }

    Component {
        id: dialogComponent
        ModalComponent {
            property int leftClicks: 0
            property int rightClicks: 0
            property int crossClicks: 0
            property int rejections: 0
            onLeftButtonClicked: leftClicks += 1
            onRightButtonClicked: rightClicks += 1
            onCloseButtonClicked: crossClicks += 1
            onRejected: rejections += 1
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
    }

    function openDialog(properties) {
        const dialog = createTemporaryObject(dialogComponent, testCase, properties)
        verify(dialog !== null)
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function part(dialog, name) {
        const found = findChild(dialog.contentItem.parent, name) || findChild(dialog.footer, name)
                || findChild(dialog.header, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_theWidth_data() {
        return [
            { tag: "short labels", props: { buttonLeftText: "Cancel", buttonRightText: "Yes" }, width: 500 },
            { tag: "long labels", props: { buttonLeftText: "A long cancelling choice for a test, it really is",
                                           buttonRightText: "A long confirming choice for a test, it surely is" }, wide: true },
            { tag: "fixed", props: { dialogWidth: 581, buttonLeftText: "A long cancelling choice for a test, it really is",
                                     buttonRightText: "A long confirming choice for a test, it surely is" }, width: 581 },
            { tag: "set by the screen", props: { width: 545, buttonRightText: "Yes" }, width: 545 },
        ]
    }

    function test_theWidth(data) {
        const dialog = openDialog(data.props)
        const footer = dialog.footerRectangle
        if (data.wide) {
            const buttons = footer.leftButton.width + footer.rightButton.width
            verify(buttons > 450, "buttons " + buttons)
            compare(dialog.width, buttons + 50)
        } else {
            compare(dialog.width, data.width)
        }
        // Centred on the window.
        compare(Math.round(dialog.x + dialog.width / 2), testCase.width / 2)
    }

    function test_theFooterFollowsTheLabels_data() {
        return [
            { tag: "none", left: "", right: "", footer: false, leftShown: false, rightShown: false },
            { tag: "right only", left: "", right: "OK", footer: true, leftShown: false, rightShown: true },
            { tag: "left only", left: "Cancel", right: "", footer: true, leftShown: true, rightShown: false },
            { tag: "both", left: "Cancel", right: "Yes", footer: true, leftShown: true, rightShown: true },
            { tag: "icon without label", left: "", right: "", icon: "\uf08e", footer: false, leftShown: false, rightShown: false },
            { tag: "blank label", left: " ", right: "", footer: true, leftShown: true, rightShown: false },
        ]
    }

    function test_theFooterFollowsTheLabels(data) {
        const dialog = openDialog({ headerText: "Title", bodyText: "Body", buttonLeftText: data.left,
                                    buttonRightText: data.right, buttonRightIcon: data.icon || "" })
        const footer = dialog.footerRectangle
        compare(footer.visible, data.footer)
        compare(footer.height, data.footer ? 76 : 0)
        compare(footer.leftButton.visible, data.leftShown)
        compare(footer.rightButton.visible, data.rightShown)
        compare(part(dialog, "bodySpacer").visible, !data.footer)
        const header = part(dialog, "headerRectangle")
        compare(dialog.implicitHeight, header.height + part(dialog, "columnDialogBody").height + footer.height)
        compare(header.height, part(dialog, "dialogHeaderText").contentHeight + 48)
        // A lone button sits 24 from the right edge.
        const shown = data.rightShown ? footer.rightButton : data.leftShown ? footer.leftButton : null
        if (shown)
            compare(Math.round(shown.mapToItem(footer, shown.width, 0).x), Math.round(footer.width - 24))
    }

    function test_theDefaultButtonIsRedAndFocused_data() {
        return [
            { tag: "right by default", leftFocused: false, rightFocused: false, focus: "rightButton",
              left: "transparent", right: "#F52929" },
            { tag: "left", leftFocused: true, rightFocused: false, focus: "leftButton",
              left: "#F52929", right: "transparent" },
            { tag: "left wins over right", leftFocused: true, rightFocused: true, focus: "leftButton",
              left: "#F52929", right: "transparent" },
        ]
    }

    function test_theDefaultButtonIsRedAndFocused(data) {
        const dialog = openDialog({ focus: true, buttonLeftText: "Cancel", buttonRightText: "Yes",
                                    isLeftButtonFocused: data.leftFocused, isRightButtonFocused: data.rightFocused })
        const footer = dialog.footerRectangle
        tryVerify(() => footer[data.focus].activeFocus)
        verify(Qt.colorEqual(part(dialog, "leftButtonFace").color, data.left))
        verify(Qt.colorEqual(part(dialog, "rightButtonFace").color, data.right))
        // Tab goes to the other button and back; the colours stay with the default button.
        const other = data.focus === "leftButton" ? "rightButton" : "leftButton"
        keyClick(Qt.Key_Tab)
        verify(footer[other].activeFocus)
        verify(Qt.colorEqual(part(dialog, "leftButtonFace").color, data.left))
        keyClick(Qt.Key_Tab)
        verify(footer[data.focus].activeFocus)
    }

    function test_aHiddenDefaultButtonHandsTheFocusToTheVisibleOne() {
        const dialog = openDialog({ focus: true, buttonLeftText: "Close", isLeftButtonFocused: false })
        const footer = dialog.footerRectangle
        tryVerify(() => footer.leftButton.activeFocus)
        // The look stays the plain one: only the focus moved.
        verify(Qt.colorEqual(part(dialog, "leftButtonFace").color, "transparent"))
        keyClick(Qt.Key_Return)
        compare(dialog.leftClicks, 1)
    }

    function test_enterAndReturnPressTheFocusedButton_data() {
        return [
            { tag: "keypad Enter on right", key: Qt.Key_Enter, leftFocused: false, left: 0, right: 1 },
            { tag: "Return on right", key: Qt.Key_Return, leftFocused: false, left: 0, right: 1 },
            { tag: "keypad Enter on left", key: Qt.Key_Enter, leftFocused: true, left: 1, right: 0 },
            { tag: "Return on left", key: Qt.Key_Return, leftFocused: true, left: 1, right: 0 },
        ]
    }

    function test_enterAndReturnPressTheFocusedButton(data) {
        const dialog = openDialog({ focus: true, buttonLeftText: "Cancel", buttonRightText: "Yes",
                                    isLeftButtonFocused: data.leftFocused })
        tryVerify(() => dialog.footerRectangle[data.leftFocused ? "leftButton" : "rightButton"].activeFocus)
        keyClick(data.key)
        compare(dialog.leftClicks, data.left)
        compare(dialog.rightClicks, data.right)
        // A button never closes the dialog; the screen does.
        verify(dialog.opened)
    }

    function test_clicksEmitAndLeaveTheDialogOpen() {
        const dialog = openDialog({ buttonLeftText: "Cancel", buttonRightText: "Yes" })
        mouseClick(dialog.footerRectangle.leftButton)
        mouseClick(dialog.footerRectangle.rightButton)
        compare(dialog.leftClicks, 1)
        compare(dialog.rightClicks, 1)
        verify(dialog.opened)
    }

    function test_theLoadingRightButtonTakesNothing() {
        const dialog = openDialog({ focus: true, buttonLeftText: "Cancel", buttonRightText: "Yes, reset",
                                    isRightButtonLoading: true })
        const right = dialog.footerRectangle.rightButton
        verify(!right.enabled)
        mouseMove(right, right.width / 2, right.height / 2)
        verify(Qt.colorEqual(part(dialog, "rightButtonFace").color, "#242933"))
        verify(Qt.colorEqual(part(dialog, "rightButtonLabel").color, "#555C68"))
        verify(part(dialog, "rightButtonLoadingIcon").visible)
        verify(part(dialog, "rightButtonLoadingSpin").running)
        mouseClick(right)
        keyClick(Qt.Key_Enter)
        compare(dialog.rightClicks, 0)
        dialog.isRightButtonLoading = false
        verify(right.enabled)
        verify(!part(dialog, "rightButtonLoadingIcon").visible)
        verify(!part(dialog, "rightButtonLoadingSpin").running)
        verify(Qt.colorEqual(part(dialog, "rightButtonFace").color, "#EC4046"))
        verify(Qt.colorEqual(part(dialog, "rightButtonLabel").color, "#EBECED"))
        mouseMove(testCase, 5, 5)
    }

    function test_escapeFollowsThePolicy_data() {
        return [
            { tag: "allowed", allowed: true },
            { tag: "refused", allowed: false },
        ]
    }

    function test_escapeFollowsThePolicy(data) {
        const dialog = openDialog({ focus: true, shouldCloseOnEscape: data.allowed, buttonRightText: "OK" })
        tryVerify(() => dialog.footerRectangle.rightButton.activeFocus)
        // A press outside never closes it.
        mouseClick(testCase, 10, 10)
        verify(dialog.opened)
        keyClick(Qt.Key_Escape)
        compare(dialog.rejections, data.allowed ? 1 : 0)
        tryCompare(dialog, "visible", !data.allowed)
    }

    function test_theCloseCross() {
        const hidden = openDialog({ headerText: "Not recommended if..." })
        verify(!part(hidden, "closeButton").visible)
        hidden.close()
        const dialog = openDialog({ headerText: "Not recommended if...", isCloseButtonVisible: true, width: 580 })
        const cross = part(dialog, "closeButton")
        verify(cross.visible)
        compare(cross.font.pixelSize, 20)
        ShellWindow.resizeAspectRatio = 0.75
        compare(cross.font.pixelSize, 15)
        mouseClick(cross)
        compare(dialog.crossClicks, 1)
        tryCompare(dialog, "visible", false)
    }

    function test_theBodyMargins_data() {
        return [
            { tag: "body and sub-body", body: "Body", sub: "Sub", bodyBottom: 0, subTop: 0, subBottom: 31 },
            { tag: "sub-body only", body: "", sub: "Sub", subTop: 4, subBottom: 13 },
            { tag: "body only", body: "Body", sub: "", bodyBottom: 33 },
        ]
    }

    function test_theBodyMargins(data) {
        const dialog = openDialog({ bodyText: data.body, subBodyText: data.sub, buttonRightText: "OK" })
        const body = part(dialog, "dialogBodyText")
        const sub = part(dialog, "dialogSubBodyText")
        compare(body.visible, data.body !== "")
        compare(sub.visible, data.sub !== "")
        if (data.bodyBottom !== undefined)
            compare(body.Layout.bottomMargin, data.bodyBottom)
        if (data.subTop !== undefined) {
            compare(sub.Layout.topMargin, data.subTop)
            compare(sub.Layout.bottomMargin, data.subBottom)
        }
        verify(!part(dialog, "dialogMiddleText").visible)
        verify(dialog.dialogSubBodyText === sub)
    }

    function test_aLinkOpensThroughTheCheckedOpener() {
        const dialog = openDialog({ bodyText: "See <a href='https://brevano.local/help'>help</a>", buttonRightText: "OK" })
        const body = part(dialog, "dialogBodyText")
        verify(Qt.colorEqual(body.linkColor, "#EBECED"))
        body.linkActivated("https://brevano.local/help")
        compare(AppController.fakeCallCount("openUrl"), 1)
        compare(AppController.fakeArgs("openUrl")[0], "https://brevano.local/help")
        verify(dialog.opened)
    }

    // A title one line cannot hold takes a second, whole, and the header grows with it.
    function test_aLongerTitleTakesASecondLine() {
        const title = "Отключить оптимизацию для Brevano Demo Game"
        const dialog = openDialog({ headerText: title, buttonRightText: "OK" })
        const label = part(dialog, "dialogHeaderText")
        verify(!label.truncated, label.text + " in " + label.width)
        compare(label.lineCount, 2)
        compare(part(dialog, "headerRectangle").height, label.contentHeight + 48)
    }

    function test_aLongTitleIsCutAndShownWholeOnHover() {
        const title = "A title far too long to fit into the header of a dialog only five hundred pixels wide at all,"
            + " not even on the two lines the header gives a title before it cuts it at the right"
        const dialog = openDialog({ headerText: title, buttonRightText: "OK" })
        const label = part(dialog, "dialogHeaderText")
        verify(label.truncated)
        compare(label.width, dialog.width - 48)
        mouseMove(label, 20, label.height / 2)
        const tip = part(dialog, "headerToolTip")
        tryCompare(tip, "visible", true)
        compare(tip.title, title)
        mouseMove(testCase, 5, 5)
        tryCompare(tip, "visible", false)
    }
}
