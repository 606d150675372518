import QtQuick
import QtQuick.Layouts
import brevano

// The real-time tab's Amazon AWS button: the server's name with its health badge and, while it is
// the shown server, the choice of the AWS region beside it in the same frame.
Rectangle {
    id: awsButton

    // The server's row of the page's list ({ serverName, serverPropertyName, ... }).
    property var serverRow: ({})
    property bool selected: false
    property string badgeColor: ""
    property bool hasBadge: false
    signal clicked()

    implicitWidth: awsCombinedRow.implicitWidth
    objectName: "awsCombinedWrapper"
    radius: 4
    clip: true
    color: wrapperHover.hovered ? Theme.surfaceHover : Theme.surfaceCard
    border.color: awsButton.selected ? Theme.success : "transparent"

    HoverHandler {
        id: wrapperHover
        cursorShape: Qt.PointingHandCursor
    }
    RowLayout {
        id: awsCombinedRow
        anchors.fill: parent
        spacing: 0

        Item {
            id: awsButtonArea
            objectName: "awsButtonArea"
            readonly property string badgeColor: awsButton.badgeColor
            readonly property bool hasBadge: awsButton.hasBadge
            Layout.fillHeight: true
            Layout.preferredWidth: Math.ceil(32 * ShellWindow.resizeAspectRatio + awsButtonLabel.implicitWidth + 4
                                             + (hasBadge ? 18 + 8 * ShellWindow.resizeAspectRatio : 0))
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16 * ShellWindow.resizeAspectRatio
                anchors.rightMargin: 16 * ShellWindow.resizeAspectRatio
                spacing: 0
                Text {
                    id: awsButtonLabel
                    objectName: "awsButtonLabel"
                    text: awsButton.serverRow.serverName
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                Item {
                    visible: awsButtonArea.hasBadge
                    Layout.preferredWidth: 8 * ShellWindow.resizeAspectRatio
                    Layout.preferredHeight: 1
                }
                BVBadgeIcon {
                    objectName: "awsBadge"
                    icon: IconGlyphs.glyph("\uf06a")
                    color: awsButtonArea.badgeColor
                    visible: awsButtonArea.hasBadge
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    Layout.alignment: Qt.AlignVCenter
                }
            }
            MouseArea {
                objectName: "awsButtonMouseArea"
                anchors.fill: parent
                onClicked: awsButton.clicked()
            }
            BrevanoToolTip {
                hoverTarget: awsButtonArea
                title: awsButton.serverRow.serverName
                showTooltip: awsButtonLabel.truncated
            }
        }
        Rectangle {
            objectName: "awsDivider"
            width: 1
            color: wrapperHover.hovered ? Theme.surfaceCard : Theme.surfaceHover
            visible: awsButton.selected
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            Layout.fillHeight: true
        }
        ComboBoxAmazonServer {
            transparentBackground: true
            visible: awsButton.selected
            Layout.preferredWidth: 260
            Layout.fillHeight: true
        }
    }
}
