import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The PC boost page: a tab bar over the system tweaks, the RAM cleaner and the DNS optimizer, and
// the two overlays the RAM cleaner tab opens (why the cleaner is blocked, and the drawer that adds
// apps to its allow list). The tabs are made with the page; the overlays only while open. The
// page opens on `currentTabIndex` and does not remember a tab chosen later.
Brevano_Page {
    id: performanceBoost
    objectName: "performanceBoostPage"

    property int currentTabIndex: 0
    // Taken once: the "New" marks stay for the whole first visit, and leaving the page clears them
    // for good.
    property bool newFeatureAvailable: false

    title: qsTr("PC boost")
    headerImage: "PerformanceBoost.png"
    scrollEnabled: containerRoot.height + 44 * ShellWindow.resizeAspectRatio + 24 + 72 > height

    Component.onCompleted: newFeatureAvailable = FpsBoostController.newFeatureAvailable
    Component.onDestruction: FpsBoostController.newFeatureAvailable = false

    // Brings `item` of the RAM cleaner tab fully into view, its bottom edge first.
    function scrollIntoView(item) {
        if (item === null || item === undefined)
            return
        const view = performanceBoost.flickable
        const top = item.mapToItem(view.contentItem, 0, 0).y
        const bottom = top + item.height
        let target
        if (bottom > view.contentY + view.height)
            target = bottom - view.height
        else if (top < view.contentY)
            target = top
        else
            return
        view.contentY = Math.max(0, Math.min(view.contentHeight - view.height, target))
    }

    // A tab of the bar: its label, and the "New" badge where asked.
    component PageTab: TabButton {
        id: tabButton
        property int index
        property string label
        // The tab bar shows this tab.
        property bool selected: false
        property bool badgeShown: false

        height: 44 * ShellWindow.resizeAspectRatio
        width: contentRow.implicitWidth + 32 * ShellWindow.resizeAspectRatio
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined

        background: Rectangle {
            radius: 8 * ShellWindow.resizeAspectRatio
            color: tabButton.selected ? Theme.surfacePanel : Theme.background
            // Squares the bottom corners, so the tab joins its panel.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height / 3
                color: parent.color
            }
        }
        contentItem: Item {}
        // A child of the tab rather than of its content item, so that it can be named.
        RowLayout {
            id: contentRow
            anchors.centerIn: parent
            spacing: 8
            Text {
                objectName: "tabLabel"
                text: tabButton.label
                color: tabButton.selected ? Theme.textPrimary : Theme.textSecondary
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                Layout.alignment: Qt.AlignVCenter
            }
            Loader {
                objectName: "newBadgeLoader"
                active: tabButton.badgeShown
                visible: active
                Layout.alignment: Qt.AlignVCenter
                sourceComponent: Rectangle {
                    implicitWidth: newFeatureText.width + 16
                    implicitHeight: 20
                    radius: 8
                    color: Theme.surfaceBadge
                    Text {
                        id: newFeatureText
                        objectName: "newFeatureText"
                        font.family: Theme.fontBody
                        anchors.centerIn: parent
                        text: qsTr("New")
                        color: Theme.success
                        font.pixelSize: Theme.fontSizeBody
                        font.bold: true
                    }
                }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 0

        TabBar {
            id: bar
            objectName: "tabBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 44 * ShellWindow.resizeAspectRatio
            currentIndex: performanceBoost.currentTabIndex
            background: Rectangle {
                color: "transparent"
                radius: 8 * ShellWindow.resizeAspectRatio
            }

            // On the press, not the release.
            PageTab {
                objectName: "tabButton0"
                index: 0
                label: qsTr("System tweaks")
                selected: bar.currentIndex === index
                onPressed: bar.currentIndex = index
            }
            PageTab {
                objectName: "tabButton1"
                index: 1
                label: qsTr("RAM cleaner")
                selected: bar.currentIndex === index
                onPressed: bar.currentIndex = index
            }
            PageTab {
                objectName: "tabButton2"
                index: 2
                label: qsTr("DNS Optimizer")
                badgeShown: performanceBoost.newFeatureAvailable
                selected: bar.currentIndex === index
                onPressed: bar.currentIndex = index
            }
        }

        StackLayout {
            id: stack
            objectName: "tabStack"
            Layout.fillWidth: true
            currentIndex: bar.currentIndex
            // As high as the tab shown, so hidden tabs do not make the page scroll.
            readonly property real currentTabHeight: {
                switch (currentIndex) {
                case 0: return systemTweaksTab.implicitHeight
                case 1: return ramCleanerTab.implicitHeight
                case 2: return dnsOptimizerTab.implicitHeight
                default: return 0
                }
            }
            Layout.preferredHeight: currentTabHeight

            SystemTweaksTab {
                id: systemTweaksTab
                objectName: "systemTweaksTab"
                Layout.fillWidth: true
                newFeatureAvailable: performanceBoost.newFeatureAvailable
            }
            RamCleanerTab {
                id: ramCleanerTab
                objectName: "ramCleanerTab"
                Layout.fillWidth: true
                visible: stack.currentIndex === 1
                onNeedScrollPageTo: (item) => performanceBoost.scrollIntoView(item)
                onErrorModalRequested: modalRamCleaner.active = true
                onAddAppDrawerRequested: addAppDrawer.active = true
            }
            DNSOptimizerTab {
                id: dnsOptimizerTab
                objectName: "dnsOptimizerTab"
                Layout.fillWidth: true
            }
        }
    }

    Loader {
        id: modalRamCleaner
        objectName: "modalRamCleaner"
        anchors.centerIn: parent
        active: false
        visible: active
        sourceComponent: RamCleanerErrorModal {
            anchors.centerIn: parent
        }
    }
    Connections {
        target: modalRamCleaner.item as RamCleanerErrorModal
        function onClosed() {
            modalRamCleaner.active = false
        }
    }

    Loader {
        id: addAppDrawer
        objectName: "addAppDrawerLoader"
        width: parent.width
        height: parent.height
        active: false
        visible: active
        sourceComponent: AddAppDrawer {
            Component.onCompleted: {
                ShellWindow.overlay = true
                open()
            }
        }
    }
    Connections {
        target: addAppDrawer.item as AddAppDrawer
        function onClosed() {
            ShellWindow.overlay = false
            addAppDrawer.active = false
        }
    }
}
