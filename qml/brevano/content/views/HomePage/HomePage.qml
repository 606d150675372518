import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import AppsModel

// The first page after loading: one scrolling column of the home cards (recent apps, banners
// beside the last session, the hardware figures, the blog, the service's figures, the newest apps
// and the help channels). It samples the system monitor while it is shown.
Brevano_Page {
    id: homePage
    objectName: "homePage"

    property var games: appsModel
    property bool isErrorMode: false

    // The system monitor, when this build has one.
    readonly property var sysMon: typeof SysMonController !== "undefined" ? SysMonController : null
    readonly property bool hardwareShown: !!sysMon && sysMon.enabled && sysMon.available

    // The window's scale, icon font and page loader come through the context.
    function goToSettings() {
        TrackManager.track(TrackReasons.HOME_GOTO_SETTINGS_CLICKED)
        ShellWindow.pagesLoader.navigate("views/GeneralSettings/GeneralSettings.qml", "GeneralSettings", null, true)
    }

    // Reached by name from the banners' actions (Scripts.handleUserMessagesAction): asks first with
    // the start modal, unless a tutorial run is already under way.
    function showInitialTutorialModal() {
        if (!ShellTutorial.isTutorialStarted)
            ftueStartModal.active = true
        else
            ShellTutorial.startTutorial()
    }

    // Whether this page's start counted: only such a start is stopped again, so leaving the page
    // never ends monitoring that another page started.
    property bool monitorStarted: false
    // Switching the monitor off ends every start, this page's too: a stop later would end another's.
    // (A Connections' own `enabled` would take the handler's name.)
    function onMonitorSwitched(on) {
        if (!on)
            monitorStarted = false
    }
    // The page's first frame is on the screen: a frame begun after the page was made (the
    // window's frames are told on the GUI thread) has been shown. A frame the render thread was
    // still drawing when the page was made does not count.
    property bool firstFrameShown: false
    QtObject {
        id: frames
        property bool pageFrameBegun: false
    }
    Connections {
        target: homePage.Window.window
        enabled: !homePage.firstFrameShown
        function onAfterAnimating() {
            frames.pageFrameBegun = true
        }
        function onFrameSwapped() {
            if (frames.pageFrameBegun)
                homePage.firstFrameShown = true
        }
    }

    Component.onCompleted: {
        if (!sysMon)
            return
        sysMon.enabledChanged.connect(onMonitorSwitched)
        if (sysMon.enabled)
            monitorStarted = sysMon.start() === true
    }
    Component.onDestruction: {
        if (!sysMon)
            return
        sysMon.enabledChanged.disconnect(onMonitorSwitched)
        if (monitorStarted)
            sysMon.stop()
    }

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 0

        RecentApps {
            isErrorMode: false
            Layout.topMargin: 36
            Layout.preferredWidth: parent.width
        }

        RowLayout {
            objectName: "bannerRow"
            spacing: 24
            Layout.topMargin: ShellWindow.resizeAspectRatio < 1 ? 24 : 0
            Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 290 : 350
            Layout.fillWidth: true
            Layout.bottomMargin: ShellWindow.resizeAspectRatio < 1 ? 0 : 34

            BannerCarousel {
                id: bannerCarousel
                isErrorMode: false
                visible: isDataEmpty === 0
                Layout.topMargin: 10
                Layout.preferredHeight: 250
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            LastSessionData {
                isErrorMode: false
                Layout.topMargin: 10
                Layout.preferredHeight: 250
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
        }

        ColumnLayout {
            id: yourComputer
            objectName: "yourComputer"
            visible: homePage.hardwareShown
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: 250
            Layout.bottomMargin: 40

            RowLayout {
                Layout.bottomMargin: 30

                Text {
                    text: qsTr("Hardware Information")
                    color: Theme.textSoft
                    font.family: Theme.fontBody
                    font.styleName: "Bold"
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeHeadline
                }
                Item { Layout.fillWidth: true }
                Text {
                    id: settingsLink
                    objectName: "goToSettingsLink"
                    font.family: Theme.fontBody
                    text: qsTr("Go to General Settings")
                    // As bright as "Go to Connections": the grey of hints read as disabled.
                    color: Theme.textPrimary
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBodyLarge
                    // Its chevron ends where those of "Go to Connections" and "View all posts" do,
                    // inside their buttons' padding (8 px) and their chevrons' margin (6 px).
                    Layout.rightMargin: settingsChevron.anchors.leftMargin + settingsChevron.width + 14
                    Layout.alignment: Qt.AlignVCenter

                    MouseArea {
                        objectName: "goToSettingsArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: homePage.goToSettings()
                    }
                    Text {
                        id: settingsChevron
                        objectName: "goToSettingsChevron"
                        text: IconGlyphs.glyph("\uf054")
                        color: Theme.textPrimary
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 12)
                        anchors.left: settingsLink.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: settingsLink.verticalCenter
                        MouseArea {
                            objectName: "goToSettingsChevronArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: homePage.goToSettings()
                        }
                    }
                }
            }

            Flickable {
                id: flickableHardwareInfo
                objectName: "flickableHardwareInfo"
                interactive: false
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: rowLayout.width
                contentHeight: rowLayout.height
                Layout.preferredHeight: 400
                Layout.fillWidth: true
                ScrollBar.horizontal: CustomScrollBar { policy: ScrollBar.AlwaysOff }

                RowLayout {
                    id: rowLayout
                    spacing: 2
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter

                    HardwareInfoCard {
                        id: cpuInfoCard
                        stripWidth: flickableHardwareInfo.width
                        objectName: "cpuInfoCard"
                        hardwareType: "CPU"
                        hardwareName: homePage.sysMon ? homePage.sysMon.cpuName : ""
                        hardwareFrequency: homePage.sysMon ? homePage.sysMon.cpuFreq : ""
                        hardwareUsage: homePage.sysMon ? homePage.sysMon.cpuUsage : 0
                        Layout.preferredWidth: 0.34 * flickableHardwareInfo.width
                        Layout.preferredHeight: 400
                    }
                    HardwareInfoCard {
                        id: gpuInfoCard
                        stripWidth: flickableHardwareInfo.width
                        objectName: "gpuInfoCard"
                        hardwareType: "GPU"
                        hardwareName: homePage.sysMon ? homePage.sysMon.gpuName : ""
                        hardwareFrequency: homePage.sysMon ? homePage.sysMon.gpuFreq : ""
                        hardwareUsage: homePage.sysMon ? homePage.sysMon.systemGpuUsage : 0
                        Layout.preferredWidth: 0.34 * flickableHardwareInfo.width
                        Layout.preferredHeight: 400
                    }
                    RAMInfoCard {
                        id: ramInfoCard
                        stripWidth: flickableHardwareInfo.width
                        hardwareType: "RAM"
                        hideFrequency: true
                        hardwareName: homePage.sysMon ? homePage.sysMon.ramName : ""
                        hardwareTotal: homePage.sysMon ? homePage.sysMon.ramTotal : 0
                        hardwareUsage: homePage.sysMon ? homePage.sysMon.ramUsage : 0
                        hardwareUsed: homePage.sysMon ? homePage.sysMon.ramUsed : 0
                        Layout.preferredWidth: 0.34 * flickableHardwareInfo.width
                        Layout.preferredHeight: 400
                        Layout.rightMargin: 5
                    }
                }

                Error {
                    objectName: "hardwareError"
                    visible: homePage.isErrorMode
                    width: parent.width
                    height: parent.height
                }
            }
        }

        // Below the first screen: the blog, the service's figures, the newest apps and the help
        // channels are made once the page's first frame is on the screen, which does not show them
        // and which making them held back. Each host keeps its card's place meanwhile.
        Loader {
            objectName: "newsHost"
            active: homePage.firstFrameShown
            Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 330 : 420
            Layout.fillWidth: true
            sourceComponent: News {
                isErrorMode: false
            }
        }

        Loader {
            objectName: "aboutBrevanoHost"
            active: homePage.firstFrameShown
            Layout.topMargin: 30
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: 270
            Layout.bottomMargin: 20
            sourceComponent: AboutBrevano {
                isErrorMode: false
            }
        }

        Loader {
            objectName: "dynamicCarouselHost"
            active: homePage.firstFrameShown
            Layout.preferredHeight: 190
            Layout.fillWidth: true
            Layout.bottomMargin: 5
            // Named by its file, with the page's apps given as it is made.
            Component.onCompleted: setSource("DynamicCarousel.qml", {
                listViewModel: homePage.games,
                itemDelegateWidth: 285,
                itemDelegateHeight: 95,
                isErrorMode: false,
                carouselType: "latestAdded",
                carouselTitle: qsTr("Latest added apps")
            })
        }

        Loader {
            objectName: "helpCenterHost"
            active: homePage.firstFrameShown
            Layout.fillWidth: true
            Layout.topMargin: 15
            Layout.bottomMargin: 15 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 300 * ShellWindow.resizeAspectRatio
            sourceComponent: HelpCenter {
                isErrorMode: false
                sidebarOpen: ShellWindow.sidebarState !== "close"
            }
        }
    }

    AppsModel {
        id: appsModel
        sortRole: AppsModel.CreatedAt
        sortAscending: false
    }

    ISPModal {
        id: ispModal
        controller: ProfileController
    }

    // The tutorial's start modal, made afresh for every offer.
    Loader {
        id: ftueStartModal
        objectName: "ftueStartModal"
        active: false
        sourceComponent: FTUEStartModal {}
    }
    Connections {
        target: ftueStartModal.item as FTUEStartModal
        function onClosed() {
            ftueStartModal.active = false
        }
        // The banners are judged again with the onboarding completed.
        function onTutorialSkipped() {
            bannerCarousel.updateModel()
        }
    }
}
