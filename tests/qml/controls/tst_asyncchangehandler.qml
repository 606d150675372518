import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The asynchronous change handler over switches, a combo box and a plain item, against the delayed
// fake controller: the switch moves only with the controller's value, a write seen before the
// indicator delay shows no ring, a slow one shows it until its own control's writes are done.
TestCase {
    id: testCase
    name: "AsyncChangeHandler"
    when: windowShown
    visible: true
    width: 400
    height: 300

    MainStub { id: mainStub }

    Component {
        id: handledSwitch
        Switch {
            property alias handler: handler
            width: 60
            height: 30
            AsyncChangeHandler {
                id: handler
                anchors.fill: parent
                controller: GeneralSettingsController
                propertyVar: "minimizeBrevano"
            }
        }
    }

    Component {
        id: handledCombo
        ComboBox {
            model: ["Low", "Medium", "High", "Medium"]
            AsyncChangeHandler {
                controller: GeneralSettingsController
                propertyVar: "accuracyInRoute"
            }
        }
    }

    Component {
        id: handledItem
        Rectangle {
            width: 100
            height: 50
            property int clicks: 0
            MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }
            AsyncChangeHandler {
                anchors.fill: parent
                controller: GeneralSettingsController
                propertyVar: "minimizeBrevano"
            }
        }
    }

    function init() {
        mainStub.reset()
        GeneralSettingsController.fakeReset()
    }

    function indicatorOf(control) {
        return findChild(control, "AsyncChangeHandler").loadIndicator
    }
    function timerOf(control) {
        return findChild(control, "timerHandler")
    }

    function test_aClickAsksForTheOppositeAndTheSwitchFollowsTheStoredValue() {
        const control = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        verify(!control.checked)
        mouseClick(control)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty").slice(0, 2), ["minimizeBrevano", true])
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty")[2], control)
        // Not flipped by the click: only the stored value moves it.
        verify(!control.checked)
        GeneralSettingsController.fakeFinishWrites()
        verify(control.checked)
        mouseClick(control)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty")[1], false)
    }

    // Two handlers on one controller: a fast write never shows its ring, a slow one shows it once
    // the delay has passed and keeps it until its own control's writes are done, whatever the
    // other control does.
    function test_aFastWriteShowsNoRingASlowOneShowsItUntilItsOwnCompletion() {
        const fast = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        const slow = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 60 })
        slow.handler.propertyVar = "startAutomatically"
        GeneralSettingsController.fakeDelayFor(fast, 0)
        fast.handler.indicatorDelay = 50
        slow.handler.indicatorDelay = 50
        mouseClick(fast)
        mouseClick(slow)
        tryVerify(() => fast.checked)
        tryVerify(() => !timerOf(fast).running)
        verify(!indicatorOf(fast).visible)
        tryVerify(() => indicatorOf(slow).visible)
        verify(!slow.checked)
        compare(GeneralSettingsController.fakePendingWrites(slow), 1)
        GeneralSettingsController.fakeFinishWrites(slow)
        verify(slow.checked)
        verify(!indicatorOf(slow).visible)
    }

    function test_eachRingIsHiddenWhenItsOwnControlsWritesAreDone() {
        const first = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        const second = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 60 })
        second.handler.propertyVar = "startAutomatically"
        first.handler.indicatorDelay = 20
        second.handler.indicatorDelay = 20
        mouseClick(first)
        mouseClick(second)
        tryVerify(() => indicatorOf(first).visible && indicatorOf(second).visible)
        GeneralSettingsController.fakeFinishWrites(first)
        verify(!indicatorOf(first).visible)
        verify(indicatorOf(second).visible)
        GeneralSettingsController.fakeFinishWrites(second)
        verify(!indicatorOf(second).visible)
    }

    function test_aSecondClickWhilePendingHidesTheRingAndAsksForTheOppositeOfTheShownState() {
        const control = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        control.handler.indicatorDelay = 20
        mouseClick(control)
        tryVerify(() => indicatorOf(control).visible)
        mouseClick(control)
        verify(!indicatorOf(control).visible)
        verify(!control.handler.operationCompleted)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty")[1], true)
        tryVerify(() => indicatorOf(control).visible)
        GeneralSettingsController.fakeFinishWrites()
        verify(!indicatorOf(control).visible)
    }

    function test_aConfirmationDialogComesFirstAndCancelSendsNothing() {
        const control = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        const dialog = createTemporaryQmlObject("import QtQuick; QtObject { property int opens: 0; function open() { opens++ } }", testCase)
        control.handler.modalRef = dialog
        mouseClick(control)
        compare(dialog.opens, 1)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)
        control.handler.handleDialogConfirmation()
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        verify(timerOf(control).running)
    }

    function test_aDisabledSwitchShowsOffWhateverTheValue() {
        GeneralSettingsController.minimizeBrevano = true
        const control = createTemporaryObject(handledSwitch, testCase, { x: 10, y: 10 })
        verify(control.checked)
        control.enabled = false
        verify(!control.checked)
        control.enabled = true
        verify(control.checked)
    }

    function test_withoutAPropertyNameOrControllerNothingIsBound_data() {
        return [
            { tag: "no property name", props: { propertyVar: "" } },
            { tag: "null controller", props: { controller: null } },
        ]
    }
    function test_withoutAPropertyNameOrControllerNothingIsBound(data) {
        GeneralSettingsController.minimizeBrevano = true
        const control = createTemporaryQmlObject(
            "import QtQuick.Controls; import brevano; Switch { AsyncChangeHandler { objectName: 'AsyncChangeHandler'; controller: "
            + (data.props.controller === null ? "null" : "GeneralSettingsController")
            + "; propertyVar: '" + (data.props.propertyVar === undefined ? "minimizeBrevano" : data.props.propertyVar) + "' } }", testCase)
        verify(!control.checked)
        GeneralSettingsController.minimizeBrevano = false
        GeneralSettingsController.minimizeBrevano = true
        verify(!control.checked)
    }

    function test_aComboBoxSendsTheChosenTextAndFollowsTheControllersValue() {
        GeneralSettingsController.accuracyInRoute = "High"
        const combo = createTemporaryObject(handledCombo, testCase)
        compare(combo.currentIndex, 2)
        // Selecting the controller's own value sends nothing back.
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)
        // As the user picks: the selection binding stays.
        combo.incrementCurrentIndex()
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty").slice(0, 2), ["accuracyInRoute", "Medium"])
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty")[2], combo)
        GeneralSettingsController.fakeFinishWrites()
        // The stored value selects its first entry.
        compare(combo.currentIndex, 1)
        // A value no entry carries leaves the box without a current entry.
        GeneralSettingsController.accuracyInRoute = "Ultra"
        compare(combo.currentIndex, -1)
        GeneralSettingsController.accuracyInRoute = "Low"
        compare(combo.currentIndex, 0)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
    }

    // Two picks in flight: their notifications move the selection back and forth once, and no
    // write answers another.
    function test_twoPicksInFlightEndWithoutEchoes() {
        GeneralSettingsController.accuracyInRoute = "High"
        const combo = createTemporaryObject(handledCombo, testCase)
        combo.decrementCurrentIndex()
        combo.decrementCurrentIndex()
        compare(GeneralSettingsController.fakePendingWrites(), 2)
        GeneralSettingsController.fakeFinishWrites()
        compare(GeneralSettingsController.fakePendingWrites(), 0)
        compare(GeneralSettingsController.accuracyInRoute, "Low")
        compare(combo.currentIndex, 0)
    }

    function test_overAnyOtherItemClicksPassThroughAndOnlyTheRingIsCarried() {
        const item = createTemporaryObject(handledItem, testCase)
        mouseClick(item)
        compare(item.clicks, 1)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)
        const handler = findChild(item, "AsyncChangeHandler")
        verify(!handler.enabled)
        handler.loadIndicator.visible = true
        GeneralSettingsController.asyncSetProperty("minimizeBrevano", true, item)
        GeneralSettingsController.fakeFinishWrites()
        verify(!handler.loadIndicator.visible)
    }
}
