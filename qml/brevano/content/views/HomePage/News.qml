pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The home card of the service's blog: a heading with a button to the blog, a strip of the
// latest posts from the remote feed (read once, when the card is made) and two arrows that page
// the strip. Each action reports its analytics event before it opens the browser.
ColumnLayout {
    id: news
    objectName: "news"

    property bool isErrorMode: false
    property int itemDelegateHeight: 316 * ShellWindow.resizeAspectRatio
    property int itemDelegateWidth: 284 * ShellWindow.resizeAspectRatio
    property var newsData: []
    // The posts that fit side by side at the card's width share the strip to its right edge, so
    // that the strip ends where the rows above end; a page of the arrows is one post.
    readonly property int postsInView: Math.max(1, Math.floor((carousel.width + carousel.spacing)
                                                               / (itemDelegateWidth + carousel.spacing)))
    readonly property real postWidth: carousel.width > 0
                                      ? (carousel.width - carousel.spacing * (postsInView - 1)) / postsInView
                                      : itemDelegateWidth
    readonly property real postStep: postWidth + carousel.spacing
    property bool readyToLoadImages: !ShellWindow.isAnimationRunning

    spacing: 0

    // The blog's front page, with the client's campaign tags.
    function blogAddress() {
        return ServiceLinks.campaignPage("/blog/", "General", "stay_in_blog_post")
    }
    // A post's page: the feed's path on the site. Only a path ("/..." but not "//...") is
    // appended, so a served text can never make the address another host's; any other opens the
    // blog's front page.
    function postAddress(linkTo) {
        const path = linkTo === undefined || linkTo === null ? "" : String(linkTo)
        if (!path.startsWith("/") || path.startsWith("//")) {
            console.warn("[News] A post's link is not a path of the site:", path)
            return blogAddress()
        }
        return ServiceLinks.campaignPage(path, "General", "stay_in_blog_post")
    }

    function viewMoreClicked() {
        TrackManager.track(TrackReasons.HOME_BLOG_VIEW_MORE_CLICKED)
        AppController.openUrl(blogAddress())
    }

    function openPost(post) {
        const address = postAddress(post.linkTo)
        TrackManager.track(TrackReasons.HOME_CARD_BLOG_POST_CLICKED, { target_url: address })
        AppController.openUrl(address)
    }

    // No feed yet (before the remote configuration has one) leaves the strip empty quietly; a
    // feed that does not parse leaves it empty too, and the engine reports why.
    Component.onCompleted: {
        const feed = AppController.homepageNewsblogJson
        if (feed !== "")
            newsData = JSON.parse(feed)
    }

    RowLayout {
        Layout.preferredHeight: 40
        Layout.alignment: Qt.AlignTop

        Text {
            objectName: "newsTitle"
            text: qsTr("Stay in the loop")
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.styleName: "Bold"
            font.weight: 600
            font.pixelSize: Theme.fontSizeHeadline
        }
        Item { Layout.fillWidth: true }
        Button {
            id: viewAllPostsButton
            objectName: "viewAllPostsButton"
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignVCenter
            onClicked: news.viewMoreClicked()
            background: Rectangle {
                radius: 6
                color: viewAllPostsButton.hovered ? Theme.surfaceCard : "transparent"
            }
            contentItem: RowLayout {
                spacing: 8
                Text {
                    font.family: Theme.fontBody
                    Layout.leftMargin: 6
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("View all posts")
                    color: Theme.textPrimary
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBodyLarge
                }
                Text {
                    objectName: "viewAllPostsChevron"
                    Layout.topMargin: 3
                    Layout.rightMargin: 6
                    Layout.alignment: Qt.AlignRight
                    text: IconGlyphs.glyph("\uf054")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 12)
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    RowLayout {
        objectName: "newsStrip"
        spacing: 10
        visible: !news.isErrorMode
        Layout.preferredWidth: news.width
        Layout.fillHeight: true

        ListView {
            id: carousel
            objectName: "newsCarousel"
            Layout.topMargin: 20 * ShellWindow.resizeAspectRatio
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            model: news.newsData
            spacing: 20 * ShellWindow.resizeAspectRatio
            clip: true
            cacheBuffer: 10000
            ScrollBar.horizontal: CustomScrollBar { policy: ScrollBar.AlwaysOff }

            delegate: Rectangle {
                id: postCard
                required property var modelData
                required property int index
                objectName: "newsPost_" + index
                width: news.postWidth
                height: news.itemDelegateHeight
                radius: 6
                color: Theme.surfacePanel

                Rectangle {
                    id: content
                    anchors.fill: parent
                    anchors.margins: 15 * ShellWindow.resizeAspectRatio
                    anchors.rightMargin: 10 * ShellWindow.resizeAspectRatio
                    color: "transparent"

                    MouseArea {
                        objectName: "newsPostClickArea"
                        anchors.fill: parent
                        onClicked: news.openPost(postCard.modelData)
                        HoverHandler {
                            id: mouse
                            acceptedDevices: PointerDevice.Mouse
                            cursorShape: Qt.PointingHandCursor
                        }
                    }

                    ColumnLayout {
                        id: columnroot
                        spacing: 0

                        Image {
                            objectName: "newsPostImage"
                            // The card's width at the picture's height: a wider card crops it.
                            Layout.preferredWidth: content.width
                            Layout.preferredHeight: 144 * ShellWindow.resizeAspectRatio
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            source: news.readyToLoadImages ? "image://cache/" + postCard.modelData.imageUrl : ""
                            Component.onCompleted: sourceSize.width = 279 * ShellWindow.resizeAspectRatio
                        }
                        Text {
                            id: postTitle
                            objectName: "newsPostTitle"
                            font.family: Theme.fontBody
                            // Two lines across the card: one line of a narrower box cut most
                            // titles to their first word.
                            Layout.topMargin: 12 * ShellWindow.resizeAspectRatio
                            Layout.preferredWidth: content.width
                            Layout.alignment: Qt.AlignVCenter
                            maximumLineCount: 2
                            text: postCard.modelData.title === undefined ? "" : String(postCard.modelData.title)
                            textFormat: Text.PlainText
                            color: Theme.textLoading
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeSubtitle
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                            // A cut title reads whole while the pointer is on its card.
                            BrevanoToolTip {
                                objectName: "newsPostTitleTip"
                                title: postTitle.text
                                visible: mouse.hovered && postTitle.truncated
                            }
                        }
                        Text {
                            objectName: "newsPostExcerpt"
                            font.family: Theme.fontBody
                            Layout.topMargin: 5
                            Layout.preferredWidth: content.width * 0.9
                            Layout.preferredHeight: content.height * 0.1
                            Layout.minimumHeight: 60 * ShellWindow.resizeAspectRatio
                            Layout.alignment: Qt.AlignTop
                            text: postCard.modelData.excerpt ? String(postCard.modelData.excerpt) : qsTr("Check it out!")
                            textFormat: Text.PlainText
                            color: Theme.textTertiary
                            font.weight: 400
                            font.pixelSize: Theme.fontSizeCaption
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.preferredHeight: 30
        Layout.alignment: Qt.AlignTop

        Text {
            id: leftArrow
            objectName: "newsLeftArrow"
            text: IconGlyphs.glyph("\uf177")
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
            enabled: carousel.contentX > 0
            color: enabled ? Theme.textPrimary : Theme.surfaceHover
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: carousel.contentX = Math.max(0, carousel.contentX - news.postStep)
            }
        }
        Item { Layout.fillWidth: true }
        Text {
            id: rightArrow
            objectName: "newsRightArrow"
            text: IconGlyphs.glyph("\uf178")
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
            enabled: carousel.contentX < carousel.contentWidth - carousel.width
            color: enabled ? Theme.textPrimary : Theme.surfaceHover
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: carousel.contentX = Math.min(carousel.contentWidth - carousel.width,
                                                        carousel.contentX + news.postStep)
            }
        }
    }

    Error {
        objectName: "newsError"
        visible: news.isErrorMode
        Layout.alignment: Qt.AlignCenter
        Layout.preferredWidth: news.width
        Layout.preferredHeight: news.height
    }
}
