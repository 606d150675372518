import QtQuick
import brevano

// The survey host's close-time survey, made when it is asked for. Reads the host's loader
// `npsCloseModalLoader` from the loader's context.
// qmllint disable unqualified
NpsCloseView {
    surveyId: npsCloseModalLoader.surveyId
    surveySlug: npsCloseModalLoader.surveySlug
    questionId: npsCloseModalLoader.questionId
    questionText: npsCloseModalLoader.questionText
    questionHelp: npsCloseModalLoader.questionHelp
    minScore: npsCloseModalLoader.minScore
    maxScore: npsCloseModalLoader.maxScore
    maxFeedbackLength: npsCloseModalLoader.maxFeedbackLength
    textFieldVisible: npsCloseModalLoader.textFieldVisible
    dontShowAgainVisible: npsCloseModalLoader.dontShowAgainVisible
    dontShowAgainText: npsCloseModalLoader.dontShowAgainText
    commentPlaceholder: npsCloseModalLoader.commentPlaceholder
    submitText: npsCloseModalLoader.submitText
    closeButtonFontFamily: IconFonts.fontAwesome
}
