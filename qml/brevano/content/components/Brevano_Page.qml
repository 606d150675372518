import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The frame of the client's main pages: the hero banner, the header row (back arrow, game icon,
// title, "New" badge, the page's buttons) and the body, all in one vertically scrolling area.
// A non-empty `title` switches the banner and the header on; without one the body starts at the
// very top. Objects declared directly inside a page stay outside the scrolling area.
Rectangle {
    id: root

    property string title: ""
    property string headerImage: ""
    property bool isSubpage: false
    property string subpageGameIcon: ""
    property bool newFeature: false
    property var headerButtons: null
    property bool scrollEnabled: true
    property bool isTransparent: false
    property alias content: contentItem.data
    property alias flickable: flickable
    readonly property alias reservedHeaderHeight: columnLayout.reservedHeaderHeight
    // How far a popup that moves the page up for its room may scroll it: the title (a game
    // page's game) stays in view, so that what the popup is for can be told.
    readonly property real keptInViewY: heroLoader.active ? columnLayout.anchors.topMargin : Infinity

    signal backButtonClicked()

    anchors.fill: parent
    color: isTransparent ? "transparent" : Qt.rgba(11 / 255, 12 / 255, 15 / 255, 1)
    radius: ShellWindow.radiusWindow
    clip: true

    // Back to its top as its scrolling comes or goes, unless a popup has made room at its end to
    // show itself whole: the game page's scrolling came and went as its diagram was laid out
    // anew, and took the advanced settings' room away (the popup puts the page back itself).
    onScrollEnabledChanged: {
        if (flickable.bottomMargin === 0)
            flickable.contentY = 0
    }

    // The scroll bar's handle, lighter while hovered.
    component ScrollHandle: Rectangle {
        readonly property alias hovered: hover.hovered
        HoverHandler { id: hover }
    }

    Flickable {
        id: flickable
        objectName: "flickable"
        anchors.fill: parent
        contentWidth: root.width
        contentHeight: columnLayout.height
        clip: true
        interactive: root.scrollEnabled

        ScrollBar.vertical: CustomScrollBar {
            id: flickableScroll
            objectName: "flickableScroll"
            anchors.right: parent.right
            anchors.rightMargin: 8
            policy: root.scrollEnabled ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            background: null
            contentItem: ScrollHandle {
                objectName: "flickableScrollHandle"
                implicitWidth: 8
                radius: 20
                color: hovered ? Theme.textSecondary : Theme.surfaceCard
                Behavior on color { ColorAnimation { duration: 150 } }
            }
        }

        Loader {
            id: heroLoader
            objectName: "heroLoader"
            anchors.top: parent.top
            width: parent.width
            height: active ? 195 : 0
            active: root.title !== ""
            visible: active
            // The banner and the header read the page they are given.
            Component.onCompleted: setSource("BrevanoPageHero.qml", { page: root })
        }

        ColumnLayout {
            id: columnLayout
            objectName: "columnLayout"
            readonly property int preferredTitleHeight: 44
            readonly property int reservedHeaderHeight: heroLoader.active ? anchors.topMargin + spacing + preferredTitleHeight : 0

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 36
            anchors.rightMargin: 36
            anchors.topMargin: heroLoader.active ? 36 : 0
            spacing: 32

            Loader {
                objectName: "headerLoader"
                Layout.fillWidth: true
                active: heroLoader.active
                visible: active
                Component.onCompleted: setSource("BrevanoPageHeader.qml",
                                                 { page: root, titleHeight: columnLayout.preferredTitleHeight })
            }

            Item {
                id: contentItem
                objectName: "contentItem"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                implicitHeight: childrenRect.height + columnLayout.anchors.topMargin
            }
        }
    }
}
