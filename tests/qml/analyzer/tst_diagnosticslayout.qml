import QtQuick
import QtTest
import brevano
import "../stubs"

// The analyzer page lays its tabs inside the page frame's side margins, so no tab reaches past the
// frame's right edge.
TestCase {
    id: testCase
    name: "DiagnosticsLayout"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    readonly property string tabFile: Qt.resolvedUrl("standins/StandInTab.qml")
    readonly property string popupFile: Qt.resolvedUrl("standins/StandInPopup.qml")

    Component {
        id: pageComponent
        Diagnostics {
            anchors.fill: undefined
            width: 1000
            height: 760
            parts: ({
                realTimeTab: testCase.tabFile, scannerTab: testCase.tabFile, pingMonitoringTab: testCase.tabFile,
                toolsTab: testCase.tabFile, logsPopup: testCase.popupFile, settingsPopup: testCase.popupFile,
                libraryPopup: testCase.popupFile, interfacesPopup: testCase.popupFile,
                scannerHistoryPopup: testCase.popupFile, scannerRunningModal: testCase.popupFile,
                scannerFinishModal: testCase.popupFile
            })
        }
    }

    function test_tabsKeepInsideTheFrame() {
        mainStub.reset()
        ShellSession.currentTabIndexDiagnosticsPage = 3
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page !== null)
        const content = findChild(page, "contentItem")
        tryVerify(() => page.toolsTab !== null && page.toolsTab.width > 0)
        compare(content.width, 1000 - 72)
        tryCompare(page.toolsTab, "width", content.width)
        const right = page.toolsTab.mapToItem(page, page.toolsTab.width, 0).x
        compare(right, 1000 - 36)
    }
}
