import QtQuick
import QtTest
import brevano
import "qrc:/qt/qml/brevano/content/SurveyLocale.js" as SurveyLocale
import "qrc:/qt/qml/brevano/content/VisibilityUtils.js" as VisibilityUtils
import "../stubs"

// The main window's survey host as Root makes it: the close-time survey that the close sequence
// asks for, shown or skipped, and its answers; the CSAT pop-over that a finished connection asks
// for, now, later or never; and the translation and audience helpers both read. The native
// singletons are fakes.
TestCase {
    id: testCase
    name: "SurveyHost"
    when: windowShown

    property var root: null
    property var main: null

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        AppController.generalOnboardingState = AppController.SurveyDone
        AppController.applicationLanguage = "en_US"
        AppController.fakeAnswer("getSurveyResponseSettings",
                                 { responseTextFieldCharLimit: 500, textFieldVisible: true, dontShowAgainVisible: true })
        ProfileController.fakeReset()
        ProfileController.fakeSet("affiliateId", "0")
        ProfileController.fakeSet("country", "BR")
        OnBoardingController.fakeReset()
        ErrorInterface.fakeReset()
        TrackManager.fakeReset()
    }

    function start() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        verify(root !== null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                main = root.data[i]
        verify(main !== null)
        return main
    }

    function cleanup() {
        if (root) {
            wait(0)
            root.destroy()
            wait(0)
        }
        root = null
        main = null
    }

    function item(name) {
        const found = findChild(ShellWindow.window.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function npsSurvey() {
        return {
            id: 17, slug: "close-nps", slug_type: "nps",
            questions: [{
                id: 5,
                available_locales: [
                    { locale: "pt_BR", question_title: "Recomendaria?", key_schema_fill: { submit: "Enviar" } },
                    { locale: "en_US", question_title: "Would you recommend us?",
                      key_schema_fill: { submit: "Send", question_help: "0 is never", dont_show_again: "Don't ask",
                                         comment_placeholder: "Tell us more" } }
                ]
            }],
            settings: [{ data_type: "scale", values: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10] }]
        }
    }

    function requestClose() {
        AppController.npsCloseModalRequested()
    }

    function openedView() {
        const loader = item("npsCloseModalLoader")
        verify(loader.active, "the survey did not open")
        tryVerify(() => loader.item !== null && loader.item.visible)
        return loader.item
    }

    function test_aCloseWithoutASurveyGoesOnAtOnce() {
        start()
        requestClose()
        compare(AppController.fakeCallCount("confirmNpsCloseDismissed"), 1)
        verify(!item("npsCloseModalLoader").active)
        verify(!ShellWindow.blur)
    }

    function test_aSurveyThatCannotBeShownLetsTheCloseGoOn_data() {
        return [
            { tag: "already answered", change: survey => AppController.fakeAnswer("isSurveyBlockedUntilRefetch", true) },
            { tag: "no id", change: survey => { survey.id = 0 } },
            { tag: "no questions", change: survey => { delete survey.questions } },
            { tag: "a missing first question", change: survey => { survey.questions = [null] } },
            { tag: "no title in any language", change: survey => {
                survey.questions[0].available_locales = [{ locale: "en_US", question_title: "" }] } },
            { tag: "meant for affiliates", change: survey => { survey.metadata = { affiliate: true } } },
            { tag: "meant for other countries", change: survey => { survey.metadata = { country: ["US", "DE"] } } },
            { tag: "meant for new users", change: survey => {
                OnBoardingController.isOnboardingCompleted = true
                survey.metadata = { onboarding_done: false } } },
        ]
    }

    function test_aSurveyThatCannotBeShownLetsTheCloseGoOn(data) {
        start()
        const survey = npsSurvey()
        data.change(survey)
        AppController.surveyAvailable("nps", survey)
        requestClose()
        compare(AppController.fakeCallCount("confirmNpsCloseDismissed"), 1)
        verify(!item("npsCloseModalLoader").active)
        verify(!ShellWindow.blur)
        compare(TrackManager.fakeCallCount("track"), 0)
    }

    function test_onlyANpsAnnouncementIsKeptAndTheLatestWins() {
        start()
        const first = npsSurvey()
        AppController.surveyAvailable("nps", first)
        const second = npsSurvey()
        second.id = 18
        AppController.surveyAvailable("nps", second)
        const csat = npsSurvey()
        csat.id = 99
        AppController.surveyAvailable("csat", csat)
        compare(ShellSession.npsCloseSurvey.id, 18)
        verify(ShellSession.isNpsCloseEligible(ShellSession.npsCloseSurvey))
        requestClose()
        compare(openedView().surveyId, 18)
    }

    function test_anEligibleSurveyOpensFilledOverABlurredWindow() {
        start()
        const survey = npsSurvey()
        survey.metadata = { country: ["BR"], affiliate: false, unknown_rule: 3, onboarding_done: "yes" }
        AppController.surveyAvailable("nps", survey)
        requestClose()
        const view = openedView()
        verify(ShellWindow.blur)
        compare(AppController.fakeCallCount("confirmNpsCloseDismissed"), 0)
        compare(AppController.fakeArgs("getSurveyResponseSettings"), [17])
        const expected = {
            surveyId: 17, surveySlug: "close-nps", questionId: 5, questionText: "Would you recommend us?",
            questionHelp: "0 is never", minScore: 0, maxScore: 10, maxFeedbackLength: 500, textFieldVisible: true,
            dontShowAgainVisible: true, dontShowAgainText: "Don't ask", commentPlaceholder: "Tell us more",
            submitText: "Send"
        }
        for (const name in expected)
            compare(view[name], expected[name], name)
        compare(view.closeButtonFontFamily, IconFonts.fontAwesome)
        compare(findChild(view, "npsRatingRepeater").count, 11)
        compare(TrackManager.fakeArgs("track"),
                [TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED, { survey_id: 17, survey_slug: "close-nps", question_id: 5 }])
    }

    function test_missingPartsOfASurveyTakeTheirDefaults() {
        start()
        const survey = npsSurvey()
        delete survey.slug
        delete survey.settings
        delete survey.questions[0].id
        survey.questions[0].available_locales = [{ locale: "de_DE", question_title: "Empfehlen?" }]
        survey.questions[0].default_locale = { locale: "en_US", question_title: "Recommend?" }
        AppController.fakeAnswer("getSurveyResponseSettings",
                                 { responseTextFieldCharLimit: 1000, textFieldVisible: false, dontShowAgainVisible: false })
        AppController.surveyAvailable("nps", survey)
        requestClose()
        const view = openedView()
        compare(view.surveySlug, "")
        compare(view.questionId, 1)
        compare(view.questionText, "Recommend?")
        compare([view.minScore, view.maxScore], [1, 10])
        compare([view.submitText, view.questionHelp, view.dontShowAgainText, view.commentPlaceholder], ["", "", "", ""])
        verify(!view.textFieldVisible)
        verify(!view.dontShowAgainVisible)
    }

    function test_theAnswerIsReportedAndTheCloseGoesOn_data() {
        return [
            { tag: "closed, box ticked", button: "closeBrevanoBtn", tick: true,
              call: "skipNpsCloseSurvey", args: [17, "close-nps", 5] },
            { tag: "closed, box clear", button: "closeBrevanoBtn", tick: false,
              call: "dismissNpsCloseSurvey", args: [17, "close-nps", 5] },
            { tag: "submitted, box ticked", button: "submitButton", tick: true,
              call: "submitNpsCloseSurvey", args: [17, "close-nps", 5, 9, "fast and smooth"] },
        ]
    }

    function test_theAnswerIsReportedAndTheCloseGoesOn(data) {
        start()
        AppController.surveyAvailable("nps", npsSurvey())
        requestClose()
        const view = openedView()
        mouseClick(findChild(findChild(view, "npsScore_9"), "npsScoreButton"))
        findChild(view, "feedbackArea").text = " fast and smooth "
        findChild(view, "dontAskAgainCheckbox").checked = data.tick
        mouseClick(findChild(view, data.button))
        compare(AppController.fakeArgs(data.call), data.args)
        for (const other of ["skipNpsCloseSurvey", "dismissNpsCloseSurvey", "submitNpsCloseSurvey"])
            compare(AppController.fakeCallCount(other), other === data.call ? 1 : 0, other)
        compare(AppController.fakeCallCount("confirmNpsCloseDismissed"), 1)
        verify(!item("npsCloseModalLoader").active)
        verify(!ShellWindow.blur)
    }

    function test_theScoreAndCommentEventsCarryTheSurveyNotTheScore() {
        start()
        AppController.surveyAvailable("nps", npsSurvey())
        requestClose()
        const view = openedView()
        TrackManager.fakeReset()
        mouseClick(findChild(findChild(view, "npsScore_3"), "npsScoreButton"))
        findChild(view, "feedbackArea").text = "ok"
        const properties = { survey_id: 17, survey_slug: "close-nps", question_id: 5 }
        compare(TrackManager.fakeCalls.map(call => call.args), [
            [TrackReasons.RCM_SURVEY_SCORE_CLICKED, properties],
            [TrackReasons.RCM_SURVEY_RESPONSE_FIELD_USED, properties],
        ])
    }

    function test_theScaleComesFromTheFirstScaleSetting_data() {
        return [
            { tag: "missing", settings: undefined, min: 1, max: 10 },
            { tag: "none", settings: [], min: 1, max: 10 },
            { tag: "other kinds only", settings: [{ data_type: "scale_labels", values: [3, 4] }], min: 1, max: 10 },
            { tag: "zero to ten", settings: [{ data_type: "scale", values: [0, 5, 10] }], min: 0, max: 10 },
            { tag: "first scale empty", settings: [{ data_type: "scale", values: [] },
                                                   { data_type: "scale", values: [2, 7] }], min: 1, max: 10 },
            { tag: "first scale without values", settings: [{ data_type: "scale" },
                                                             { data_type: "scale", values: [2, 7] }], min: 1, max: 10 },
            { tag: "after another kind", settings: [{ data_type: "x", values: [9] },
                                                    { data_type: "scale", values: [1, 5] }], min: 1, max: 5 },
        ]
    }

    function test_theScaleComesFromTheFirstScaleSetting(data) {
        start()
        const scale = item("shellSurveys").getNpsScale(data.settings)
        compare([scale.min, scale.max], [data.min, data.max])
    }

    // Ctrl+Shift+N, with the command-line option, asks for the stored survey as a close would.
    function test_theSurveyShortcutOpensTheStoredSurvey() {
        AppController.fakeAnswer("isShortcutsEnabled", true)
        start()
        AppController.surveyAvailable("nps", npsSurvey())
        const shortcuts = item("shellShortcuts")
        let shortcut = null
        for (let i = 0; i < shortcuts.data.length; ++i)
            if (shortcuts.data[i].objectName === "npsCloseShortcut")
                shortcut = shortcuts.data[i]
        shortcut.activated()
        compare(openedView().surveyId, 17)
    }

    // The satisfaction card.
    function csatList() {
        return JSON.stringify({ data: { results: [{
            id: 21, slug: "csat-game", slug_type: "csat",
            questions: [{ id: 8, available_locales: [{ locale: "en_US", question_title: "How was {{game_name}}?" }] }],
            settings: [{ data_type: "scale_labels", trigger: [], locales: [{ locale: "en_US",
                values: [{ score: 1, label: "Bad" }, { score: 2, label: "Fine" }, { score: 3, label: "Great" }] }] }]
        }] } })
    }

    // The list with its survey changed by `change` (a function of the survey).
    function csatListWith(change) {
        const list = JSON.parse(csatList())
        change(list.data.results[0])
        return JSON.stringify(list)
    }

    // A card with nothing to ask is a dead end: without a survey that has a question and a scale,
    // a request opens none.
    function test_noCardWithoutASurveyThatAsks_data() {
        return [
            { tag: "no list", list: "" },
            { tag: "not JSON", list: "{", warning: /survey list is not valid JSON/ },
            { tag: "no csat survey", list: csatListWith(survey => { survey.slug_type = "nps" }) },
            { tag: "not for this audience", list: csatListWith(survey => { survey.metadata = { country: ["DE"] } }) },
            { tag: "no question", list: csatListWith(survey => { survey.questions = [] }) },
            { tag: "no title", list: csatListWith(survey => { survey.questions[0].available_locales = [] }) },
            { tag: "no scale", list: csatListWith(survey => { survey.settings = [] }) },
            { tag: "a scale without labels", list: csatListWith(survey => { survey.settings[0].locales = [] }) },
            { tag: "a survey that asks", list: csatList(), opens: true },
        ]
    }

    function test_noCardWithoutASurveyThatAsks(data) {
        if (data.warning)
            ignoreWarning(data.warning)
        startInFront(data.list)
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        compare(item("popOverCSAT").active, !!data.opens)
        compare(ShellWindow.connectionsMessage.pendingCsatRequest, null)
    }

    function startInFront(list) {
        AppController.fakeSet("remoteNpsSurveysJson", list === undefined ? csatList() : list)
        start()
        ShellWindow.window.requestActivate()
        tryVerify(() => ShellWindow.window.active, stepBound, "the window never became active")
    }

    function card() {
        return item("popOverCSAT").item
    }

    function test_aRequestInFrontOpensOneCardAboutThatConnection() {
        startInFront()
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        const loader = item("popOverCSAT")
        verify(loader.active && loader.visible)
        tryVerify(() => card() !== null)
        compare([card().appId, card().appName, card().connectionId], [7, "Arena Clash", "conn-7"])
        compare(loader.appIcon, "image://appicon/7")
        verify(card().blurSource === item("rowLayoutMain"))
        // One card at a time: a second request changes nothing.
        ErrorInterface.displayCsat("conn-8", "Other", "image://appicon/8", 8, false)
        compare(card().connectionId, "conn-7")
    }

    function test_aRequestUnderADialogOrTheCoverIsDropped_data() {
        return [
            { tag: "the cover", cover: () => { ShellWindow.overlay = true } },
            { tag: "a dialog", cover: () => ErrorInterface.displayDialog("Title", "Text", "error", "", "OK", false, "") },
        ]
    }

    function test_aRequestUnderADialogOrTheCoverIsDropped(data) {
        startInFront()
        data.cover()
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, true)
        verify(!item("popOverCSAT").active)
        compare(ShellWindow.connectionsMessage.pendingCsatRequest, null)
    }

    function test_aRequestInTheBackgroundWaitsOnlyWhenAllowed() {
        startInFront()
        ShellWindow.window.showMinimized()
        tryVerify(() => !ShellWindow.connectionsMessage.isAppInForeground())
        ErrorInterface.displayCsat("conn-1", "Dropped", "image://appicon/1", 1, false)
        compare(ShellWindow.connectionsMessage.pendingCsatRequest, null)
        ErrorInterface.displayCsat("conn-2", "Older", "image://appicon/2", 2, true)
        ErrorInterface.displayCsat("conn-3", "Newer", "image://appicon/3", 3, true)
        verify(!item("popOverCSAT").active)
        compare(ShellWindow.connectionsMessage.pendingCsatRequest.connectionId, "conn-3")
        ShellWindow.window.showNormal()
        ShellWindow.window.requestActivate()
        tryVerify(() => item("popOverCSAT").active, stepBound)
        compare(item("popOverCSAT").connectionId, "conn-3")
        compare(ShellWindow.connectionsMessage.pendingCsatRequest, null)
    }

    function test_aWaitingRequestStaysWhileADialogShows() {
        startInFront()
        ShellWindow.connectionsMessage.pendingCsatRequest = { appIcon: "", appName: "Waiting", appId: 4, connectionId: "conn-4" }
        ShellWindow.overlay = true
        ShellWindow.connectionsMessage.tryShowPendingCsat()
        verify(!item("popOverCSAT").active)
        compare(ShellWindow.connectionsMessage.pendingCsatRequest.connectionId, "conn-4")
        ShellWindow.overlay = false
        ShellWindow.connectionsMessage.tryShowPendingCsat()
        verify(item("popOverCSAT").active)
    }

    // An accepted answer ends the cards of this run and is thanked; a refused one is said, and
    // the card stays with the score picked, to send again.
    function test_anAnswerEndsTheCardsOfThisRunAndIsThanked_data() {
        return [
            { tag: "accepted", accepted: true, title: "Feedback sent!" },
            { tag: "refused", accepted: false, title: "Feedback not sent" }
        ]
    }
    function test_anAnswerEndsTheCardsOfThisRunAndIsThanked(data) {
        startInFront()
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        tryVerify(() => card() !== null)
        const loader = item("popOverCSAT")
        const score = findChild(findChild(card(), "csatScore_2"), "csatScoreButton")
        // The card springs to its content's height first; its buttons move until then.
        const content = findChild(card(), "csatContent")
        tryVerify(() => !isPolishScheduled(content))
        tryVerify(() => card().height === Math.min(Math.max(content.implicitHeight + 32, 130), 432))
        mouseClick(score)
        mouseClick(findChild(card(), "submitButton"))
        compare(AppController.fakeArgs("submitCsatResponse"), [21, "csat-game", 8, 2, "", 7, "conn-7"])
        // The native side answers within the call.
        if (data.accepted)
            AppController.csatReportSubmitted()
        else
            AppController.csatReportFailed()
        const manager = findChild(main, "snackbarManager")
        const titles = () => {
            const shown = []
            for (let i = 0; i < manager.children.length; ++i) {
                const style = manager.children[i]
                if (style.objectName === "snackbarStyle")
                    shown.push(findChild(style, "snackbarTitle").text)
            }
            return shown
        }
        tryVerify(() => titles().includes(data.title), stepBound)
        verify(!titles().includes(data.accepted ? "Feedback not sent" : "Feedback sent!"))
        if (!data.accepted) {
            verify(loader.active, "the card stays to send again")
            verify(!loader.answered)
            tryVerify(() => findChild(card(), "submitButton").enabled)
            return
        }
        verify(!loader.active)
        verify(loader.answered)
        compare(loader.chosenRating, 2)
        ErrorInterface.displayCsat("conn-9", "Later", "image://appicon/9", 9, false)
        verify(!loader.active)
    }

    // Served parts that should be texts but come as lists (or objects) are not shown: a list
    // written to a text is taken apart into letters, each part that is no letter warned about.
    // The title of the next translation is asked instead, a label that is no text stays blank,
    // the slug is reported empty.
    function test_servedTextsThatAreNoTextsAreNotShown() {
        startInFront(csatListWith(survey => {
            survey.slug = ["csat", "game"]
            survey.questions[0].available_locales = [
                { locale: "en_US", question_title: ["How was", "{{game_name}}?"] },
                { locale: "pt_BR", question_title: "Como foi {{game_name}}?" }
            ]
            survey.settings[0].locales[0].values = [
                { score: 1, label: ["Bad", "Awful"] }, { score: 2, label: { en: "Fine" } }, { score: 3, label: "Great" }
            ]
        }))
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        tryVerify(() => card() !== null)
        compare(findChild(card(), "csatQuestion").text, "Como foi <b>Arena Clash</b>?")
        const label = score => findChild(findChild(card(), "csatScore_" + score), "csatScoreText").text
        compare([label(1), label(2), label(3)], ["", "", "Great"])
        const content = findChild(card(), "csatContent")
        tryVerify(() => !isPolishScheduled(content))
        tryVerify(() => card().height === Math.min(Math.max(content.implicitHeight + 32, 130), 432))
        mouseClick(findChild(findChild(card(), "csatScore_3"), "csatScoreButton"))
        mouseClick(findChild(card(), "submitButton"))
        compare(AppController.fakeArgs("submitCsatResponse"), [21, "", 8, 3, "", 7, "conn-7"])
    }

    function test_aCloseSurveyTitleThatIsNoTextIsNotShown() {
        start()
        const survey = npsSurvey()
        survey.questions[0].available_locales[1].question_title = ["Would you", "recommend us?"]
        survey.questions[0].default_locale = { locale: "en_US", question_title: "Recommend us?" }
        AppController.surveyAvailable("nps", survey)
        requestClose()
        compare(openedView().questionText, "Recommend us?")
    }

    function test_aClosedCardLeavesRoomForALaterOne() {
        startInFront()
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        tryVerify(() => card() !== null)
        mouseClick(findChild(card(), "closeMouseArea"))
        compare(AppController.fakeArgs("dismissCsatSurvey"), [21, "csat-game", 8, 7, "conn-7"])
        verify(!item("popOverCSAT").active)
        ErrorInterface.displayCsat("conn-9", "Later", "image://appicon/9", 9, false)
        tryVerify(() => card() !== null && card().connectionId === "conn-9")
    }

    function test_aBlurHidesTheCardAndKeepsWhatWasTyped() {
        startInFront()
        ErrorInterface.displayCsat("conn-7", "Arena Clash", "image://appicon/7", 7, false)
        tryVerify(() => card() !== null)
        const before = card()
        const field = findChild(before, "feedbackField")
        field.text = "Lag at night"
        ShellWindow.blur = true
        verify(item("popOverCSAT").active)
        verify(!item("popOverCSAT").visible)
        ShellWindow.blur = false
        verify(item("popOverCSAT").visible)
        compare(card(), before, "the same card, not one made afresh")
        compare(findChild(card(), "feedbackField").text, "Lag at night")
        const viewed = TrackManager.fakeCalls.filter(call => call.method === "track"
                                                     && call.args[0] === TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED)
        compare(viewed.length, 1)
    }

    // The helpers alone.
    function test_theTranslationOfTheInterfaceLanguageWins_data() {
        const en = { locale: "en_US", question_title: "Hi" }
        const pt = { locale: "pt_BR", question_title: "Oi" }
        const blankPt = { locale: "pt_BR", question_title: "" }
        const fallback = { locale: "es_ES", question_title: "Hola" }
        return [
            { tag: "no question", question: null, expected: null },
            { tag: "the language's entry", question: { available_locales: [en, pt] }, expected: pt },
            { tag: "an entry without title is skipped", question: { available_locales: [blankPt, en], default_locale: fallback }, expected: fallback },
            { tag: "default before first", question: { available_locales: [en], default_locale: fallback }, expected: fallback },
            { tag: "a default without title", question: { available_locales: [en], default_locale: { locale: "x" } }, expected: en },
            { tag: "first with a title", question: { available_locales: [blankPt, en] }, expected: en },
            { tag: "a title that is no text is skipped",
              question: { available_locales: [{ locale: "pt_BR", question_title: ["Oi", "Olá"] }, en],
                          default_locale: { locale: "es_ES", question_title: { es: "Hola" } } }, expected: en },
            { tag: "no locales", question: { default_locale: null }, expected: null },
        ]
    }

    function test_theTranslationOfTheInterfaceLanguageWins(data) {
        compare(SurveyLocale.resolveLocaleData(data.question, "pt_BR"), data.expected)
    }

    function test_audienceRules_data() {
        const context = { isAffiliate: false, country: "BR", onboardingDone: true, nowTimestamp: 1700000000 }
        return [
            { tag: "no metadata", metadata: undefined, context: context, visible: true },
            { tag: "not an object", metadata: "all", context: context, visible: true },
            { tag: "matching rules", metadata: { affiliate: false, country: ["US", "BR"], onboarding_done: true }, context: context, visible: true },
            { tag: "affiliates only", metadata: { affiliate: true }, context: context, visible: false },
            { tag: "another country", metadata: { country: ["US"] }, context: context, visible: false },
            { tag: "new users only", metadata: { onboarding_done: false }, context: context, visible: false },
            { tag: "rules of other types are ignored", metadata: { affiliate: "yes", country: "US", onboarding_done: 0 }, context: context, visible: true },
        ]
    }

    function test_audienceRules(data) {
        compare(VisibilityUtils.isVisible(data.metadata, data.context), data.visible)
        const items = [{ id: 1 }, { id: 2, metadata: data.metadata }, { id: 3 }]
        compare(VisibilityUtils.filterVisible(items, data.context).map(entry => entry.id), data.visible ? [1, 2, 3] : [1, 3])
    }
}
