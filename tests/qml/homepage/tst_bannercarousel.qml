import QtQuick
import QtTest
import brevano
import "../stubs"

// The "For you" carousel: which banners show (service list, built-in fallback, targeting rules),
// the locale each page uses, paging by arrows and by itself (once round, in sight), a picture that
// fails, and what the action button does.
TestCase {
    id: testCase
    name: "BannerCarousel"
    when: windowShown
    visible: true
    width: 900
    height: 400

    MainStub { id: mainStub }

    Component { id: carouselComponent; BannerCarousel { width: 800; height: 320 } }
    // As wide as the home page's card, read right to left.
    Component {
        id: mirroredComponent
        BannerCarousel {
            width: 460
            height: 320
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    // The carousel in a window of its own, which a test hides, with short pauses.
    Component {
        id: windowComponent
        Window {
            property alias carousel: carousel
            width: 900
            height: 400
            visible: true
            BannerCarousel { id: carousel; width: 800; height: 320; autoSwipeInterval: 20 }
        }
    }

    SignalSpy { id: pageSpy; signalName: "currentIndexChanged" }

    function banner(id, slug, fields) {
        const made = {
            id: id, slug: slug,
            available_locales: { en_US: { primary_action_text: "Go " + slug, body_image_url: "https://cdn.example/" + slug + "-en.png" } },
            default_locale: { primary_action_text: "Default " + slug, body_image_url: "https://cdn.example/" + slug + "-default.png" },
            primary_button_action: { type: "no_action" },
            metadata: {}
        }
        for (const key in fields)
            made[key] = fields[key]
        return made
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        AppController.fakeSet("applicationLanguage", "en_US")
        ProfileController.fakeReset()
        ProfileController.fakeSet("affiliateId", "0")
        ProfileController.fakeSet("country", "DE")
        OnBoardingController.fakeReset()
        TrackManager.fakeReset()
    }

    function make(remote, component) {
        AppController.fakeSet("remoteBannersJson", typeof remote === "string" ? remote : JSON.stringify(remote))
        const carousel = createTemporaryObject(component || carouselComponent, testCase)
        verify(carousel !== null)
        return carousel
    }

    function slugs(carousel) {
        const view = findChild(carousel, "bannerSwipeView")
        const found = []
        for (let i = 0; i < view.count; ++i)
            found.push(view.itemAt(i).slug)
        return found
    }

    function test_whichBannersShow_data() {
        return [
            { tag: "no service list: the built-in ones for this user", remote: "[]", onboarding: false, country: "DE",
              info: true, pages: ["getting_started", "member-get-member"] },
            { tag: "built-in, onboarded, in the tournament's countries", remote: "[]", onboarding: true, country: "BR",
              info: true, pages: ["tournament_champs_fortnite_brevano", "member-get-member"] },
            { tag: "an unreadable list: the built-in ones", remote: "{not json", onboarding: false, country: "DE",
              pages: ["getting_started", "member-get-member"] },
            { tag: "the service's list, filtered by its rules", onboarding: false, country: "PT",
              remote: [banner(1, "a", { metadata: { country: ["PT"] } }), banner(2, "b", { metadata: { affiliate: true } }),
                       banner(3, "c", { metadata: null }), banner(4, "d", { metadata: [] }),
                       banner(5, "e", { metadata: { onboarding_done: "yes" } })],
              pages: ["a", "c", "d", "e"] },
        ]
    }

    function test_whichBannersShow(data) {
        OnBoardingController.fakeSet("isOnboardingCompleted", data.onboarding)
        ProfileController.fakeSet("country", data.country)
        const carousel = make(data.remote)
        compare(slugs(carousel), data.pages)
        compare(carousel.isDataEmpty, 0)
        verify(ShellSession.bannerCarouselVisible)
        compare(findChild(carousel, "bannerCounter").text, "1 of " + data.pages.length)
        compare(carousel.currentBanner.slug, data.pages[0])
    }

    function test_aListWhoseBannersAllFailShowsNothing() {
        const carousel = make([banner(1, "a", { metadata: { affiliate: true } })])
        compare(carousel.isDataEmpty, 1)
        compare(findChild(carousel, "bannerSwipeView").height, 0)
        verify(!ShellSession.bannerCarouselVisible)
        // A user who closed the banner keeps the window's flag as it was.
        ShellSession.bannerCarouselVisible = true
        ShellSession.userClosedBanner = true
        carousel.updateModel()
        verify(ShellSession.bannerCarouselVisible)
    }

    function test_oneBannerNeitherPagesNorMovesOn() {
        const carousel = make([banner(1, "only")])
        verify(!findChild(carousel, "bannerCounter").visible)
        verify(!findChild(carousel, "bannerNext").visible)
        verify(!findChild(carousel, "autoSwipeTimer").running)
        verify(findChild(carousel, "buttonAction").visible)
        compare(findChild(carousel, "buttonActionText").text, "Go only")
    }

    // An action text longer than the card's room shortens the button, elided, inside the card's
    // margins, mirrored or not; a short one keeps the button as wide as its text.
    function test_aLongActionStaysInsideTheCard_data() {
        return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
    }

    function test_aLongActionStaysInsideTheCard(data) {
        const longText = "Смотреть предложение сезонного пропуска на три дня по сниженной цене для всех игроков"
        AppController.fakeSet("remoteBannersJson", JSON.stringify([
            banner(1, "a", { available_locales: { en_US: { primary_action_text: longText } } }),
            banner(2, "b"), banner(3, "c")]))
        const carousel = createTemporaryObject(data.mirrored ? mirroredComponent : carouselComponent, testCase)
        const button = findChild(carousel, "buttonAction")
        const text = findChild(carousel, "buttonActionText")
        compare(text.text, longText)
        const left = () => button.mapToItem(carousel, 0, 0).x
        const right = () => button.mapToItem(carousel, button.width, 0).x
        tryVerify(() => left() >= 24 && right() <= carousel.width - 24, stepBound,
                  "the button lies from " + left() + " to " + right() + " of " + carousel.width)
        verify(text.truncated)
        findChild(carousel, "bannerSwipeView").currentIndex = 1
        tryCompare(text, "text", "Go b")
        tryVerify(() => !text.truncated)
        verify(button.width >= text.implicitWidth, "the button holds its whole label")
    }

    // The pager and the offer's button stand inside the card's footer, in the reading order of
    // the language, on the narrow card of the home page too; a label too long for the room left is
    // cut rather than run past the card.
    function test_theFooterStaysInsideTheCard_data() {
        return [
            { tag: "left to right, a short label", mirrored: false, label: "See the offer", whole: true },
            { tag: "left to right, a longer language", mirrored: false, label: "Смотреть предложение", whole: true },
            { tag: "left to right, a long label", mirrored: false, label: "Смотреть предложение подробнее сейчас" },
            { tag: "right to left", mirrored: true, label: "شاهد العرض", whole: true },
            { tag: "right to left, a long label", mirrored: true, label: "شاهد العرض الخاص بالموسم الآن من فضلك" },
        ]
    }

    function test_theFooterStaysInsideTheCard(data) {
        const fields = { available_locales: { en_US: { primary_action_text: data.label } } }
        const carousel = make([banner(1, "a", fields), banner(2, "b", fields)],
                              data.mirrored ? mirroredComponent : carouselComponent)
        const footer = findChild(carousel, "bannerFooter")
        const parts = ["bannerPrevious", "bannerCounter", "bannerNext", "buttonAction"].map(name => findChild(carousel, name))
        waitForItemPolished(parts[3].parent)
        const spans = parts.map(part => {
            verify(part.visible && part.width > 0, part.objectName)
            const left = part.mapToItem(footer, 0, 0).x
            verify(left >= 0 && left + part.width <= footer.width,
                   part.objectName + " from " + left + " to " + (left + part.width) + " in " + footer.width)
            return left
        })
        const [previous, counter, next, button] = spans
        if (data.mirrored)
            verify(previous > counter && counter > next && next > button, "read from the right: " + spans)
        else
            verify(previous < counter && counter < next && next < button, "read from the left: " + spans)
        const label = findChild(carousel, "buttonActionText")
        compare(label.text, data.label)
        if (data.whole)
            verify(!label.truncated, "the whole label on the card")
    }

    // Each arrow is the icon face's chevron toward the page it leads to, in either direction:
    // a text's own arrows ("❮", "❯") are turned again by a right-to-left line, and in Arabic
    // pointed the other way.
    function test_theArrowsAreChevronsTowardTheirPages_data() {
        return [
            { tag: "left to right", mirrored: false, previous: "\uf053", next: "\uf054" },
            { tag: "right to left", mirrored: true, previous: "\uf054", next: "\uf053" },
        ]
    }

    function test_theArrowsAreChevronsTowardTheirPages(data) {
        const carousel = make([banner(1, "a"), banner(2, "b")], data.mirrored ? mirroredComponent : carouselComponent)
        for (const [name, glyph] of [["bannerPreviousArrow", data.previous], ["bannerNextArrow", data.next]]) {
            const arrow = findChild(carousel, name)
            compare(arrow.text, IconGlyphs.glyph(glyph), name)
            compare(arrow.font.family, IconFonts.fontAwesome, name)
        }
    }

    function test_theArrowsStopAtTheEndsWhileTheTimerWraps() {
        const carousel = make([banner(1, "a"), banner(2, "b"), banner(3, "c")])
        const view = findChild(carousel, "bannerSwipeView")
        carousel.showPrevious()
        compare(view.currentIndex, 0)
        carousel.showNext()
        carousel.showNext()
        compare(view.currentIndex, 2)
        compare(findChild(carousel, "bannerCounter").text, "3 of 3")
        carousel.showNext()
        compare(view.currentIndex, 2)
        compare(carousel.currentBanner.slug, "c")
        // The timer's next page after the last is the first.
        let turnedTo = null
        view.currentIndexChanged.connect(() => {
            if (turnedTo === null) {
                turnedTo = view.currentIndex
                carousel.autoSwipeInterval = 5000
            }
        })
        carousel.autoSwipeInterval = 20
        tryVerify(() => turnedTo !== null, stepBound)
        compare(turnedTo, 0)
        compare(carousel.currentBanner.slug, "a")
    }

    function test_whileUpdatingTheArrowsAreInert() {
        const carousel = make([banner(1, "a"), banner(2, "b")])
        carousel.isBannerLoading = true
        carousel.showNext()
        compare(findChild(carousel, "bannerSwipeView").currentIndex, 0)
        compare(findChild(carousel, "bannerCounter").color, Qt.color("#4A4D52"))
    }

    function test_theLocaleOfTheBannerOnShow_data() {
        return [
            { tag: "the user's language", locales: ["en_US", "es_ES", "pt_BR"], chosen: "pt_BR" },
            { tag: "else American English", locales: ["en_US", "es_ES"], chosen: "en_US" },
            { tag: "else the first in order", locales: ["ru_RU", "es_ES"], chosen: "es_ES" },
            { tag: "none: the default entries", locales: [], chosen: "" },
        ]
    }

    function test_theLocaleOfTheBannerOnShow(data) {
        AppController.fakeSet("applicationLanguage", "pt_BR")
        const locales = {}
        for (const code of data.locales)
            locales[code] = { primary_action_text: "Text " + code, body_image_url: "https://cdn.example/" + code + ".png" }
        const carousel = make([banner(1, "a", { available_locales: locales })])
        compare(carousel.bannerLocale, data.chosen)
        compare(findChild(carousel, "buttonActionText").text, data.chosen ? "Text " + data.chosen : "Default a")
        const image = findChild(findChild(carousel, "bannerPage_0"), "bannerImage")
        compare(String(image.source), "image://cache/https://cdn.example/" + (data.chosen || "a-default") + ".png")
    }

    // A banner says what it offers: its entry's title and text over its picture, as typed; the
    // built-in banners have words of their own.
    function test_aBannerShowsItsWords() {
        const picture = "qrc:/qt/qml/brevano/content/assets/images/home/getting-started-en_US.png"
        const carousel = make([banner(1, "a", { available_locales: { en_US: {
            primary_action_text: "See", title: "<i>Weekend</i> pass", text: "Half price.", body_image_url: picture } } })])
        const caption = findChild(findChild(carousel, "bannerPage_0"), "bannerCaption")
        tryVerify(() => caption.visible, stepBound)
        const title = findChild(caption, "captionTitle")
        compare(title.text, "<i>Weekend</i> pass")
        compare(title.textFormat, Text.PlainText)
        compare(findChild(caption, "captionText").text, "Half price.")

        const fallback = make("[]")
        compare(slugs(fallback)[0], "getting_started")
        const builtIn = findChild(findChild(fallback, "bannerPage_0"), "bannerCaption")
        tryVerify(() => builtIn.visible, stepBound)
        compare(findChild(builtIn, "captionTitle").text, "Set up your first game")
    }

    // A banner's words show while its picture has not come: a picture slow to come (the service
    // away) left the card an empty grey block.
    function test_theWordsDoNotWaitForThePicture() {
        const carousel = make([banner(1, "a", { available_locales: { en_US: {
            primary_action_text: "See", title: "Season pass weekend", text: "Half price.",
            body_image_url: "https://cdn.example/slow.png" } } })])
        const page = findChild(carousel, "bannerPage_0")
        const caption = findChild(page, "bannerCaption")
        tryVerify(() => !carousel.isBannerLoading)
        // The picture not there yet.
        findChild(page, "bannerImageLoader").active = false
        verify(caption.visible)
        compare(findChild(caption, "captionTitle").text, "Season pass weekend")
    }

    function test_aPictureThatFailsTwiceLosesItsPage() {
        const failing = banner(2, "b", { available_locales: {
            pt_BR: { primary_action_text: "x", body_image_url: "https://cdn.example/missing-pt.png" },
            en_US: { primary_action_text: "y", body_image_url: "https://cdn.example/missing-en.png" } } })
        AppController.fakeSet("applicationLanguage", "pt_BR")
        ignoreWarning(/Failed to get image from provider: image:\/\/cache\/https:\/\/cdn.example\/missing-pt.png$/)
        ignoreWarning(/Failed to get image from provider: image:\/\/cache\/https:\/\/cdn.example\/missing-en.png$/)
        const carousel = make([banner(1, "a", { available_locales: { pt_BR: { primary_action_text: "p", body_image_url: "https://cdn.example/a-pt.png" } } }),
                               failing])
        // The current banner's locale holds for every page: the second tries its Portuguese
        // picture, then the American one, then goes.
        tryCompare(findChild(carousel, "bannerSwipeView"), "count", 1)
        compare(slugs(carousel), ["a"])
        verify(!findChild(carousel, "bannerCounter").visible)
    }

    // A picture whose American fallback is the same address (or which has none) goes after its
    // one failure: the same source would neither load nor fail again.
    function test_aPictureWithoutAnotherFallbackLosesItsPage() {
        const failing = banner(2, "b", { available_locales: {
            en_US: { primary_action_text: "y", body_image_url: "https://cdn.example/missing-en.png" } } })
        ignoreWarning(/Failed to get image from provider: image:\/\/cache\/https:\/\/cdn.example\/missing-en.png$/)
        const carousel = make([banner(1, "a"), failing])
        tryCompare(findChild(carousel, "bannerSwipeView"), "count", 1)
        compare(slugs(carousel), ["a"])
    }

    // Two banners of one slug are two pages, each with its own picture and action.
    function test_bannersSharingASlugKeepTheirOwnContent() {
        const carousel = make([banner(1, "same", { available_locales: { en_US: { primary_action_text: "First",
                                   body_image_url: "https://cdn.example/first.png" } } }),
                               banner(2, "same", { available_locales: { en_US: { primary_action_text: "Second",
                                   body_image_url: "https://cdn.example/second.png" } } })])
        compare(slugs(carousel), ["same", "same"])
        compare(carousel.imageSourceOf("0", false), "image://cache/https://cdn.example/first.png")
        compare(carousel.imageSourceOf("1", false), "image://cache/https://cdn.example/second.png")
        compare(carousel.actionText(), "First")
        findChild(carousel, "bannerSwipeView").currentIndex = 1
        compare(carousel.actionText(), "Second")
    }

    function test_theActionButton_data() {
        return [
            { tag: "open an address", action: { type: "open_url", url: "https://www.example.com/x" },
              check: () => compare(AppController.fakeArgs("openUrl"), ["https://www.example.com/x"]) },
            { tag: "open it signed in", action: { type: "open_url", url: "https://www.example.com/pt/afiliados?utm_source=a&b=c",
                                                 authenticated_path: "/auth/sso?path=pt/afiliados" },
              check: () => {
                  compare(mainStub.callsTo("showAuthSnackBar").length, 1)
                  compare(AppController.fakeArgs("openAuthenticatedUrl"),
                          ["/auth/sso?path=pt/afiliados" + encodeURIComponent("?utm_source=a&b=c"),
                           "https://www.example.com/pt/afiliados?utm_source=a&b=c"])
              } },
            { tag: "an external address is opened plainly", action: { type: "open_url", url: "https://x.example/", authenticated_path: "external" },
              check: () => compare(AppController.fakeArgs("openUrl"), ["https://x.example/"]) },
            { tag: "the tutorial", action: { type: "start_tutorial", tutorial: "main" },
              check: () => compare(mainStub.callsTo("startTutorial").map(call => call.args), [["home_banner"]]) },
            { tag: "another page", action: { type: "switch_page", page: "GamesLibrary", page_params: { shouldOpenRequestPopup: true } },
              check: () => compare(mainStub.callsTo("navigate").map(call => call.args),
                                   [["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", { shouldOpenRequestPopup: true }]]) },
            { tag: "with a server event", action: { type: "no_action", event: "home.button.banner_clicked", event_params: { page: "home" } },
              check: () => compare(TrackManager.fakeArgs("trackServerEvent"), ["home.button.banner_clicked", { page: "home" }]) },
        ]
    }

    function test_theActionButton(data) {
        const carousel = make([banner(42, "promo", { primary_button_action: data.action })])
        const button = findChild(carousel, "buttonAction")
        tryVerify(() => button.width > 0)
        waitForRendering(carousel)
        mouseClick(button)
        compare(TrackManager.fakeArgs("track"), [TrackReasons.HOME_BANNER_CLICKED,
            { rcm_content_slug: "promo", rcm_content_id: "42", rcm_section_slug: "banner-home" }])
        data.check()
    }

    // The service's list comes again (another language's) after the home page had laid the
    // carousel out at its width: the pages are rebuilt without a loop between the view and the
    // page it shows (Qt's warning fails the test), from the first page, in either direction.
    function test_aListComingAgainAfterTheLayoutRebuildsWithoutALoop_data() {
        return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
    }

    function test_aListComingAgainAfterTheLayoutRebuildsWithoutALoop(data) {
        const carousel = make([banner(1, "a"), banner(2, "b"), banner(3, "c")],
                              data.mirrored ? mirroredComponent : carouselComponent)
        const wide = carousel.width
        carousel.width = 95
        waitForRendering(carousel)
        carousel.width = wide
        waitForRendering(carousel)
        AppController.fakeSet("remoteBannersJson", JSON.stringify([banner(1, "a2"), banner(2, "b2"), banner(4, "d")]))
        AppController.fakeEmit("remoteBannersJsonChanged")
        compare(slugs(carousel), ["a2", "b2", "d"])
        const view = findChild(carousel, "bannerSwipeView")
        compare(view.currentIndex, 0)
        compare(carousel.currentBanner.slug, "a2")
        carousel.showNext()
        // The second page slides into the view.
        tryVerify(() => Math.abs(view.itemAt(1).mapToItem(view, 0, 0).x) < 1, stepBound,
                  "the second page at " + view.itemAt(1).mapToItem(view, 0, 0).x)
        compare(carousel.currentBanner.slug, "b2")
    }

    // The list comes again (another language's) while a later page shows: the view falls back
    // to the first page, and shows that page under its counter and its button, in either
    // direction (the list stayed scrolled on the page it had shown, under the first page's
    // counter, label and action).
    function test_aListComingAgainShowsThePageItsIndexNames_data() {
        return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
    }

    function test_aListComingAgainShowsThePageItsIndexNames(data) {
        const carousel = make([banner(1, "a"), banner(2, "b"), banner(3, "c")],
                              data.mirrored ? mirroredComponent : carouselComponent)
        carousel.autoSwipeInterval = 3600000
        const view = findChild(carousel, "bannerSwipeView")
        const offset = index => view.itemAt(index).mapToItem(view, 0, 0).x
        carousel.showNext()
        carousel.showNext()
        tryVerify(() => Math.abs(offset(2)) < 1, stepBound, "the third page at " + offset(2))
        AppController.fakeSet("remoteBannersJson", JSON.stringify([banner(1, "a2"), banner(2, "b2"), banner(3, "c2")]))
        AppController.fakeEmit("remoteBannersJsonChanged")
        compare(view.currentIndex, 0)
        compare(findChild(carousel, "bannerCounter").text, "1 of 3")
        compare(findChild(carousel, "buttonActionText").text, "Go a2")
        tryVerify(() => Math.abs(offset(0)) < 1 && !view.contentItem.moving, stepBound,
                  "the first page at " + offset(0) + ", the third at " + offset(2))
        waitForRendering(carousel)
        verify(Math.abs(offset(0)) < 1, "the first page stays in view, at " + offset(0))
    }

    function test_aChangedServiceListRebuildsThePages() {
        const carousel = make([banner(1, "a")])
        AppController.fakeSet("remoteBannersJson", JSON.stringify([banner(1, "a"), banner(2, "b")]))
        AppController.fakeEmit("remoteBannersJsonChanged")
        compare(slugs(carousel), ["a", "b"])
        carousel.isErrorMode = true
        verify(findChild(carousel, "bannerError").visible)
        verify(!findChild(carousel, "bannerIndicator").visible)
    }

    // By themselves the pages turn once round, every banner shown once and then the first again,
    // and rest; in a hidden window they do not turn, and shown again they turn another round.
    function test_thePagesTurnOnceRoundInSight() {
        AppController.fakeSet("remoteBannersJson", JSON.stringify([banner(1, "a"), banner(2, "b"), banner(3, "c")]))
        const window = createTemporaryObject(windowComponent, testCase)
        const carousel = window.carousel
        const view = findChild(carousel, "bannerSwipeView")
        const timer = findChild(carousel, "autoSwipeTimer")
        pageSpy.target = view
        pageSpy.clear()
        tryCompare(pageSpy, "count", 3, stepBound)
        tryVerify(() => !timer.running, stepBound)
        compare(pageSpy.count, 3)
        compare(view.currentIndex, 0)
        compare(carousel.currentBanner.slug, "a")

        window.visible = false
        verify(!timer.running)
        window.visible = true
        tryCompare(pageSpy, "count", 6, stepBound)
        tryVerify(() => !timer.running, stepBound)
        compare(pageSpy.count, 6)
        compare(view.currentIndex, 0)
    }
}
