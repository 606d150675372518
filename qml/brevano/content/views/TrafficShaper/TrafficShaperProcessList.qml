import QtQuick
import QtQuick.Layouts
import brevano

// The traffic-shaper card's list of programs over the controller's filtered list, optimised apps
// set apart by "Other apps". Its rows, sections and footer reach it through their view. The view is
// not the file's root: a section header is told its section by the view only while no object of
// the context it is made in has a property of that name, and a ListView has one.
Item {
    id: pane

    required property TrafficShaperPageState pageState
    // The card's search has a text.
    property bool searching: false
    readonly property alias count: processList.count

    implicitHeight: processList.implicitHeight

    ListView {
        id: processList
        objectName: "processList"
        anchors.fill: parent

        model: TrafficShaperController.model
        spacing: 10
        interactive: false
        clip: true
        implicitHeight: contentHeight

        delegate: TrafficShaperProcessRow {
            width: ListView.view ? ListView.view.width : 0
            pageState: (ListView.view?.parent as TrafficShaperProcessList)?.pageState ?? null
        }

        section.property: "optimized"
        section.criteria: ViewSection.FullString
        section.delegate: Item {
            id: sectionItem
            required property string section
            readonly property TrafficShaperProcessList list: ListView.view ? ListView.view.parent as TrafficShaperProcessList : null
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
}
