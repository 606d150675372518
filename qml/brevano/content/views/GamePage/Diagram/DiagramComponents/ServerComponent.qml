import QtQuick
import QtQuick.Layouts
import brevano

// One server of the route diagram as a small card: its name and two-letter region above, its
// route label and an icon (the product's logo, or a glyph its user names) in the darker strip
// below. A name or label cut short, and a region longer than two letters, show the whole text on
// hover.
Rectangle {
    id: serverComponent
    objectName: "serverComponent"

    property string bsName: ""
    property string bsRegion: ""
    property string bsRoute: ""
    // Empty: the logo; otherwise the glyphs drawn in its place.
    property string icon: ""
    property color borderColor: Theme.success
    // Lines the name may take before it is cut (the destination's long server names take two).
    property int nameLines: 1
    // The name's width on one line, for a user that sizes the card to it.
    readonly property real nameWidth: bsNameText.implicitWidth
    // The darker strip's height; the name's row takes the rest of the card.
    property real stripHeight: height / 2
    // The height the name's row needs for the lines it takes, with air inside the border above
    // and above the strip below: a user that lets the name wrap makes the card this much taller
    // than its strip (two lines crowd the half of a card at the smaller scales).
    readonly property real nameRowHeight: bsNameText.contentHeight + 2 * (border.width + 4)

    implicitWidth: 148 * ShellWindow.resizeAspectRatioDiagram
    implicitHeight: 78
    color: Theme.surfacePanel
    radius: 4
    border.width: 2
    border.color: borderColor

    RowLayout {
        objectName: "upperRow"
        width: serverComponent.width
        height: serverComponent.height - serverComponent.stripHeight

        Text {
            id: bsNameText
            objectName: "bsNameText"
            textFormat: Text.PlainText
            // Set, so that it mirrors: left alone, a Latin name keeps to the left in a
            // right-to-left card too.
            horizontalAlignment: Text.AlignLeft
            text: serverComponent.bsName
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatioDiagram, 12)
            // As the service and the translation write it: capitalised here, "Frankfurt Game
            // Server 1" and Vietnamese "Tự Động" read otherwise than in the lists and the badges.
            wrapMode: serverComponent.nameLines > 1 ? Text.WordWrap : Text.NoWrap
            maximumLineCount: serverComponent.nameLines
            // Lines close enough for two in the half, whatever the face's own spacing (the Arabic
            // face's took the second line's room).
            lineHeightMode: serverComponent.nameLines > 1 ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: serverComponent.nameLines > 1 ? Math.ceil(font.pixelSize * 1.15) : 1
            elide: Text.ElideRight
            // The half's height for its lines (a layout would give it one line's).
            verticalAlignment: Text.AlignVCenter
            Layout.fillHeight: serverComponent.nameLines > 1
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignLeft

            HoverHandler {
                id: serverNameHoverHandler
                objectName: "serverNameHoverHandler"
                enabled: bsNameText.truncated
                cursorShape: Qt.PointingHandCursor
            }
            BrevanoToolTip {
                objectName: "bsNameToolTip"
                title: bsNameText.text
                visible: serverNameHoverHandler.hovered && bsNameText.truncated
            }
        }

        Text {
            id: bsRegionText
            objectName: "bsRegionText"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            text: serverComponent.bsRegion.substring(0, 2)
            color: Theme.textMuted
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeCaption * ShellWindow.resizeAspectRatioDiagram, 10)
            // Two letters of a region's name read as the codes beside them ("EU", not "Eu").
            font.capitalization: Font.AllUppercase
            Layout.preferredWidth: serverComponent.width / 6
            Layout.rightMargin: 2
            Layout.alignment: Qt.AlignRight

            HoverHandler {
                id: bsRegionHoverHandler
                objectName: "bsRegionHoverHandler"
                enabled: serverComponent.bsRegion.length > bsRegionText.text.length
                cursorShape: Qt.PointingHandCursor
            }
            BrevanoToolTip {
                objectName: "bsRegionToolTip"
                title: serverComponent.bsRegion
                visible: bsRegionHoverHandler.hovered && bsRegionText.text.length < serverComponent.bsRegion.length
            }
        }
    }

    Rectangle {
        objectName: "lowerStrip"
        color: Theme.surfaceCard
        radius: 0
        height: serverComponent.stripHeight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 2
        anchors.rightMargin: 2
        anchors.bottomMargin: 2

        RowLayout {
            anchors.fill: parent

            Text {
                id: bsRouteText
                objectName: "bsRouteText"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                text: serverComponent.bsRoute
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatioDiagram, 12)
                // A longer language's label ("Маршрут IPv4") stays on the strip's one line in
                // smaller letters rather than losing its protocol: on two lines it stood on the
                // strip's edges.
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.alignment: Qt.AlignLeft

                HoverHandler {
                    id: bsRouteHoverHandler
                    objectName: "bsRouteHoverHandler"
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    objectName: "bsRouteToolTip"
                    title: bsRouteText.text
                    visible: bsRouteHoverHandler.hovered && bsRouteText.truncated
                }
            }

            Loader {
                id: logoLoader
                objectName: "logoLoader"
                active: serverComponent.icon.length === 0
                visible: active
                Layout.preferredWidth: Math.max(15 * ShellWindow.resizeAspectRatioDiagram, 13)
                Layout.preferredHeight: Math.max(15 * ShellWindow.resizeAspectRatioDiagram, 13)
                Layout.rightMargin: 8 * ShellWindow.resizeAspectRatioDiagram
                Layout.alignment: Qt.AlignRight
                sourceComponent: Image {
                    objectName: "logoImage"
                    source: "../../../../assets/images/icons/logo.svg"
                    sourceSize.width: 40
                    sourceSize.height: 40
                    fillMode: Image.PreserveAspectFit
                }
            }

            Loader {
                id: glyphLoader
                objectName: "glyphLoader"
                active: serverComponent.icon.length > 0
                visible: active
                Layout.preferredWidth: (serverComponent.width - 4) / 6
                Layout.rightMargin: 2
                Layout.alignment: Qt.AlignRight
                sourceComponent: Text {
                    objectName: "iconGlyph"
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatioDiagram, 10)
                }
            }
            Binding {
                target: glyphLoader.item
                property: "text"
                value: IconGlyphs.glyph(serverComponent.icon)
            }
        }
    }
}
