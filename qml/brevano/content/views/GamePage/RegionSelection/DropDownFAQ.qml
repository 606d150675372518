import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One collapsible question of the region selection page's FAQ column: a dark header with the
// title and a chevron, and under it two wrapped paragraphs. The entry never opens itself: a click
// on the header only emits `openInfo`, and the owner shows or hides the body through the alias
// `rectTextDropdown`. The chevron and the entry's height follow the body's visibility.
Column {
    id: dropdownFAQ
    objectName: "dropdownFAQ"

    property alias iconChevronDown: iconChevronDown
    property string primaryText: ""
    property alias rectTextDropdown: recTextDropdown
    property string secondaryText: ""
    property string title: ""

    signal openInfo

    spacing: 0

    Rectangle {
        objectName: "dropdownHeader"
        width: parent.width
        height: 51
        radius: 4
        color: Theme.surfaceCard

        RowLayout {
            anchors.fill: parent

            Label {
                objectName: "dropdownTitle"
                text: dropdownFAQ.title
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
                Layout.alignment: Qt.AlignLeft
                Layout.leftMargin: 15
                Layout.preferredWidth: parent.width * 0.8
            }

            Text {
                id: iconChevronDown
                objectName: "iconChevronDown"
                text: "\uf078"
                // The main window's icon font (context), which tooling cannot see.
                font.family: IconFonts.fontAwesome
                // The solid face carries the glyph.
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeSubtitle
                color: Theme.textPrimary
                antialiasing: true
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 45
                state: recTextDropdown.visible ? "up" : "down"
                states: [
                    State {
                        name: "up"
                        PropertyChanges {
                            target: iconChevronDown
                            rotation: 180
                        }
                    },
                    State {
                        name: "down"
                        PropertyChanges {
                            target: iconChevronDown
                            rotation: 360
                        }
                    }
                ]
            }
        }

        MouseArea {
            id: rectangleAutoMouseArea
            objectName: "rectangleAutoMouseArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: dropdownFAQ.openInfo()
        }
    }

    Rectangle {
        id: recTextDropdown
        objectName: "recTextDropdown"
        color: "transparent"
        visible: false
        width: parent.width
        // Both paragraphs plus 15, not their 24 of margins: the second one's last pixels hang
        // below the entry, unclipped.
        height: labelAutoInfoFirst.height + labelAutoInfoSecond.height + 15

        Label {
            id: labelAutoInfoFirst
            objectName: "labelAutoInfoFirst"
            text: dropdownFAQ.primaryText
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: 15
            font.weight: 400
            width: parent.width
            wrapMode: Text.WordWrap
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.top: parent.top
            anchors.topMargin: 12
        }

        Label {
            id: labelAutoInfoSecond
            objectName: "labelAutoInfoSecond"
            text: dropdownFAQ.secondaryText
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            width: parent.width
            wrapMode: Text.WordWrap
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.top: labelAutoInfoFirst.bottom
            anchors.topMargin: 12
        }
    }
}
