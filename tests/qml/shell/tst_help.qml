import QtQuick
import QtTest
import brevano
import "../stubs"

// The help centre over the fakes: the offline notice and its sizes at both scales, the scroll
// rule, and the cards' clicks (reported first; the service's pages signed in with their fallback,
// anything else the community invite) and hover.
TestCase {
    id: testCase
    name: "Help"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

    Item {
        id: holder
        width: 1100
        height: 700
    }
    Component {
        id: pageComponent
        Help { anchors.fill: parent }
    }
    Component {
        id: cardComponent
        OptionsHelpRow {
            width: 200
            height: 220
            nameInEvent: "Discord"
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [AppController, TrackManager])
            fake.fakeReset()
        AppController.fakeSet("hasInternetConnection", true)
        holder.height = 700
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, holder)
        verify(page !== null)
        waitForRendering(page)
        return page
    }
    function child(parentItem, name) {
        const found = findChild(parentItem, name)
        verify(found !== null, name)
        return found
    }
    // The vertical gap between two items in the column's coordinates.
    function gap(upper, lower) {
        return lower.y - (upper.y + upper.height)
    }

    function test_layoutByConnectionAndScale_data() {
        return [
            { tag: "online full", online: true, ratio: 1, headerTop: 44 },
            { tag: "offline full", online: false, ratio: 1, headerTop: 44, noticeGap: 60, qr: 120, spacer: false },
            { tag: "offline reduced", online: false, ratio: 0.75, headerTop: 8, noticeGap: 40, qr: 90, spacer: true },
            { tag: "online reduced", online: true, ratio: 0.75, headerTop: 8 }
        ]
    }
    function test_layoutByConnectionAndScale(data) {
        AppController.fakeSet("hasInternetConnection", data.online)
        ShellWindow.resizeAspectRatio = data.ratio
        const page = makePage()
        compare(child(page, "helpHeader").y, data.headerTop)
        const notice = child(page, "noInternetRow")
        compare(notice.visible, !data.online)
        compare(child(page, "qrCodeHelp").visible, !data.online)
        compare(child(page, "helpBottomSpacer").visible, !!data.spacer)
        if (data.online)
            return
        compare(gap(child(page, "optionsHelpRow"), notice), data.noticeGap)
        compare(child(page, "qrCodeHelp").width, data.qr)
        compare(child(page, "qrCodeHelp").height, data.qr)
    }

    // The page scrolls only when its content is taller than the view, and follows the connection.
    function test_scrollsOnlyWhenTheContentDoesNotFit() {
        const page = makePage()
        const flick = child(page, "helpFlickable")
        const column = child(page, "helpContentColumn")
        const fits = column.implicitHeight
        holder.height = fits
        tryCompare(flick, "interactive", false)
        holder.height = fits - 1
        tryCompare(flick, "interactive", true)
        holder.height = fits + 20
        tryCompare(flick, "interactive", false)
        // The notice makes the content taller than the view: scrolling switches on.
        AppController.fakeSet("hasInternetConnection", false)
        tryVerify(() => column.implicitHeight > holder.height, stepBound)
        tryCompare(flick, "interactive", true)
    }

    function test_cardsOfThePage() {
        const page = makePage()
        const faq = child(page, "faqOption")
        const chat = child(page, "chatOption")
        const discord = child(page, "discordOption")
        verify(faq.fallbackLinkTo.startsWith("https://"))
        verify(faq.fallbackLinkTo.indexOf("/knowledgebase?utm_source=") > 0)
        verify(chat.fallbackLinkTo.endsWith(
                   "/supporttickets?utm_source=Software&utm_medium=knowledgebase&utm_campaign=help_center_chat&utm_content=versao_5"))
        compare(discord.fallbackLinkTo, "")
        compare(faq.helperSubtext, "Common questions")
        compare(discord.fontFamily, IconFonts.fontAwesomeBrandsRegular)
    }

    // The click is reported before anything opens; only "FAQ" and "Chat", exactly, go to the
    // service's pages signed in.
    function test_cardClick_data() {
        return [
            { tag: "faq", name: "FAQ", path: "knowledgebase", campaign: "stay_in_blog_post" },
            { tag: "chat", name: "Chat", path: "supporttickets", campaign: "help_center_chat" },
            { tag: "discord", name: "Discord", path: null },
            { tag: "lower-case faq", name: "faq", path: null }
        ]
    }
    function test_cardClick(data) {
        const card = createTemporaryObject(cardComponent, testCase,
                                           { nameInEvent: data.name, fallbackLinkTo: "https://site.test/fallback" })
        openedUrls.clear()
        mouseClick(card)
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(TrackManager.fakeArgs("track"), [TrackReasons.HELP_CENTER_CONTACT_OPTION_CLICKED, { button_name: data.name }])
        if (data.path === null) {
            compare(AppController.fakeCallCount("openAuthenticatedUrl"), 0)
            compare(mainStub.callsTo("showAuthSnackBar").length, 0)
            // Through the controller's allow-list, never straight to the desktop.
            compare(openedUrls.urls.length, 0)
            compare(AppController.fakeArgs("openUrl"),
                    [ServiceLinks.discordSite + "/invite/" + ServiceLinks.discordInviteCode + "?utm_source=" + card.sourceTag
                     + "&utm_medium=General&utm_campaign=button_discord&utm_content=alwayson"])
            verify(AppController.fakeArgs("openUrl")[0].startsWith("https://"))
            return
        }
        compare(mainStub.callsTo("showAuthSnackBar").length, 1)
        compare(openedUrls.urls.length, 0)
        compare(AppController.fakeArgs("openAuthenticatedUrl"),
                ["/auth/sso?path=" + data.path + "%3Futm_source%3D" + card.sourceTag + "%26utm_medium%3DGeneral%26utm_campaign%3D"
                 + data.campaign, "https://site.test/fallback"])
    }

    function test_cardHover() {
        const card = createTemporaryObject(cardComponent, testCase)
        compare(card.color, Qt.color("#111317"))
        mouseMove(card, 100, 100)
        tryCompare(card, "color", Qt.color("#191D24"))
        mouseMove(testCase, testCase.width - 2, testCase.height - 2)
        tryCompare(card, "color", Qt.color("#111317"))
        compare(card.border.color, Qt.color("#313741"))
    }

    function test_dynamicPathExtras() {
        compare(Scripts.getDynamicPath("p", "s", "m", "c"), "/auth/sso?path=p%3Futm_source%3Ds%26utm_medium%3Dm%26utm_campaign%3Dc")
        compare(Scripts.getDynamicPath("p", "s", "m", "c", true, "A B"),
                "/auth/sso?path=p%3Futm_source%3Ds%26utm_medium%3Dm%26utm_campaign%3Dc%26promocode%3DA%20B%26pricing_loaded%3D1")
    }
}
