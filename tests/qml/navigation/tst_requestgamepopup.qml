import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The game request sheet: its validation (the website pattern, names of blanks), what it sends for
// each type and regional block, the process choice and ticks, and how it ends (answer, guard
// timer, Cancel, never Escape).
TestCase {
    id: testCase
    name: "RequestGamePopup"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    Item {
        id: host
        y: 60
        width: 1000
        height: 740
    }

    Component {
        id: popupComponent
        RequestGamePopup { requestGuardMs: 300 }
    }

    property var popup: null

    function init() {
        mainStub.reset()
        GameRequestController.fakeReset()
        GameRequestController.fakeSetProcesses([
            { name: "Mythic Quest", process: "MythicQuest.exe", decoration: "" },
            { name: "", process: "launcher.bin", decoration: "" },
        ])
        popup = createTemporaryObject(popupComponent, host)
        verify(popup !== null)
        popup.open()
        tryCompare(popup, "opened", true)
    }

    // The sheet's parts are its content's; a tooltip among them is found through the sheet.
    function part(name) {
        const found = findChild(popup.contentItem, name) || findChild(popup, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function type(field, text) {
        const f = part(field)
        f.text = text
        f.validateNow()
    }

    function fillOfficial(name, site) {
        type("tfOfficialName", name)
        type("tfWebsite", site)
    }

    function processRow(index) {
        let row = null
        tryVerify(() => (row = findChild(part("processListView"), "processDelegate" + index)) !== null
                  && row.width > 0 && part("processBox").height > 0)
        return row
    }

    function test_aFreshSheetIsOfficialWithRequestDisabledAndIgnoresEscape() {
        compare(GameRequestController.fakeCallCount("startMonitor"), 1)
        verify(!popup.isPrivateServer)
        compare(popup.identifyOption, 0)
        verify(!popup.nameValid && !popup.websiteValid && !popup.privateServerNameValid)
        verify(popup.processOk)
        verify(!part("requestButton").enabled)
        compare(part("requestHint").title, "Fill in all required fields to continue")
        // An untouched form says nothing beside the button yet.
        verify(!part("requestMissingText").visible)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        wait(50)
        verify(popup.opened)
    }

    function test_theWebsitePattern_data() {
        return [
            { tag: "capital scheme", site: "HTTPS://Example.com", valid: true },
            { tag: "underscore and path with query", site: "http://my_game.example.co/path?x=1", valid: true },
            { tag: "blanks around", site: "  https://example.com  ", valid: true },
            { tag: "no scheme", site: "example.com", valid: false },
            { tag: "one-character label", site: "https://a.example.com", valid: false },
            { tag: "no dot", site: "https://localhost", valid: false },
            { tag: "port", site: "https://example.com:8080", valid: false },
            { tag: "digit in last label", site: "https://10.0.0.1", valid: false },
            { tag: "query without slash", site: "https://example.com?x=1", valid: false },
            { tag: "empty", site: "", valid: false },
        ]
    }

    function test_theWebsitePattern(data) {
        for (const privateServer of [false, true]) {
            popup.isPrivateServer = privateServer
            type("tfWebsite", data.site)
            compare(popup.websiteValid, data.valid, "private server " + privateServer)
            compare(part("tfWebsite").error, !data.valid)
        }
    }

    function test_aNameOfBlanksIsInvalidAndWidensTheGrid() {
        type("tfOfficialName", "   ")
        verify(!popup.nameValid)
        verify(part("tfOfficialName").error)
        compare(part("fieldGrid").rowSpacing, 24)
        type("tfOfficialName", " Mythic Quest ")
        verify(popup.nameValid)
        compare(part("fieldGrid").rowSpacing, 16)
    }

    function test_anOfficialRequestSendsWhatWasTypedWithItsRegionalBlock_data() {
        return [
            { tag: "no regional block", block: false, note: "", sent: "" },
            { tag: "block without a note", block: true, note: "", sent: "true" },
            { tag: "block with a note of blanks", block: true, note: "  ", sent: "  " },
            { tag: "block with a note", block: true, note: "Japan only", sent: "Japan only" },
        ]
    }

    function test_anOfficialRequestSendsWhatWasTypedWithItsRegionalBlock(data) {
        fillOfficial(" Mythic Quest", "https://mythic.example.com ")
        if (data.block) {
            mouseClick(part("regionBlockLabelArea"))
            verify(part("regionBlockCheckbox").checked)
            verify(part("tfAdditionalInfo").visible)
            part("tfAdditionalInfo").text = data.note
        }
        verify(part("requestButton").enabled)
        mouseClick(part("requestButton"))
        verify(popup.isRequestLoading)
        verify(!part("requestGameContent").enabled)
        compare(GameRequestController.fakeArgs("requestOfficialGame"),
                [" Mythic Quest", "https://mythic.example.com ", data.sent, false])
        // A second click while loading sends nothing more.
        popup.request()
        compare(GameRequestController.fakeCallCount("requestOfficialGame"), 1)

        GameRequestController.fakeEmit("requestCompleted", [0, ""])
        tryCompare(popup, "visible", false)
        verify(!popup.isRequestLoading)
        verify(!ShellWindow.overlay)
        compare(GameRequestController.fakeCallCount("stopMonitor"), 1)
        compare(GameRequestController.fakeCallCount("clear"), 1)
    }

    function test_uncheckingTheRegionalBlockEmptiesItsNote() {
        mouseClick(part("regionBlockLabelArea"))
        part("tfAdditionalInfo").text = "Japan only"
        mouseClick(part("regionBlockLabelArea"))
        verify(!part("regionBlockCheckbox").checked)
        compare(part("tfAdditionalInfo").text, "")
        verify(!part("tfAdditionalInfo").visible)
    }

    function test_aPrivateServerNeedsATickedProcessAndTicksSurviveSearchAndChoice() {
        mouseClick(part("privateButton"))
        verify(popup.isPrivateServer)
        compare(popup.identifyOption, 1)
        compare(part("identifyTitle").text, "Pick a running process (.exe)")
        verify(part("identifyHint").visible)
        verify(!part("notInstalledOption").visible)
        type("tfOfficialName", "Mythic Quest")
        type("tfPrivateServerName", "Friends' realm")
        type("tfWebsite", "https://realm.example.org")
        verify(!popup.processOk)
        verify(!part("requestButton").enabled)
        compare(part("requestHint").title, "Pick a running process to continue.")
        // A filled form says, without hovering, what Request waits for.
        verify(part("requestMissingText").visible)
        compare(part("requestMissingText").text, "Pick a running process to continue.")

        // Two rows: 18 + 16 + 18 high, the box around them with its margins on both sides.
        compare(part("processListView").height, 52)
        tryCompare(part("processBox"), "height", 16 + 44 + 24 + 52 + 16)
        compare(findChild(processRow(1), "processImageName").text, "(launcher.bin)")
        mouseClick(processRow(1))
        compare(GameRequestController.numSelected, 1)
        verify(popup.processOk)
        verify(part("requestButton").enabled)
        verify(!part("requestMissingText").visible)

        // The search writes the filter; a hidden tick still counts.
        part("tfSearch").text = "MYTHIC"
        compare(GameRequestController.filter, "MYTHIC")
        mouseClick(part("officialButton"))
        compare(popup.identifyOption, 1, "back to official keeps the process choice")
        popup.setIdentifyOption(0)
        popup.setIdentifyOption(1)
        compare(part("tfSearch").text, "")
        compare(GameRequestController.filter, "")
        compare(GameRequestController.numSelected, 1)

        // A second click unticks.
        mouseClick(processRow(1))
        compare(GameRequestController.numSelected, 0)
        mouseClick(processRow(0))
        mouseClick(part("privateButton"))
        mouseClick(part("requestButton"))
        compare(GameRequestController.fakeArgs("requestPrivateServer"),
                ["Mythic Quest", "Friends' realm", "https://realm.example.org", ""])
    }

    function test_whileLoadingTicksAndChoicesChangeNothing() {
        fillOfficial("Mythic Quest", "https://mythic.example.com")
        popup.setIdentifyOption(1)
        mouseClick(processRow(0))
        mouseClick(part("requestButton"))
        verify(popup.isRequestLoading)
        mouseClick(processRow(0))
        compare(GameRequestController.numSelected, 1)
        verify(!part("cancelButton").enabled)
        verify(part("loadingRowTexts").visible)
        tryVerify(() => part("requestButton").width === part("loadingRowTexts").implicitWidth + 38)
    }

    function test_withoutAnAnswerTheGuardTimerClosesTheSheet() {
        fillOfficial("Mythic Quest", "https://mythic.example.com")
        mouseClick(part("requestButton"))
        verify(popup.isRequestLoading)
        tryCompare(popup, "visible", false, stepBound)
        // A late answer finds nothing to do.
        GameRequestController.fakeEmit("requestCompleted", [2, "timeout"])
    }

    // A request the controller will not send says so at once and leaves the sheet to be corrected.
    function test_aRefusedRequestShowsItsErrorAtOnce() {
        GameRequestController.fakeAnswer("requestOfficialGame", false)
        fillOfficial("Mythic Quest", "https://mythic.example.com")
        mouseClick(part("requestButton"))
        compare(GameRequestController.fakeCallCount("requestOfficialGame"), 1)
        verify(!popup.isRequestLoading)
        verify(!findChild(popup, "toastTimer").running)
        verify(popup.contentItem.enabled)
        const entry = findChild(Snackbar, "snackbarEntry_game-request-error")
        verify(entry !== null, "no error said")
        compare(entry.title, "Something went wrong!")
        verify(popup.visible)
    }

    // The request sends only what the chosen option shows: with "Pick a running process" the
    // ticked programs, and the sheet says that their connections go with it; back on "not
    // installed" the ticks stay for later, hidden and not sent.
    function test_theSheetSendsTheTickedProgramsOnlyWhereItSaysSo_data() {
        return [
            { tag: "pick a running process", option: 1, sent: true },
            { tag: "back to not installed", option: 0, sent: false }
        ]
    }
    function test_theSheetSendsTheTickedProgramsOnlyWhereItSaysSo(data) {
        verify(!part("processesSentNotice").visible)
        fillOfficial("Mythic Quest", "https://mythic.example.com")
        popup.setIdentifyOption(1)
        verify(part("processesSentNotice").visible)
        verify(part("processesSentNotice").text.indexOf("sent with the request") > 0)
        mouseClick(processRow(0))
        compare(GameRequestController.numSelected, 1)
        mouseClick(part(data.option === 1 ? "pickProcessOption" : "notInstalledOption"))
        compare(popup.identifyOption, data.option)
        compare(part("processesSentNotice").visible, data.sent)
        compare(GameRequestController.numSelected, 1, "the ticks stay")
        mouseClick(part("requestButton"))
        compare(GameRequestController.fakeArgs("requestOfficialGame"),
                ["Mythic Quest", "https://mythic.example.com", "", data.sent])
    }

    function test_cancelClosesWithoutSending() {
        fillOfficial("Mythic Quest", "https://mythic.example.com")
        mouseClick(part("cancelButton"))
        tryCompare(popup, "visible", false)
        compare(GameRequestController.fakeCallCount("requestOfficialGame"), 0)
    }
}
