import QtQuick
import QtTest
import brevano
import "../stubs"

// The satisfaction card alone, over a faked survey list: which survey and texts it takes, its
// score labels and when a comment is required, its answers and their outcome, its events, the
// reading again after a new list or language, and its glass. Also its rating row, comment field
// and primary button where the card relies on them.
TestCase {
    id: testCase
    name: "PopOverCSAT"
    when: windowShown
    visible: true
    width: 800
    height: 700

    MainStub { id: mainStub }

    Rectangle {
        id: backdrop
        objectName: "backdrop"
        anchors.fill: parent
        color: "#334455"
    }

    Component {
        id: cardComponent
        PopOverCSAT {
            y: 100
            appId: 5
            appName: "Arena Clash"
            connectionId: "conn-1"
            property var events: []
            onClosed: events.push(["closed"])
            onSubmitted: score => events.push(["submitted", score])
        }
    }

    Component {
        id: textAreaComponent
        BVTextArea {
            width: 300
            labelText: "Say something"
            property var results: []
            onValidationChanged: valid => results.push(valid)
        }
    }

    Component {
        id: primaryButtonComponent
        BVPrimaryButton {
            property int clicks: 0
            onClicked: clicks++
        }
    }

    function scaleSetting(overrides) {
        const setting = {
            data_type: "scale_labels", trigger: [1, 2],
            locales: [
                { locale: "en_US", values: [{ score: 3, label: "C" }, { score: 1, label: "A" }, { score: 2, label: "B" }] },
                { locale: "pt_BR", values: [{ score: 1, label: "Ruim" }, { score: 2, label: "Ok" }, { score: 3, label: "Bom" }] }
            ]
        }
        return Object.assign(setting, overrides || {})
    }

    function csatSurvey() {
        return {
            id: 21, slug: "csat-game", slug_type: "csat",
            questions: [{
                id: 8,
                available_locales: [
                    { locale: "en_US", question_title: "How was {{game_name}} today? {{game_name}}",
                      key_schema_fill: { body_text: "Tell us about the optimization.", submit: "Send it",
                                         dont_show_again: "Never ask", comment_placeholder: "Say more" } },
                    { locale: "pt_BR", question_title: "Como foi {{game_name}}?", key_schema_fill: { submit: "Enviar" } }
                ]
            }],
            settings: [{ key: "response_text_field_visible", value: true }, scaleSetting()]
        }
    }

    function setList(surveys) {
        AppController.fakeSet("remoteNpsSurveysJson", JSON.stringify({ data: { results: surveys } }))
    }

    function setResponseSettings(textFieldVisible, dontShowAgainVisible) {
        AppController.fakeAnswer("getSurveyResponseSettings", {
            responseTextFieldCharLimit: 1000,
            textFieldVisible: textFieldVisible !== false,
            dontShowAgainVisible: dontShowAgainVisible !== false
        })
    }

    function init() {
        mainStub.reset()
        AppController.fakeReset()
        AppController.applicationLanguage = "en_US"
        ProfileController.fakeReset()
        ProfileController.fakeSet("affiliateId", "0")
        ProfileController.fakeSet("country", "BR")
        OnBoardingController.fakeReset()
        TrackManager.fakeReset()
        setResponseSettings()
    }

    function makeCard(properties) {
        const card = createTemporaryObject(cardComponent, testCase, properties || {})
        verify(card !== null)
        settle(card)
        return card
    }

    // The card's height springs to its content's; the buttons move until it is done.
    function settle(card) {
        const content = child(card, "csatContent")
        tryVerify(() => !isPolishScheduled(content))
        tryVerify(() => card.height === (content.visible
                                         ? Math.min(Math.max(content.implicitHeight + 32, 130), 432) : 130), stepBound)
    }

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function labelsOf(card) {
        const repeater = child(card, "csatRatingRepeater")
        const labels = []
        for (let i = 0; i < repeater.count; ++i)
            labels.push(child(repeater.itemAt(i), "csatScoreText").text)
        return labels
    }

    function clickScore(card, score) {
        mouseClick(child(child(card, "csatScore_" + score), "csatScoreButton"))
        settle(card)
    }

    function tracked(event) {
        return TrackManager.fakeCalls.filter(call => call.method === "track" && call.args[0] === event)
    }

    function test_theQuestionNamesTheGameOnceAndInBold() {
        setList([csatSurvey()])
        const card = makeCard()
        compare(child(card, "csatQuestion").text, "How was <b>Arena Clash</b> today? {{game_name}}")
        compare(child(card, "csatBody").text, "Tell us about the optimization.")
        compare(child(card, "submitButton").text, "Send it")
        compare(child(card, "dontShowAgainText").text, "Never ask")
        card.appName = "<Tom & Jerry>"
        compare(child(card, "csatQuestion").text, "How was <b>&lt;Tom &amp; Jerry&gt;</b> today? {{game_name}}")
    }

    // The served question is text too: its markup shows as typed, beside the name's own bold.
    function test_theServedQuestionShowsItsMarkupAsText() {
        const survey = csatSurvey()
        survey.questions[0].available_locales[0].question_title = "<i>Rate</i> {{game_name}} & <a href='x'>us</a>"
        setList([survey])
        const card = makeCard()
        compare(child(card, "csatQuestion").text,
                "&lt;i&gt;Rate&lt;/i&gt; <b>Arena Clash</b> &amp; &lt;a href=&#39;x&#39;&gt;us&lt;/a&gt;")
    }

    function test_theLabelsGoByScoreAndAClickSendsThePosition() {
        setList([csatSurvey()])
        const card = makeCard()
        compare(labelsOf(card), ["A", "B", "C"])
        clickScore(card, 3)
        mouseClick(child(card, "submitButton"))
        compare(AppController.fakeArgs("submitCsatResponse"), [21, "csat-game", 8, 3, "", 5, "conn-1"])
    }

    function test_aCommentIsRequiredForTheTriggerScores_data() {
        return [
            { tag: "a trigger score", trigger: [1, 2], field: true, score: 1, enabledAtOnce: false },
            { tag: "another score", trigger: [1, 2], field: true, score: 3, enabledAtOnce: true },
            { tag: "scores are positions", trigger: [1], field: true, score: 1, enabledAtOnce: false,
              values: [{ score: 10, label: "X" }, { score: 20, label: "Y" }, { score: 30, label: "Z" }] },
            { tag: "texts are not numbers", trigger: ["1"], field: true, score: 1, enabledAtOnce: true },
            { tag: "no comment field", trigger: [1, 2], field: false, score: 1, enabledAtOnce: true },
        ]
    }

    function test_aCommentIsRequiredForTheTriggerScores(data) {
        const survey = csatSurvey()
        const overrides = { trigger: data.trigger }
        if (data.values)
            overrides.locales = [{ locale: "en_US", values: data.values }]
        survey.settings = [scaleSetting(overrides)]
        setList([survey])
        setResponseSettings(data.field)
        const card = makeCard()
        const submit = child(card, "submitButton")
        const field = child(card, "feedbackField")
        const tip = child(card, "commentRequiredTip")
        verify(!submit.enabled)
        clickScore(card, data.score)
        compare(field.visible, data.field)
        compare(submit.enabled, data.enabledAtOnce)
        compare(tip.showTooltip, !data.enabledAtOnce)
        if (!data.field) {
            mouseClick(submit)
            compare(AppController.fakeArgs("submitCsatResponse")[4], "")
            return
        }
        field.text = "   "
        compare(submit.enabled, data.enabledAtOnce)
        field.text = "  too much lag  "
        verify(submit.enabled)
        verify(!tip.showTooltip)
        mouseClick(submit)
        compare(AppController.fakeArgs("submitCsatResponse")[4], "too much lag")
    }

    function test_theTextsAndTheScaleFollowTheLanguage_data() {
        return [
            { tag: "the language's own", language: "pt_BR", question: "Como foi <b>Arena Clash</b>?",
              labels: ["Ruim", "Ok", "Bom"], submit: "Enviar" },
            { tag: "the first when none matches", language: "de_DE",
              question: "How was <b>Arena Clash</b> today? {{game_name}}", labels: ["A", "B", "C"], submit: "Send it" },
        ]
    }

    function test_theTextsAndTheScaleFollowTheLanguage(data) {
        AppController.applicationLanguage = data.language
        setList([csatSurvey()])
        const card = makeCard()
        compare(child(card, "csatQuestion").text, data.question)
        compare(labelsOf(card), data.labels)
        compare(child(card, "submitButton").text, data.submit)
    }

    function test_theScaleFallsBackByItselfAndOnlyTheFirstScaleCounts_data() {
        return [
            { tag: "matching locale without values", settings: [scaleSetting({ locales: [
                  { locale: "en_US", values: [{ score: 1, label: "L1" }] }, { locale: "pt_BR" }] })],
              language: "pt_BR", labels: ["L1"] },
            { tag: "a first scale without values", settings: [scaleSetting({ locales: [] }), scaleSetting()],
              language: "en_US", labels: [] },
            { tag: "no scale", settings: [{ key: "response_text_field_visible", value: false }],
              language: "en_US", labels: [] },
        ]
    }

    function test_theScaleFallsBackByItselfAndOnlyTheFirstScaleCounts(data) {
        AppController.applicationLanguage = data.language
        const survey = csatSurvey()
        survey.settings = data.settings
        setList([survey])
        const card = makeCard()
        compare(labelsOf(card), data.labels)
    }

    function test_withoutASurveyOnlyTheCloseGlyphEndsTheCard_data() {
        const nps = csatSurvey()
        nps.slug_type = "nps"
        const noQuestion = csatSurvey()
        noQuestion.questions = []
        return [
            { tag: "no list", list: "", ids: [-1, "", 1] },
            { tag: "not JSON", list: "{oops", ids: [-1, "", 1], warning: true },
            { tag: "no results", list: JSON.stringify({ data: {} }), ids: [-1, "", 1] },
            { tag: "no csat survey", list: JSON.stringify({ data: { results: [nps] } }), ids: [-1, "", 1] },
            { tag: "a survey without question", list: JSON.stringify({ data: { results: [noQuestion] } }), ids: [21, "csat-game", 1] },
        ]
    }

    function test_withoutASurveyOnlyTheCloseGlyphEndsTheCard(data) {
        AppController.fakeSet("remoteNpsSurveysJson", data.list)
        if (data.warning)
            ignoreWarning(/survey list is not valid JSON/)
        const card = makeCard()
        compare(child(card, "csatQuestion").text, "")
        compare(labelsOf(card), [])
        verify(!child(card, "submitButton").enabled)
        compare(child(card, "submitButton").text, "Submit")
        compare(child(card, "dontShowAgainText").text, "Don't show again")
        compare(tracked(TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED).length, 0)
        mouseClick(child(card, "closeMouseArea"))
        compare(AppController.fakeArgs("dismissCsatSurvey"), data.ids.concat([5, "conn-1"]))
        compare(card.events, [["closed"]])
    }

    function test_theAudienceRulesPickTheSurvey() {
        const forAffiliates = csatSurvey()
        forAffiliates.id = 30
        forAffiliates.metadata = { affiliate: true }
        const forBrazil = csatSurvey()
        forBrazil.id = 31
        forBrazil.metadata = { country: ["BR"] }
        setList([forAffiliates, forBrazil])
        const card = makeCard()
        mouseClick(child(card, "closeMouseArea"))
        compare(AppController.fakeArgs("dismissCsatSurvey")[0], 31)
        compare(AppController.fakeArgs("getSurveyResponseSettings"), [31])
    }

    function test_closingSkipsOrDismissesByTheBox_data() {
        return [
            { tag: "box ticked by its label", tick: true, call: "skipCsatSurvey" },
            { tag: "box clear", tick: false, call: "dismissCsatSurvey" },
            { tag: "box hidden", tick: false, hidden: true, call: "dismissCsatSurvey" },
        ]
    }

    function test_closingSkipsOrDismissesByTheBox(data) {
        setList([csatSurvey()])
        setResponseSettings(true, !data.hidden)
        const card = makeCard()
        compare(child(card, "dontShowAgainCheck").visible, !data.hidden)
        if (data.tick)
            mouseClick(child(card, "dontShowAgainText"))
        mouseClick(child(card, "closeMouseArea"))
        compare(AppController.fakeArgs(data.call), [21, "csat-game", 8, 5, "conn-1"])
        compare(AppController.fakeCallCount(data.tick ? "dismissCsatSurvey" : "skipCsatSurvey"), 0)
        compare(card.events, [["closed"]])
    }

    function test_aFailedSendCanBeRepeatedAndASentOneEndsTheCard() {
        setList([csatSurvey()])
        const card = makeCard()
        clickScore(card, 2)
        child(card, "feedbackField").text = "stutters"
        const submit = child(card, "submitButton")
        mouseClick(submit)
        verify(submit.loading)
        verify(!submit.enabled)
        AppController.csatReportFailed()
        verify(!submit.loading)
        verify(submit.enabled)
        compare(child(card, "feedbackField").text, "stutters")
        mouseClick(submit)
        AppController.csatReportSubmitted()
        compare(AppController.fakeCallCount("submitCsatResponse"), 2)
        compare(card.events, [["submitted", 2], ["closed"]])
    }

    function test_theEventsCarryTheConnectionAndComeWhenDue() {
        setList([csatSurvey()])
        const card = makeCard()
        const properties = { survey_id: 21, survey_slug: "csat-game", question_id: 8, connection_id: "conn-1" }
        clickScore(card, 3)
        clickScore(card, 1)
        const field = child(card, "feedbackField")
        field.text = "a"
        field.text = ""
        field.text = "again"
        compare(TrackManager.fakeCalls.map(call => call.args), [
            [TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED, properties],
            [TrackReasons.RCM_SURVEY_SCORE_CLICKED, properties],
            [TrackReasons.RCM_SURVEY_SCORE_CLICKED, properties],
            [TrackReasons.RCM_SURVEY_RESPONSE_FIELD_USED, properties],
        ])
    }

    function test_aLanguageChangeWhileCollapsedShowsTheSheenForOneTurn() {
        setList([csatSurvey()])
        const card = makeCard()
        AppController.applicationLanguage = "pt_BR"
        verify(child(card, "csatLoading").visible)
        verify(!child(card, "csatContent").visible)
        tryVerify(() => !child(card, "csatLoading").visible)
        compare(labelsOf(card), ["Ruim", "Ok", "Bom"])
        compare(child(card, "csatQuestion").text, "Como foi <b>Arena Clash</b>?")
        compare(tracked(TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED).length, 1)
    }

    function test_onceExpandedNothingIsReadAgain() {
        setList([csatSurvey()])
        const card = makeCard()
        clickScore(card, 3)
        child(card, "feedbackField").text = "kept"
        const other = csatSurvey()
        other.id = 40
        other.questions[0].available_locales[0].question_title = "Another question"
        setList([other])
        AppController.applicationLanguage = "pt_BR"
        wait(0)
        verify(!child(card, "csatLoading").visible)
        compare(labelsOf(card), ["A", "B", "C"])
        compare(child(card, "feedbackField").text, "kept")
        mouseClick(child(card, "submitButton"))
        compare(AppController.fakeArgs("submitCsatResponse")[0], 21)
    }

    function test_theCardIsGlassOnlyOverABackdrop() {
        setList([csatSurvey()])
        const opaque = makeCard()
        compare(String(child(opaque, "csatGlassFill").color), "#0b0c0f")
        verify(!child(opaque, "csatBlur").visible)
        const glass = makeCard({ blurSource: backdrop })
        compare(String(child(glass, "csatGlassFill").color), "#800b0c0f")
        verify(child(glass, "csatBlur").visible)
    }

    function test_theCardGrowsWithTheCommentWithinItsBounds() {
        setList([csatSurvey()])
        const card = makeCard()
        tryVerify(() => card.height >= 130 && card.height <= 432)
        const collapsed = card.height
        clickScore(card, 1)
        tryVerify(() => card.height > collapsed + 60, stepBound)
        child(card, "feedbackField").text = "line\n".repeat(40)
        tryVerify(() => card.height === 432, stepBound)
    }

    // The parts the card is made of.
    function test_theRatingRowColoursByScaleSize_data() {
        const idle = "#00191d24"
        return [
            { tag: "none", labels: [], bars: [] },
            { tag: "three", labels: ["a", "b", "c"], bars: ["#ec4046", "#eed80e", "#8ddd2b"] },
            { tag: "five", labels: ["1", "2", "3", "4", "5"], bars: ["#ec4046", "#eb8322", "#eed80e", "#8ddd2b", "#22ebdf"] },
            { tag: "four", labels: ["a", "b", "c", "d"], bars: ["#191d24", "#191d24", "#191d24", "#191d24"] },
            { tag: "falsy labels", labels: [0, null, "x"], bars: ["#ec4046", "#eed80e", "#8ddd2b"], texts: ["", "", "x"] },
        ]
    }

    function test_theRatingRowColoursByScaleSize(data) {
        setList([])
        const card = makeCard()
        const rating = child(card, "csatRating")
        rating.labels = data.labels
        const repeater = child(card, "csatRatingRepeater")
        compare(repeater.count, data.bars.length)
        for (let i = 0; i < data.bars.length; ++i) {
            const cell = repeater.itemAt(i)
            compare(String(child(cell, "csatScoreBar").color), data.bars[i], "bar " + i)
            compare(String(child(cell, "csatScoreBackground").color), "#00191d24", "background " + i)
            if (data.texts)
                compare(child(cell, "csatScoreText").text, data.texts[i])
        }
    }

    function test_theRatingRowHighlightsBySelectedScore() {
        setList([csatSurvey()])
        const card = makeCard()
        const rating = child(card, "csatRating")
        const third = child(child(card, "csatScore_3"), "csatScoreButton")
        clickScore(card, 3)
        clickScore(card, 3)
        compare(rating.selectedScore, 3)
        verify(third.checked)
        const background = child(child(card, "csatScore_3"), "csatScoreBackground")
        tryVerify(() => Math.abs(background.color.a - 0.1) < 0.01)
        mouseMove(testCase, 1, testCase.height - 1)
        rating.selectedScore = -1
        verify(!third.checked)
        rating.selectedScore = 2
        const second = child(child(card, "csatScore_2"), "csatScoreButton")
        verify(!second.checked)
        tryVerify(() => Math.abs(child(child(card, "csatScore_2"), "csatScoreBackground").color.a - 0.1) < 0.01)
        compare(TrackManager.fakeCallCount("track"), 3)
    }

    function test_theTextAreaCutsAtItsLimitAndValidatesAfterAPause_data() {
        return [
            { tag: "paste beyond the limit", limit: 10, text: "x".repeat(25), kept: 10, counter: "10/10 characters", colour: "#eb8322" },
            { tag: "one below", limit: 10, text: "x".repeat(9), kept: 9, counter: "9/10 characters", colour: "#878d97" },
            // Emoji are two UTF-16 units each: the cut falls between them, never inside one.
            { tag: "emoji beyond the limit", limit: 3, text: "a\u{1F600}\u{1F601}\u{1F602}", kept: 5, counter: "3/3 characters",
              colour: "#eb8322", cut: "a\u{1F600}\u{1F601}" },
            { tag: "emoji within the limit", limit: 4, text: "\u{1F600}\u{1F601}", kept: 4, counter: "2/4 characters", colour: "#878d97" },
            { tag: "required blank", limit: 100, required: true, text: "   ", kept: 3, valid: false },
            { tag: "optional empty", limit: 100, required: false, text: "", kept: 0, valid: true },
            { tag: "expression over required", limit: 100, required: false, regex: /^\d+$/, text: "abc", kept: 3, valid: false },
        ]
    }

    function test_theTextAreaCutsAtItsLimitAndValidatesAfterAPause(data) {
        const area = createTemporaryObject(textAreaComponent, testCase, {
            maxCharsAllowed: data.limit, showCharCount: true, required: !!data.required, validatorRegex: data.regex || null,
            errorMessage: "Invalid"
        })
        const edit = child(area, "textArea")
        edit.text = "seed"
        edit.text = data.text
        compare(area.text.length, data.kept)
        if (data.cut)
            compare(area.text, data.cut)
        if (data.counter) {
            compare(child(area, "textAreaCharCount").text, data.counter)
            compare(String(child(area, "textAreaCharCount").color), data.colour)
            return
        }
        tryVerify(() => area.results.length === 1, stepBound)
        compare(area.valid, data.valid)
        compare(area.error, !data.valid)
        compare(child(area, "textAreaError").visible, !data.valid)
        compare(child(area, "textAreaCharCount").visible, data.valid)
    }

    function test_theTextAreaGrowsByLinesUpToItsCap() {
        const area = createTemporaryObject(textAreaComponent, testCase)
        const box = child(area, "textAreaScroll")
        const base = box.height
        area.text = "1\n2\n3"
        compare(box.height, base)
        area.text = "1\n2\n3\n4\n5"
        verify(box.height > base)
        area.text = "line\n".repeat(30)
        const capped = box.height
        area.text = "line\n".repeat(40)
        compare(box.height, capped)
    }

    function test_thePrimaryButtonIsBusyWhileLoading() {
        const button = createTemporaryObject(primaryButtonComponent, testCase, { text: "Go" })
        verify(button.enabled)
        compare(String(child(button, "primaryButtonBackground").color), "#f52929")
        button.loading = true
        verify(!button.enabled)
        verify(child(button, "primaryButtonLoadingRow").visible)
        verify(!child(button, "primaryButtonTextRow").visible)
        mouseClick(button)
        compare(button.clicks, 0)
        tryVerify(() => String(child(button, "primaryButtonBackground").color) === "#242933")
        button.loading = false
        verify(button.enabled)
        const bare = createTemporaryObject(primaryButtonComponent, testCase)
        compare(bare.implicitWidth, 38)
        compare(bare.implicitHeight, 44)
    }
}
