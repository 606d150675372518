import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A row of the servers panel's custom region list: the region's flag when it has a country,
// its name as plain text, a check mark on the region in use, and its ping or the "Update ping"
// action. A click chooses the region.
// The loaders' parts are given what they show by bindings of the row.
Rectangle {
    id: rectCustomRegion
    objectName: "rectCustomRegion"

    required property var modelData
    // The servers panel the row belongs to.
    required property var panel
    property real rowWidth: 0

    readonly property var entry: modelData || ({})
    readonly property bool updatePing: !!entry.isUpdatePingButton
    // The region the game's page has chosen automatically: the list, opened again, said nothing
    // of the choice in use.
    readonly property bool inUse: panel.serverType === "auto" && GamePageController.automaticFs
                                  && GamePageController.communityServerId === 0 && entry.id !== undefined
                                  && entry.id === GamePageController.autoFsRegion

    width: rowWidth
    height: 48
    color: mouseareaCustom.containsMouse ? Theme.surfaceHighlight : "transparent"

    RowLayout {
        anchors.fill: parent
        spacing: 8

        Loader {
            id: flagLoader
            objectName: "flagLoader"
            active: rectCustomRegion.entry.countryCode !== undefined
            visible: active
            Layout.preferredWidth: 17
            Layout.preferredHeight: 17
            Layout.leftMargin: 20
            sourceComponent: Image {
                objectName: "flagImage"
            }
        }
        Binding {
            target: flagLoader.item
            property: "source"
            value: rectCustomRegion.panel.flagSource(rectCustomRegion.entry.countryCode)
        }

        Label {
            objectName: "labelCustomRegion"
            font.family: Theme.fontBody
            text: rectCustomRegion.entry.name || ""
            textFormat: Text.PlainText
            color: rectCustomRegion.inUse ? Theme.textPrimary : Theme.textSoft
            font.weight: rectCustomRegion.inUse ? 600 : 400
            font.pixelSize: Theme.fontSizeBody
            Layout.fillWidth: true
            Layout.leftMargin: flagLoader.visible ? 0 : 20
        }

        Text {
            objectName: "customRegionInUse"
            visible: rectCustomRegion.inUse
            text: IconGlyphs.glyph("\uf00c")
            color: Theme.success
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
            Layout.alignment: Qt.AlignVCenter
        }

        Label {
            objectName: "labelCustomPing"
            font.family: Theme.fontBody
            text: rectCustomRegion.panel.pingText(rectCustomRegion.updatePing, rectCustomRegion.entry.ping, true)
            color: Theme.textSecondary
            font.weight: 400
            font.pixelSize: Theme.fontSizeCaption
            font.underline: rectCustomRegion.updatePing
            // One column, its texts ending at one edge: the figure and the "Update ping" link,
            // whose room grows with a longer language's words.
            horizontalAlignment: Text.AlignRight
            Layout.rightMargin: 20
            Layout.preferredWidth: Math.max(rectCustomRegion.updatePing ? 85 : 60, Math.ceil(implicitWidth))
            Layout.alignment: Qt.AlignRight
        }
    }

    MouseArea {
        id: mouseareaCustom
        objectName: "mouseareaCustom"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: rectCustomRegion.panel.customRegionClicked(rectCustomRegion.entry)
    }
}
