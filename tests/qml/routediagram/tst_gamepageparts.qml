import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The diagram card and the advanced settings popup as the game page loads them: the card fills
// the page's diagram area and gives it its height, the popup hangs under its button, a click on
// the open popup's button only closes it, and the page's reset brings the route boxes back to the
// controller's counts.
TestCase {
    id: testCase
    name: "GamePageParts"
    when: windowShown
    visible: true
    width: 1300
    height: 900

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Item {
        id: holder
        width: 1300
        height: 900
    }

    Component {
        id: pageComponent
        GamePage {}
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function makePage() {
        const page = createTemporaryObject(pageComponent, holder, {
            appId: 150, gameName: "Mythic Quest", category: "Shooter",
            gameIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
        })
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.resizeAspectRatioDiagram = 1
        for (const fake of [GamePageController, AppController, TrackManager, MultiInternetController])
            fake.fakeReset()
        MultiInternetController.fakeSetInterfaceNames([])
        AppController.fakeSet("proxyRunning", true)
        for (const flag of ["routesConfigurable", "supportsTcp", "supportsUdp", "diagramVisible"])
            GamePageController.fakeSet(flag, true)
        GamePageController.fakeSet("automaticFs", false)
        GamePageController.fakeSet("numTcpRoutesForTcp", 2)
        GamePageController.fakeSet("numUdpRoutesForUdp", 1)
        GamePageController.fakeSet("routes", [
            { bsName: "Dallas", bsRegion: "NA", bsRoute: "IPv4 route", bsPing: "31", fsPing: "12" },
            { bsName: "Ashburn", bsRegion: "NA", bsRoute: "IPv4 route", bsPing: "40", fsPing: "9",
              bs2Name: "Oregon", bs2Region: "NA", bs2Route: "IPv4 route", bs2Ping: "8" }
        ])
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function test_theCardGivesTheAreaItsHeight() {
        const page = makePage()
        const card = findChild(page, "diagramPage")
        verify(card !== null)
        verify(card.visible)
        compare(card.appId, 150)
        compare(findChild(card, "diagramRect").gameIcon, "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png")
        compare(card.implicitHeight, 44 + 290)
        tryCompare(findChild(page, "mainlyRect"), "implicitHeight", 44 + 290)
        compare(card.width, findChild(page, "mainlyRect").width)
    }

    function test_thePopupUnderItsButton() {
        const page = makePage()
        const button = findChild(page, "advancedConfigurationsButton")
        const popup = findChild(page, "popupAdvConfigs").item
        verify(popup !== null)
        mouseClick(button)
        tryVerify(() => popup.opened)
        compare(popup.x, button.width - popup.width)
        compare(popup.y, button.height + 5)
        // The press on the button while open closes it, and the same click does not reopen it.
        mouseClick(button)
        tryVerify(() => !popup.visible)
        wait(0)
        verify(!popup.opened)
        tryCompare(findChild(page, "mouseAreaAdvConfig"), "enabled", true)
        mouseClick(button)
        tryVerify(() => popup.opened)
        popup.close()
    }

    function test_resetBringsTheBoxesBack() {
        ShellSession.resetRouteSettings = true
        const page = makePage()
        const popup = findChild(page, "popupAdvConfigs").item
        popup.open()
        tryVerify(() => popup.opened)
        const box = findChild(popup.contentItem, "tcpRoutesForTcp")
        mouseClick(findChild(box, "upArrow"))
        compare(box.countRoutes, 3)
        compare(GamePageController.numTcpRoutesForTcp, 3)
        popup.close()
        tryVerify(() => !popup.visible)
        // What the controller's reset reloads from the app.
        GamePageController.fakeSet("numTcpRoutesForTcp", 1)
        compare(box.countRoutes, 3)

        mouseClick(findChild(page, "buttonResetConfigs"))
        const dialog = findChild(page, "modalConfirmation")
        tryCompare(dialog, "opened", true)
        dialog.rightButtonClicked()
        compare(GamePageController.fakeCallCount("resetSettings"), 1)
        compare(box.countRoutes, 1)
    }
}
