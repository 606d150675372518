import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The scanner drawer's middle step while several interfaces are active: what to do, one card per
// active interface with an address, by priority, and a note under the last card. A click on a card starts the
// speed test bound to that interface. The header, the cards and the note reach the list as their
// view.
ListView {
    id: listView
    objectName: "pageMid_scanner"

    readonly property BandwidthDrawerPageHost host: parent as BandwidthDrawerPageHost

    // Those the test can run over, as the scanner names them: its provider and public address
    // are those the test's result will show (the list said "Unavailable" beside a result that
    // named the same interface's). Read again whenever the interface model changes.
    property var interfacesData: {
        void AppController.activeInterfacesModel /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        return ScannerController.testInterfaces()
    }

    // The room left in the drawer's body under the steps (which ends at the footer): cards past
    // it scroll, with a bar that says so, rather than run under the footer.
    implicitHeight: host ? host.availableHeight : 0
    spacing: 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    model: interfacesData

    ScrollBar.vertical: CustomScrollBar {
        objectName: "interfaceListScrollBar"
        policy: listView.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    delegate: NetworkInterfaceCard {
        required property var modelData
        objectName: "interfaceCard" + index
        interfaceData: modelData
        isClickable: true
        width: ListView.view ? ListView.view.width - 24 : 0
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        onClicked: (ListView.view?.parent as BandwidthDrawerPageHost)?.interfaceChosen(modelData)
    }

    header: Item {
        objectName: "interfaceListHeader"
        width: ListView.view ? ListView.view.width - 24 : 0
        height: interfaceListTitle.implicitHeight + 24
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

        Text {
            id: interfaceListTitle
            objectName: "interfaceListTitle"
            width: parent.width
            text: qsTr("Choose the connection to test")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
    }

    footer: Item {
        id: interfaceListFooter
        objectName: "interfaceListFooter"
        width: ListView.view ? ListView.view.width - 24 : 0
        height: warningLabel.implicitHeight + 24
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

        Rectangle {
            id: rectAttention
            objectName: "rectAttention"
            anchors.fill: parent
            anchors.topMargin: 24
            color: Theme.info
            opacity: 0.1
            radius: 4
        }

        RowLayout {
            anchors.fill: parent
            spacing: 8

            Text {
                objectName: "attentionIcon"
                text: IconGlyphs.glyph("\uf05a")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: warningLabel.color
                Layout.topMargin: 44
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignTop
            }

            Label {
                id: warningLabel
                objectName: "warningLabel"
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignTop
                // The text stands inside the tinted box, level with the icon.
                topPadding: 16
                rightPadding: 16
                bottomPadding: 16
                lineHeight: 1.3
                lineHeightMode: Text.ProportionalHeight
                color: Theme.info
                font.family: Theme.fontBody
                font.pixelSize: 13
                font.weight: Font.Normal
                text: "•&nbsp;&nbsp;" + qsTr("During the test, your internet may experience temporary instability.")
                    + "<br>" + "•&nbsp;&nbsp;"
                    + qsTr("For more accurate results, pause downloads and avoid using other devices on the network.")
            }
        }
    }
}
