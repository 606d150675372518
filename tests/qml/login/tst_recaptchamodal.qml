import QtQuick
import QtTest
import brevano
import "../stubs"

// The reCAPTCHA modal over the real web view item and a scripted browser runtime ("webRuntime"):
// its states as load events arrive, closing, the spinner and the scale.
TestCase {
    id: testCase
    name: "RecaptchaModal"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    MainStub { id: mainStub }

    Component {
        id: modalComponent
        RecaptchaModalWebView {}
    }

    SignalSpy {
        id: closings
        signalName: "closed"
    }

    readonly property string pageUrl: "http://127.0.0.1:45678/recaptcha.html"
    property var modal: null

    function item(name) {
        const found = findChild(modal, name)
        verify(found !== null, "no element " + name)
        return found
    }
    function state() {
        if (!modal.visible)
            return "hidden"
        const loading = item("recaptchaLoadingPanel").visible
        const failed = item("recaptchaFailurePanel").visible
        const page = item("webView").visible
        verify([loading, failed, page].filter(v => v).length === 1, "one panel at a time")
        return loading ? "loading" : failed ? "failed" : "page"
    }
    function makeModal(url) {
        modal = createTemporaryObject(modalComponent, testCase, { recaptchaUrl: url === undefined ? pageUrl : url })
        verify(modal !== null)
        closings.target = modal
        closings.clear()
        return modal
    }
    // The browser is made and has navigated to the page's address.
    function makeBrowser() {
        tryVerify(() => webRuntime.pendingCreations() === 1, stepBound)
        webRuntime.answerCreation(true)
        tryVerify(() => webRuntime.navigations().length > 0, stepBound)
    }
    function loadEvent(status) {
        item("webView").loadingChanged({ status: status, url: pageUrl })
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        webRuntime.reset()
    }

    function test_thePageIsLoadedInItsOwnProfileAsSoonAsTheModalExists() {
        makeModal()
        verify(!modal.visible)
        makeBrowser()
        compare(webRuntime.navigations(), [pageUrl])
        verify(webRuntime.folders[0].endsWith("recaptcha"))
        modal.open()
        compare(state(), "loading")
        verify(item("spinnerTimer").running)
        // The browser reports the start and then the end of the page's navigation.
        webRuntime.startNavigation(pageUrl)
        webRuntime.completeNavigation(true, pageUrl)
        tryCompare(item("webView"), "visible", true)
        compare(state(), "page")
        verify(!item("spinnerTimer").running)
    }

    // Each event from each state, as the state table says.
    function test_theStateTable_data() {
        return [
            { tag: "started while loading", from: [], events: ["started"], state: "loading" },
            { tag: "succeeded", from: [], events: ["succeeded"], state: "page" },
            { tag: "failed", from: [], events: ["failed"], state: "failed" },
            { tag: "a new navigation after the page", from: ["succeeded"], events: ["started"], state: "loading" },
            { tag: "retry after a failure", from: ["failed"], events: ["started", "succeeded"], state: "page" },
            { tag: "an unsuccessful completion alone", from: ["succeeded"], events: ["completedBadly"], state: "page" },
            { tag: "a successful completion", from: ["failed"], events: ["completedWell"], state: "page" },
            { tag: "a success twice", from: [], events: ["succeeded", "completedWell"], state: "page" },
            { tag: "open again after the page", from: ["succeeded"], events: ["open"], state: "loading" },
            { tag: "close", from: ["failed"], events: ["close"], state: "hidden" },
        ]
    }
    function test_theStateTable(data) {
        makeModal()
        modal.open()
        const apply = event => {
            if (event === "started")
                loadEvent(BVWebView.LoadStartedStatus)
            else if (event === "succeeded")
                loadEvent(BVWebView.LoadSucceededStatus)
            else if (event === "failed")
                loadEvent(BVWebView.LoadFailedStatus)
            else if (event === "completedWell")
                item("webView").navigationCompleted(true, pageUrl)
            else if (event === "completedBadly")
                item("webView").navigationCompleted(false, pageUrl)
            else if (event === "open")
                modal.open()
            else if (event === "close")
                modal.close()
        }
        data.from.forEach(apply)
        data.events.forEach(apply)
        compare(state(), data.state)
        compare(closings.count, data.state === "hidden" ? 1 : 0)
    }

    function test_aBrowserThatCannotStartShowsTheFailurePanel() {
        webRuntime.failAtOnce = true
        makeModal()
        modal.open()
        tryCompare(item("recaptchaFailurePanel"), "visible", true)
        compare(state(), "failed")
        verify(!item("spinnerTimer").running)
    }

    function test_noAddressNoNavigation() {
        makeModal("")
        tryVerify(() => webRuntime.pendingCreations() === 1, stepBound)
        webRuntime.answerCreation(true)
        modal.open()
        wait(50)
        compare(webRuntime.navigations(), [])
        compare(state(), "loading")
    }

    function test_closing() {
        makeModal()
        // Escape does nothing while hidden.
        keyClick(Qt.Key_Escape)
        compare(closings.count, 0)
        modal.open()
        // The dimmed area and the card's empty parts keep their clicks.
        mouseClick(modal, 5, 5)
        mouseClick(item("recaptchaCard"), 30, 200)
        compare(state(), "loading")
        keyClick(Qt.Key_Escape)
        compare(state(), "hidden")
        compare(closings.count, 1)
        modal.open()
        mouseClick(item("recaptchaCloseArea"))
        compare(closings.count, 2)
        // Every close says so, also when already hidden.
        modal.close()
        compare(closings.count, 3)
    }

    function test_theSpinnerStepsThroughNinePositions() {
        makeModal()
        modal.open()
        const spinner = item("spinner")
        const timer = item("spinnerTimer")
        timer.running = false
        spinner.step = 0
        timer.triggered()
        compare(spinner.step, 1)
        compare(item("spinnerImage").rotation, 40)
        for (let i = 0; i < 8; ++i)
            timer.triggered()
        compare(spinner.step, 0)
        compare(item("spinnerImage").rotation, 0)
    }

    function test_theScale() {
        ShellWindow.resizeAspectRatio = 0.75
        makeModal()
        modal.open()
        compare(item("recaptchaHeader").height, 33)
        compare(item("recaptchaCloseBox").width, 27)
        compare(item("recaptchaCloseBox").anchors.rightMargin, 9)
        compare(item("recaptchaCloseMark").font.pixelSize, 12)
        compare(item("spinnerImage").width, 48)
        compare(item("recaptchaCard").width, modal.width * 0.9)
        compare(modal.width, testCase.width)
    }

    function test_aPageInTheUsersBrowserIsExplainedInItsPlace() {
        webRuntime.externalPages = true
        makeModal()
        modal.open()
        verify(!item("externalPagePanel").visible)
        loadEvent(BVWebView.LoadSucceededStatus)
        verify(item("externalPagePanel").visible)
    }
}
