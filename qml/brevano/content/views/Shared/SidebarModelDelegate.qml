import QtQuick
import QtQuick.Layouts
import brevano

// One square button of the sidebar: an icon glyph (or, with an empty text, the product logo), a
// red mark while its page is on screen, a hover shade, a tooltip titled with its text, a
// new-feature badge and, on the multi-internet entry, a warning dot while only one interface is
// active. Entries are told apart by their `key`, never by their translated text. It changes no
// page and sends no event: the sidebar does both on `clicked`. Its layout state "middle" centres
// a 50-pixel square in the sidebar; "left" makes a wide row from `leftMargin`.
Rectangle {
    id: button

    required property string text
    required property string image
    required property int leftMargin
    property string key: ""
    property bool isNewFeature: false
    property var subPages: []
    property bool hovered: true
    // The sidebar the entry lives in: its width and state place the entry.
    property Item sidebarRoot: null
    readonly property bool isLogo: text === ""
    // The page the entry is compared with: the sidebar's marked page, by default the one on screen.
    property string markedPage: ShellWindow.pagesLoader.currentPage
    readonly property bool isCurrent: subPages.includes(markedPage)
    property bool hasOneMiInterfaceActive: MultiInternetController.numActiveInterfaces === 1
    property bool networkMapRunning: false

    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property real sidebarWidth: sidebarRoot ? sidebarRoot.width : 76 * scale_
    readonly property string sidebarState: sidebarRoot ? sidebarRoot.state : "close"

    signal clicked()

    radius: 10
    color: buttonMouseArea.containsMouse && !isLogo ? "#1C2026" : "transparent"
    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    state: "middle"
    states: [
        State { name: "middle" },
        State { name: "left" }
    ]
    Layout.preferredWidth: state === "left" ? sidebarWidth * 0.91 : 50
    Layout.leftMargin: state === "left" ? leftMargin : Math.ceil((sidebarWidth - 50) / 2)

    Loader {
        objectName: "newFeatureBadge"
        active: button.isNewFeature
        visible: active
        anchors { top: parent.top; right: parent.right; topMargin: -5; rightMargin: -5 }
        z: 2
        sourceComponent: Image {
            width: 20
            height: 20
            source: "qrc:/qt/qml/brevano/content/assets/images/newfeatureicon.png"
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
    }

    Loader {
        objectName: "multiInternetDot"
        active: button.key === "multi_internet" && MultiInternetController.enableMultiInternet
                && button.hasOneMiInterfaceActive
        visible: active
        anchors { top: parent.top; right: parent.right; topMargin: -5; rightMargin: -5 }
        z: 2
        sourceComponent: GlowDotComponent {
            width: 22
            height: 22
            dotColor: "#FFA63A"
        }
    }

    Rectangle {
        objectName: "selectionBar"
        width: 5 * button.scale_
        height: button.height * 0.6
        radius: 4
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.left
        anchors.rightMargin: button.sidebarState === "close" ? (button.scale_ < 1 ? 0.25 : 9) : 6
        color: button.isCurrent ? Theme.accent : "transparent"
    }

    Loader {
        id: brevanoLoaderLogo
        objectName: "brevanoLoaderLogo"
        active: button.isLogo
        visible: active
        width: 28
        anchors.centerIn: parent
        sourceComponent: Image {
            width: 28
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 56
        }
    }
    Binding {
        target: brevanoLoaderLogo.item
        property: "source"
        value: button.image
    }

    Rectangle {
        objectName: "currentBackground"
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.8
        radius: 4
        opacity: 0.1
        color: button.isCurrent ? Theme.accent : "transparent"
    }

    Text {
        id: textIcon
        objectName: "textIcon"
        anchors.centerIn: parent
        visible: !button.isLogo
        text: button.isLogo ? "" : IconGlyphs.glyph(button.image)
        color: button.isCurrent ? Theme.accent : Theme.textBright
        font.pixelSize: Math.max(Theme.fontSizeBodyLarge * button.scale_, 13)
        font.family: button.key === "community_servers" ? IconFonts.fontAwesomeCustomBrevano : IconFonts.fontAwesome
        font.weight: Font.Black
    }

    MouseArea {
        id: buttonMouseArea
        objectName: "buttonMouseArea"
        anchors.fill: parent
        hoverEnabled: button.hovered
        onClicked: button.clicked()
        HoverHandler {
            cursorShape: button.hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    BrevanoToolTip {
        objectName: "sidebarToolTip"
        title: button.text
        isNewFeature: button.isNewFeature
        hoverTarget: button
        visible: buttonMouseArea.containsMouse && !button.isLogo && !ShellWindow.overlay && !button.networkMapRunning
    }

    Connections {
        target: NetworkMapController
        function onNetworkMapStarted() { button.networkMapRunning = true }
        function onNetworkMapCompleted(success) { button.networkMapRunning = false }
    }
}
