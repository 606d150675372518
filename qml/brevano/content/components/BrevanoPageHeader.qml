import QtQuick
import QtQuick.Layouts
import brevano

// The page frame's header row (Brevano_Page): the back arrow of a subpage, its game icon, the
// title, the "New" badge and the page's own buttons.
RowLayout {
    id: header

    required property Brevano_Page page
    required property int titleHeight

    // The arrow says it was clicked; the header tells the page.
    component BackArrow: Text {
        id: arrow
        signal clicked()
        objectName: "backArrow"
        // Back points the way the page reads from.
        text: IconGlyphs.glyph(LayoutMirroring.enabled ? "\uf061" : "\uf060")
        color: Theme.textPrimary
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBodyLarge
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: arrow.clicked()
        }
    }

    height: titleHeight
    spacing: 0

    Loader {
        id: backArrowLoader
        objectName: "backArrowLoader"
        Layout.rightMargin: 16
        active: header.page.isSubpage
        visible: active
        sourceComponent: BackArrow {}
    }
    Connections {
        target: backArrowLoader.item
        function onClicked() {
            header.page.backButtonClicked()
        }
    }
    Loader {
        objectName: "gameIconLoader"
        Layout.leftMargin: 24
        Layout.rightMargin: 16
        active: !!header.page.subpageGameIcon
        visible: active
        Component.onCompleted: setSource("BrevanoPageGameIcon.qml", { page: header.page })
    }
    Text {
        objectName: "titleText"
        Layout.alignment: Qt.AlignVCenter
        text: header.page.title
        // Titles carry game and region names.
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeHeadline
        font.bold: true
        font.weight: 500
    }
    Loader {
        objectName: "newFeatureLoader"
        Layout.alignment: Qt.AlignVCenter
        Layout.leftMargin: 16
        Layout.preferredHeight: 18
        active: header.page.newFeature
        visible: active
        // The badge sizes the loader: in the row it takes the width it asks for.
        sourceComponent: Rectangle {
            implicitWidth: newFeatureText.width + 16
            radius: 8
            color: Theme.surfaceBadge
            Text {
                id: newFeatureText
                font.family: Theme.fontBody
                anchors.centerIn: parent
                text: qsTranslate("Brevano_Page", "New")
                color: Theme.success
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
            }
        }
    }
    Item {
        objectName: "headerButtonsItem"
        Layout.fillWidth: true
        Layout.preferredHeight: header.titleHeight
        Layout.alignment: Qt.AlignVCenter
        data: header.page.headerButtons ? [header.page.headerButtons] : []
    }
}
