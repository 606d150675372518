import QtQuick
import QtTest
import brevano
import "../stubs"

// The close-time survey panel and its score row: what `show` resets, the score row's buttons and
// colours, the comment box's limit, the signals of the two buttons and of `hide`, and the events.
TestCase {
    id: testCase
    name: "NpsCloseView"
    when: windowShown
    visible: true
    width: 1000
    height: 760

    MainStub { id: mainStub }

    Component {
        id: viewComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias view: view
            property var events: []
            NpsCloseView {
                id: view
                surveyId: 42
                surveySlug: "close-nps"
                questionId: 3
                questionText: "How likely are you to recommend us?"
                submitText: "Send"
                dontShowAgainText: "Don't ask again"
                onDismissed: (surveyId, dontAskAgain) => events.push(["dismissed", surveyId, dontAskAgain])
                onSubmitted: (surveyId, score, feedback, dontAskAgain) =>
                             events.push(["submitted", surveyId, score, feedback, dontAskAgain])
                onTrackScoreSelected: (surveyId, score) => events.push(["score", surveyId, score])
                onTrackFeedbackStarted: (surveyId, score) => events.push(["feedback", surveyId, score])
            }
        }
    }

    Component {
        id: ratingComponent
        BVNPSRating {
            width: 600
            property var picks: []
            onScoreSelected: score => picks.push(score)
        }
    }

    function init() {
        mainStub.reset()
        TrackManager.fakeReset()
    }

    function makeView(properties) {
        const holder = createTemporaryObject(viewComponent, testCase)
        verify(holder !== null)
        for (const name in properties || {})
            holder.view[name] = properties[name]
        return holder
    }

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function scoreButton(parent, score) {
        return child(child(parent, "npsScore_" + score), "npsScoreButton")
    }

    function viewedEvents() {
        return TrackManager.fakeCalls.filter(call => call.method === "track"
                                             && call.args[0] === TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED)
    }

    function test_aShownViewStartsAfreshAndReportsItselfEachTime() {
        const holder = makeView()
        const view = holder.view
        verify(!view.visible)
        view.show()
        verify(view.visible)
        mouseClick(scoreButton(view, 8))
        child(view, "feedbackArea").text = "great"
        child(view, "dontAskAgainCheckbox").checked = true
        verify(child(view, "submitButton").enabled)

        view.show()
        compare(child(view, "npsRating").selectedScore, -1)
        compare(child(view, "feedbackArea").text, "")
        verify(!child(view, "dontAskAgainCheckbox").checked)
        verify(!child(view, "submitButton").enabled)
        tryCompare(child(view, "expandableSection"), "opacity", 0)
        const viewed = viewedEvents()
        compare(viewed.length, 2)
        compare(viewed[1].args[1], { survey_id: 42, survey_slug: "close-nps", question_id: 3 })
        // The comment counts as started again after a new showing.
        child(view, "feedbackArea").text = "again"
        compare(holder.events.filter(event => event[0] === "feedback").length, 2)
    }

    function test_everyScoreClickIsReportedAndOpensTheComment() {
        const holder = makeView()
        const view = holder.view
        view.show()
        const section = child(view, "expandableSection")
        verify(!child(view, "submitButton").enabled)
        mouseClick(scoreButton(view, 7))
        mouseClick(scoreButton(view, 3))
        mouseClick(scoreButton(view, 3))
        compare(holder.events, [["score", 42, 7], ["score", 42, 3], ["score", 42, 3]])
        verify(child(view, "submitButton").enabled)
        tryCompare(section, "opacity", 1)
        // Its height is its own animation's, and the layout's next pass sets it.
        tryVerify(() => section.height > 88)
        mouseClick(child(view, "submitButton"))
        compare(holder.events[3], ["submitted", 42, 3, "", false])
    }

    function test_withoutTheCommentFieldAScoreAloneEnablesSubmit() {
        const holder = makeView({ textFieldVisible: false })
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 10))
        verify(child(view, "submitButton").enabled)
        verify(!child(view, "expandableSection").visible)
        mouseClick(child(view, "submitButton"))
        compare(holder.events[1], ["submitted", 42, 10, "", false])
    }

    function test_theCommentStaysWithinItsLimit_data() {
        return [
            { tag: "below the limit", limit: 1000, typed: 999, kept: 999, counter: "999/1000 characters" },
            { tag: "at the limit", limit: 1000, typed: 1000, kept: 1000, message: "Too long - Max 1000 characters" },
            { tag: "a paste beyond it", limit: 1000, typed: 1500, kept: 1000, message: "Too long - Max 1000 characters" },
            { tag: "a small limit", limit: 5, typed: 9, kept: 5, message: "Too long - Max 5 characters" },
            { tag: "no comment allowed", limit: 0, typed: 4, kept: 0, message: "Too long - Max 0 characters" },
        ]
    }

    function test_theCommentStaysWithinItsLimit(data) {
        const holder = makeView({ maxFeedbackLength: data.limit })
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 9))
        const area = child(view, "feedbackArea")
        area.text = "x".repeat(data.typed)
        compare(area.length, data.kept)
        verify(area.cursorPosition <= area.length)
        const counter = child(view, "feedbackCounter")
        const message = child(view, "feedbackLimitMessage")
        compare(counter.visible, data.counter !== undefined)
        compare(message.visible, data.message !== undefined)
        if (data.counter)
            compare(counter.text, data.counter)
        else
            compare(message.text, data.message)
        // Submit stays possible at the limit.
        verify(child(view, "submitButton").enabled)
    }

    function test_aCutKeepsTheCaretWhereItWasUnlessBeyondTheEnd() {
        const holder = makeView({ maxFeedbackLength: 10 })
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 5))
        const area = child(view, "feedbackArea")
        area.text = "abcdef"
        area.cursorPosition = 2
        area.insert(2, "0123456789")
        compare(area.text, "ab01234567")
        verify(area.cursorPosition <= 10)
    }

    function test_theCommentStartIsReportedOncePerShowingWithTheScoreOfThatMoment() {
        const holder = makeView()
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 6))
        const area = child(view, "feedbackArea")
        area.text = "h"
        area.text = ""
        mouseClick(scoreButton(view, 2))
        area.text = "hello"
        compare(holder.events.filter(event => event[0] === "feedback"), [["feedback", 42, 6]])
    }

    function test_theButtonsReportTheBoxAndTheTrimmedComment_data() {
        return [
            { tag: "submit, box ticked", submit: true, tick: true, comment: "  good app \n", expected: ["submitted", 42, 4, "good app", true] },
            { tag: "submit, only blanks", submit: true, tick: false, comment: "   ", expected: ["submitted", 42, 4, "", false] },
            { tag: "close, box ticked", submit: false, tick: true, comment: "", expected: ["dismissed", 42, true] },
            { tag: "close, box clear", submit: false, tick: false, comment: "", expected: ["dismissed", 42, false] },
        ]
    }

    function test_theButtonsReportTheBoxAndTheTrimmedComment(data) {
        const holder = makeView()
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 4))
        child(view, "feedbackArea").text = data.comment
        if (data.tick)
            mouseClick(child(view, "dontShowAgainLabel"))
        compare(child(view, "dontAskAgainCheckbox").checked, data.tick)
        mouseClick(child(view, data.submit ? "submitButton" : "closeBrevanoBtn"))
        const last = holder.events[holder.events.length - 1]
        compare(last, data.expected)
        // The button was the user's action: a later hide reports nothing more.
        const count = holder.events.length
        view.hide()
        compare(holder.events.length, count)
        verify(!view.visible)
    }

    function test_aHideWithoutAnActionIsOneDismissal() {
        const holder = makeView()
        const view = holder.view
        view.show()
        child(view, "dontAskAgainCheckbox").checked = true
        view.hide()
        view.hide()
        compare(holder.events, [["dismissed", 42, true]])
    }

    function test_theHiddenBoxRowAlwaysReportsNoAsking() {
        const holder = makeView({ dontShowAgainVisible: false })
        const view = holder.view
        view.show()
        verify(!child(view, "dontAskAgainCheckbox").visible)
        mouseClick(child(view, "closeBrevanoBtn"))
        compare(holder.events, [["dismissed", 42, false]])
    }

    function test_theContentIsAtMost612WideAndTheHelpLineTakesNoRoomWhenEmpty() {
        const holder = makeView()
        const view = holder.view
        view.show()
        compare(child(view, "contentArea").width, 612)
        holder.width = 600
        compare(child(view, "contentArea").width, 552)
        const help = child(view, "npsQuestionHelp")
        verify(!help.visible)
        const before = child(view, "contentColumn").implicitHeight
        view.questionHelp = "Zero is not at all, ten is very likely."
        verify(help.visible)
        // Layouts settle on the next polish.
        tryVerify(() => child(view, "contentColumn").implicitHeight > before + 36)
    }

    function test_theCommentBoxScrollsBeyondItsCap() {
        ShellWindow.resizeAspectRatio = 0.75
        const holder = makeView()
        const view = holder.view
        view.show()
        mouseClick(scoreButton(view, 1))
        child(view, "feedbackArea").text = "line\n".repeat(80)
        tryVerify(() => child(view, "feedbackFrame").height === 300)
        // The text goes on below the capped frame, inside its scroll view.
        const scroll = child(view, "feedbackScroll")
        tryVerify(() => scroll.contentHeight > scroll.height)
    }

    // The score row alone.
    function test_theRowHasOneButtonPerScoreColouredByPosition_data() {
        const ten = ["#ec4046", "#ec4046", "#eb8322", "#eb8322", "#eed80e", "#eed80e", "#8ddd2b", "#8ddd2b",
                     "#22ebdf", "#22ebdf"]
        return [
            { tag: "defaults", props: {}, captions: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"], bars: ten },
            { tag: "zero to nine", props: { minScore: 0, maxScore: 9 }, captions: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"], bars: ten },
            { tag: "eleven buttons", props: { minScore: 0, maxScore: 10 },
              captions: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"], bars: Array(11).fill("#6b7280") },
            { tag: "five", props: { maxScore: 5 }, captions: ["1", "2", "3", "4", "5"],
              bars: ["#ec4046", "#eb8322", "#eed80e", "#8ddd2b", "#22ebdf"] },
            { tag: "three", props: { maxScore: 3 }, captions: ["1", "2", "3"], bars: ["#ec4046", "#eed80e", "#22ebdf"] },
            { tag: "labels decide the count", props: { maxScore: 10, labels: ["Bad", "", "Good"] },
              captions: ["Bad", "", "Good"], bars: ["#ec4046", "#eed80e", "#22ebdf"] },
            { tag: "empty labels are none", props: { maxScore: 3, labels: [] }, captions: ["1", "2", "3"],
              bars: ["#ec4046", "#eed80e", "#22ebdf"] },
        ]
    }

    function test_theRowHasOneButtonPerScoreColouredByPosition(data) {
        const row = createTemporaryObject(ratingComponent, testCase, data.props)
        const minScore = data.props.minScore !== undefined ? data.props.minScore : 1
        compare(child(row, "npsRatingRepeater").count, data.captions.length)
        for (let i = 0; i < data.captions.length; ++i) {
            const cell = child(row, "npsScore_" + (minScore + i))
            compare(child(cell, "npsScoreText").text, data.captions[i], "caption " + i)
            compare(String(child(cell, "npsScoreBar").color), data.bars[i], "bar " + i)
            compare(String(child(cell, "npsScoreBackground").color), "#00000000", "background " + i)
        }
    }

    function test_aClickPicksAndTintsAndAResetClears() {
        const row = createTemporaryObject(ratingComponent, testCase)
        const seven = scoreButton(row, 7)
        const background = child(child(row, "npsScore_7"), "npsScoreBackground")
        mouseClick(seven)
        mouseClick(seven)
        compare(row.selectedScore, 7)
        compare(row.picks, [7, 7])
        // The tint fades in from transparent black: its colour is only final once the fade ends.
        tryVerify(() => Math.abs(background.color.a - 0.1) < 0.01
            && String(Qt.rgba(background.color.r, background.color.g, background.color.b, 1)) === "#8ddd2b")
        compare(background.topLeftRadius, 4)
        verify(seven.checked)
        mouseMove(testCase, 1, testCase.height - 1)
        row.selectedScore = -1
        verify(!seven.checked)
        tryVerify(() => background.color.a === 0)
        // A score outside the range tints nothing.
        row.selectedScore = 12
        verify(!seven.checked)
    }
}
