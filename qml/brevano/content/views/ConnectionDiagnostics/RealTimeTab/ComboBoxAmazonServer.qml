pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The drop-down choosing the cloud region that the real-time monitoring pings. The choice lives
// in DiagnosticsController.awsEndpoint: the box writes the chosen region's endpoint there and
// follows every change of it, so every box shows the same region. With nothing stored the first
// region is stored (the monitoring needs a cloud host); a stored endpoint of no listed region is
// kept and shown as it is, with no row chosen, until the user picks one.
ComboBox {
    id: root
    objectName: "comboBoxAmazonServer"

    property int amazonServersCurrentIndex: 0
    property bool showActiveHighlight: false
    property string topText: ""
    property bool transparentBackground: false
    // How a pick is written: straight to the controller here; a host that confirms its changes
    // writes it its own way.
    property var writeEndpoint: endpoint => DiagnosticsController.awsEndpoint = endpoint

    model: impl.amazonServersListModel
    currentIndex: amazonServersCurrentIndex

    QtObject {
        id: impl

        readonly property AmazonServersListModel amazonServersListModel: AmazonServersListModel {}

        // The box's index for the controller's endpoint: its row, or -1 (shown as it is). Also
        // after a pick, which moved the index itself.
        function follow(endpoint) {
            root.amazonServersCurrentIndex = indexOfEndpoint(endpoint)
            root.currentIndex = Qt.binding(() => root.amazonServersCurrentIndex)
        }
        function indexOfEndpoint(endpoint) {
            const list = impl.amazonServersListModel
            for (let i = 0; i < list.count; ++i) {
                if (list.getAWSEndpoint(list.get(i).region) === endpoint)
                    return i
            }
            return -1
        }
        function flagOf(row) {
            return row ? "qrc:/qt/qml/brevano/content/assets/images/flags/" + row.flag + ".png" : ""
        }
        readonly property var currentRow: root.currentIndex >= 0 && root.currentIndex < amazonServersListModel.count
                                          ? amazonServersListModel.get(root.currentIndex) : null
        readonly property real popupWidth: {
            const language = AppController.applicationLanguage
            const full = ShellWindow.resizeAspectRatio === 1
            if (language === "ru_RU")
                return full ? 290 : 270
            if (language === "pt_BR" || language === "es_ES")
                return full ? 230 : 215
            return root.width
        }
    }

    Component.onCompleted: {
        const endpoint = DiagnosticsController.awsEndpoint
        if (endpoint !== "") {
            impl.follow(endpoint)
            return
        }
        const list = impl.amazonServersListModel
        DiagnosticsController.awsEndpoint = list.getAWSEndpoint(list.get(0).region)
    }

    onActivated: {
        const list = impl.amazonServersListModel
        const row = list.get(root.currentIndex)
        root.writeEndpoint(list.getAWSEndpoint(row.region))
        // The region in force: the pick, or the stored one when the controller refused it.
        impl.follow(DiagnosticsController.awsEndpoint)
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_REGION_CHANGE_CONFIG,
                           { "selected_region": row.awsServer })
    }

    Connections {
        target: DiagnosticsController
        function onAwsEndpointChanged(endpoint) {
            impl.follow(endpoint)
        }
    }

    // The background's hover, followed beside it: nothing inside the background has a name.
    HoverHandler {
        id: backgroundHover
    }

    background: Rectangle {
        objectName: "amazonBackground"
        y: 0
        radius: 4
        color: root.transparentBackground ? "transparent" : (backgroundHover.hovered ? Theme.surfaceHover : Theme.surfaceCard)
        border.color: root.showActiveHighlight ? Theme.success : "transparent"

        // Inside the background, where the box still takes the press that opens its list.
        MouseArea {
            objectName: "amazonMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.down = !root.down
        }
        Text {
            objectName: "amazonTopText"
            font.family: Theme.fontBody
            text: root.topText
            visible: root.topText !== ""
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            anchors.left: parent.left
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
        }
    }

    contentItem: RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 44 * ShellWindow.resizeAspectRatio
        spacing: 0

        Image {
            objectName: "languageIconSelected"
            source: impl.flagOf(impl.currentRow)
            visible: impl.currentRow !== null
            Layout.preferredWidth: 20 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 20 * ShellWindow.resizeAspectRatio
            Layout.leftMargin: 10 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignVCenter
        }
        Text {
            objectName: "amazonCurrentText"
            text: impl.currentRow ? impl.currentRow.awsServer : DiagnosticsController.awsEndpoint
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
            font.weight: 700
            font.bold: true
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 8 * ShellWindow.resizeAspectRatio
            Layout.fillWidth: true
        }
    }

    indicator: Text {
        objectName: "amazonIndicator"
        text: IconGlyphs.glyph("\uf078")
        font.family: IconFonts.fontAwesome
        font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
        color: Theme.textSoft
        x: root.width - width - 16
        y: (root.height - height) / 2
    }

    popup: Popup {
        objectName: "amazonPopup"
        y: root.y + root.height + 8
        width: impl.popupWidth
        height: 355
        padding: 0
        clip: true

        background: Rectangle {
            radius: 4
            color: Theme.surfaceCard
            clip: true
            layer.enabled: root.hovered || root.down
        }
        contentItem: ListView {
            objectName: "amazonList"
            width: parent.width
            spacing: 6
            clip: true
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            interactive: contentHeight > height
            implicitHeight: ShellWindow.resizeAspectRatio === 1 ? contentHeight : 360
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    delegate: ItemDelegate {
        id: rowDelegate
        required property int index
        required property string flag
        required property string awsServer
        objectName: "amazonRow" + index
        width: root.popup.width
        clip: true

        background: Rectangle {
            anchors.fill: parent
            radius: 4
            clip: true
            color: root.highlightedIndex === rowDelegate.index ? Theme.surfaceHover : Theme.surfaceCard
        }
        contentItem: RowLayout {
            anchors.centerIn: parent
            spacing: 4
            Image {
                source: "qrc:/qt/qml/brevano/content/assets/images/flags/" + rowDelegate.flag + ".png"
                sourceSize.width: 16 * ShellWindow.resizeAspectRatio
                sourceSize.height: 16 * ShellWindow.resizeAspectRatio
                Layout.rightMargin: 4
            }
            Text {
                font.family: Theme.fontBody
                text: rowDelegate.awsServer
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBody
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
