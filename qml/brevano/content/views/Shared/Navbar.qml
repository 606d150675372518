import QtQuick
import QtQuick.Layouts
import brevano
import AppsModel

// The bar across the top of the main window: drags the window from its empty parts, carries the
// switch that starts and stops the proxy (it mirrors `AppController.proxyRunning` and never flips
// by itself), warns while there is no internet connection, and hosts the game search
// (NavbarSearch.qml). The window's own buttons stay in its top-right corner; the bar keeps their
// room free. While the first-run tutorial runs a cover swallows every click on the bar.
Rectangle {
    id: navbarComponent
    objectName: "navbar"

    property bool isProxyRunning: AppController.proxyRunning
    property string searchedText: ""
    property bool gameIsNotFound: false

    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property string sidebarState: ShellWindow.sidebarState

    // Switching off on the region selection returns from it once the proxy has really stopped:
    // the stop may still be waiting for the user's confirmation, and a cancel keeps it running.
    property bool leaveRegionSelectionOnStop: false

    function proxySwitchChanged() {
        if (!isProxyRunning) {
            AppController.startProxy()
            return
        }
        leaveRegionSelectionOnStop = ShellWindow.pagesLoader.currentPage === "RegionSelection"
        AppController.stopProxy()
        if (!AppController.proxyRunning)
            leaveStoppedRegionSelection()
    }

    function leaveStoppedRegionSelection() {
        if (!leaveRegionSelectionOnStop)
            return
        leaveRegionSelectionOnStop = false
        if (ShellWindow.pagesLoader.currentPage === "RegionSelection")
            ShellWindow.pagesLoader.goBack()
    }

    visible: ShellSession.isUiVisible
    color: Theme.surfacePanel
    radius: ShellWindow.radiusWindow

    onIsProxyRunningChanged: {
        if (!isProxyRunning)
            leaveStoppedRegionSelection()
    }

    Connections {
        target: ShellWindow.pagesLoader
        function onCurrentPageChanged() { navbarComponent.leaveRegionSelectionOnStop = false }
    }

    AppsModel {
        id: appsModel
    }

    MouseArea {
        id: dragArea
        objectName: "navbarDragArea"
        anchors.fill: parent
        onClicked: forceActiveFocus()

        DragHandler {
            id: dragMainWindow
            target: null
            onActiveChanged: if (active) ShellWindow.window.startSystemMove()
        }
    }

    // The room of the window's buttons, which the main window draws in its corner.
    Item {
        id: actionButtons
        objectName: "actionButtons"
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        width: ShellWindow.windowButtonsHost ? ShellWindow.windowButtonsHost.width + 10 : 80
        height: parent.height
    }

    // One row, 16 px short of the window buttons' room. Not a row inside a row: Qt 6.4 leaves an
    // inner row in its old order and widths when the reading direction and a label change at
    // once, as at a change of language, and the switch's label then ran under its track.
    RowLayout {
        id: rootLayout
        objectName: "navbarRootLayout"
        anchors.left: parent.left
        anchors.top: parent.top
        height: parent.height
        width: parent.width - actionButtons.width - actionButtons.anchors.rightMargin - 16
        spacing: 0

        ToggleSwitch {
            id: proxySwitch
            objectName: "proxySwitch"
            disableAutoToggle: true
            isChecked: navbarComponent.isProxyRunning
            // On, but a game that no route carries goes directly: not said as boosted.
            message: !checked ? qsTr("Brevano OFF")
                     : AppController.directApps.length > 0 ? qsTr("Direct connection") : qsTr("Brevano ON")
            Layout.leftMargin: 25
            Layout.rightMargin: 25
            onChange: (action, value) => navbarComponent.proxySwitchChanged()
        }

        Item {
            id: noInternetIndicator
            objectName: "noInternetIndicator"
            visible: !AppController.hasInternetConnection
            Layout.preferredWidth: visible ? 24 : 0
            Layout.preferredHeight: 24
            Layout.rightMargin: visible ? 4 : 0

            Text {
                anchors.centerIn: parent
                text: IconGlyphs.glyph("\uf6ac")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: Theme.error
            }

            MouseArea {
                id: noInternetIndicatorArea
                objectName: "noInternetIndicatorArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
            }

            BrevanoToolTip {
                objectName: "noInternetToolTip"
                width: 320
                height: 94
                title: qsTr("No internet connection detected.")
                description: qsTr("Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.")
                visible: noInternetIndicatorArea.containsMouse
            }
        }

        Item {
            Layout.fillWidth: true
        }

        NavbarSearch {
            id: columnPopupSearch
            navbar: navbarComponent
            searchModel: appsModel
            Layout.fillHeight: true
            Layout.rightMargin: navbarComponent.scale_ !== 1 ? 5
                                : (navbarComponent.sidebarState === "open" ? 10 : 30)
        }

        Item {
            objectName: "navbarEndSpacer"
            visible: navbarComponent.scale_ !== 1 && navbarComponent.sidebarState === "open"
                     && AppController.applicationLanguage === "ru_RU"
            Layout.preferredWidth: 30
        }
    }

    // The first-run tutorial's cover over the whole bar, window buttons' room included.
    Rectangle {
        id: sidebarBackground
        objectName: "navbarTutorialCover"
        anchors.fill: parent
        color: Theme.background
        opacity: 0.85
        radius: ShellWindow.radiusWindow
        visible: ShellTutorial.isTutorialStarted && ShellTutorial.isTutorialRunning
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: mouse => mouse.accepted = true
        }
    }
}
