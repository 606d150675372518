import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The scroll bar's handle names its hover handler; making the handle immediate is harmless.
// qmllint disable deferred-property-id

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

    signal backButtonClicked()

    anchors.fill: parent
    color: isTransparent ? "transparent" : Qt.rgba(11 / 255, 12 / 255, 15 / 255, 1)
    // The main window's corner radius and scale reach the frame through its context.
    // qmllint disable unqualified
    radius: ShellWindow.radiusWindow
    clip: true

    onScrollEnabledChanged: flickable.contentY = 0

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
            contentItem: Rectangle {
                objectName: "flickableScrollHandle"
                implicitWidth: 8
                radius: 20
                color: flickableScrollHover.hovered ? Theme.textSecondary : Theme.surfaceCard
                Behavior on color { ColorAnimation { duration: 150 } }
                HoverHandler { id: flickableScrollHover }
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
            sourceComponent: Image {
                objectName: "heroImage"
                source: "qrc:/qt/qml/brevano/content/assets/images/pageHeros/"
                        + (ShellWindow.resizeAspectRatio < 1 ? "1080x608" : "1440x810") + "/" + root.headerImage
                sourceSize: Qt.size(root.width, 195)
            }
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
                sourceComponent: RowLayout {
                    height: columnLayout.preferredTitleHeight
                    spacing: 0

                    Loader {
                        objectName: "backArrowLoader"
                        Layout.rightMargin: 16
                        active: root.isSubpage
                        visible: active
                        sourceComponent: Text {
                            objectName: "backArrow"
                            // Back points the way the page reads from.
                            text: IconGlyphs.glyph(LayoutMirroring.enabled ? "\uf061" : "\uf060")
                            color: Theme.textPrimary
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBodyLarge
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.backButtonClicked()
                            }
                        }
                    }
                    Loader {
                        objectName: "gameIconLoader"
                        Layout.leftMargin: 24
                        Layout.rightMargin: 16
                        active: !!root.subpageGameIcon
                        visible: active
                        sourceComponent: AppIcon {
                            width: 40
                            height: 40
                            iconSource: root.subpageGameIcon
                        }
                    }
                    Text {
                        id: titleText
                        objectName: "titleText"
                        Layout.alignment: Qt.AlignVCenter
                        text: root.title
                        // Titles carry game and region names.
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeHeadline
                        font.bold: true
                        font.weight: 500
                    }
                    Loader {
                        objectName: "newFeatureLoader"
                        Layout.alignment: Qt.AlignVCenter
                        Layout.leftMargin: 16
                        Layout.preferredHeight: 18
                        active: root.newFeature
                        visible: active
                        // The badge sizes the loader: in the row it takes the width it asks for.
                        sourceComponent: Rectangle {
                            implicitWidth: newFeatureText.width + 16
                            radius: 8
                            color: Theme.surfaceBadge
                            Text {
                                id: newFeatureText
                                font.family: Theme.fontBody
                                anchors.centerIn: parent
                                text: qsTr("New")
                                color: Theme.success
                                font.pixelSize: Theme.fontSizeBody
                                font.bold: true
                            }
                        }
                    }
                    Item {
                        id: headerButtonsItem
                        objectName: "headerButtonsItem"
                        Layout.fillWidth: true
                        Layout.preferredHeight: columnLayout.preferredTitleHeight
                        Layout.alignment: Qt.AlignVCenter
                        data: root.headerButtons ? [root.headerButtons] : []
                    }
                }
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
    // qmllint enable unqualified
}
