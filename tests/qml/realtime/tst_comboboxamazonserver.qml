import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The cloud region box: its region list and derived endpoints, the start-up synchronisation with
// the monitoring controller, a pick, following the controller, and its looks.
TestCase {
    id: testCase
    name: "ComboBoxAmazonServer"
    when: windowShown
    visible: true
    width: 600
    height: 500

    MainStub { id: mainStub }

    // Each holder is a document of its own that names its box as the box expects.
    Component {
        id: holderComponent
        Item {
            property alias box: amazonServersCombobox
            width: 300
            height: 44
            y: 40
            ComboBoxAmazonServer {
                id: amazonServersCombobox
                width: 260
                height: 44
                currentIndex: amazonServersCurrentIndex
            }
        }
    }
    Component {
        id: listComponent
        AmazonServersListModel {}
    }
    SignalSpy { id: endpointSpy; target: DiagnosticsController; signalName: "awsEndpointChanged" }

    function init() {
        mainStub.reset()
        DiagnosticsController.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
        endpointSpy.clear()
    }
    function cleanup() {
        ShellWindow.resizeAspectRatio = 1.0
    }

    function makeBox() {
        const holder = createTemporaryObject(holderComponent, testCase)
        verify(holder)
        return holder.box
    }
    function endpointOf(region) {
        return "ec2." + region + ".amazonaws.com"
    }

    function test_regionList() {
        const list = createTemporaryObject(listComponent, testCase)
        compare(list.count, 36)
        compare(list.get(0).region, "us-east-1")
        compare(list.get(0).awsServer, "N. Virginia / us-east-1")
        compare(list.get(17).awsServer, "S\u00e3o Paulo / sa-east-1")
        compare(list.get(24).region, "ap-northeast-1")
        compare(list.get(35).flag, "TH")
        compare(list.find("eu-central-1").awsServer, "Frankfurt / eu-central-1")
        compare(list.find("eu-central-9"), undefined)
        compare(list.findIndexByEndpoint(endpointOf("ap-northeast-1")), 24)
        compare(list.findIndexByEndpoint("ap-northeast-1"), -1)
        const endpoints = new Set()
        for (let i = 0; i < list.count; ++i)
            endpoints.add(list.getAWSEndpoint(list.get(i).region))
        compare(endpoints.size, 36)
    }

    function test_startSynchronises_data() {
        return [
            { tag: "nothing stored", stored: "", index: 0, written: endpointOf("us-east-1") },
            { tag: "a listed region", stored: endpointOf("ap-northeast-1"), index: 24, written: null },
            // Kept and shown as it is: what is stored is never lost by building a box.
            { tag: "a region no longer listed", stored: endpointOf("xx-gone-1"), index: -1, written: null }
        ]
    }
    function test_startSynchronises(data) {
        if (data.stored !== "")
            DiagnosticsController.fakeSet("awsEndpoint", data.stored)
        endpointSpy.clear()
        const box = makeBox()
        compare(box.amazonServersCurrentIndex, data.index)
        compare(box.currentIndex, data.index)
        compare(endpointSpy.count, data.written === null ? 0 : 1)
        compare(DiagnosticsController.awsEndpoint, data.written === null ? data.stored : data.written)
        compare(TrackManager.fakeCallCount("track"), 0)
        if (data.index < 0) {
            compare(findChild(box, "amazonCurrentText").text, data.stored)
            verify(!findChild(box, "languageIconSelected").visible)
            return
        }
        const row = box.model.get(data.index)
        compare(findChild(box, "amazonCurrentText").text, row.awsServer)
        verify(findChild(box, "languageIconSelected").visible)
        verify(findChild(box, "languageIconSelected").source.toString().endsWith("/flags/" + row.flag + ".png"))
        compare(findChild(box, "languageIconSelected").status, Image.Ready)
    }

    function test_pickWritesFollowsAndTracks() {
        const tab = makeBox()
        const popup = makeBox()
        compare(tab.currentIndex, 0)
        popup.currentIndex = 9
        popup.activated(9)
        compare(DiagnosticsController.awsEndpoint, endpointOf("eu-central-1"))
        compare(popup.amazonServersCurrentIndex, 9)
        compare(tab.amazonServersCurrentIndex, 9)
        compare(tab.currentIndex, 9)
        compare(TrackManager.fakeArgs("track"),
                [TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_REGION_CHANGE_CONFIG,
                 { "selected_region": "Frankfurt / eu-central-1" }])

        // The same row again: the controller is not written, the event is tracked again.
        endpointSpy.clear()
        popup.activated(9)
        compare(endpointSpy.count, 0)
        compare(TrackManager.fakeCallCount("track"), 2)
    }

    function test_followsTheController() {
        const box = makeBox()
        DiagnosticsController.awsEndpoint = endpointOf("sa-east-1")
        compare(box.currentIndex, 17)
        // An endpoint of no listed region shows as it is, with no row chosen.
        DiagnosticsController.awsEndpoint = "unknown.example"
        compare(box.currentIndex, -1)
        compare(findChild(box, "amazonCurrentText").text, "unknown.example")
        compare(TrackManager.fakeCallCount("track"), 0)
    }

    function test_popupWidthByLanguage_data() {
        return [
            { tag: "ru_RU", language: "ru_RU", scale: 1, width: 290 },
            { tag: "ru_RU compact", language: "ru_RU", scale: 0.75, width: 270 },
            { tag: "pt_BR", language: "pt_BR", scale: 1, width: 230 },
            { tag: "es_ES compact", language: "es_ES", scale: 0.75, width: 215 },
            { tag: "en_US", language: "en_US", scale: 1, width: 260 },
            { tag: "en_US compact", language: "en_US", scale: 0.75, width: 260 }
        ]
    }
    function test_popupWidthByLanguage(data) {
        AppController.fakeSet("applicationLanguage", data.language)
        ShellWindow.resizeAspectRatio = data.scale
        const box = makeBox()
        compare(box.popup.width, data.width)
        compare(box.popup.height, 355)
    }

    function test_openListShowsRowsOnlyWhileOpen() {
        const box = makeBox()
        const list = findChild(box.popup, "amazonList") ?? box.popup.contentItem
        compare(list.model, null)
        box.popup.open()
        tryVerify(() => box.popup.opened)
        verify(list.model !== null)
        compare(list.count, 36)
        box.popup.close()
        tryVerify(() => !box.popup.visible)
        compare(list.model, null)
    }

    function test_looks() {
        const box = makeBox()
        const background = findChild(box, "amazonBackground")
        const caption = findChild(box, "amazonTopText")
        verify(!caption.visible)
        compare(background.border.color, Qt.color("transparent"))
        mouseMove(findChild(box, "amazonMouseArea"), 5, 5)
        tryCompare(background, "color", Qt.color("#242933"))
        box.transparentBackground = true
        compare(background.color, Qt.color("transparent"))
        box.showActiveHighlight = true
        compare(background.border.color, Qt.color("#22EBA3"))
        box.topText = "Host"
        verify(caption.visible)
        compare(caption.mapToItem(background, 0, caption.height).y, -8)
        compare(findChild(box, "amazonIndicator").text, IconGlyphs.glyph("\uf078"))
    }
}
