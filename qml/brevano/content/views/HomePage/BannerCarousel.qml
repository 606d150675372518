pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts
import "../../VisibilityUtils.js" as VisibilityUtils


// The home page's "For you" section: the service's banners meant for this user, one at a time,
// moving on by themselves every few seconds, with arrows, a counter and the banner's action
// button. Without a list from the service it shows its own banners.
// The pages turn by themselves once round each time the carousel comes into view (every banner
// shown once, then the first again) and then rest, so that a window left alone draws nothing;
// they do not turn while the window is hidden or minimised.
Item {
    id: root
    objectName: "bannerCarousel"

    readonly property var bannerLocale: chooseLocale(currentBanner, localeName)
    property var bannersData: ({})
    property var currentBanner: filteredCarouselModel.get(swipeView.currentIndex)
    property bool isBannerLoading: false
    readonly property int isDataEmpty: filteredCarouselModel.count === 0 ? 1 : 0
    property bool isErrorMode: false
    readonly property string localeName: AppController.applicationLanguage
    // The pause between two pages; tests shorten it.
    property int autoSwipeInterval: 5000
    // The pages still to turn by themselves in this round.
    property int autoSwipesLeft: 0
    // The pointer rests on a picture or on the action button.
    property bool autoSwipeHeld: false
    readonly property bool inView: visible && Window.window !== null && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    function beginAutoSwipeRound() {
        autoSwipesLeft = inView && swipeView.count > 1 ? swipeView.count : 0
    }
    onInViewChanged: beginAutoSwipeRound()


    // The locale of the banner on show, which every page uses: the user's language, else
    // American English, else the first the banner offers (none: each page's default entry).
    function chooseLocale(banner, language) {
        const full = banner ? bannersData[banner.key] : undefined
        const locales = full && full.available_locales ? Object.keys(full.available_locales).sort() : []
        if (locales.length === 0)
            return ""
        if (locales.includes(language))
            return language
        if (locales.includes("en_US"))
            return "en_US"
        return locales[0]
    }

    function entryOf(banner, locale) {
        if (!banner)
            return null
        if (banner.available_locales && Object.prototype.hasOwnProperty.call(banner.available_locales, locale))
            return banner.available_locales[locale]
        return banner.default_locale
    }

    // The pointer resting on a picture holds the turning of the pages; leaving gives the page a
    // full pause again.
    function holdAutoSwipe(held) {
        autoSwipeHeld = held
    }

    function imageSourceOf(key, failedOnce) {
        const entry = entryOf(bannersData[key], failedOnce ? "en_US" : bannerLocale)
        return entry && entry.body_image_url ? "image://cache/" + entry.body_image_url : ""
    }

    // A text of the banner's entry in its language: its optional "title" or "text".
    function captionOf(key, field) {
        const entry = entryOf(bannersData[key], bannerLocale)
        const value = entry ? entry[field] : undefined
        return typeof value === "string" ? value : ""
    }

    function actionText() {
        const entry = currentBanner ? entryOf(bannersData[currentBanner.key], bannerLocale) : null
        return entry && entry.primary_action_text ? String(entry.primary_action_text) : ""
    }

    function updateModel() {
        isBannerLoading = true
        bannersData = {}
        const context = {
            isAffiliate: ProfileController.affiliateId !== "0",
            country: ProfileController.country,
            onboardingDone: OnBoardingController.isOnboardingCompleted
        }
        let banners = _internal.banners
        try {
            const remote = JSON.parse(AppController.remoteBannersJson)
            if (remote.length > 0)
                banners = remote
            else
                console.info("No remote banners defined, falling back to local ones")
        } catch (error) {
            console.error("Invalid remote banners: " + error)
        }
        const kept = {}
        const rows = []
        for (const banner of banners) {
            if (banner.metadata !== null && typeof banner.metadata === "object"
                    && !VisibilityUtils.isVisible(banner.metadata, context))
                continue
            // Keyed by its place in the list: two banners may share a slug.
            const key = String(rows.length)
            kept[key] = banner
            rows.push({ key: key, slug: String(banner.slug), id: banner.id })
        }
        // The rows are given their new banners in place: a list emptied and filled again while a
        // later page showed laid the new pages out from where it had scrolled to, so that the
        // first page's counter, label and action stood under another page.
        while (filteredCarouselModel.count > rows.length)
            filteredCarouselModel.remove(filteredCarouselModel.count - 1)
        for (let row = 0; row < rows.length; ++row) {
            if (row < filteredCarouselModel.count)
                filteredCarouselModel.set(row, rows[row])
            else
                filteredCarouselModel.append(rows[row])
        }
        bannersData = kept
        isBannerLoading = false
        if (!ShellSession.userClosedBanner)
            ShellSession.bannerCarouselVisible = isDataEmpty === 0
        // A new list starts from its first page.
        if (isDataEmpty === 0) {
            swipeView.currentIndex = 0
            currentBanner = filteredCarouselModel.get(0)
        }
    }

    function actionClicked() {
        const banner = currentBanner ? bannersData[currentBanner.key] : undefined
        if (!banner)
            return
        TrackManager.track(TrackReasons.HOME_BANNER_CLICKED, {
            rcm_content_slug: String(banner.slug),
            rcm_content_id: String(banner.id),
            rcm_section_slug: "banner-home"
        })
        Scripts.handleUserMessagesAction(banner.primary_button_action)
    }

    function showPrevious() {
        if (!(indicator.currentIndex > 0 && indicator.isEnabled))
            return
        swipeView.currentIndex -= 1
        if (autoSwipeTimer.running)
            autoSwipeTimer.restart()
    }

    function showNext() {
        if (!(indicator.currentIndex < indicator.count - 1 && indicator.isEnabled))
            return
        swipeView.currentIndex += 1
        if (autoSwipeTimer.running)
            autoSwipeTimer.restart()
    }

    Component.onCompleted: updateModel()

    Connections {
        target: AppController
        function onRemoteBannersJsonChanged() { root.updateModel() }
    }

    // Rows name their banner by its key (its place in the list); the banners stay in `bannersData`.
    ListModel { id: filteredCarouselModel }

    QtObject {
        id: _internal
        // The built-in banners' words, in the interface language.
        readonly property var gettingStartedWords: ({
            title: qsTr("Set up your first game"),
            text: qsTr("A short tutorial shows how to pick a game and apply its routes.") })
        readonly property var tournamentWords: ({
            title: qsTr("Fortnite tournament"),
            text: qsTr("Sign up for free and play for prizes.") })
        readonly property var rewardsWords: ({
            title: qsTr("Invite friends, earn rewards"),
            text: qsTr("Every friend who joins with your link earns you rewards.") })
        readonly property var banners: [
            {
                id: 3, slug: "getting_started",
                available_locales: root.localized("getting-started", {
                    en_US: "Start tutorial", pt_BR: "Iniciar tutorial", es_ES: "Comenzar tutorial",
                    vi_VN: "Bắt đầu hướng dẫn", ru_RU: "Начать обучение", zh_CN: "开始教程",
                    zh_TW: "開始引導教學", ar_SA: "ابدأ الدليل التعليمي" }, _internal.gettingStartedWords),
                default_locale: root.localized("getting-started", { en_US: "Start tutorial" },
                                               _internal.gettingStartedWords).en_US,
                primary_button_action: { type: "start_tutorial", tutorial: "main" },
                metadata: { onboarding_done: false }
            },
            {
                id: 5, slug: "tournament_champs_fortnite_brevano",
                available_locales: root.localized("tournament-champs-fortnite-brevano", {
                    en_US: "Join for free", pt_BR: "Participe grátis", es_ES: "Participa gratis" },
                    _internal.tournamentWords),
                default_locale: root.localized("tournament-champs-fortnite-brevano", { en_US: "Join for free" },
                                               _internal.tournamentWords).en_US,
                primary_button_action: {
                    type: "open_url", url: ServiceLinks.tournamentSignUp, event: "banner_home_click",
                    event_params: { action: "join_now", campaign: "tournament_champz",
                                    content: "tournament_fortnite", page: "home" }
                },
                metadata: { country: ["BR", "AR", "BO", "CL", "CO", "EC", "GY", "PY", "PE", "SR", "UY", "VE"] }
            },
            {
                id: 10, slug: "member-get-member",
                available_locales: root.localized("member-get-member", {
                    pt_BR: "Ver recompensas", es_ES: "Ver recompensas", en_US: "View rewards",
                    ru_RU: "Посмотреть награды", vi_VN: "Đến cửa hàng", zh_CN: "前往商店", zh_TW: "前往商店",
                    ar_SA: "عرض المكافآت" }, _internal.rewardsWords),
                default_locale: root.localized("member-get-member", { en_US: "View rewards" },
                                               _internal.rewardsWords).en_US,
                primary_button_action: {
                    type: "open_url",
                    url: ServiceLinks.webSite + "/pt/afiliados?utm_source=" + encodeURIComponent(ServiceLinks.marketingTag)
                         + "&utm_medium=banner_home&utm_campaign=conv-general-banner-mgm",
                    authenticated_path: "/auth/sso?path=pt/afiliados",
                    event: "banner_home_click",
                    event_params: { action: "view_rewards", campaign: "member_get_member", content: "mgm", page: "home" }
                },
                metadata: {}
            }
        ]
    }

    // The built-in banners' entries: a label per locale, the picture named after it and the
    // banner's words.
    function localized(picture, labels, words) {
        const entries = {}
        for (const code in labels)
            entries[code] = { primary_action_text: labels[code], title: words.title, text: words.text,
                              body_image_url: "qrc:/qt/qml/brevano/content/assets/images/home/" + picture + "-" + code + ".png" }
        return entries
    }

    ColumnLayout {
        id: contentLayout
        anchors.fill: parent
        spacing: 24

        Label {
            id: labelTitle
            objectName: "bannerTitle"
            text: qsTr("For you")
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeHeadline
            font.weight: 600
            font.styleName: "Bold"
        }

        Item {
            id: swipeViewContainer
            Layout.fillWidth: true
            Layout.fillHeight: true

            SwipeView {
                id: swipeView
                objectName: "bannerSwipeView"
                width: swipeViewContainer.width
                height: root.isDataEmpty === 0 ? 250 * ShellWindow.resizeAspectRatio : 0
                interactive: false
                clip: true
                spacing: 0
                currentIndex: 0
                visible: !root.isErrorMode || (root.isDataEmpty === 0 && ShellSession.bannerCarouselVisible)

                onCurrentIndexChanged: root.currentBanner = filteredCarouselModel.get(currentIndex)
                onCountChanged: root.beginAutoSwipeRound()

                // The style's list, except that it only follows the carousel's page: made to
                // enforce its range, a list moved by a change of its pages (the service's list
                // coming again after the page had laid itself out) took a page of its own from
                // where it stood, and looped with the page it follows (Qt warned).
                contentItem: ListView {
                    model: swipeView.contentModel
                    interactive: swipeView.interactive
                    currentIndex: swipeView.currentIndex
                    focus: swipeView.focus
                    spacing: swipeView.spacing
                    orientation: swipeView.orientation
                    snapMode: ListView.SnapOneItem
                    boundsBehavior: Flickable.StopAtBounds
                    highlightRangeMode: ListView.ApplyRange
                    preferredHighlightBegin: 0
                    preferredHighlightEnd: 0
                    highlightMoveDuration: 250
                }

                Repeater {
                    id: bannerRepeater
                    model: filteredCarouselModel

                    Rectangle {
                        id: delegateRoot
                        required property int index
                        required property string key
                        required property string slug
                        objectName: "bannerPage_" + index
                        radius: 8
                        color: Theme.scrim
                        gradient: ResultsLoadingAnimation {
                            enabled: root.isBannerLoading || !bannerImageLoader.item
                                     || (bannerImageLoader.item as Image).status !== Image.Ready
                            host: delegateRoot
                        }

                        Loader {
                            id: bannerImageLoader
                            objectName: "bannerImageLoader"
                            width: parent.width
                            anchors.top: parent.top
                            active: !root.isBannerLoading
                            visible: active
                            // Named by its file: a bound page's inline component is no loader's to make.
                            source: "BannerCarouselImage.qml"
                        }
                        Binding {
                            target: bannerImageLoader.item
                            property: "carousel"
                            value: root
                        }
                        Binding {
                            target: bannerImageLoader.item
                            property: "key"
                            value: delegateRoot.key
                        }
                        // A page whose picture cannot load goes.
                        Connections {
                            target: bannerImageLoader.item as BannerCarouselImage
                            function onFailed() {
                                filteredCarouselModel.remove(delegateRoot.index)
                            }
                        }

                        // The banner's words over the part of its picture above the footer, and
                        // over the loading shade until the picture comes: a picture that is slow
                        // to come (the service away) left the card an empty grey block.
                        PictureCaption {
                            objectName: "bannerCaption"
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: parent.height - bannerFooter.height
                            title: root.captionOf(delegateRoot.key, "title")
                            text: root.captionOf(delegateRoot.key, "text")
                            titleSize: Math.max(20 * ShellWindow.resizeAspectRatio, 14)
                            textSize: Math.max(14 * ShellWindow.resizeAspectRatio, 11)
                            margins: 20 * ShellWindow.resizeAspectRatio
                            visible: (title !== "" || text !== "") && !root.isBannerLoading
                        }
                    }
                }
            }

            // The view's rounded corners: a band of the page's colour (the page behind the card is
            // of that colour) whose inner edge is the card's outline, over the pages' square
            // pictures. A mask would hold the view and itself in offscreen buffers.
            Rectangle {
                id: bannerCorners
                objectName: "bannerCorners"
                readonly property real band: 8
                x: swipeView.x - band
                y: swipeView.y - band
                width: swipeView.width + 2 * band
                height: swipeView.height + 2 * band
                radius: 8 + band
                color: "transparent"
                border.width: band
                border.color: Theme.background
                visible: swipeView.visible
            }

            // Square at the top, rounded as the card at the bottom: a rounded rectangle whose top
            // corners a plain one covers.
            Rectangle {
                id: bannerFooter
                objectName: "bannerFooter"
                width: swipeView.width
                height: ShellWindow.resizeAspectRatio < 1 ? 62 : 72
                anchors.bottom: swipeView.bottom
                color: Theme.surfacePanel
                visible: swipeView.visible && root.isDataEmpty === 0
                radius: 8
                Rectangle {
                    objectName: "bannerFooterTop"
                    width: parent.width
                    height: parent.height / 2
                    color: parent.color
                }
            }

            PageIndicator {
                id: indicator
                objectName: "bannerIndicator"
                readonly property bool canSwipe: swipeView.count > 1
                readonly property bool isEnabled: !root.isBannerLoading
                // The footer's whole width, so the pager and the offer's button stand inside the
                // card in either reading direction.
                anchors.fill: bannerFooter
                count: swipeView.count
                currentIndex: swipeView.currentIndex
                visible: count > 0 && !root.isErrorMode
                // It draws no dots: the counter and the arrows say the page. (An empty delegate of a
                // bound file is one the indicator cannot give its index to.)
                delegate: null

                // Inside the card's 24 px margins: a long translation of the action shortens the
                // button (its text elided, whole on hover), never runs past the card. Placed from
                // the footer's edge, not the indicator's, which a right-to-left language moves to
                // the footer's other end.
                RowLayout {
                    id: footerContent
                    property int indicatorSize: 32
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    anchors.rightMargin: 24
                    // Tight enough that a longer language's offer label fits beside the pager on
                    // the home page's half-width card.
                    spacing: 12

                    Rectangle {
                        objectName: "bannerPrevious"
                        Layout.preferredWidth: footerContent.indicatorSize
                        Layout.preferredHeight: footerContent.indicatorSize
                        color: Theme.surfacePanel
                        visible: indicator.canSwipe
                        Text {
                            objectName: "bannerPreviousArrow"
                            anchors.centerIn: parent
                            // The arrow points the way the banners move back, which mirrors. Icon
                            // glyphs: "❮" and "❯" are mirrored by a right-to-left text itself,
                            // and so pointed the wrong way in Arabic.
                            text: IconGlyphs.glyph(footerContent.LayoutMirroring.enabled ? "\uf054" : "\uf053")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBodyLarge
                            color: indicator.currentIndex > 0 && indicator.isEnabled ? Theme.textBright : "#4A4D52"
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: indicator.isEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: root.showPrevious()
                        }
                    }
                    Text {
                        objectName: "bannerCounter"
                        font.family: Theme.fontBody
                        text: qsTr("%1 of %2").arg(indicator.currentIndex + 1).arg(indicator.count)
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: indicator.isEnabled ? Theme.textSoft : "#4A4D52"
                        visible: indicator.canSwipe
                    }
                    Rectangle {
                        objectName: "bannerNext"
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        color: Theme.surfacePanel
                        visible: indicator.canSwipe
                        Text {
                            objectName: "bannerNextArrow"
                            anchors.centerIn: parent
                            text: IconGlyphs.glyph(footerContent.LayoutMirroring.enabled ? "\uf053" : "\uf054")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBodyLarge
                            color: indicator.currentIndex < indicator.count - 1 && indicator.isEnabled ? Theme.textBright : "#4A4D52"
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: indicator.isEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: root.showNext()
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        id: buttonAction
                        objectName: "buttonAction"
                        // As wide as its label, never past the card: a label longer than the
                        // room left beside the pager is cut and shown whole on hover.
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        Layout.maximumWidth: implicitContentWidth + 28
                        Layout.preferredWidth: implicitContentWidth + 28
                        Layout.preferredHeight: 44
                        text: root.actionText()
                        visible: text !== ""
                        onClicked: root.actionClicked()
                        background: Rectangle {
                            radius: 4
                            border.color: Theme.border
                            color: buttonAction.hovered ? Theme.border : "transparent"
                        }
                        contentItem: Text {
                            objectName: "buttonActionText"
                            text: buttonAction.text
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            visible: text !== ""
                        }
                        BrevanoToolTip {
                            title: buttonAction.text
                            visible: !!(buttonAction.contentItem as Text)?.truncated && buttonActionHoverHandler.hovered
                        }
                        HoverHandler {
                            id: buttonActionHoverHandler
                            cursorShape: Qt.PointingHandCursor
                            onHoveredChanged: root.holdAutoSwipe(hovered)
                        }
                    }
                }
            }

            Timer {
                id: autoSwipeTimer
                objectName: "autoSwipeTimer"
                interval: root.autoSwipeInterval
                repeat: true
                running: root.autoSwipesLeft > 0 && root.inView && !root.autoSwipeHeld
                onTriggered: {
                    swipeView.currentIndex = (swipeView.currentIndex + 1) % swipeView.count
                    root.autoSwipesLeft -= 1
                }
            }

            Error {
                objectName: "bannerError"
                anchors.fill: parent
                visible: root.isErrorMode
            }
        }
    }
}
