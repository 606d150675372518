pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import BuildInfo
import "../../LayersManager.js" as LayersManager

// The main window's navigation column: the logo, ten page entries, the Profile entry and the
// program's version. A click on an entry records the entry's event and asks the host to show its
// page through `iconClicked`; the sidebar itself never changes pages. Its `state` ("close" or
// "open") is its public switch: the host sizes it by it and the entries take their layout from
// it, the first eight one after another. While the first-run tutorial runs a cover swallows
// every click.
Rectangle {
    id: sideBarItem
    objectName: "sidebar"

    signal iconClicked(string qmlDocument, string nameInEvent, string stackPage)

    readonly property real scale_: ShellWindow.resizeAspectRatio

    // A controller this build does not offer yet has no new feature to announce.
    function newFeature(controller) {
        switch (controller) {
        case "FpsBoostController":
            return typeof FpsBoostController !== "undefined" && FpsBoostController.newFeatureAvailable
        case "TrafficShaperController":
            return typeof TrafficShaperController !== "undefined" && TrafficShaperController.newFeatureAvailable
        default:
            return false
        }
    }
    // Built in one expression: a change of a new-feature flag or of the language makes the list,
    // and so every entry, afresh. The community entry's visibility follows the server count in its
    // delegate instead: the count arrives as the sidebar first shows, and rebuilding the entries
    // while the window lays the sidebar out crashed the layout.
    readonly property var entries: [
        { image: "\uf015", nameInEvent: "home", text: qsTr("Home"), subPages: ["HomePage"],
          stackPage: "HomePage", qmlDocument: "views/HomePage/HomePage.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_HOME_CLICKED },
        // A game's page (and its region choice) marks the entry of the page that opened it
        // (`markedPage`); the connections' where no entry's page did.
        { image: "\uf8dd", nameInEvent: "connections", text: qsTr("Connections"),
          subPages: ["ConnectionPage", "GamePage", "RegionSelection", "ConnectionDetails"],
          stackPage: "ConnectionPage", qmlDocument: "views/ConnectionPage/ConnectionPage.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_CONNECTIONS_CLICKED },
        { image: "\ue196", nameInEvent: "library", text: qsTr("Library"), subPages: ["GamesLibrary"],
          stackPage: "GamesLibrary", qmlDocument: "views/GamesLibrary/GamesLibrary.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_LIBRARY_CLICKED },
        { image: "\ue007", nameInEvent: "community_servers", text: qsTr("Community servers"),
          subPages: ["CommunityServers"], stackPage: "CommunityServers",
          qmlDocument: "views/CommunityServers/CommunityServers.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_COMMUNITY_SERVERS_CLICKED },
        { image: "\uf8da", nameInEvent: "diagnostics", text: qsTr("Network Analyzer"),
          subPages: ["Diagnostics", "ContinentSelection"],
          stackPage: "Diagnostics", qmlDocument: "views/ConnectionDiagnostics/Diagnostics.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_NETWORK_ANALYZER_CLICKED },
        { image: "\ue0fe", nameInEvent: "performance_boost", text: qsTr("PC Boost"), subPages: ["PerformanceBoost"],
          stackPage: "PerformanceBoost", qmlDocument: "views/PerformanceBoost/PerformanceBoost.qml",
          isNewFeature: sideBarItem.newFeature("FpsBoostController"), visible: true,
          trackEvent: TrackReasons.SIDEBAR_PC_BOOST_CLICKED },
        { image: "\ue685", nameInEvent: "multi_internet", text: qsTr("Multi internet"), subPages: ["MultiInternet"],
          stackPage: "MultiInternet", qmlDocument: "views/MultiInternet/MultiInternet.qml", isNewFeature: false,
          visible: true, trackEvent: TrackReasons.SIDEBAR_MULTI_INTERNET_CLICKED },
        { image: "\uf883", nameInEvent: "traffic_shaper", text: qsTr("Traffic Shaper"),
          subPages: ["TrafficShaper", "TrafficShaperExceptions"],
          stackPage: "TrafficShaper", qmlDocument: "views/TrafficShaper/TrafficShaper.qml",
          isNewFeature: sideBarItem.newFeature("TrafficShaperController"), visible: true,
          trackEvent: TrackReasons.SIDEBAR_TRAFFIC_SHAPER_CLICKED },
        { image: "\uf013", nameInEvent: "settings", text: qsTr("General Settings"), subPages: ["GeneralSettings"],
          stackPage: "GeneralSettings", qmlDocument: "views/GeneralSettings/GeneralSettings.qml",
          isNewFeature: GeneralSettingsController.newFeatureAvailable, visible: true,
          trackEvent: TrackReasons.SIDEBAR_SETTINGS_CLICKED },
        { image: "\uf059", nameInEvent: "help", text: qsTr("Help Center"), subPages: ["Help"], stackPage: "Help",
          qmlDocument: "views/Help/Help.qml", isNewFeature: false, visible: true,
          trackEvent: TrackReasons.SIDEBAR_HELP_CENTER_CLICKED }
    ]

    // The page whose entry is marked: the page on screen, or for a game's page and its region
    // choice the page of games below them that opened them, as the back arrow returns to it (a
    // game's page opened from the library marked the connections). Opened from elsewhere (the
    // search from any page), they are the connections'.
    readonly property var gameListPages: ["GamesLibrary", "HomePage", "CommunityServers", "ConnectionPage"]
    readonly property string markedPage: {
        const pages = ShellWindow.pagesLoader
        const current = pages ? pages.currentPage : ""
        if (current !== "GamePage" && current !== "RegionSelection")
            return current
        const stack = pages.pageStack || []
        for (let i = stack.length - 1; i >= 0; --i) {
            const name = stack[i] ? stack[i].pageName : ""
            if (name === "GamePage" || name === "RegionSelection")
                continue
            return sideBarItem.gameListPages.includes(name) ? name : current
        }
        return current
    }

    color: Theme.surfacePanel
    radius: ShellWindow.radiusWindow
    z: LayersManager.sidebarNavbarZ
    state: "close"

    states: [
        State {
            name: "close"
            PropertyChanges { target: timerSidebar; index: 0 }
        },
        State {
            name: "open"
            PropertyChanges { target: timerSidebar; index: 0 }
        }
    ]
    transitions: [
        Transition {
            from: "close"; to: "open"
            ScriptAction { script: timerSidebar.start() }
        },
        Transition {
            from: "open"; to: "close"
            ScriptAction { script: timerSidebar.start() }
        }
    ]

    // Switches the first eight entries to the sidebar's layout one after another.
    Timer {
        id: timerSidebar
        objectName: "timerSidebar"
        property int index: 0
        interval: 9
        repeat: false
        onTriggered: {
            const entry = columnItems.itemAt(index)
            if (entry)
                entry.state = sideBarItem.state === "open" ? "left" : "middle"
            index += 1
            if (index !== 8)
                start()
        }
    }

    ColumnLayout {
        id: buttonColumn
        objectName: "buttonColumn"
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: logoRow
            Layout.fillWidth: true
            Layout.preferredHeight: 70 * sideBarItem.scale_

            SidebarModelDelegate {
                id: logo
                objectName: "sidebarLogo"
                text: ""
                image: "../../assets/images/icons/logo.svg"
                leftMargin: 10
                hovered: false
                sidebarRoot: sideBarItem
                Layout.preferredHeight: 50
                Layout.alignment: Qt.AlignCenter
            }
        }

        Item {
            Layout.preferredHeight: 10 * sideBarItem.scale_
        }

        Repeater {
            id: columnItems
            objectName: "columnItems"
            model: sideBarItem.entries

            delegate: SidebarModelDelegate {
                required property int index
                required property var modelData
                objectName: "sidebarEntry_" + modelData.nameInEvent
                text: modelData.text
                image: modelData.image
                key: modelData.nameInEvent
                subPages: modelData.subPages
                markedPage: sideBarItem.markedPage
                isNewFeature: modelData.isNewFeature
                visible: modelData.nameInEvent === "community_servers" ? AppController.numCommunityServers > 0 : modelData.visible
                leftMargin: 10
                sidebarRoot: sideBarItem
                state: sideBarItem.state === "open" ? "left" : "middle"
                Layout.alignment: Qt.AlignLeft
                Layout.preferredHeight: 50 * sideBarItem.scale_
                Layout.bottomMargin: 3
                Layout.rightMargin: index === 0 ? 100 : 0
                onClicked: {
                    TrackManager.track(modelData.trackEvent)
                    sideBarItem.iconClicked(modelData.qmlDocument, modelData.nameInEvent, modelData.stackPage)
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        SidebarModelDelegate {
            objectName: "sidebarEntry_profile"
            text: qsTr("Profile")
            image: "\uf007"
            key: "profile"
            state: "middle"
            leftMargin: 10
            subPages: ["Profile"]
            markedPage: sideBarItem.markedPage
            sidebarRoot: sideBarItem
            Layout.alignment: Qt.AlignLeft
            Layout.preferredHeight: 50 * sideBarItem.scale_
            Layout.bottomMargin: sideBarItem.scale_ === 1 ? 20 : 0
            onClicked: {
                TrackManager.track(TrackReasons.SIDEBAR_PROFILE_CLICKED)
                sideBarItem.iconClicked("views/Profile/Profile.qml", "profile", "Profile")
            }
        }

        Text {
            id: title
            objectName: "sidebarVersion"
            text: "v%1".arg(BuildInfo.getBrevanoVersion())
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: 13 * sideBarItem.scale_
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 18 * sideBarItem.scale_
            Layout.rightMargin: 18 * sideBarItem.scale_
            Layout.bottomMargin: 40
        }
    }

    // The first-run tutorial's cover: clicks reach no entry.
    Rectangle {
        id: sidebarBackground
        objectName: "sidebarBackground"
        anchors.fill: buttonColumn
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
