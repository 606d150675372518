import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The interfaces popup over the faked controller, alone and on the multi-internet page: its working
// copy of the ranks, the rule that keeps them distinct, Save with its success and failure, the
// hand-over to the priority confirmation, and the confirmation's two answers and dimming.
TestCase {
    id: testCase
    name: "InterfacesPopup"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    Component { id: turnOnSpy; SignalSpy { signalName: "turnOnRequested" } }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    Component {
        id: popupComponent
        InterfacesPopup {}
    }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            MultiInternet { id: page }
        }
    }

    SignalSpy {
        id: requestSpy
        signalName: "requestPrimaryConfirmation"
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function iface(index, fields) {
        return Object.assign({ index: index, name: "Ethernet " + index, device: "Adapter " + index, isp: "Provider " + index,
                               ipv4: "192.168.0." + index, publicIPv4: "203.0.113." + index, publicIPv6: "",
                               priority: index, miEnabled: true, miActive: true, macAddress: "00:00:00:00:00:0" + index },
                             fields || {})
    }

    function init() {
        mainStub.reset()
        MultiInternetController.fakeReset()
        AppController.fakeReset()
        AppController.fakeAnswer("isNfsdkAvailable", true)
        AppController.fakeAnswer("getDivertDriver", "wfp")
        requestSpy.clear()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function snackbars() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const shown = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                shown.push(manager.children[i].entry)
        return shown
    }
    function snackbarNames() { return snackbars().map(entry => entry.name) }

    function openPopup(interfaces) {
        MultiInternetController.fakeSet("networkInterfacesModel", interfaces)
        const popup = createTemporaryObject(popupComponent, testCase)
        verify(popup !== null)
        requestSpy.target = popup
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }

    function saveButton(popup) {
        return findChild(popup.contentItem, "saveButton")
    }

    function test_loadingCopiesTheRecordsAndOffersEveryRank() {
        const popup = openPopup([iface(1), iface(2), iface(3)])
        compare(popup.interfacesData.length, 3)
        compare(popup.orderOptions.map(o => o.value), [1, 2, 3])
        compare(popup.orderOptions[0].label, Scripts.getLocalizedOrdinalLabel(1))
        compare(popup.interfacesData[1]._originalOrder, 2)
        compare(popup.interfacesData[1].name, "Ethernet 2")
        compare(saveButton(popup).enabled, false, "nothing changed yet")
        // The controller's list is never changed by the working copy.
        popup.changePriority(0, 2)
        compare(MultiInternetController.networkInterfacesModel[0].priority, 1)
    }

    function test_ranksStayDistinctBeforeSaveIsOffered_data() {
        return [
            { tag: "no interfaces", loaded: [], changes: [], ranks: [], save: false },
            { tag: "a rank taken from another", loaded: [1, 2, 3], changes: [[0, 2]], ranks: [2, 0, 3], save: false },
            { tag: "swapped", loaded: [1, 2, 3], changes: [[0, 2], [1, 1]], ranks: [2, 1, 3], save: true },
            { tag: "changed back", loaded: [1, 2], changes: [[0, 2], [1, 1], [0, 1], [1, 2]], ranks: [1, 2], save: false },
            { tag: "loaded without ranks", loaded: [0, 0], changes: [[0, 1]], ranks: [1, 0], save: false },
            { tag: "loaded equal, then set", loaded: [1, 1], changes: [[1, 2]], ranks: [1, 2], save: true },
            { tag: "a rank above N counts", loaded: [1, 5], changes: [[0, 2]], ranks: [2, 5], save: true },
        ]
    }

    function test_ranksStayDistinctBeforeSaveIsOffered(data) {
        const popup = openPopup(data.loaded.map((rank, i) => iface(i + 1, { priority: rank })))
        for (const [indx, rank] of data.changes)
            popup.changePriority(indx, rank)
        compare(popup.interfacesData.map(r => r.priority), data.ranks)
        compare(saveButton(popup).enabled, data.save)
    }

    // The drawer lists every interface the model has, or says why there are none.
    function test_theInterfacesOrWhyThereAreNone_data() {
        return [
            { tag: "off, none", on: false, count: 0, title: "Multi Internet is off" },
            { tag: "on, none", on: true, count: 0, title: "No connections to order" },
            { tag: "on, two", on: true, count: 2, title: "" },
        ]
    }

    function test_theInterfacesOrWhyThereAreNone(data) {
        MultiInternetController.fakeSet("enableMultiInternet", data.on)
        const records = []
        for (let i = 1; i <= data.count; ++i)
            records.push(iface(i))
        const popup = openPopup(records)
        const list = findChild(popup.contentItem, "listView")
        const empty = findChild(popup.contentItem, "noInterfacesState")
        compare(list.visible, data.count > 0)
        compare(empty.visible, data.count === 0)
        if (data.count > 0) {
            tryCompare(list, "count", data.count)
            verify(list.height > 0)
            return
        }
        compare(findChild(empty, "noInterfacesTitle").text, data.title)
        const why = findChild(empty, "noInterfacesText")
        verify(why.text.length > 0)
        verify(empty.height > 0 && why.y + why.height <= empty.height, "the reason is inside the drawer")
        verify(why.lineCount <= 2 && why.contentWidth <= why.width, "the reason is whole")
        // Off, the drawer offers the way on; on, there is nothing to turn on.
        const turnOn = findChild(empty, "turnOnButton")
        compare(turnOn.visible, !data.on)
        if (data.on)
            return
        // The program's red button, its label as large and as heavy as every other's.
        const label = findChild(turnOn, "primaryButtonText")
        verify(label !== null, "the red button's label")
        compare(label.text, "Turn on Multi Internet")
        compare(label.font.pixelSize, Theme.fontSizeBodyLarge)
        compare(label.font.weight, 600)
        const asked = createTemporaryObject(turnOnSpy, testCase, { target: popup })
        mouseClick(turnOn)
        compare(asked.count, 1)
    }

    function test_aSuccessfulSaveHandsOverToTheConfirmation() {
        const popup = openPopup([iface(1), iface(2, { macAddress: "" }), iface(3)])
        popup.changePriority(0, 3)
        popup.changePriority(2, 1)
        compare(saveButton(popup).enabled, true)
        MultiInternetController.fakeAnswer("setNetworkInterfacesPriorities", true)
        mouseClick(findChild(popup.contentItem, "saveButtonMouseArea"))
        compare(MultiInternetController.fakeArgs("setNetworkInterfacesPriorities")[0],
                { "00:00:00:00:00:01": 3, "00:00:00:00:00:03": 1 }, "a record without an address is left out")
        compare(requestSpy.count, 1, "asked for during the call, by the controller's renewal flag")
        tryCompare(popup, "visible", false)
        tryVerify(() => snackbarNames().indexOf("interfaces-network-priority-set") >= 0)
        compare(snackbars().map(entry => entry.supportText), ["Your connections have been prioritized as selected."],
                "one snackbar, claiming nothing about the page's switch")
        compare(saveButton(popup).enabled, false, "closing disables Save")
    }

    // Ranks in force that the system will not find after a restart are not said to be set for good.
    function test_aSaveThatWillNotSurviveARestartSaysSo() {
        const popup = openPopup([iface(1), iface(2)])
        popup.changePriority(0, 2)
        popup.changePriority(1, 1)
        MultiInternetController.fakeAnswer("setNetworkInterfacesPriorities", MultiInternetController.PrioritySetUntilRestart)
        mouseClick(findChild(popup.contentItem, "saveButtonMouseArea"))
        tryCompare(popup, "visible", false)
        tryVerify(() => snackbarNames().indexOf("interfaces-network-priority-temporary") >= 0)
        compare(snackbarNames().indexOf("interfaces-network-priority-set"), -1)
        compare(snackbars().map(entry => entry.title), ["Network priority set for now"])
    }

    function test_aFailedSaveKeepsThePopupAndTheRanks() {
        const popup = openPopup([iface(1), iface(2)])
        popup.changePriority(0, 2)
        popup.changePriority(1, 1)
        MultiInternetController.fakeAnswer("setNetworkInterfacesPriorities", false)
        const area = findChild(popup.contentItem, "saveButtonMouseArea")
        mouseClick(area)
        tryVerify(() => snackbarNames().indexOf("interfaces-network-priority-failed") >= 0)
        compare(popup.opened, true)
        compare(popup.interfacesData.map(r => r.priority), [2, 1])
        compare(requestSpy.count, 0)
        mouseClick(area)
        compare(MultiInternetController.fakeCallCount("setNetworkInterfacesPriorities"), 2, "the user may try again")
    }

    function test_onlyCancelSaveOrTheRenewalCloseIt() {
        const popup = openPopup([iface(1), iface(2)])
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 20, 20)
        compare(popup.opened, true, "Escape and clicks outside leave it open")
        MultiInternetController.fakeSet("ipAddressRenewNeeded", true)
        MultiInternetController.fakeSet("ipAddressRenewNeeded", false)
        compare(requestSpy.count, 1, "only a change to true asks")
        tryCompare(popup, "visible", false)
        popup.open()
        tryCompare(popup, "opened", true)
        mouseClick(findChild(popup.contentItem, "cancelButton"))
        tryCompare(popup, "visible", false)
        compare(MultiInternetController.fakeCallCount("setNetworkInterfacesPriorities"), 0, "Cancel sends nothing")
    }

    function makePage() {
        MultiInternetController.fakeSet("enableMultiInternet", true)
        MultiInternetController.fakeSet("networkInterfacesModel", [iface(1), iface(2)])
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        return holder.page
    }

    function test_thePageDimsWhileThePopupIsOpenAndNotAfterACancel() {
        const page = makePage()
        const loader = findChild(page, "interfacesPopupItem")
        mouseClick(findChild(page, "buttonAdvSettingsMouseArea"))
        compare(loader.active, true)
        tryCompare(loader.item, "opened", true)
        compare(ShellWindow.overlay, true)
        mouseClick(findChild(loader.item.contentItem, "cancelButton"))
        tryCompare(loader, "active", false)
        compare(ShellWindow.overlay, false)
    }

    function test_theConfirmationAnswers_data() {
        return [
            { tag: "later", button: "left", renewals: 0 },
            { tag: "restart connections", button: "right", renewals: 1 },
        ]
    }

    function test_theConfirmationAnswers(data) {
        const page = makePage()
        const popupLoader = findChild(page, "interfacesPopupItem")
        const confirmationLoader = findChild(page, "modalPrimaryConfirmationLoader")
        mouseClick(findChild(page, "buttonAdvSettingsMouseArea"))
        tryCompare(popupLoader.item, "opened", true)
        // The controller applied new ranks: the popup closes and the confirmation comes.
        MultiInternetController.fakeSet("ipAddressRenewNeeded", true)
        compare(confirmationLoader.active, true)
        tryCompare(popupLoader, "active", false)
        compare(ShellWindow.overlay, true, "the dimming stays for the confirmation")
        const confirmation = confirmationLoader.item
        tryCompare(confirmation, "opened", true)
        compare(confirmation.headerText, "Network priorities changed")
        compare(confirmation.buttonLeftText, "I’ll do it later")
        compare(confirmation.closePolicy, 0, "neither Escape nor a click outside closes it")
        keyClick(Qt.Key_Escape)
        compare(confirmation.opened, true)
        // A second request makes no second dialog.
        confirmationLoader.active = true
        compare(confirmationLoader.item, confirmation)

        if (data.button === "left")
            confirmation.leftButtonClicked()
        else
            confirmation.rightButtonClicked()
        compare(MultiInternetController.fakeCallCount("renewIpAddresses"), data.renewals)
        tryCompare(confirmationLoader, "active", false)
        // The save showed its outcome already: the answer adds no second "priority set".
        wait(30)
        compare(snackbarNames().filter(name => name.indexOf("priority-set") >= 0), [])
        compare(ShellWindow.overlay, false)
    }
}
