import QtQuick
import brevano
import "LayersManager.js" as LayersManager
import "SurveyLocale.js" as SurveyLocale
import "VisibilityUtils.js" as VisibilityUtils

// The main window's survey host. The satisfaction card: ErrorInterface's CSAT requests reach
// `openPopOverCSAT` through the window's `connectionsMessage`, which keeps a request made in the
// background until the window is in front again. The close-time survey: the application's close sequence waits
// on `AppController.npsCloseModalRequested`; this shows the last announced survey of kind "nps"
// when it may be shown, and on every path answers `confirmNpsCloseDismissed`, so that a close
// never waits on a survey that cannot be shown. Its loaders sit in the window's rounded content
// area (`contentArea`), at the layers the table gives them.
Item {
    id: surveys

    // The window's rounded content area, which the cards' loaders are put in, and its pages,
    // which the satisfaction card's glass blurs.
    required property Item contentArea
    required property Item pages

    property alias npsCloseModalLoader: npsCloseModalLoader
    property alias popOverCSAT: popOverCSAT

    // One satisfaction card at a time, none after an answer in this run, and none without a
    // survey that asks something: an empty card is a dead end.
    function openPopOverCSAT(connectionId, appName, appIcon, appId) {
        if (popOverCSAT.openCSAT || popOverCSAT.answered)
            return
        const survey = SurveyLocale.findCsatSurvey(AppController.remoteNpsSurveysJson, audienceContext())
        if (!SurveyLocale.csatSurveyAsks(survey, AppController.applicationLanguage)) {
            console.log("[CSAT] no survey with a question and a scale; no card")
            return
        }
        popOverCSAT.connectionId = connectionId
        popOverCSAT.appName = appName
        popOverCSAT.appIcon = appIcon
        popOverCSAT.appId = appId
        popOverCSAT.openCSAT = true
    }

    // The audience of the signed-in account, as the surveys' rules read it.
    function audienceContext() {
        return {
            isAffiliate: ProfileController.affiliateId !== "0",
            country: ProfileController.country,
            onboardingDone: OnBoardingController.isOnboardingCompleted,
            nowTimestamp: Math.floor(Date.now() / 1000)
        }
    }

    function isNpsCloseEligible(survey) {
        if (!survey || !survey.id)
            return false
        if (AppController.isSurveyBlockedUntilRefetch("nps"))
            return false
        return VisibilityUtils.isVisible(survey.metadata, audienceContext())
    }

    // The score range of the first "scale" setting; 1 to 10 when it has no values or is missing.
    function getNpsScale(settings) {
        const scale = { min: 1, max: 10 }
        if (!settings)
            return scale
        for (let i = 0; i < settings.length; ++i) {
            const setting = settings[i]
            if (!setting || setting.data_type !== "scale")
                continue
            const values = setting.values || []
            if (values.length > 0) {
                scale.min = values[0]
                scale.max = values[values.length - 1]
            }
            return scale
        }
        return scale
    }

    // Every path ends here: the close sequence goes on.
    function finishNpsClose() {
        npsCloseModalLoader.active = false
        ShellWindow.blur = false
        AppController.confirmNpsCloseDismissed()
    }

    function openNpsCloseView() {
        const survey = ShellSession.npsCloseSurvey
        console.log("[NPS] onNpsCloseModalRequested: survey id=" + (survey ? survey.id : "null"))
        if (!isNpsCloseEligible(survey)) {
            console.log("[NPS] survey not eligible, dismissing")
            AppController.confirmNpsCloseDismissed()
            return
        }
        const question = survey.questions ? survey.questions[0] : null
        if (!question) {
            console.log("[NPS] no question found in survey, dismissing")
            AppController.confirmNpsCloseDismissed()
            return
        }
        const language = AppController.applicationLanguage
        const localeData = SurveyLocale.resolveLocaleData(question, language)
        if (!localeData) {
            console.log("[NPS] no locale data found for lang=" + language + ", dismissing")
            AppController.confirmNpsCloseDismissed()
            return
        }
        console.log("[NPS] locale resolved, question=" + localeData.question_title)
        const fill = localeData.key_schema_fill || {}
        const scale = getNpsScale(survey.settings || [])
        const text = value => value ? String(value) : ""
        const loader = npsCloseModalLoader
        loader.surveyId = survey.id
        loader.surveySlug = text(survey.slug)
        loader.questionId = question.id !== undefined ? question.id : 1
        loader.questionText = localeData.question_title
        loader.minScore = scale.min
        loader.maxScore = scale.max
        const settings = AppController.getSurveyResponseSettings(survey.id)
        loader.maxFeedbackLength = settings.responseTextFieldCharLimit
        loader.textFieldVisible = settings.textFieldVisible
        loader.dontShowAgainVisible = settings.dontShowAgainVisible
        loader.submitText = text(fill.submit)
        loader.questionHelp = text(fill.question_help)
        loader.dontShowAgainText = text(fill.dont_show_again)
        loader.commentPlaceholder = text(fill.comment_placeholder)
        console.log("[NPS] activating NpsCloseView: scale=" + scale.min + "-" + scale.max + " surveyId=" + survey.id
                    + " question=" + localeData.question_title)
        loader.active = true
    }

    Connections {
        objectName: "shellSurveyEvents"
        target: AppController
        function onSurveyAvailable(slugType, survey) {
            console.log("[NPS] onSurveyAvailable: slugType=" + slugType + " id=" + (survey ? survey.id : undefined))
            if (slugType !== "nps")
                return
            ShellSession.npsCloseSurvey = survey
            console.log("[NPS] npsCloseSurvey stored, id=" + (survey ? survey.id : undefined))
        }
        function onNpsCloseModalRequested() {
            surveys.openNpsCloseView()
        }
    }

    // A waiting CSAT request is tried whenever the window comes to the front or changes state.
    Connections {
        objectName: "shellSurveyWindowEvents"
        target: ShellWindow.window
        function onActiveChanged() {
            ShellWindow.connectionsMessage.tryShowPendingCsat()
        }
        function onVisibilityChanged() {
            ShellWindow.connectionsMessage.tryShowPendingCsat()
        }
    }

    // The satisfaction card at the bottom centre of the content area; hidden while the window is
    // blurred, and back as it was (rating and typed text kept) when the blur ends.
    ShellCsatHost {
        id: popOverCSAT
        objectName: "popOverCSAT"
        parent: surveys.contentArea
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32 * ShellWindow.resizeAspectRatio
        anchors.horizontalCenter: parent.horizontalCenter
        active: openCSAT
        visible: active && !ShellWindow.blur
        z: LayersManager.popupZ
        blurSource: surveys.pages
    }

    // The close-time survey over the whole content area, above the blur and the window's border.
    ShellNpsCloseHost {
        id: npsCloseModalLoader
        objectName: "npsCloseModalLoader"
        parent: surveys.contentArea
        anchors.fill: parent
        active: false
        z: LayersManager.popupZ + 100

        onLoaded: {
            const view = item as NpsCloseView
            ShellWindow.blur = true
            view.show()
        }
    }

    Connections {
        objectName: "npsCloseViewEvents"
        target: npsCloseModalLoader.item
        ignoreUnknownSignals: true
        function onDismissed(surveyId, dontAskAgain) {
            const loader = npsCloseModalLoader
            if (dontAskAgain)
                AppController.skipNpsCloseSurvey(surveyId, loader.surveySlug, loader.questionId)
            else
                AppController.dismissNpsCloseSurvey(surveyId, loader.surveySlug, loader.questionId)
            surveys.finishNpsClose()
        }
        function onSubmitted(surveyId, score, feedback, dontAskAgain) {
            const loader = npsCloseModalLoader
            AppController.submitNpsCloseSurvey(surveyId, loader.surveySlug, loader.questionId, score, feedback)
            surveys.finishNpsClose()
        }
        function onTrackScoreSelected(surveyId, score) {
            TrackManager.track(TrackReasons.RCM_SURVEY_SCORE_CLICKED, surveys.npsEventProperties(surveyId))
        }
        function onTrackFeedbackStarted(surveyId, score) {
            TrackManager.track(TrackReasons.RCM_SURVEY_RESPONSE_FIELD_USED, surveys.npsEventProperties(surveyId))
        }
    }

    function npsEventProperties(surveyId) {
        return { survey_id: surveyId, survey_slug: npsCloseModalLoader.surveySlug,
                 question_id: npsCloseModalLoader.questionId }
    }
}
