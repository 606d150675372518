import QtQuick
import QtTest
import brevano
import "../stubs"
import "../../../qml/brevano/content/Scripts.js" as Scripts

// The actions of banners and in-app messages besides the tutorial's: addresses, signed-in
// addresses and pages.
TestCase {
    id: testCase
    name: "UserMessageActions"

    MainStub { id: mainStub }

    function init() {
        mainStub.reset()
        AppController.fakeReset()
        TrackManager.fakeReset()
    }

    function test_anAddressOpensSignedInWhenItHasAPath_data() {
        return [
            { tag: "plain", action: { type: "open_url", url: "https://example.com/a" }, open: ["https://example.com/a"] },
            { tag: "external path", action: { type: "open_url", url: "https://example.com/a", authenticated_path: "external" },
              open: ["https://example.com/a"] },
            { tag: "signed-in path", action: { type: "open_url", url: "https://example.com/a",
                                               authenticated_path: "/auth/sso?path=shop" },
              signedIn: ["/auth/sso?path=shop", "https://example.com/a"] },
            { tag: "signed-in path with a query", action: { type: "open_url", url: "https://example.com/a?x=1&y=2",
                                                          authenticated_path: "/auth/sso?path=pt/shop" },
              signedIn: ["/auth/sso?path=pt/shop%3Fx%3D1%26y%3D2", "https://example.com/a?x=1&y=2"] },
            // Refused: addresses other than https, and sign-in paths other than the portal's.
            { tag: "plain http", action: { type: "open_url", url: "http://example.com/a" }, refused: /Refused action address/ },
            { tag: "script", action: { type: "open_url", url: "javascript:alert(1)" }, refused: /Refused action address/ },
            { tag: "no address", action: { type: "open_url" }, refused: /Refused action address/ },
            { tag: "a path of its own", action: { type: "open_url", url: "https://example.com/a", authenticated_path: "/shop" },
              refused: /Refused authenticated path/, open: ["https://example.com/a"] },
            { tag: "a sign-in path with its own query", action: { type: "open_url", url: "https://example.com/a",
                                                                 authenticated_path: "/auth/sso?path=x&redirect=https://evil" },
              refused: /Refused authenticated path/, open: ["https://example.com/a"] },
            { tag: "a path naming another host", action: { type: "open_url", url: "https://example.com/a",
                                                            authenticated_path: "/auth/sso?path=//other.host" },
              refused: /Refused authenticated path/, open: ["https://example.com/a"] },
        ]
    }

    function test_anAddressOpensSignedInWhenItHasAPath(data) {
        if (data.refused)
            ignoreWarning(data.refused)
        Scripts.handleUserMessagesAction(data.action)
        compare(AppController.fakeArgs("openUrl"), data.open || [])
        compare(AppController.fakeArgs("openAuthenticatedUrl"), data.signedIn || [])
        compare(mainStub.callsTo("showAuthSnackBar").length, data.signedIn ? 1 : 0)
    }

    // Only known pages, each with only its own parameters.
    function test_aPageActionNavigates_data() {
        return [
            { tag: "a known page and parameter", page: "GamesLibrary", params: { shouldOpenRequestPopup: true },
              navigates: ["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", { shouldOpenRequestPopup: true }] },
            { tag: "other parameters are dropped", page: "PerformanceBoost", params: { currentTabIndex: 2, source: "x" },
              navigates: ["views/PerformanceBoost/PerformanceBoost.qml", "PerformanceBoost", { currentTabIndex: 2 }] },
            { tag: "no parameters", page: "Help", navigates: ["views/Help/Help.qml", "Help", {}] },
            { tag: "an unknown page", page: "../../Main", refused: true },
            { tag: "the sign-in page", page: "Login", refused: true },
        ]
    }
    function test_aPageActionNavigates(data) {
        if (data.refused)
            ignoreWarning(/Refused action page/)
        Scripts.handleUserMessagesAction({ type: "switch_page", page: data.page, page_params: data.params })
        compare(mainStub.callsTo("navigate").map(call => call.args), data.refused ? [] : [data.navigates])
    }

    function test_noActionDoesNothing() {
        Scripts.handleUserMessagesAction({ type: "no_action" })
        Scripts.handleUserMessagesAction(null)
        compare(mainStub.calls, [])
        compare(AppController.fakeCalls, [])
        compare(TrackManager.fakeCalls, [])
    }
}
