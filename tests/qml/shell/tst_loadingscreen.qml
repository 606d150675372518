import QtQuick
import QtQuick.Window
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The network-map loading screen: percentage, bar, continents and multi-internet names follow
// the controllers, and the screen takes no click or wheel turn meant for what lies beneath.
TestCase {
    id: testCase
    name: "LoadingScreen"
    when: windowShown
    visible: true
    width: 1440
    height: 810

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    // What lies beneath the screen: it must never see a click or a wheel turn.
    MouseArea {
        id: beneath
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        property int presses: 0
        onPressed: presses += 1
        onWheel: presses += 1
    }

    property var screen: null

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellSession.isLogged = false
        ShellSession.isNetworkmapFinished = false
        ShellSession.isSidebarNavbarVisible = false
        mainStub.visibility = Window.Windowed
        beneath.presses = 0
        for (const fake of [LoginController, AppController, GeneralSettingsController, MultiInternetController,
                            OnBoardingController, NetworkMapController])
            fake.fakeReset()
    }

    function cleanup() {
        Snackbar.close("network-map-failed")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
        screen = null
    }

    function makeScreen(properties) {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/views/LoadingScreen/LoadingScreen.qml")
        compare(component.status, Component.Ready, component.errorString())
        screen = createTemporaryObject(component, testCase, properties || {})
        verify(screen !== null)
        return screen
    }

    function item(name) {
        const found = findChild(screen, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function litContinents() {
        const lit = []
        for (const bit of [1, 2, 4, 8, 16, 32]) {
            if (item("continent" + bit).lit)
                lit.push(bit)
        }
        return lit
    }

    function test_thePercentageAndTheBarFollowTheMap_data() {
        return [
            { tag: "a run at 0% shows a sliver", progress: 0, text: "0%", value: 1, position: 0.01 },
            { tag: "halfway", progress: 42, text: "42%", value: 43, position: 0.43 },
            { tag: "99% fills the bar", progress: 99, text: "99%", value: 100, position: 1 },
            { tag: "100% fills the bar", progress: 100, text: "100%", value: 100, position: 1 },
        ]
    }

    function test_thePercentageAndTheBarFollowTheMap(data) {
        makeScreen()
        NetworkMapController.fakeSet("progress", data.progress)
        NetworkMapController.fakeSet("status", "1 / 3  (Routes:  4 / 9)")
        compare(item("percentageLabel").text, data.text)
        compare(item("loadingScreenText").text, "1 / 3  (Routes:  4 / 9)")
        const bar = item("progressBar")
        tryCompare(bar, "value", data.value)
        compare(bar.visualPosition, data.position)
        compare(item("progressFill").width, data.position * bar.width)
    }

    function test_aContinentValueLightsItsContinents_data() {
        return [
            { tag: "smart optimisation off leaves all lit", smart: false, values: [4], lit: [1, 2, 4, 8, 16, 32] },
            { tag: "Europe", smart: true, values: [4], lit: [4] },
            { tag: "North America and Asia", smart: true, values: [9], lit: [1, 8] },
            { tag: "none", smart: true, values: [0], lit: [] },
            { tag: "the last value holds", smart: true, values: [4, 48], lit: [16, 32] },
        ]
    }

    function test_aContinentValueLightsItsContinents(data) {
        GeneralSettingsController.smartOptimization = data.smart
        makeScreen()
        compare(litContinents(), [1, 2, 4, 8, 16, 32])
        for (const value of data.values)
            NetworkMapController.continentDefined(value)
        compare(litContinents(), data.lit)
        const europe = item("continent4")
        compare(String(europe.color), data.lit.indexOf(4) >= 0 ? "#ebeced" : "#878d97")
        compare(String(findChild(europe, "continentDot").color), data.lit.indexOf(4) >= 0 ? "#ec4046" : "#313741")
    }

    function test_theMultiInternetRowNamesTheActiveInterfaces_data() {
        const eth = { name: "eth0", miActive: true }
        const wifi = { name: "wlan0", miActive: true }
        const idle = { name: "usb0", miActive: false }
        const longName = { name: "A very long interface name that never fits in its place", miActive: true }
        return [
            { tag: "three active, two dividers", enabled: true, model: [eth, idle, wifi, longName], names: 3 },
            { tag: "none active", enabled: true, model: [idle], names: 0 },
            { tag: "multi-internet off", enabled: false, model: [eth, wifi], names: 0 },
        ]
    }

    function test_theMultiInternetRowNamesTheActiveInterfaces(data) {
        MultiInternetController.enableMultiInternet = data.enabled
        MultiInternetController.fakeSet("networkInterfacesModel", data.model)
        makeScreen()
        const loader = item("loaderMultiInternetAdapters")
        compare(loader.active, data.names > 0)
        compare(loader.visible, data.names > 0)
        if (data.names === 0)
            return
        const repeater = findChild(loader.item, "multiInternetNames")
        compare(repeater.count, data.names)
        const dividers = []
        for (let i = 0; i < repeater.count; ++i) {
            const label = repeater.itemAt(i)
            // The names reach the row once it is made: its layout follows before the next frame.
            tryVerify(() => label.width <= 200, stepBound, label.text + " is " + label.width + " wide")
            dividers.push(findChild(label, "interfaceDivider").visible)
        }
        compare(dividers, [true, true, false])
        compare(repeater.itemAt(2).elide, Text.ElideRight)
    }

    // Either variant only shows the run: the window's sign-in ends a sign-in (tst_shellsignin).
    function test_theScreenDoesNothingWhenTheRunEnds_data() {
        return [
            { tag: "rebuild's cover", isLogin: false, name: "networkMapLoadingScreen" },
            { tag: "sign-in's page", isLogin: true, name: "loginLoadingScreen" },
        ]
    }

    function test_theScreenDoesNothingWhenTheRunEnds(data) {
        makeScreen({ isLogin: data.isLogin })
        compare(screen.objectName, data.name)
        NetworkMapController.networkMapCompleted(true)
        compare(mainStub.calls.length, 0)
        verify(!ShellSession.isLogged)
        compare(LoginController.fakeCallCount("mainScreenShown"), 0)
        compare(AppController.fakeCallCount("submitHardwareInfo"), 0)
    }

    Item {
        id: hiddenHolder
        visible: false
    }

    function test_theCoverHoldsItsPictureOnlyWhileShown() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/views/LoadingScreen/LoadingScreen.qml")
        screen = createTemporaryObject(component, hiddenHolder, { isLogin: false })
        const picture = item("bgLoadingImage")
        compare(picture.status, Image.Null)
        hiddenHolder.visible = true
        compare(picture.status, Image.Ready)
        compare(picture.sourceSize, Qt.size(1440, 810))
        compare(picture.width, picture.height * 1440 / 810)
        hiddenHolder.visible = false
        compare(picture.status, Image.Null)
    }

    function test_nothingBeneathTheScreenTakesAClickOrAWheel() {
        makeScreen()
        mouseClick(screen, 700, 500)
        mouseWheel(screen, 700, 500, 0, -120)
        compare(beneath.presses, 0)
        // The window buttons stay usable above it.
        mouseClick(findChild(item("actionButtons"), "minimizeIcon"))
        compare(mainStub.callsTo("showMinimized").length, 1)
    }

    function test_theCompactLayoutTightensTheMargins_data() {
        return [
            { tag: "large", scale: 1, bottom: 127, title: 120, buttons: 26 },
            { tag: "compact", scale: 0.75, bottom: 35, title: 21, buttons: 19.5 },
        ]
    }

    function test_theCompactLayoutTightensTheMargins(data) {
        ShellWindow.resizeAspectRatio = data.scale
        makeScreen()
        const title = item("loadingTitle")
        // The title's top margin: its distance below the separator line.
        const separator = title.parent.children[1]
        compare(title.y - (separator.y + separator.height), data.title)
        compare(item("actionButtons").anchors.topMargin, data.buttons)
        compare(item("bgLoadingImage").children[0].anchors.bottomMargin, data.bottom)
    }

    // Every text of the screen is in the product's face, as on the other screens; glyphs are in
    // the icon font.
    function test_everyTextIsInTheProductsFace() {
        makeScreen()
        const faces = []
        const visit = node => {
            if (node.text !== undefined && node.font !== undefined && typeof node.text === "string" && node.text !== "")
                faces.push((node.objectName || node.text) + ":" + node.font.family)
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i])
        }
        visit(screen)
        verify(faces.length >= 4, faces.join(", "))
        compare(faces.filter(face => !face.endsWith(":Ubuntu") && face.indexOf(":Font Awesome") < 0), [])
    }
}
