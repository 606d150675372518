pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../LayersManager.js" as LayersManager

// The close-time survey: a full-window panel that puts one scored question to the user when the
// program closes, with an optional help line, a comment box that opens once a score is chosen, a
// "don't ask again" box, a submit button and a "Close Brevano" button. It reports everything
// through its signals and sends only the viewed event itself; its host turns the answer into the
// survey calls and lets the close go on. `show` starts the survey afresh each time.
Item {
    id: root
    objectName: "npsCloseView"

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
    property string closeButtonIcon: "✕"
    property string closeButtonFontFamily: Theme.fontBody
    property real cornerRadius: 20

    signal dismissed(int surveyId, bool dontAskAgain)
    signal submitted(int surveyId, int score, string feedback, bool dontAskAgain)
    signal trackScoreSelected(int surveyId, int score)
    signal trackFeedbackStarted(int surveyId, int score)

    visible: false
    anchors.fill: parent
    z: LayersManager.popupZ + 100

    function show() {
        visible = true
        impl.feedbackStarted = false
        impl.selectedScore = -1
        impl.explicitActionTaken = false
        npsRating.selectedScore = -1
        feedbackArea.text = ""
        dontAskAgainCheckbox.checked = false
        impl.isExpanded = false
        TrackManager.track(TrackReasons.RCM_SURVEY_MODAL_CONTENT_VIEWED, impl.eventProperties())
    }

    // Any way of putting the survey away other than its two buttons counts as one dismissal.
    function hide() {
        visible = false
        if (impl.explicitActionTaken)
            return
        impl.explicitActionTaken = true
        dismissed(surveyId, dontAskAgainCheckbox.checked)
    }

    function expandSection() {
        impl.isExpanded = true
    }

    QtObject {
        id: impl

        property int selectedScore: -1
        property bool isExpanded: false
        property bool feedbackStarted: false
        property bool explicitActionTaken: false
        readonly property int animationDurationMs: 300
        readonly property int expandAnimationDurationMs: 400
        readonly property int buttonRadius: 4

        readonly property color backgroundColor: Theme.background
        readonly property color borderDefaultColor: Theme.border
        readonly property color borderFocusColor: Theme.textMuted
        readonly property color buttonHoverBackground: "#1A1D24"
        readonly property color feedbackTextColor: Theme.textPrimary
        readonly property color submitEnabledColor: Theme.brand
        readonly property color submitHoverColor: Theme.accent
        readonly property color submitDisabledColor: Theme.surfaceHover
        readonly property color textPrimaryColor: Theme.textPrimary
        readonly property color textSecondaryColor: Theme.textSecondary
        readonly property color textMutedColor: Theme.textSecondary
        readonly property color textErrorColor: Theme.error

        readonly property bool sectionOpen: isExpanded && root.textFieldVisible

        function eventProperties() {
            return { survey_id: root.surveyId, survey_slug: root.surveySlug, question_id: root.questionId }
        }

        // Keeps the comment within the limit, also for pasted text, and the caret inside it.
        function enforceLimit() {
            if (feedbackArea.length > root.maxFeedbackLength) {
                const cursor = feedbackArea.cursorPosition
                feedbackArea.text = feedbackArea.text.slice(0, Math.max(0, root.maxFeedbackLength))
                feedbackArea.cursorPosition = Math.min(cursor, feedbackArea.length)
            }
            if (!feedbackStarted && feedbackArea.text.length > 0) {
                feedbackStarted = true
                root.trackFeedbackStarted(root.surveyId, selectedScore)
            }
        }
    }

    Rectangle {
        objectName: "npsPanel"
        anchors.fill: parent
        color: impl.backgroundColor
        radius: root.cornerRadius
    }

    Image {
        id: backgroundImage
        objectName: "npsBackgroundImage"
        anchors.fill: parent
        source: "qrc:/qt/qml/brevano/content/assets/images/nps_background.png"
        fillMode: Image.PreserveAspectCrop
        opacity: 0.4
        visible: status === Image.Ready
        layer.enabled: true
        layer.effect: OpacityMaskComponent {
            maskSource: backgroundMask
        }

        Rectangle {
            id: backgroundMask
            width: backgroundImage.width
            height: backgroundImage.height
            radius: root.cornerRadius
            visible: false
            layer.enabled: true
        }
    }

    Button {
        id: closeBrevanoBtn
        objectName: "closeBrevanoBtn"
        anchors { top: parent.top; right: parent.right; topMargin: 24; rightMargin: 24 }
        topPadding: 10
        bottomPadding: 10
        leftPadding: 14
        rightPadding: 14
        text: qsTr("Close Brevano")
        hoverEnabled: true

        contentItem: Row {
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.closeButtonIcon
                font.family: root.closeButtonFontFamily
                font.pixelSize: Theme.fontSizeBodyLarge
                color: impl.textPrimaryColor
            }
            Text {
                objectName: "closeBrevanoLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: closeBrevanoBtn.text
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.Medium
                color: impl.textPrimaryColor
            }
        }
        background: Rectangle {
            radius: impl.buttonRadius
            color: closeBrevanoBtn.hovered ? impl.buttonHoverBackground : "transparent"
            border.width: 1
            border.color: closeBrevanoBtn.hovered ? impl.borderFocusColor : impl.borderDefaultColor
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        onClicked: {
            impl.explicitActionTaken = true
            root.dismissed(root.surveyId, dontAskAgainCheckbox.checked)
        }
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 612)
        height: contentColumn.implicitHeight

        ColumnLayout {
            id: contentColumn
            objectName: "contentColumn"
            width: parent.width
            spacing: 36

            Text {
                objectName: "npsQuestion"
                Layout.fillWidth: true
                text: root.questionText
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeHeadline
                font.weight: Font.Medium
                color: impl.textPrimaryColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Text {
                objectName: "npsQuestionHelp"
                Layout.fillWidth: true
                visible: root.questionHelp !== ""
                text: root.questionHelp
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                color: impl.textSecondaryColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            BVNPSRating {
                id: npsRating
                objectName: "npsRating"
                Layout.fillWidth: true
                minScore: root.minScore
                maxScore: root.maxScore
                onScoreSelected: score => {
                    impl.selectedScore = score
                    root.trackScoreSelected(root.surveyId, score)
                    root.expandSection()
                }
            }

            ColumnLayout {
                id: expandableSection
                objectName: "expandableSection"
                Layout.fillWidth: true
                spacing: 8
                clip: true
                visible: root.textFieldVisible
                opacity: impl.sectionOpen ? 1 : 0
                Layout.preferredHeight: impl.sectionOpen ? implicitHeight : 0
                Behavior on opacity {
                    NumberAnimation { duration: impl.animationDurationMs; easing.type: Easing.InOutCubic }
                }
                Behavior on Layout.preferredHeight {
                    NumberAnimation { duration: impl.expandAnimationDurationMs; easing.type: Easing.InOutCubic }
                }

                Rectangle {
                    objectName: "feedbackFrame"
                    Layout.fillWidth: true
                    readonly property real maxHeight: 400 * ShellWindow.resizeAspectRatio
                    Layout.preferredHeight: Math.max(88, Math.min(feedbackArea.contentHeight + 32, maxHeight))
                    Layout.maximumHeight: maxHeight
                    radius: 6
                    color: "transparent"
                    clip: true
                    border.width: 1
                    border.color: feedbackArea.activeFocus ? impl.borderFocusColor : impl.borderDefaultColor

                    ScrollView {
                        id: feedbackScroll
                        objectName: "feedbackScroll"
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true

                        TextArea {
                            id: feedbackArea
                            objectName: "feedbackArea"
                            color: impl.feedbackTextColor
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            placeholderText: root.commentPlaceholder
                            placeholderTextColor: impl.textMutedColor
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            selectByMouse: true
                            background: null
                            onTextChanged: impl.enforceLimit()
                        }
                    }
                }

                Text {
                    objectName: "feedbackCounter"
                    Layout.alignment: Qt.AlignLeft
                    visible: feedbackArea.length < root.maxFeedbackLength
                    text: qsTr("%1/%2 characters").arg(feedbackArea.length).arg(root.maxFeedbackLength)
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    color: impl.textMutedColor
                }

                Text {
                    objectName: "feedbackLimitMessage"
                    Layout.alignment: Qt.AlignLeft
                    visible: feedbackArea.length >= root.maxFeedbackLength
                    text: qsTr("Too long - Max %1 characters").arg(root.maxFeedbackLength)
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    color: impl.textErrorColor
                }
            }

            RowLayout {
                objectName: "actionRow"
                Layout.fillWidth: true
                spacing: 0

                Row {
                    visible: root.dontShowAgainVisible
                    spacing: 8
                    Layout.alignment: Qt.AlignVCenter

                    CheckBoxComponent {
                        id: dontAskAgainCheckbox
                        objectName: "dontAskAgainCheckbox"
                        anchors.verticalCenter: parent.verticalCenter
                        rectWidth: 16
                        rectHeight: 16
                        autoToggle: true
                    }
                    Text {
                        objectName: "dontShowAgainLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.dontShowAgainText
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        color: impl.textSecondaryColor
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: dontAskAgainCheckbox.checked = !dontAskAgainCheckbox.checked
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                Button {
                    id: submitButton
                    objectName: "submitButton"
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 24
                    rightPadding: 24
                    text: root.submitText
                    enabled: impl.selectedScore >= 0 && feedbackArea.length <= root.maxFeedbackLength

                    contentItem: Text {
                        text: submitButton.text
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: Font.Medium
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: submitButton.enabled ? impl.textPrimaryColor : Qt.rgba(235 / 255, 236 / 255, 237 / 255, 0.4)
                    }
                    background: Rectangle {
                        radius: impl.buttonRadius
                        color: !submitButton.enabled ? impl.submitDisabledColor
                                                     : submitButtonHover.hovered ? impl.submitHoverColor
                                                                                 : impl.submitEnabledColor
                    }
                    HoverHandler {
                        id: submitButtonHover
                        objectName: "submitButtonHover"
                        cursorShape: Qt.PointingHandCursor
                    }
                    onClicked: {
                        impl.explicitActionTaken = true
                        root.submitted(root.surveyId, impl.selectedScore, feedbackArea.text.trim(),
                                       dontAskAgainCheckbox.checked)
                    }
                }
            }
        }
    }
}
