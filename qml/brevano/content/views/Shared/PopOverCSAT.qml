pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts
import "../../SurveyLocale.js" as SurveyLocale

// The satisfaction card shown after a game connection ended: one question about that game from
// the first "csat" survey of the remote list that the account's audience rules let through, a
// labelled score row, a "Don't show again" box and a submit button; once a score is chosen the
// comment field opens when the survey offers it (required for the survey's trigger scores). The
// close glyph skips or dismisses. The host opens it only while a survey has a question and a
// scale to offer (SurveyLocale.csatSurveyAsks). Answers go through AppController; the host
// destroys the card on `closed`.
Item {
    id: root
    objectName: "popOverCSAT"

    property int appId: 0
    property string appName: ""
    property var connectionId
    property Item blurSource: null

    signal closed()
    signal submitted(int score)

    implicitWidth: 612
    implicitHeight: popoverItem.height
    clip: true

    Component.onCompleted: impl.parseCsatSurveys()

    QtObject {
        id: impl

        property int surveyId: -1
        property string surveySlug: ""
        property int questionId: 1
        property string questionTemplate: ""
        // The served question and the game's name are text, not markup: both are escaped, and only
        // the name's bold is the card's own.
        readonly property string questionText: questionTemplate === "" ? ""
            : Scripts.escapeMarkup(questionTemplate)
                .replace("{{game_name}}", () => "<b>" + Scripts.escapeMarkup(root.appName) + "</b>")
        property string bodyText: ""
        property string submitLabel: ""
        property string dontShowAgainLabel: ""
        property string commentPlaceholder: ""
        property var scoreLabels: []
        property var commentRequiredScores: []
        property int selectedScore: -1
        readonly property bool requiresComment: commentRequiredScores.indexOf(selectedScore) >= 0
        readonly property bool canSubmit: selectedScore !== -1
                                          && (!feedbackVisible || !requiresComment || feedbackField.text.trim() !== "")
        property bool feedbackVisible: false
        property int charLimit: 1000
        property bool dontShowAgainVisible: true
        property bool expanded: false
        property bool isLoading: false
        property bool isSubmitting: false
        property bool csatShownFired: false
        property bool feedbackStarted: false
        readonly property int collapsedHeight: 130
        readonly property int maxPopoverHeight: 432

        function eventProperties() {
            return { survey_id: surveyId, survey_slug: surveySlug, question_id: questionId,
                     connection_id: root.connectionId }
        }

        function audienceContext() {
            return {
                isAffiliate: ProfileController.affiliateId !== "0",
                country: ProfileController.country,
                onboardingDone: OnBoardingController.isOnboardingCompleted,
                nowTimestamp: Math.floor(Date.now() / 1000)
            }
        }

        // The answer labels of the survey's first "scale_labels" setting in the language, by
        // ascending score; the trigger scores require a comment.
        function readScale(survey, language) {
            const scale = SurveyLocale.csatScale(survey, language)
            if (!scale)
                return
            commentRequiredScores = scale.trigger
            if (scale.labels)
                scoreLabels = scale.labels
        }

        function parseCsatSurveys() {
            const survey = SurveyLocale.findCsatSurvey(AppController.remoteNpsSurveysJson, audienceContext())
            if (!survey)
                return
            surveyId = survey.id !== undefined ? survey.id : -1
            surveySlug = SurveyLocale.textOf(survey.slug)
            const question = Array.isArray(survey.questions) ? survey.questions[0] : undefined
            if (!question)
                return
            questionId = question.id !== undefined ? question.id : 1
            const language = AppController.applicationLanguage
            const entry = SurveyLocale.resolveLocaleData(question, language)
            if (entry) {
                const fill = entry.key_schema_fill || {}
                const text = value => value ? String(value) : ""
                questionTemplate = entry.question_title
                bodyText = text(fill.body_text)
                submitLabel = text(fill.submit)
                dontShowAgainLabel = text(fill.dont_show_again)
                commentPlaceholder = text(fill.comment_placeholder)
            }
            const settings = AppController.getSurveyResponseSettings(survey.id)
            feedbackVisible = settings.textFieldVisible
            charLimit = settings.responseTextFieldCharLimit
            dontShowAgainVisible = settings.dontShowAgainVisible
            readScale(survey, language)
            if (!csatShownFired) {
                csatShownFired = true
                TrackManager.track(TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED, eventProperties())
            }
        }

        function reparseAfterLanguageChange() {
            parseCsatSurveys()
            isLoading = false
        }

        function submit() {
            if (!canSubmit)
                return
            isSubmitting = true
            const comment = feedbackVisible ? feedbackField.text.trim() : ""
            AppController.submitCsatResponse(surveyId, surveySlug, questionId, selectedScore, comment, root.appId,
                                             root.connectionId)
        }

        function dismiss() {
            if (dontShowAgainCheck.checked)
                AppController.skipCsatSurvey(surveyId, surveySlug, questionId, root.appId, root.connectionId)
            else
                AppController.dismissCsatSurvey(surveyId, surveySlug, questionId, root.appId, root.connectionId)
            root.closed()
        }
    }

    Connections {
        objectName: "csatAppEvents"
        target: AppController
        function onCsatReportSubmitted() {
            root.submitted(impl.selectedScore)
            root.closed()
        }
        function onCsatReportFailed() {
            impl.isSubmitting = false
        }
        function onRemoteNpsSurveysJsonChanged() {
            if (!impl.expanded)
                impl.parseCsatSurveys()
            impl.isLoading = false
        }
        function onApplicationLanguageChanged(value) {
            if (impl.expanded)
                return
            impl.isLoading = true
            Qt.callLater(impl.reparseAfterLanguageChange) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
        }
    }

    Item {
        id: popoverItem
        objectName: "csatPopover"
        width: root.implicitWidth
        height: contentColumn.visible
                ? Math.min(Math.max(contentColumn.implicitHeight + 32, impl.collapsedHeight), impl.maxPopoverHeight)
                : impl.collapsedHeight
        Behavior on height {
            NumberAnimation { duration: 400; easing.type: Easing.OutBack }
        }

        Item {
            id: glassWrapper
            objectName: "csatGlass"
            anchors.fill: parent
            clip: true

            ShaderEffectSource {
                id: blurBackground
                anchors.fill: parent
                visible: false
                sourceItem: root.blurSource
                // Only the part of the backdrop under the card, followed as the card grows.
                sourceRect: {
                    if (!root.blurSource)
                        return Qt.rect(0, 0, 0, 0)
                    void root.width
                    void glassWrapper.height
                    const p = root.mapToItem(root.blurSource, 0, 0)
                    return Qt.rect(p.x, p.y, root.width, glassWrapper.height)
                }
            }
            CompatBlur {
                objectName: "csatBlur"
                anchors.fill: parent
                source: blurBackground
                visible: root.blurSource !== null
                blur: root.blurSource !== null ? 1 : 0
                blurMax: 90
                // Edges clamp: the glass stays opaque up to its border, not faded into the page.
                transparentBorder: false
                layer.enabled: true
                layer.effect: OpacityMaskComponent {
                    maskSource: blurMask
                }
                Rectangle {
                    id: blurMask
                    anchors.fill: parent
                    radius: 8
                    visible: false
                    layer.enabled: true
                    layer.smooth: true
                }
            }
            Rectangle {
                objectName: "csatGlassFill"
                anchors.fill: parent
                radius: 8
                border.width: 1
                border.color: Theme.surfaceHover
                color: root.blurSource !== null ? "#800B0C0F" : Theme.background
            }
        }

        Rectangle {
            id: csatLoading
            objectName: "csatLoading"
            anchors.fill: parent
            radius: 8
            visible: impl.isLoading
            gradient: ResultsLoadingAnimation {
                enabled: impl.isLoading
                host: csatLoading
            }
        }

        ColumnLayout {
            id: contentColumn
            objectName: "csatContent"
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            visible: !impl.isLoading

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Text {
                    objectName: "csatQuestion"
                    Layout.fillWidth: true
                    Layout.rightMargin: 8
                    text: impl.questionText
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }

                Item {
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    Layout.alignment: Qt.AlignTop

                    Text {
                        anchors.centerIn: parent
                        text: "\uf00d"
                        font.family: IconFonts.fontAwesome
                        // The solid glyphs are the icon family's black face.
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: closeMouseArea.containsMouse ? Theme.textPrimary : Theme.textSecondary
                    }
                    MouseArea {
                        id: closeMouseArea
                        objectName: "closeMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: impl.dismiss()
                    }
                }
            }

            Text {
                objectName: "csatBody"
                Layout.fillWidth: true
                visible: impl.bodyText !== ""
                text: impl.bodyText
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: 13
            }

            BVCSATRating {
                id: csatRating
                objectName: "csatRating"
                Layout.fillWidth: true
                labels: impl.scoreLabels
                onScoreSelected: score => {
                    impl.selectedScore = score
                    impl.expanded = true
                    TrackManager.track(TrackReasons.RCM_SURVEY_SCORE_CLICKED, impl.eventProperties())
                }
            }

            BVTextArea {
                id: feedbackField
                objectName: "feedbackField"
                Layout.fillWidth: true
                visible: impl.expanded && impl.feedbackVisible
                labelText: impl.commentPlaceholder !== "" ? impl.commentPlaceholder : qsTr("Leave your comment here...")
                maxCharsAllowed: impl.charLimit
                required: impl.requiresComment
                showCharCount: true
                charCountSuffix: "characters"
                blurSource: root.blurSource
                onTextChanged: {
                    if (!impl.feedbackStarted && text !== "") {
                        impl.feedbackStarted = true
                        TrackManager.track(TrackReasons.RCM_SURVEY_RESPONSE_FIELD_USED, impl.eventProperties())
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                CheckBoxComponent {
                    id: dontShowAgainCheck
                    objectName: "dontShowAgainCheck"
                    rectWidth: 16
                    rectHeight: 16
                    autoToggle: true
                    visible: impl.dontShowAgainVisible
                }
                Text {
                    objectName: "dontShowAgainText"
                    visible: impl.dontShowAgainVisible
                    text: impl.dontShowAgainLabel !== "" ? impl.dontShowAgainLabel : qsTr("Don't show again")
                    wrapMode: Text.WordWrap
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dontShowAgainCheck.checked = !dontShowAgainCheck.checked
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Item {
                    id: submitWrapper
                    objectName: "submitWrapper"
                    implicitWidth: submitButton.implicitWidth
                    implicitHeight: submitButton.implicitHeight

                    BVPrimaryButton {
                        id: submitButton
                        objectName: "submitButton"
                        anchors.fill: parent
                        text: impl.submitLabel !== "" ? impl.submitLabel : qsTr("Submit")
                        enabled: impl.canSubmit && !impl.isSubmitting
                        loading: impl.isSubmitting
                        onClicked: impl.submit()
                    }
                    BrevanoToolTip {
                        objectName: "commentRequiredTip"
                        title: qsTr("Please type your comment in the field.")
                        hoverTarget: submitWrapper
                        showTooltip: !impl.canSubmit && impl.feedbackVisible && impl.requiresComment && !impl.isSubmitting
                    }
                }
            }
        }
    }
}
