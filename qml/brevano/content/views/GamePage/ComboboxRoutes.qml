import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A stepper over one route count: a caption with a help icon, and a field with the number and two
// triangles that raise or lower it by one within [minRoutes, maxRoutes]. It changes only its own
// `countRoutes`; its owner acts on the change.
ColumnLayout {
    id: comboRoutes
    objectName: "comboboxRoutes"

    required property int minRoutes
    required property int maxRoutes
    property int countRoutes
    property bool isTCP
    property string routeTypeName
    property string borderColor

    function stepUp() {
        if (countRoutes < maxRoutes)
            countRoutes = countRoutes + 1
    }
    function stepDown() {
        if (countRoutes > minRoutes)
            countRoutes = countRoutes - 1
    }

    Label {
        id: routesLabel
        objectName: "routesLabel"
        font.family: Theme.fontBody
        text: comboRoutes.routeTypeName
        color: Theme.textBright
        font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio

        BVHelpTooltip {
            objectName: "routesHelp"
            anchors.left: routesLabel.right
            anchors.leftMargin: 10
            anchors.verticalCenter: routesLabel.verticalCenter
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
            tooltip: comboRoutes.isTCP ? qsTr("TCP Protocol") : qsTr("UDP Protocol")
            description: comboRoutes.isTCP
                         ? qsTr("The connection-oriented protocol provides reliable communication with many features.")
                         : qsTr("Connectionless real-time transport protocol offers faster communication process but poor reliability.")
        }
    }

    Rectangle {
        id: field
        objectName: "routesField"
        // 155 wide where the row has the room; narrower (the two boxes share the row) where not.
        Layout.fillWidth: true
        Layout.preferredWidth: 155 * ShellWindow.resizeAspectRatio
        Layout.maximumWidth: 155 * ShellWindow.resizeAspectRatio
        Layout.preferredHeight: 45 * ShellWindow.resizeAspectRatio
        radius: 6
        color: Theme.surfacePanel
        border.width: 1
        border.color: comboRoutes.borderColor !== "" ? comboRoutes.borderColor : "transparent"

        Label {
            objectName: "valueText"
            font.family: Theme.fontBody
            text: comboRoutes.countRoutes
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            anchors.left: field.left
            anchors.leftMargin: 10
            anchors.verticalCenter: field.verticalCenter
        }

        // The two triangles, one over the other at the field's right end: large enough to see and
        // to hit (the glyphs at 8 px drew 4 px specks), each taking the half of the column it
        // points to, and a margin around, for its clicks.
        Column {
            id: arrowColumn
            anchors.right: field.right
            anchors.rightMargin: 14
            anchors.verticalCenter: field.verticalCenter
            spacing: 4 * ShellWindow.resizeAspectRatio

            Text {
                id: upArrow
                objectName: "upArrow"
                text: IconGlyphs.glyph("\uf2ec")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Math.max(14 * ShellWindow.resizeAspectRatio, 12)

                MouseArea {
                    objectName: "upArrowMouseArea"
                    anchors.fill: upArrow
                    anchors.margins: -6
                    anchors.bottomMargin: -arrowColumn.spacing / 2
                    cursorShape: Qt.PointingHandCursor
                    onClicked: comboRoutes.stepUp()
                }
            }

            Text {
                id: downArrow
                objectName: "downArrow"
                text: IconGlyphs.glyph("\uf2ec")
                rotation: 180
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: upArrow.font.pixelSize

                MouseArea {
                    objectName: "downArrowMouseArea"
                    anchors.fill: downArrow
                    anchors.margins: -6
                    // Its glyph is turned: the bottom here is the side towards the up triangle.
                    anchors.bottomMargin: -arrowColumn.spacing / 2
                    cursorShape: Qt.PointingHandCursor
                    onClicked: comboRoutes.stepDown()
                }
            }
        }
    }
}
