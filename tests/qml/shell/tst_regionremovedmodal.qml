import QtQuick
import QtQuick.Window
import QtTest
import brevano
import "../stubs"

// The notice of a game's unavailable or removed server, as the dialog host shows it from the
// window's list: one record at a time, its game and server as plain text, its two ways out (a
// notice without a game refuses to change the server), the desktop notification of a hidden
// window, and its place among the host's other dialogs.
TestCase {
    id: testCase
    name: "RegionRemovedModal"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    MainStub { id: mainStub }

    Component {
        id: hostComponent
        ModalDialogHost {}
    }

    property var host: null

    readonly property var frankfurt: ({ appId: 7, appName: "Arena Clash", appCategory: "fps", server: "Frankfurt",
                                        countryCode: "DE" })
    readonly property var paris: ({ appId: 9, appName: "Mythic Quest", appCategory: "mmo", server: "Paris",
                                    countryCode: "FR" })

    function init() {
        mainStub.reset()
        ErrorInterface.fakeReset()
        GamePageController.fakeReset()
        GeneralSettingsController.fakeReset()
        host = createTemporaryObject(hostComponent, mainStub)
        verify(host !== null)
    }

    function loader() {
        return host.modalRegionRemovedDialog
    }

    function shownNotice() {
        tryVerify(() => loader().item !== null && loader().item.opened)
        return loader().item
    }

    function part(name) {
        const found = findChild(loader().item, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_theFirstWaitingServerIsShownAndLeavesTheList() {
        ShellSession.serversUnavailable = [frankfurt, paris]
        ShellSession.resetRouteSettings = true
        host.showModalRegionRemovedComponent()
        const notice = shownNotice()
        compare(notice.appId, 7)
        compare(notice.appName, "Arena Clash")
        compare(notice.category, "fps")
        compare(notice.server, "Frankfurt")
        compare(notice.countryCode, "DE")
        compare(part("gameNameLabel").text, "Arena Clash")
        compare(part("serverNameLabel").text, "Frankfurt")
        compare(ShellSession.serversUnavailable, [paris])
        verify(ShellSession.isAnyServerUnavailable)
        verify(ShellWindow.overlay)
        // Route changes not applied are dropped when the notice opens.
        verify(!ShellSession.resetRouteSettings)
        // A second request while one shows changes nothing: the next record waits.
        host.showModalRegionRemovedComponent()
        compare(loader().item.server, "Frankfurt")
        compare(ShellSession.serversUnavailable, [paris])
    }

    // Another server is the way out of a server's notice, and the pick not applied goes with it; a
    // notice of the service keeps the pick, so that leaving the page still asks before it drops
    // it (it was dropped without a word once the service answered again).
    function test_aPickNotAppliedStaysOnlyThroughANoticeOfTheService_data() {
        return [
            { tag: "a server", record: frankfurt, kept: false },
            { tag: "the service", kept: true,
              record: { appId: 7, appName: "Arena Clash", appCategory: "fps", server: "", countryCode: "",
                        serviceUnreachable: true } },
        ]
    }

    function test_aPickNotAppliedStaysOnlyThroughANoticeOfTheService(data) {
        ShellSession.serversUnavailable = [data.record]
        ShellSession.resetRouteSettings = true
        host.showModalRegionRemovedComponent()
        const notice = shownNotice()
        compare(ShellSession.resetRouteSettings, data.kept)
        notice.doItLater()
        tryCompare(loader(), "active", false)
        compare(ShellSession.resetRouteSettings, data.kept)
    }

    function test_anEmptyListShowsNothing() {
        host.showModalRegionRemovedComponent()
        verify(!loader().active)
        verify(!ShellSession.isAnyServerUnavailable)
    }

    function test_doItLaterOnlyClosesTheNotice() {
        ShellSession.serversUnavailable = [frankfurt, paris]
        host.showModalRegionRemovedComponent()
        shownNotice()
        mouseClick(part("doItLaterArea"))
        tryCompare(loader(), "active", false)
        verify(!ShellSession.isAnyServerUnavailable)
        verify(!ShellWindow.overlay)
        compare(mainStub.callsTo("navigate").length, 0)
        compare(GamePageController.appId, -1)
        // The next record waits for the next request.
        compare(ShellSession.serversUnavailable, [paris])
        host.showModalRegionRemovedComponent()
        compare(shownNotice().server, "Paris")
    }

    function test_changeServerOpensTheGamesRegionSelection() {
        ShellSession.serversUnavailable = [frankfurt]
        host.showModalRegionRemovedComponent()
        shownNotice()
        mouseClick(part("changeServerArea"))
        tryCompare(loader(), "active", false)
        compare(GamePageController.appId, 7)
        const calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args[0], "views/GamePage/RegionSelection.qml")
        compare(calls[0].args[1], "RegionSelection")
        compare(calls[0].args[2], { appId: 7, gameName: "Arena Clash", category: "fps" })
        // The notice is still pending for the region selection page.
        verify(ShellSession.isAnyServerUnavailable)
    }

    function test_aNoticeWithoutAGameRefusesToChangeTheServer_data() {
        return [
            { tag: "app 0", appId: 0 },
            { tag: "negative id", appId: -3 },
        ]
    }

    function test_aNoticeWithoutAGameRefusesToChangeTheServer(data) {
        ShellSession.serversUnavailable = [Object.assign({}, frankfurt, { appId: data.appId })]
        host.showModalRegionRemovedComponent()
        const notice = shownNotice()
        verify(!notice.canChangeServer)
        verify(part("changeServerButton").opacity < 1)
        mouseClick(part("changeServerArea"))
        wait(0)
        verify(notice.opened)
        compare(mainStub.callsTo("navigate").length, 0)
        compare(GamePageController.appId, -1)
        // The other way out still works.
        mouseClick(part("doItLaterArea"))
        tryCompare(loader(), "active", false)
    }

    function test_theGameAndFlagSlotsShowOnlyWithTheirValues_data() {
        return [
            { tag: "both", appId: 7, countryCode: "DE", icon: true, flag: true },
            { tag: "no game", appId: 0, countryCode: "DE", icon: false, flag: true },
            { tag: "no country", appId: 7, countryCode: "", icon: true, flag: false },
        ]
    }

    function test_theGameAndFlagSlotsShowOnlyWithTheirValues(data) {
        ShellSession.serversUnavailable = [Object.assign({}, frankfurt, { appId: data.appId, countryCode: data.countryCode })]
        host.showModalRegionRemovedComponent()
        shownNotice()
        const icon = part("gameIconLoader")
        const flag = part("flagLoader")
        compare(icon.visible, data.icon)
        compare(icon.active, data.icon)
        compare(flag.visible, data.flag)
        compare(flag.active, data.flag)
        if (data.icon)
            compare(icon.item.iconSource, "image://appicon/7")
        if (data.flag)
            compare(flag.item.iconSource, "qrc:/qt/qml/brevano/content/assets/images/flags/DE.png")
    }

    // The service's texts are shown as they are, never as markup.
    function test_theNamesAreShownAsPlainText() {
        ShellSession.serversUnavailable = [Object.assign({}, frankfurt, { appName: "<b>Arena</b> & Co",
                                                                      server: "<img src='x'>Paris" })]
        host.showModalRegionRemovedComponent()
        shownNotice()
        compare(part("gameNameLabel").textFormat, Text.PlainText)
        compare(part("serverNameLabel").textFormat, Text.PlainText)
        compare(part("gameNameLabel").text, "<b>Arena</b> & Co")
        compare(part("serverNameLabel").text, "<img src='x'>Paris")
    }

    function test_escapeAndAPressOutsideLeaveItOpen() {
        ShellSession.serversUnavailable = [frankfurt]
        host.showModalRegionRemovedComponent()
        const notice = shownNotice()
        keyClick(Qt.Key_Escape)
        mouseClick(mainStub, 5, 5)
        wait(0)
        verify(notice.opened)
        verify(loader().active)
    }

    function test_aHiddenWindowAlsoGetsADesktopNotification_data() {
        return [
            { tag: "minimised, alerts on", visibility: Window.Minimized, alerts: true, notified: true },
            { tag: "hidden, alerts on", visibility: Window.Hidden, alerts: true, notified: true },
            { tag: "minimised, alerts off", visibility: Window.Minimized, alerts: false, notified: false },
            { tag: "shown, alerts on", visibility: Window.Windowed, alerts: true, notified: false },
        ]
    }

    function test_aHiddenWindowAlsoGetsADesktopNotification(data) {
        mainStub.visibility = data.visibility
        GeneralSettingsController.serverUnavailableAlerts = data.alerts
        ShellSession.serversUnavailable = [frankfurt]
        host.showModalRegionRemovedComponent()
        shownNotice()
        mainStub.visibility = Window.Windowed
        const messages = mainStub.callsTo("tray.showMessage")
        compare(messages.length, data.notified ? 1 : 0)
        if (data.notified) {
            compare(messages[0].args[0], "Your connection to Arena Clash has been paused — select another server")
            compare(messages[0].args[1],
                    "The server 'Frankfurt' is currently unavailable. Change the server to keep your connection optimized.")
        }
    }

    // Behind another dialog the notice waits; the dialogs after it wait for it in turn.
    function test_theNoticeTakesItsTurnAmongTheHostsDialogs() {
        ErrorInterface.displayDialog("Proxy error", "The driver is not loaded", "error", "", "OK", false, "")
        const errorLoader = host.modalDialogForErrorInterface
        tryVerify(() => errorLoader.item !== null && errorLoader.item.opened)
        ShellSession.serversUnavailable = [frankfurt]
        host.showModalRegionRemovedComponent()
        verify(!loader().active)
        compare(ShellSession.serversUnavailable, [frankfurt])
        mouseClick(errorLoader.item.footerRectangle.rightButton)
        shownNotice()
        compare(ShellSession.serversUnavailable, [])

        ErrorInterface.displayDialog("Later", "", "info", "", "OK", false, "")
        verify(!errorLoader.active)
        mouseClick(part("doItLaterArea"))
        tryVerify(() => errorLoader.item !== null && errorLoader.item.opened)
        compare(errorLoader.item.headerText, "Later")
    }
}
