import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import CommunityServersModel
import Brevano.LayeringSystem
import brevano
import "../../Scripts.js" as Scripts

// One community server on the community servers page: its picture with the favourite heart, its
// name and state, its game, the provider with a link to the server's site, and one action: the
// server its game is optimized through can be configured, any other optimized. An optimized
// server's card has a green border and a soft green glow. Names and texts of the server are
// shown as plain text.
Item {
    id: card
    objectName: "communityServerCard"

    required property var model
    required property int index
    required property CommunityServersModel serversModel

    readonly property string placeholderImage: "qrc:/qt/qml/brevano/content/assets/images/communityServers/default_server.png"
    readonly property string placeholderProvider: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"

    function gamePageData() {
        return Scripts.gamePageData(card.model.appId, card.model.appName, card.model.appIcon, card.model.appCategory)
    }

    width: 300
    height: 374

    // The glow's shape, drawn only through the glow, which blurs it outwards. The glow reads a
    // separate item rather than its own layer, so nothing draws from itself.
    Rectangle {
        id: blurredBorder
        objectName: "blurredBorder"
        width: card.model.optimized ? card.width + 1 : 0
        height: card.model.optimized ? card.height + 1 : 0
        radius: 8
        color: Theme.success
        visible: false
    }
    Loader {
        id: blurBorderEffect
        objectName: "blurBorderEffect"
        anchors.fill: blurredBorder
        active: card.model.optimized
        visible: active
        sourceComponent: CompatGlow {
            objectName: "compatGlow"
            glowRadius: 14
            color: Theme.success
        }
    }
    Binding {
        target: blurBorderEffect.item
        property: "source"
        value: blurredBorder
    }

    Rectangle {
        id: content
        objectName: "content"
        anchors.fill: parent
        radius: 8
        color: Theme.surfacePanel
        border.width: blurBorderEffect.visible ? 1 : 0
        border.color: blurBorderEffect.visible ? Theme.success : "transparent"

        ColumnLayout {
            id: textContainer
            anchors.fill: parent
            anchors.margins: 24
            spacing: 24

            Image {
                id: imgCard
                objectName: "imgCard"
                Layout.fillWidth: true
                Layout.maximumWidth: 277
                Layout.maximumHeight: 144
                Layout.preferredHeight: 144
                Layout.alignment: Qt.AlignCenter
                fillMode: Image.PreserveAspectCrop
                clip: true
                sourceSize.width: 277
                sourceSize.height: 144
                source: card.model.image !== "" ? card.model.image : card.placeholderImage
                onStatusChanged: {
                    if (status === Image.Error)
                        source = card.placeholderImage
                }
                layer.enabled: true
                layer.effect: OpacityMaskComponent {
                    maskSource: mask
                    Rectangle {
                        id: mask
                        anchors.fill: parent
                        radius: 4
                        clip: true
                        visible: false
                        layer.enabled: true
                        layer.smooth: true
                    }
                }
                Rectangle {
                    objectName: "gradientOverlay"
                    anchors.fill: parent
                    opacity: 0.8
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                        GradientStop { position: 1; color: Theme.scrim }
                    }
                }
                // The filled heart is the icon font's; the outline one is a picture, since the
                // program ships no regular icon face.
                Item {
                    id: favoritesIcon
                    objectName: "favoritesIcon"
                    readonly property bool favorite: card.model.favorite
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    width: 20
                    height: 20
                    Text {
                        objectName: "favoritesSolidHeart"
                        anchors.centerIn: parent
                        visible: favoritesIcon.favorite
                        text: IconGlyphs.glyph("\uf004")
                        font.pixelSize: Theme.fontSizeTitle
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        color: Theme.brand
                    }
                    Image {
                        objectName: "favoritesOutlineHeart"
                        anchors.fill: parent
                        visible: !favoritesIcon.favorite
                        source: "qrc:/qt/qml/brevano/content/assets/images/heart-outline.svg"
                        sourceSize.width: 20
                        sourceSize.height: 20
                        fillMode: Image.PreserveAspectFit
                    }
                    MouseArea {
                        objectName: "favoritesIconMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        // Refused by the store, the heart stays as stored, and the refusal is said.
                        onClicked: {
                            const idx = card.serversModel.index(card.index, 0)
                            const current = card.serversModel.data(idx, CommunityServersModel.Favorite)
                            if (!card.serversModel.setData(idx, !current, CommunityServersModel.Favorite))
                                Snackbar.show("community-favorite-refused", Snackbar.warning,
                                              current ? qsTr("Favorite not removed") : qsTr("Favorite not saved"),
                                              qsTr("Your favorites could not be saved, so they stay as they were. Please try again."))
                        }
                    }
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignCenter
                spacing: 8

                // The name has the card's width; the state sits beside the game's name, which
                // leaves room to spare ("Minecraft Loopback …" was cut beside the state).
                Text {
                    id: titleText
                    objectName: "titleText"
                    font.family: Theme.fontBody
                    width: parent.width
                    text: card.model.name
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    MouseArea {
                        id: titleTextMouseArea
                        objectName: "titleTextMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: titleText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                    BrevanoToolTip {
                        objectName: "titleToolTip"
                        // Its hover item inside the mouse area, which then still sees the pointer.
                        hoverTarget: titleTextMouseArea
                        title: titleText.text
                        visible: titleTextMouseArea.containsMouse && titleText.truncated
                    }
                }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    Text {
                        id: gameName
                        objectName: "gameName"
                        font.family: Theme.fontBody
                        text: card.model.gameName
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        Layout.fillWidth: true

                        Text {
                            id: moreInfoIcon
                            objectName: "moreInfoIcon"
                            visible: false
                            x: Math.min(gameName.contentWidth, gameName.width) + 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: IconGlyphs.glyph("\uf05a")
                            color: Theme.border
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            MouseArea {
                                id: mouseAreaMoreInfoButton
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                            }
                            BrevanoToolTip {
                                hoverTarget: mouseAreaMoreInfoButton
                                title: card.model.gameDescription
                                visible: mouseAreaMoreInfoButton.containsMouse
                            }
                        }
                    }
                    StatusTag {
                        objectName: "statusTag"
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        status: card.model.optimized ? "optimized" : card.model.online ? "available" : "unavailable"
                    }
                }
            }

            Row {
                spacing: 8
                Image {
                    objectName: "providerImage"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 16
                    sourceSize.height: 16
                    fillMode: Image.PreserveAspectFit
                    source: card.model.providerImage !== "" ? card.model.providerImage : card.placeholderProvider
                    onStatusChanged: {
                        if (status === Image.Error)
                            source = card.placeholderProvider
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 14
                    color: Theme.surfaceHover
                }
                Button {
                    id: websiteButton
                    objectName: "websiteButton"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    width: implicitContentWidth + 12
                    background: Rectangle { color: "transparent" }
                    contentItem: RowLayout {
                        spacing: 4
                        Text {
                            font.family: Theme.fontBody
                            Layout.alignment: Qt.AlignCenter
                            text: qsTr("Official website")
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeCaption
                            color: websiteButton.hovered ? Theme.textPrimary : Theme.textSecondary
                        }
                        Text {
                            Layout.alignment: Qt.AlignCenter
                            text: IconGlyphs.glyph("\uf08e")
                            font.pixelSize: Theme.fontSizeBody
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            color: websiteButton.hovered ? Theme.textPrimary : Theme.textSecondary
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    // The service's text, opened only through the scheme allow-list.
                    onClicked: AppController.openUrl(card.model.website)
                }
            }

            Button {
                id: optimizeRoutesButton
                objectName: "optimizeRoutesButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: !card.model.optimized
                enabled: card.model.online
                contentItem: Item {}
                background: Rectangle {
                    radius: 4
                    color: optimizeRoutesButton.enabled ? (optimizeButtonHover.hovered ? Theme.accent : Theme.brand) : Theme.surfaceHover
                    opacity: optimizeRoutesButton.enabled && optimizeRoutesButton.pressed ? 0.6 : 1
                    RowLayout {
                        anchors.centerIn: parent
                        Text {
                            objectName: "optimizeRouteToolButtonText"
                            text: qsTr("Optimize server")
                            font.family: Theme.fontBody
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeBodyLarge
                            color: optimizeRoutesButton.enabled ? Theme.textPrimary : "#74777e"
                        }
                        Text {
                            objectName: "optimizeRouteIconButton"
                            text: IconGlyphs.glyph("\ue027")
                            font.pixelSize: Theme.fontSizeBody
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            color: optimizeRoutesButton.enabled ? Theme.textPrimary : "#74777e"
                        }
                    }
                }
                HoverHandler {
                    id: optimizeButtonHover
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: {
                    TrackManager.trackApp(TrackReasons.COMMUNITY_SERVERS_OPTIMIZE_CLICKED, card.model.appId,
                                          { server_name: card.model.name, server_id: card.model.id, button_state: "optimize" })
                    const data = card.gamePageData()
                    data.communityServerId = card.model.id
                    ShellWindow.pagesLoader.navigate("views/GamePage/GamePage.qml", "GamePage", data)
                }
            }

            Button {
                id: configureRoutesButton
                objectName: "configureRoutesButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: card.model.optimized
                background: Rectangle {
                    radius: 4
                    color: configureButtonHover.hovered ? Theme.surfaceHover : Theme.surfaceCard
                    opacity: configureRoutesButton.enabled && configureRoutesButton.pressed ? 0.6 : 1
                }
                // The face's parts sit on the button itself, so that they can be named; the
                // paddings are even, so the button's centre is its content's.
                contentItem: Item {}
                Text {
                    id: configureRouteToolButtonText
                    objectName: "configureRouteToolButtonText"
                    x: 80
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Configure")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBodyLarge
                }
                Text {
                    objectName: "configureRouteIconButton"
                    anchors.left: configureRouteToolButtonText.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: configureRouteToolButtonText.verticalCenter
                    text: IconGlyphs.glyph("\ue3d6")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBody
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                }
                HoverHandler {
                    id: configureButtonHover
                    cursorShape: Qt.PointingHandCursor
                }
                // The game page opens on the server's game; its community server is already the
                // chosen one, so no server id is handed over.
                onClicked: {
                    TrackManager.trackApp(TrackReasons.COMMUNITY_SERVERS_OPTIMIZE_CLICKED, card.model.appId,
                                          { server_name: card.model.name, server_id: card.model.id, button_state: "configure" })
                    ShellWindow.pagesLoader.navigate("views/GamePage/GamePage.qml", "GamePage", card.gamePageData())
                }
            }
        }
    }
}
