pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// A titled strip of app cards with two arrows below it. `carouselType` picks the card's look:
// "latestAdded" (the home page's newest apps) shows the category and reports a click before the
// game page opens; "mostPlayed" shows a Play link; "gameplays" leaves the card empty.
Item {
    id: dynamicCarousel
    objectName: "dynamicCarousel"

    property string carouselTitle: ""
    property string carouselType: ""
    property bool isErrorMode: false
    property int itemDelegateWidth: 0
    property int itemDelegateHeight: 0
    property var listViewModel: []

    readonly property string gamePageSource: "../content/views/GamePage/GamePage.qml"

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "carouselTitle"
            text: dynamicCarousel.carouselTitle
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.styleName: "Bold"
            font.weight: 600
            font.pixelSize: Theme.fontSizeHeadline
        }

        RowLayout {
            objectName: "carouselListRow"
            visible: !dynamicCarousel.isErrorMode
            Layout.topMargin: 20
            Layout.preferredWidth: column.width
            Layout.preferredHeight: column.height

            ListView {
                id: carousel
                objectName: "carousel"
                Layout.fillWidth: true
                Layout.preferredHeight: dynamicCarousel.itemDelegateHeight
                orientation: ListView.Horizontal
                spacing: 19
                clip: true
                model: dynamicCarousel.listViewModel
                delegate: carouselDelegate
            }
        }

        RowLayout {
            Layout.preferredWidth: column.width
            Layout.preferredHeight: column.height

            Text {
                objectName: "carouselLeftArrow"
                text: IconGlyphs.glyph("\uf177")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                enabled: carousel.contentX > 0
                color: enabled ? Theme.textPrimary : Theme.surfaceHover
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: carousel.contentX = Math.max(0, carousel.contentX - dynamicCarousel.itemDelegateWidth)
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "carouselRightArrow"
                text: IconGlyphs.glyph("\uf178")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                enabled: carousel.contentX < carousel.contentWidth - carousel.width
                color: enabled ? Theme.textPrimary : Theme.surfaceHover
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: carousel.contentX = Math.min(carousel.contentX + dynamicCarousel.itemDelegateWidth,
                                                            carousel.contentWidth - carousel.width)
                }
            }
        }

        Error {
            objectName: "carouselError"
            visible: dynamicCarousel.isErrorMode
            Layout.alignment: Qt.AlignCenter
            Layout.preferredWidth: column.width
            Layout.preferredHeight: column.height
        }
    }

    Component {
        id: carouselDelegate

        Rectangle {
            id: card
            required property int index
            required property var model
            objectName: "carouselCard_" + index
            width: dynamicCarousel.itemDelegateWidth
            height: carousel.height
            color: Theme.surfacePanel
            radius: 6

            MouseArea {
                objectName: "carouselCardArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (dynamicCarousel.carouselType === "latestAdded")
                        TrackManager.trackApp(TrackReasons.HOME_LATEST_GAME_CLICKED, card.model.id)
                    carousel.currentIndex = card.index
                    ShellWindow.pagesLoader.navigate(dynamicCarousel.gamePageSource, "GamePage",
                                         Scripts.gamePageData(card.model.id, card.model.name, card.model.icon,
                                                              card.model.category))
                }
            }

            RowLayout {
                objectName: "carouselCardContent"
                anchors.fill: parent
                anchors.margins: 15
                visible: dynamicCarousel.carouselType !== "gameplays"

                AppIcon {
                    id: gameImage
                    objectName: "gameImage"
                    iconSource: card.model.icon === null || card.model.icon === undefined ? "" : card.model.icon
                    fillMode: Image.PreserveAspectFit
                    Layout.alignment: Qt.AlignVCenter
                    Layout.preferredWidth: 70 * ShellWindow.resizeAspectRatio
                    Layout.preferredHeight: 60 * ShellWindow.resizeAspectRatio
                }

                // The name takes the card's width beside the picture: at 60 per cent of the full
                // size's card, scaled again, a three-word name wrapped in half the card.
                ColumnLayout {
                    Layout.alignment: Qt.AlignVCenter
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        objectName: "gameName"
                        font.family: Theme.fontBody
                        text: card.model.name === undefined || card.model.name === null ? "" : card.model.name
                        textFormat: Text.PlainText
                        color: Theme.textTertiary
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                        // A name of three words takes a second line rather than its ellipsis.
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Text {
                        id: buttonPlay
                        objectName: "buttonPlay"
                        font.family: Theme.fontBody
                        visible: dynamicCarousel.carouselType === "mostPlayed"
                        text: qsTr("Play")
                        color: Theme.textSecondary
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBody
                        Layout.alignment: Qt.AlignVCenter
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: ShellWindow.pagesLoader.navigate(dynamicCarousel.gamePageSource, "GamePage",
                                                            Scripts.gamePageData(card.model.id, card.model.name,
                                                                                 card.model.icon, card.model.category))
                        }
                        Text {
                            text: IconGlyphs.glyph("\uf054")
                            color: Theme.textPrimary
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
                            anchors.left: parent.right
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Text {
                        objectName: "gameCategory"
                        font.family: Theme.fontBody
                        visible: dynamicCarousel.carouselType === "latestAdded"
                        text: card.model.category === undefined || card.model.category === null ? "" : card.model.category
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
            }
        }
    }
}
