import QtQuick
import QtQuick.Window
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The service's messages: only picture dialogs are taken, one on show at a time in arrival
// order, with a tray notice each; the dismiss action runs only on a close without action; a
// withdrawn or updated message on show waits its delay; a picture that fails closes at once. And
// the RAM-clean listener's answer to each completion by the window's visibility.
TestCase {
    id: testCase
    name: "Notifications"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }
    BVSnackbarLayer { anchors.fill: parent }

    readonly property string wide: "qrc:/qt/qml/brevano/content/assets/images/pageHeros/1440x810/Connections.png"
    readonly property string square: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"

    Component {
        id: dialogComponent
        NotificationsComponent { reloadDelayMs: 100 }
    }
    Component {
        id: listenerComponent
        BVRamCleanerListener {}
    }

    property var dialog: null

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        mainStub.visibility = Window.Windowed
        ErrorInterface.fakeReset()
        AppController.fakeReset()
        dialog = createTemporaryObject(dialogComponent, testCase)
        verify(dialog !== null)
    }

    function message(id, extra) {
        return Object.assign({ id: id, type: "dialog", content_type: "image_url", content: wide }, extra || {})
    }

    function calls(method) {
        return ErrorInterface.fakeCalls.filter(call => call.method === method).map(call => call.args[0])
    }

    function test_onlyPictureDialogsAreQueuedAndAnnounced() {
        ErrorInterface.fakeEmit("userMessageAdded", [1, message(1, { type: "banner" })])
        ErrorInterface.fakeEmit("userMessageAdded", [2, message(2, { content_type: "html" })])
        compare(dialog.notifications.length, 0)
        compare(mainStub.callsTo("tray.showMessage").length, 0)

        ErrorInterface.fakeEmit("userMessageAdded", [3, message(3)])
        ErrorInterface.fakeEmit("userMessageAdded", [4, message(4, { content: square })])
        const balloons = mainStub.callsTo("tray.showMessage")
        compare(balloons.length, 2)
        compare(balloons[0].args[1], "1 new message")
        compare(balloons[1].args[1], "2 new messages")
        compare(ShellSession.notificationsLength, 2)
        tryCompare(dialog, "opened", true)
        compare(dialog.currentNotification.id, 3)
        tryVerify(() => calls("notifyUserMessageShown").indexOf(3) >= 0)
        compare(dialog.width, 820)
        compare(dialog.height, 400)

        mouseClick(findChild(dialog.header, "notificationsCloseArea"))
        tryVerify(() => dialog.currentNotification && dialog.currentNotification.id === 4)
        compare(calls("dontShowUserMessageAnymore"), [3])
        tryVerify(() => calls("notifyUserMessageShown").indexOf(4) >= 0)
        compare(dialog.width, 600, "a square picture gives a square dialog")
    }

    // The message's title and text, when it has them, are written over its picture as typed.
    function test_aMessageSaysItsTitleAndText() {
        ErrorInterface.fakeEmit("userMessageAdded", [5, message(5, { title: "<b>Faster</b> routes",
                                                                     text: "Pick a game in the library." })])
        tryCompare(dialog, "opened", true)
        const caption = findChild(dialog.background, "notificationCaption")
        tryVerify(() => caption.visible && caption.opacity === 1)
        const title = findChild(caption, "captionTitle")
        compare(title.text, "<b>Faster</b> routes")
        compare(title.textFormat, Text.PlainText)
        compare(findChild(caption, "captionText").text, "Pick a game in the library.")
        mouseClick(findChild(dialog.header, "notificationsCloseArea"))
        tryCompare(dialog, "opened", false)
        // A picture alone stays a picture alone.
        ErrorInterface.fakeEmit("userMessageAdded", [6, message(6)])
        tryCompare(dialog, "opened", true)
        verify(!findChild(dialog.background, "notificationCaption").visible)
    }

    // A message never lies over another live modal: it waits for the window's cover to go.
    function test_aMessageWaitsForAnotherModal() {
        ShellWindow.overlay = true
        ErrorInterface.fakeEmit("userMessageAdded", [7, message(7)])
        compare(dialog.notifications.length, 1)
        wait(50)
        verify(!dialog.visible)
        ShellWindow.overlay = false
        tryCompare(dialog, "opened", true)
        compare(dialog.currentNotification.id, 7)
    }

    function test_aMaximizedWindowGetsNoBalloon() {
        mainStub.visibility = Window.Maximized
        ErrorInterface.fakeEmit("userMessageAdded", [5, message(5)])
        compare(mainStub.callsTo("tray.showMessage").length, 0)
        tryCompare(dialog, "opened", true)
    }

    function test_theDismissActionRunsOnlyWithoutAnActionAndForEachMessage() {
        const dismiss = { type: "open_url", url: "https://service.example/offer" }
        ErrorInterface.fakeEmit("userMessageAdded", [6, message(6, { content_action: { type: "open_url", url: "https://service.example/content" },
                                                                    dismiss_action: dismiss })])
        ErrorInterface.fakeEmit("userMessageAdded", [7, message(7, { content_action: { type: "no_action" },
                                                                    dismiss_action: dismiss })])
        tryCompare(dialog, "opened", true)
        verify(dialog.isClickable)
        tryVerify(() => findChild(dialog.background, "urlImage") !== null && !dialog.isLoading)
        mouseClick(findChild(dialog.contentItem, "pictureArea"))
        compare(AppController.fakeArgs("openUrl"), ["https://service.example/content"])
        tryVerify(() => dialog.currentNotification && dialog.currentNotification.id === 7)
        verify(!dialog.userHasPerformedAction, "the next message starts with no action taken")
        compare(AppController.fakeCallCount("openUrl"), 1, "the acted-on message ran no dismiss action")

        // A no-action message is no click target: a click neither acts nor closes it.
        verify(dialog.isClickable === false, "a no-action content action offers no click")
        tryVerify(() => findChild(dialog.background, "urlImage") !== null && !dialog.isLoading)
        const area = findChild(dialog.contentItem, "pictureArea")
        verify(!area.enabled)
        mouseClick(area)
        verify(dialog.opened)
        compare(dialog.currentNotification.id, 7)
        verify(!dialog.userHasPerformedAction)
        const before = calls("dontShowUserMessageAnymore").length
        dialog.close()
        tryVerify(() => calls("dontShowUserMessageAnymore").length === before + 1)
        tryCompare(dialog, "opened", false)
        compare(AppController.fakeArgs("openUrl"), ["https://service.example/offer"])
        compare(dialog.notifications.length, 0)
    }

    function test_aWithdrawnMessageOnShowClosesAfterItsDelay() {
        ErrorInterface.fakeEmit("userMessageAdded", [8, message(8, { dismiss_action: { type: "open_url", url: "https://service.example/offer" } })])
        ErrorInterface.fakeEmit("userMessageAdded", [9, message(9)])
        tryCompare(dialog, "opened", true)
        ErrorInterface.fakeEmit("userMessageRemoved", [9])
        compare(dialog.notifications.length, 1, "a waiting message goes silently")
        ErrorInterface.fakeEmit("userMessageRemoved", [8])
        verify(dialog.isLoading)
        tryCompare(dialog, "opened", false)
        compare(dialog.notifications.length, 0)
        compare(AppController.fakeCallCount("openUrl"), 0, "a withdrawn message runs no dismiss action")
        ErrorInterface.fakeEmit("userMessageRemoved", [42])
    }

    function test_anUpdatedMessageOnShowLoadsItsNewPicture() {
        ErrorInterface.fakeEmit("userMessageAdded", [10, message(10)])
        tryCompare(dialog, "opened", true)
        tryCompare(dialog, "width", 820)
        ErrorInterface.fakeEmit("userMessageUpdated", [10, message(10, { content: square })])
        verify(dialog.isLoading)
        tryCompare(dialog, "width", 600)
        verify(dialog.opened)
        compare(dialog.notifications[0].content, square)
    }

    // The user never saw it: it is not marked "don't show again" and its dismiss action does not
    // run; the next message still shows.
    function test_aPictureThatFailsClosesTheDialogWithoutMarkingIt() {
        ignoreWarning(/Cannot open: qrc:\/no\/such\/picture.png/)
        ErrorInterface.fakeEmit("userMessageAdded", [11, message(11, { content: "qrc:/no/such/picture.png",
                                                                      dismiss_action: { type: "open_url", url: "https://service.example/offer" } })])
        ErrorInterface.fakeEmit("userMessageAdded", [12, message(12)])
        tryVerify(() => dialog.currentNotification && dialog.currentNotification.id === 12)
        compare(calls("dontShowUserMessageAnymore").indexOf(11), -1)
        compare(calls("notifyUserMessageShown").indexOf(11), -1)
        compare(AppController.fakeCallCount("openUrl"), 0)
        verify(!dialog.pictureFailed, "the next message starts afresh")
    }

    function test_theRamCleanListenerAnswersByVisibility_data() {
        return [
            { tag: "shown, success", visibility: Window.Windowed, success: true, notification: false, snackbar: true },
            { tag: "shown, failure", visibility: Window.Windowed, success: false, notification: false, snackbar: false },
            { tag: "minimised, success", visibility: Window.Minimized, success: true, notification: true, snackbar: false },
            { tag: "hidden, failure", visibility: Window.Hidden, success: false, notification: false, snackbar: false },
        ]
    }

    function test_theRamCleanListenerAnswersByVisibility(data) {
        const listener = createTemporaryObject(listenerComponent, testCase)
        mainStub.visibility = data.visibility
        listener.handleRamOpitimizationDone(data.success, 512)
        const notices = AppController.fakeCallCount("showNotification")
        compare(notices, data.notification ? 1 : 0)
        if (data.notification)
            compare(AppController.fakeArgs("showNotification"), ["Automatic cleanup just ran!", "512 MB of RAM is now free."])
    }

    function test_runNowAsksForTheRamCleanerTab() {
        const listener = createTemporaryObject(listenerComponent, testCase)
        const asked = signalSpy.createObject(testCase, { target: listener, signalName: "needNavigateToRamCleanerTab" })
        listener.__ramCleanupErrorEntry.open()
        listener.__ramCleanupErrorEntry.ctaClickHandler()
        compare(asked.count, 1)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
