import QtQuick
import QtQuick.Layouts
import brevano

// The traffic-shaper card's list of programs over the controller's filtered list, optimised apps
// set apart by "Other apps". Its rows, sections and footer reach it as their view.
ListView {
    id: processList

    required property TrafficShaperPageState pageState
    // The card's search has a text.
    property bool searching: false

    model: TrafficShaperController.model
    spacing: 10
    interactive: false
    clip: true
    implicitHeight: contentHeight

    delegate: TrafficShaperProcessRow {
        width: ListView.view ? ListView.view.width : 0
        pageState: (ListView.view as TrafficShaperProcessList)?.pageState ?? null
    }

    section.property: "optimized"
    section.criteria: ViewSection.FullString
    section.delegate: Item {
        id: sectionItem
        required property string section
        readonly property TrafficShaperProcessList list: ListView.view as TrafficShaperProcessList
        width: list ? list.width : 0
        height: section === "false" && otherAppsRow.visible ? 36 : 0

        RowLayout {
            id: otherAppsRow
            objectName: "otherAppsRow"
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: 12
            spacing: 16
            visible: !!sectionItem.list && sectionItem.list.pageState.currentTab === 0 && sectionItem.section === "false"
                && (!sectionItem.list.searching || sectionItem.list.pageState.optimizedCount > 0)

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.surfaceHover
            }
            Text {
                text: qsTr("Other apps")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: Font.Medium
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.surfaceHover
            }
        }
    }
    footer: Item {
        objectName: "processListFooter"
        width: ListView.view ? ListView.view.width : 0
        height: ShellWindow.resizeAspectRatio < 1 ? 0 : 32
    }
}
