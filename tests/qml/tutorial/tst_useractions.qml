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
            { tag: "signed-in path", action: { type: "open_url", url: "https://example.com/a", authenticated_path: "/shop" },
              signedIn: ["/shop", "https://example.com/a"] },
            { tag: "signed-in path with a query", action: { type: "open_url", url: "https://example.com/a?x=1&y=2",
                                                          authenticated_path: "/shop" },
              signedIn: ["/shop%3Fx%3D1%26y%3D2", "https://example.com/a?x=1&y=2"] },
        ]
    }

    function test_anAddressOpensSignedInWhenItHasAPath(data) {
        Scripts.handleUserMessagesAction(data.action)
        compare(AppController.fakeArgs("openUrl"), data.open || [])
        compare(AppController.fakeArgs("openAuthenticatedUrl"), data.signedIn || [])
        compare(mainStub.callsTo("showAuthSnackBar").length, data.signedIn ? 1 : 0)
    }

    function test_aPageActionNavigates() {
        Scripts.handleUserMessagesAction({ type: "switch_page", page: "GamesLibrary", page_params: { filter: "Game" } })
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", { filter: "Game" }]])
    }

    function test_noActionDoesNothing() {
        Scripts.handleUserMessagesAction({ type: "no_action" })
        Scripts.handleUserMessagesAction(null)
        compare(mainStub.calls, [])
        compare(AppController.fakeCalls, [])
        compare(TrackManager.fakeCalls, [])
    }
}
