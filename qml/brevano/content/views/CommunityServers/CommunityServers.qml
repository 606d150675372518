pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import CommunityServersModel
import brevano

// The community servers page: the catalogue's community game servers as cards, with a search
// field, a sort menu, a genre carousel and a region filter (its button is kept hidden) in the
// filter bar, and a header link that invites server owners to list theirs. The page owns one
// filtering view of the application's servers, `communityServersModel`; every control writes
// its filter and sort there and the cards show its rows. Made anew at each navigation.
Brevano_Page {
    id: communityServers
    objectName: "communityServers"

    // The genres the carousel offers: `key` is what the filter and the analytics use.
    property var gameGenres: [
        { key: "All", text: qsTr("All") },
        { key: "Adventure", text: qsTr("Adventure") },
        { key: "Arcade", text: qsTr("Arcade") },
        { key: "ARPG", text: qsTr("ARPG") },
        { key: "BattleRoyale", text: qsTr("Battle Royale") },
        { key: "Card", text: qsTr("Card") },
        { key: "CoOp", text: qsTr("Co-Op") },
        { key: "FPS", text: qsTr("FPS") },
        { key: "Fight", text: qsTr("Fight") },
        { key: "HackAndSlash", text: qsTr("Hack and Slash") },
        { key: "Horror", text: qsTr("Horror") },
        { key: "MMORPG", text: qsTr("MMORPG") },
        { key: "Moba", text: qsTr("Moba") },
        { key: "Racing", text: qsTr("Racing") },
        { key: "RPG", text: qsTr("RPG") },
        { key: "RTS", text: qsTr("RTS") },
        { key: "Sandbox", text: qsTr("Sandbox") },
        { key: "Shooter", text: qsTr("Shooter") },
        { key: "Simulation", text: qsTr("Simulation") },
        { key: "Soulslike", text: qsTr("Soulslike") },
        { key: "Sport", text: qsTr("Sport") },
        { key: "Strategy", text: qsTr("Strategy") },
        { key: "Survivor", text: qsTr("Survivor") },
        { key: "TowerDefense", text: qsTr("Tower Defense") },
        { key: "TCG", text: qsTr("TCG") },
        { key: "TPS", text: qsTr("TPS") },
        { key: "Turn", text: qsTr("Turn") },
        { key: "VR", text: qsTr("VR") }
    ]
    property bool isEmptyState: false
    property var serverRegions: []
    // The carousel's scroll step and animation; tests shorten the animation.
    property int carouselStep: 450
    property int carouselAnimationMs: 300

    // Scrolls the genre carousel by `delta` pixels (negative towards the start), never past its ends.
    function smoothScroll(delta) {
        let target = Math.max(carousel.contentX + delta, 0)
        target = Math.min(target, carousel.contentWidth - carousel.width)
        scrollAnimation.to = target
        scrollAnimation.restart()
    }

    // Runs `action` once from the event loop, after the work in progress. (The tooling sees
    // Qt.callLater only as a script value.)
    function callLater(action) {
        Qt.callLater(action) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }

    // The distinct regions of the servers, in the order of their first appearance.
    function collectRegions() {
        const regions = []
        for (let i = 0; i < communityServersModel.rowCount(); ++i) {
            const region = communityServersModel.data(communityServersModel.index(i, 0), CommunityServersModel.Region)
            if (regions.indexOf(region) < 0)
                regions.push(region)
        }
        serverRegions = regions
    }

    title: qsTr("Community Servers")
    headerImage: "CommunityServers.png"
    isSubpage: false
    color: Theme.background
    clip: true
    radius: ShellWindow.radiusWindow
    scrollEnabled: containerRoot.height > (parent ? parent.height : 0)
    headerButtons: wantYourServerHereButton

    Component.onCompleted: callLater(collectRegions)

    CommunityServersModel {
        id: communityServersModel
        objectName: "communityServersModel"

        function updateEmptyState() {
            communityServers.isEmptyState = rowCount() === 0
        }

        Component.onCompleted: {
            if (LoginController.isDevMode())
                loadMockedData()
            updateEmptyState()
            sortRole = CommunityServersModel.CreatedAt
            sortAscending = false
        }
        onRowsInserted: updateEmptyState()
        onRowsRemoved: updateEmptyState()
        // Servers a sign-in loads while the page is open come as a reset: their regions too.
        onModelReset: {
            updateEmptyState()
            communityServers.collectRegions()
        }
    }

    Button {
        id: wantYourServerHereButton
        objectName: "wantYourServerHereButton"
        anchors.right: parent ? parent.right : undefined
        height: 44
        width: implicitContentWidth + 28
        background: Rectangle {
            objectName: "wantYourServerHereButtonBackground"
            radius: 4
            color: wantYourServerHereButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
            border.width: 1
            border.color: Theme.border
        }
        contentItem: RowLayout {
            spacing: 0
            Text {
                objectName: "wantYourServerHereText"
                Layout.leftMargin: 8
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                text: qsTr("Want your server here?")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Theme.fontSizeBodyLarge
            }
            Text {
                Layout.rightMargin: 8
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                text: IconGlyphs.glyph("\uf08e")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
            }
        }
        HoverHandler {
            id: wantYourServerHereButtonHoverHandler
            objectName: "wantYourServerHereButtonHoverHandler"
            cursorShape: Qt.PointingHandCursor
        }
        onClicked: {
            TrackManager.track(TrackReasons.COMMUNITY_SERVERS_LIST_SERVER_CTA_CLICKED)
            const address = AppController.getCommunityNetworkUrl()
            if (address !== "")
                AppController.openUrl(address)
        }
    }

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 24

        CommunityServersFilterBar {
            serversModel: communityServersModel
            serverRegions: communityServers.serverRegions
        }

        RowLayout {
            id: genderFilter
            objectName: "genderFilter"

            Text {
                id: arrowText
                objectName: "arrowText"
                Layout.alignment: Qt.AlignCenter
                visible: carousel.contentX > 0
                text: IconGlyphs.glyph("\uf104")
                color: Theme.textSecondary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeTitle * ShellWindow.resizeAspectRatio
                MouseArea {
                    objectName: "mouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: communityServers.smoothScroll(-communityServers.carouselStep)
                }
            }

            Flickable {
                id: carousel
                objectName: "carousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: chipRowLayout.width
                contentHeight: height

                NumberAnimation {
                    id: scrollAnimation
                    objectName: "scrollAnimation"
                    target: carousel
                    property: "contentX"
                    duration: communityServers.carouselAnimationMs
                    easing.type: Easing.InOutQuad
                }

                // A chip cut at an edge fades out there, so that it reads as more to scroll to
                // ("Hack and S" ended sharply under the arrow).
                component EdgeFade: Rectangle {
                    property bool atEnd: false
                    parent: carousel
                    width: 48
                    height: carousel.height
                    x: atEnd ? carousel.width - width : 0
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0) }
                        GradientStop { position: 1; color: Theme.background }
                    }
                    rotation: atEnd ? 0 : 180
                }
                EdgeFade {
                    objectName: "carouselFadeStart"
                    visible: arrowText.visible
                }
                EdgeFade {
                    objectName: "carouselFadeEnd"
                    atEnd: true
                    visible: arrowTextright.visible
                }

                RowLayout {
                    id: chipRowLayout
                    objectName: "chipRowLayout"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    spacing: 16

                    Repeater {
                        model: communityServers.gameGenres
                        delegate: ChipComponent {
                            required property var modelData
                            required property int index
                            readonly property string filterValue: modelData.key === "All" ? "" : modelData.key
                            objectName: "genreChip_" + modelData.key
                            Layout.leftMargin: index === 0 ? 20 : 0
                            text: modelData.text
                            multiSelect: false
                            isSelected: communityServersModel.genre === filterValue
                            onClicked: {
                                communityServersModel.genre = filterValue
                                TrackManager.track(TrackReasons.COMMUNITY_SERVERS_GENRE_FILTER_CLICKED,
                                                   { app_gender: modelData.key })
                            }
                        }
                    }
                }
            }

            Text {
                id: arrowTextright
                objectName: "arrowTextright"
                Layout.alignment: Qt.AlignCenter
                visible: carousel.contentX + carousel.width < carousel.contentWidth
                text: IconGlyphs.glyph("\uf105")
                color: Theme.textSecondary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeTitle * ShellWindow.resizeAspectRatio
                MouseArea {
                    objectName: "mouseArearight"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: communityServers.smoothScroll(communityServers.carouselStep)
                }
            }
        }

        Rectangle {
            id: emptyState
            objectName: "emptyState"
            readonly property real resizeAspectRatioEmptyState: ShellWindow.resizeAspectRatio < 1 ? 0.535 : 1
            visible: communityServers.isEmptyState
            color: Theme.surfacePanel
            radius: 8
            clip: true
            Layout.fillWidth: true
            Layout.minimumWidth: 1200 * resizeAspectRatioEmptyState
            Layout.minimumHeight: 402 * resizeAspectRatioEmptyState
            Layout.preferredHeight: 402 * resizeAspectRatioEmptyState

            EmptyStateComponent {
                objectName: "emptyStateComponent"
                anchors.centerIn: parent
                width: parent.width
                height: 165 * ShellWindow.resizeAspectRatio
                visible: emptyState.visible
                iconSource: "\uf002"
                noResultText: qsTr("No results")
                textNotFound: qsTr("Nothing matched your search or filters.")
                auxTextNotFound: qsTr("Explore other options. <a href=\"#\">View all games</a>")
                onLinkActivatedAction: ShellWindow.pagesLoader.navigate("views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", null, true)
            }
        }

        Flow {
            id: cardContainer
            objectName: "cardContainer"
            Layout.fillWidth: true
            spacing: 24
            layoutDirection: Qt.LeftToRight
            visible: !communityServers.isEmptyState

            Repeater {
                objectName: "cardRepeater"
                model: communityServersModel
                delegate: CommunityServerCard {
                    serversModel: communityServersModel
                }
            }
        }
    }
}
