import QtQuick
import brevano

// The survey host's close-time survey, made when it is asked for, showing its loader's survey.
NpsCloseView {
    readonly property ShellNpsCloseHost host: parent as ShellNpsCloseHost

    surveyId: host.surveyId
    surveySlug: host.surveySlug
    questionId: host.questionId
    questionText: host.questionText
    questionHelp: host.questionHelp
    minScore: host.minScore
    maxScore: host.maxScore
    maxFeedbackLength: host.maxFeedbackLength
    textFieldVisible: host.textFieldVisible
    dontShowAgainVisible: host.dontShowAgainVisible
    dontShowAgainText: host.dontShowAgainText
    commentPlaceholder: host.commentPlaceholder
    submitText: host.submitText
    closeButtonFontFamily: IconFonts.fontAwesome
}
