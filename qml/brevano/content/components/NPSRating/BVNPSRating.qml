pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The score picker of a recommendation question: one equally wide button per score from
// `minScore` to `maxScore` (or one per entry of `labels`), each with a colour bar along its bottom
// running from red at the low end to cyan at the high end. A click picks that score, tints the
// button faintly in its colour and reports it through `scoreSelected`, also when it was already
// picked. Writing -1 to `selectedScore` clears the pick.
RowLayout {
    id: root
    objectName: "npsRatingRow"

    property int selectedScore: -1
    property int minScore: 1
    property int maxScore: 10
    // Captions, one per button; when not empty their number is the number of buttons.
    property var labels: []
    readonly property int defaultSpacing: 8
    readonly property int defaultButtonHeight: 44

    signal scoreSelected(int score)

    spacing: defaultSpacing

    onSelectedScoreChanged: {
        if (selectedScore === -1 && ratingGroup.checkedButton)
            ratingGroup.checkedButton.checked = false
    }

    QtObject {
        id: impl

        readonly property int buttonCount: root.labels && root.labels.length > 0
                                           ? root.labels.length : Math.max(0, root.maxScore - root.minScore + 1)
        readonly property color grayColor: Theme.textInactive
        readonly property var ramp: [Theme.accent, Theme.error, Theme.warning, Theme.ratingGood, Theme.ratingExcellent]
        // Per button count, the ramp colour of each position.
        readonly property var rampMaps: ({
            "10": [0, 0, 1, 1, 2, 2, 3, 3, 4, 4],
            "5": [0, 1, 2, 3, 4],
            "3": [0, 2, 4]
        })

        function colorForIndex(index, count) {
            const map = rampMaps[String(count)]
            return map ? ramp[map[index]] : grayColor
        }
        function isSupportedScale(count) {
            return count === 3 || count === 5 || count === 10
        }
        function withAlpha(color, alpha) {
            const c = Qt.color(color)
            return Qt.rgba(c.r, c.g, c.b, alpha)
        }
    }

    ButtonGroup {
        id: ratingGroup
        exclusive: true
    }

    Repeater {
        objectName: "npsRatingRepeater"
        model: impl.buttonCount

        delegate: Item {
            id: scoreCell

            required property int index
            readonly property int scaleCount: impl.buttonCount
            readonly property int scoreValue: root.minScore + index
            readonly property color scoreColor: impl.colorForIndex(index, scaleCount)
            readonly property color barColor: impl.isSupportedScale(scaleCount) ? scoreColor : impl.grayColor

            objectName: "npsScore_" + scoreValue
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            height: root.defaultButtonHeight
            implicitHeight: root.defaultButtonHeight

            ToolButton {
                id: ratingButton
                objectName: "npsScoreButton"
                anchors.fill: parent
                checkable: true
                ButtonGroup.group: ratingGroup

                readonly property bool isSelected: root.selectedScore === scoreCell.scoreValue

                background: CornerRectangle {
                    objectName: "npsScoreBackground"
                    color: ratingButton.isSelected ? impl.withAlpha(scoreCell.scoreColor, 0.1)
                                                   : ratingButton.hovered ? Theme.surfaceCard : "transparent"
                    topLeftRadius: ratingButton.isSelected ? 4 : 0
                    topRightRadius: ratingButton.isSelected ? 4 : 0
                    bottomLeftRadius: 0
                    bottomRightRadius: 0
                    Behavior on color {
                        ColorAnimation { duration: 120 }
                    }

                    Text {
                        objectName: "npsScoreText"
                        anchors.centerIn: parent
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: Font.Medium
                        text: root.labels && root.labels.length > 0 ? (root.labels[scoreCell.index] || "")
                                                                     : scoreCell.scoreValue
                    }
                }
                contentItem: Item {}

                Rectangle {
                    objectName: "npsScoreBar"
                    width: parent.width
                    height: 3
                    color: scoreCell.barColor
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                onClicked: {
                    root.selectedScore = scoreCell.scoreValue
                    root.scoreSelected(root.selectedScore)
                }
            }
        }
    }
}
