pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// The multi-internet page's interfaces, one card each, and the warning while fewer than two are
// active.
Flow {
    id: view
    objectName: "interfacesFlow"

    // The page (MultiInternet.qml): the interfaces and their count.
    required property var page

    spacing: 24

    Repeater {
        model: view.page.multiInternetListModel
        delegate: InterfaceCard {
            page: view.page
            flow: view
        }
    }

    Item {
        objectName: "warningOneConnection"
        width: view.width
        height: warningOneConnectionLayout.implicitHeight + 32
        visible: view.page.activeInterfaces < 2
        Rectangle {
            anchors.fill: parent
            color: Theme.error
            opacity: 0.12
            radius: 4
        }
        RowLayout {
            id: warningOneConnectionLayout
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Text {
                Layout.alignment: Qt.AlignTop
                text: IconGlyphs.glyph("\uf071")
                color: "#FFA72A"
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
            }
            ColumnLayout {
                spacing: 16
                Layout.fillWidth: true
                Text {
                    text: qsTr("Warning:")
                    color: Theme.error
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: Font.ExtraBold
                    font.bold: true
                }
                Text {
                    objectName: "warningOneConnectionText"
                    Layout.fillWidth: true
                    text: qsTr("Multi Internet is currently inactive, ") + "<b>"
                          + qsTr("you need to have at least two network interfaces selected and with an active service.")
                          + "</b>"
                    color: Theme.error
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
