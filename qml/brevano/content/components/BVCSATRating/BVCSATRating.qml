pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The satisfaction rating row: one equally wide button per answer label, lowest first, each with
// an accent bar along its bottom from red to green or cyan. The button at position i is the
// score i + 1 whatever the labels say; a click sets `selectedScore` and reports it through
// `scoreSelected`, also when it was already chosen. Writing -1 clears the choice.
RowLayout {
    id: root
    objectName: "csatRatingRow"

    property var labels: []
    property int selectedScore: -1

    signal scoreSelected(int score)

    spacing: 8

    onSelectedScoreChanged: {
        if (selectedScore === -1 && ratingGroup.checkedButton)
            ratingGroup.checkedButton.checked = false
    }

    QtObject {
        id: impl

        readonly property color defaultBg: Qt.rgba(25 / 255, 29 / 255, 36 / 255, 0)
        readonly property color hoverBg: Theme.surfaceCard
        readonly property color unsupportedScaleColor: Theme.surfaceCard
        readonly property var ramp: [Theme.accent, Theme.error, Theme.warning, Theme.ratingGood, Theme.ratingExcellent]
        readonly property var rampMaps: ({
            "3": [0, 2, 3],
            "5": [0, 1, 2, 3, 4],
            "10": [0, 0, 1, 1, 2, 2, 3, 3, 4, 4]
        })

        function isSupportedScale(total) {
            return total === 3 || total === 5 || total === 10
        }
        function accentForIndex(index, total) {
            if (!isSupportedScale(total))
                return unsupportedScaleColor
            return ramp[rampMaps[String(total)][index]]
        }
        function selectedBg(colorStr) {
            const c = Qt.color(colorStr)
            return Qt.rgba(c.r, c.g, c.b, 0.1)
        }
        function buttonColor(isSelected, isHovered, accentColor) {
            if (isSelected)
                return selectedBg(accentColor)
            return isHovered ? hoverBg : defaultBg
        }
    }

    ButtonGroup {
        id: ratingGroup
        exclusive: true
    }

    Repeater {
        objectName: "csatRatingRepeater"
        model: root.labels ? root.labels.length : 0

        delegate: Item {
            id: cell

            required property int index

            objectName: "csatScore_" + (index + 1)
            implicitHeight: 44
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            ToolButton {
                id: ratingButton
                objectName: "csatScoreButton"
                anchors.fill: parent
                checkable: true
                ButtonGroup.group: ratingGroup

                readonly property string accentColor: String(impl.accentForIndex(cell.index, root.labels.length))

                background: CornerRectangle {
                    objectName: "csatScoreBackground"
                    color: impl.buttonColor(root.selectedScore === cell.index + 1, ratingButton.hovered,
                                            ratingButton.accentColor)
                    topLeftRadius: 8
                    topRightRadius: 8
                    bottomLeftRadius: 0
                    bottomRightRadius: 0
                    Behavior on color {
                        ColorAnimation { duration: 120 }
                    }
                }
                contentItem: Text {
                    objectName: "csatScoreText"
                    text: root.labels[cell.index] || ""
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }

                Rectangle {
                    objectName: "csatScoreBar"
                    width: parent.width
                    height: 3
                    color: ratingButton.accentColor
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                onClicked: {
                    root.selectedScore = cell.index + 1
                    root.scoreSelected(root.selectedScore)
                }
            }
        }
    }
}
