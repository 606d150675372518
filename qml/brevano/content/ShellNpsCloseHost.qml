import QtQuick

// The survey host's loader of the close-time survey (ShellNpsCloseCard.qml): the survey it shows.
// The card reads them from here, its parent.
Loader {
    property int surveyId: -1
    property string surveySlug: ""
    property int questionId: 1
    property string questionText: ""
    property string questionHelp: ""
    property int minScore: 1
    property int maxScore: 10
    property int maxFeedbackLength: 1000
    property bool textFieldVisible: true
    property bool dontShowAgainVisible: true
    property string dontShowAgainText: ""
    property string commentPlaceholder: ""
    property string submitText: ""

    source: "ShellNpsCloseCard.qml"
}
