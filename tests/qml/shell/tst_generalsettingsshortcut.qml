import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The general settings page's restart shortcut over the fake controllers: its label, the key
// capture, the confirmation before it is switched on, and what a refusal says.
TestCase {
    id: testCase
    name: "GeneralSettingsShortcut"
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
        GeneralSettings { anchors.fill: parent }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [GeneralSettingsController, AppController, TrackManager])
            fake.fakeReset()
        for (const [key, value] of [["startAutomatically", true], ["minimizeBrevano", true],
                                    ["displayNotification", false], ["serverUnavailableAlerts", true]])
            GeneralSettingsController.fakeSet(key, value)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        GeneralSettingsController.fakeSet("packetRedirectionMethod", "auto")
        GeneralSettingsController.fakeSet("accuracyInRoute", "medium")
        GeneralSettingsController.fakeSet("upperProtocolForRoutes", "auto")
        GeneralSettingsController.fakeSet("lowerProtocolForRoutes", "auto")
        AppController.fakeSet("applicationLanguage", "en_US")
        AppController.fakeSet("applicationWindowSize", 0)
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function snackbarTitles(name) {
        return probe.snackbarTitles(snackbarLayer, name)
    }
    function snackbarTexts(name) {
        return probe.snackbarTexts(snackbarLayer, name)
    }
    // A notice appears a turn of the event loop after it was asked for.
    function settle() {
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
    }
    function item(parentItem, name) {
        const found = probe.find(parentItem, name)
        verify(found !== null, name)
        return found
    }

    function makePage(properties) {
        const page = createTemporaryObject(pageComponent, holder, properties || {})
        verify(page !== null)
        waitForRendering(page)
        settle()
        return page
    }
    function tracked(event) {
        return TrackManager.fakeCalls.filter(call => call.method === "track" && call.args[0] === event)
    }

    function test_hotkeyLabel_data() {
        return [
            { tag: "default", v: 0x6000051, label: "SHIFT+CTRL+Q" },
            { tag: "alt f5", v: Qt.AltModifier | Qt.Key_F5, label: "ALT+F5" },
            { tag: "f35", v: Qt.Key_F35, label: "F35" },
            { tag: "digit", v: Qt.Key_7, label: "7" },
            { tag: "keypad digit", v: Qt.KeypadModifier | Qt.Key_7, label: "7" },
            { tag: "all shown modifiers", v: Qt.MetaModifier | Qt.AltModifier | Qt.ControlModifier | Qt.ShiftModifier | Qt.Key_K,
              label: "SHIFT+CTRL+ALT+WIN+K" }
        ]
    }
    function test_hotkeyLabel(data) {
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", data.v)
        const page = makePage()
        compare(item(page, "hotkeyTextField").text, data.label)
    }

    // The combination is taken as the main key is let go; modifiers alone and other keys above
    // the characters (but the function keys) are ignored, a combination without Ctrl or Alt (or
    // of a key the shortcut cannot register) is refused with a message, and a taken one waits for
    // "Yes, apply": nothing is written before it.
    function test_hotkeyCapture_data() {
        return [
            { tag: "ctrl shift k", key: Qt.Key_K, modifiers: Qt.ControlModifier | Qt.ShiftModifier,
              stored: Qt.ControlModifier | Qt.ShiftModifier | Qt.Key_K, label: "SHIFT+CTRL+K" },
            { tag: "alt f12", key: Qt.Key_F12, modifiers: Qt.AltModifier, stored: Qt.AltModifier | Qt.Key_F12, label: "ALT+F12" },
            { tag: "ctrl 7", key: Qt.Key_7, modifiers: Qt.ControlModifier, stored: Qt.ControlModifier | Qt.Key_7, label: "CTRL+7" },
            { tag: "plain k", key: Qt.Key_K, modifiers: Qt.NoModifier, stored: null, refused: true },
            { tag: "plain f5", key: Qt.Key_F5, modifiers: Qt.NoModifier, stored: null, refused: true },
            { tag: "shift k", key: Qt.Key_K, modifiers: Qt.ShiftModifier, stored: null, refused: true },
            { tag: "ctrl comma", key: Qt.Key_Comma, modifiers: Qt.ControlModifier, stored: null, refused: true },
            { tag: "ctrl windows k", key: Qt.Key_K, modifiers: Qt.ControlModifier | Qt.MetaModifier, stored: null,
              refused: true },
            { tag: "shift alone", key: Qt.Key_Shift, modifiers: Qt.ShiftModifier, stored: null },
            { tag: "escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier, stored: null },
            { tag: "arrow", key: Qt.Key_Left, modifiers: Qt.ControlModifier, stored: null },
            { tag: "tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier, stored: null }
        ]
    }
    function test_hotkeyCapture(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        const page = makePage()
        const field = item(page, "hotkeyTextField")
        verify(field.enabled)
        field.forceActiveFocus()
        keyRelease(data.key, data.modifiers)
        const loader = item(page, "modalApplyHotkey")
        if (data.stored === null) {
            verify(!loader.active)
            compare(GeneralSettingsController.fakeCallCount("applyRestartShortcut"), 0)
            compare(GeneralSettingsController.hotkeyToStopAllConnections, 0x6000051)
            compare(field.text, "SHIFT+CTRL+Q")
            if (data.refused)
                tryVerify(() => snackbarTitles("shortcut-refused").length === 1, stepBound)
            return
        }
        compare(field.text, data.label)
        verify(loader.active, "a taken combination asks first")
        tryCompare(loader.item, "opened", true)
        compare(GeneralSettingsController.fakeCallCount("applyRestartShortcut"), 0, "nothing before the answer")
        compare(TrackManager.fakeCallCount("track"), 0, "the capture reports nothing, nor does building the page")
        loader.item.rightButtonClicked()
        tryCompare(loader, "active", false)
        compare(GeneralSettingsController.hotkeyToStopAllConnections, data.stored)
        compare(field.text, data.label)
    }

    // "Cancel" forgets the captured combination; the stored one shows again.
    function test_aCancelledCaptureWritesNothing() {
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        const page = makePage()
        const field = item(page, "hotkeyTextField")
        field.forceActiveFocus()
        keyRelease(Qt.Key_J, Qt.AltModifier)
        compare(field.text, "ALT+J")
        const loader = item(page, "modalApplyHotkey")
        tryCompare(loader.item, "opened", true)
        loader.item.leftButtonClicked()
        tryCompare(loader, "active", false)
        compare(GeneralSettingsController.fakeCallCount("applyRestartShortcut"), 0)
        compare(GeneralSettingsController.fakeCallCount("setHotkeyToStop"), 0)
        compare(field.text, "SHIFT+CTRL+Q")
        verify(GeneralSettingsController.hotkeyToStop, "the shortcut stays on")
    }

    // With the shortcut off, the field is greyed and disabled.
    function test_hotkeyFieldFollowsTheSwitch() {
        GeneralSettingsController.fakeSet("hotkeyToStop", false)
        const page = makePage()
        const field = item(page, "hotkeyTextField")
        verify(!field.enabled)
        compare(field.color, Qt.color("#313741"))
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        verify(field.enabled)
        compare(field.color, Qt.color("#EBECED"))
    }

    // Switching on asks first; the answer decides, the window dims while asking, and neither
    // Escape nor a click outside answers. "Shortcut applied!" and its event come only once the
    // system registered the shortcut; a refusal is said and leaves the shortcut off.
    function test_applyShortcutDialog_data() {
        return [
            { tag: "cancel", apply: false },
            { tag: "apply", apply: true, registered: true },
            { tag: "apply, the system refuses", apply: true, registered: false }
        ]
    }
    function test_applyShortcutDialog(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", false)
        if (data.apply && !data.registered)
            GeneralSettingsController.fakeAnswer("applyRestartShortcut", false)
        const page = makePage()
        TrackManager.fakeReset()
        mouseClick(item(page, "hotkeyToggleSwitch"))
        const loader = item(page, "modalApplyHotkey")
        verify(loader.active)
        const dialog = loader.item
        tryCompare(dialog, "opened", true)
        compare(ShellWindow.overlay, true)
        verify(dialog.isLeftButtonFocused)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        settle()
        verify(dialog.opened, "only an answer closes it")
        // Nothing is written before the answer: not the switch's value, not through the handler.
        compare(GeneralSettingsController.fakeCallCount("setHotkeyToStop"), 0)
        compare(GeneralSettingsController.fakeCallCount("applyRestartShortcut"), 0)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)
        verify(!GeneralSettingsController.hotkeyToStop)
        compare(item(page, "hotkeyToggleSwitch").checked, false, "off until the answer")
        if (data.apply)
            dialog.rightButtonClicked()
        else
            dialog.leftButtonClicked()
        tryCompare(loader, "active", false)
        compare(ShellWindow.overlay, false)
        compare(GeneralSettingsController.fakeCallCount("applyRestartShortcut"), data.apply ? 1 : 0)
        const events = () => tracked(TrackReasons.SETTINGS_RESTART_SHORTCUT_CONFIG).map(call => call.args[1])
        if (data.registered) {
            tryVerify(() => snackbarTitles("shortcut-applied").length === 1, stepBound)
            verify(events().some(e => e.is_enabled === "true"))
            compare(GeneralSettingsController.hotkeyToStop, true)
            tryCompare(item(page, "hotkeyToggleSwitch"), "checked", true)
            return
        }
        if (data.apply)
            tryVerify(() => snackbarTitles("shortcut-not-applied").length === 1, stepBound)
        settle()
        compare(snackbarTitles("shortcut-applied").length, 0)
        verify(!events().some(e => e.is_enabled === "true"))
        compare(GeneralSettingsController.hotkeyToStop, false)
        compare(item(page, "hotkeyToggleSwitch").checked, false)
    }

    // A refused shortcut says who refused and what is in force: the earlier shortcut after the
    // system refused a new combination, none after it refused switching on, nothing changed when
    // the store refused (the system was never asked).
    function test_aRefusalSaysWhatIsInForce_data() {
        return [
            { tag: "new combination, the system refuses", wasOn: true, storeRefuses: false,
              text: "The system refused this combination; the previous shortcut stays." },
            { tag: "switched on, the system refuses", wasOn: false, storeRefuses: false,
              text: "The system refused this combination; the shortcut stays off." },
            { tag: "new combination, the store refuses", wasOn: true, storeRefuses: true,
              text: "The shortcut could not be saved, so nothing changed. Please try again." },
            { tag: "switched on, the store refuses", wasOn: false, storeRefuses: true,
              text: "The shortcut could not be saved, so nothing changed. Please try again." },
            { tag: "the system refuses, the store keeps the refused one", wasOn: true, storeRefuses: false,
              putBackRefused: true,
              text: "The system refused this combination, and the earlier shortcut could not be saved back: Brevano tries this one again at the next start." },
        ]
    }
    function test_aRefusalSaysWhatIsInForce(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", data.wasOn)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        if (data.storeRefuses)
            GeneralSettingsController.fakeRefuseWrites("hotkeyToStopAllConnections")
        else
            GeneralSettingsController.fakeAnswer("applyRestartShortcut", false)
        if (data.putBackRefused)
            GeneralSettingsController.fakeAnswer("restartShortcutPutBack", false)
        const page = makePage()
        if (data.wasOn) {
            const field = item(page, "hotkeyTextField")
            field.forceActiveFocus()
            keyRelease(Qt.Key_J, Qt.AltModifier)
        } else {
            mouseClick(item(page, "hotkeyToggleSwitch"))
        }
        const loader = item(page, "modalApplyHotkey")
        tryCompare(loader.item, "opened", true)
        loader.item.rightButtonClicked()
        tryVerify(() => snackbarTexts("shortcut-not-applied").length === 1, stepBound)
        compare(snackbarTexts("shortcut-not-applied"), [data.text])
        compare(snackbarTitles("shortcut-applied").length, 0)
        compare(GeneralSettingsController.hotkeyToStop, data.wasOn)
        compare(GeneralSettingsController.hotkeyToStopAllConnections, 0x6000051)
    }

    // Switching off needs no confirmation; switched off where the store refuses, the shortcut
    // stays on and the refusal is said.
    function test_shortcutOffAtOnce_data() {
        return [{ tag: "stored", refused: false }, { tag: "refused", refused: true }]
    }
    function test_shortcutOffAtOnce(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        const page = makePage()
        if (data.refused)
            GeneralSettingsController.fakeRefuseWrites("hotkeyToStop")
        mouseClick(item(page, "hotkeyToggleSwitch"))
        compare(GeneralSettingsController.hotkeyToStop, data.refused)
        compare(item(page, "hotkeyToggleSwitch").checked, data.refused)
        verify(!item(page, "modalApplyHotkey").active)
        settle()
        compare(snackbarTitles("shortcut-not-changed"), data.refused ? ["Shortcut not changed"] : [])
    }
}
