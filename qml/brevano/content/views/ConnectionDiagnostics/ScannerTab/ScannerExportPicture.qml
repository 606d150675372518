import QtQuick
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The picture a scanner export saves: a header band, the results as shown, their summary card
// with the personal details masked, and the watermark faint in its bottom-right corner, all
// framed by a margin (cards drawn to the picture's edges looked cut off, their right borders
// lost). The tab keeps it off screen and draws it only while an export is prepared.
Item {
    id: exportOverlay
    objectName: "exportOverlay"
    // The results as shown, drawn into the picture while `shown`.
    required property Item results
    // The shown result's place in the history (0: the newest) and its entry.
    property int resultIndex: 0
    property var selectedHistory
    property bool shown: false
    // The frame around what the picture shows, on every side.
    readonly property int margin: 24
    // The header band, apart from the cards below it as they are apart from each other.
    readonly property int headerHeight: 86
    readonly property int headerGap: 24
    readonly property int resultsTop: headerHeight + headerGap

    width: Math.ceil(results.width) + 2 * margin
    // The header band and the results, framed.
    height: margin + resultsTop + Math.ceil(results.height) + margin
    visible: shown

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Item {
        objectName: "exportFramed"
        x: exportOverlay.margin
        y: exportOverlay.margin
        width: Math.ceil(exportOverlay.results.width)
        height: exportOverlay.resultsTop + Math.ceil(exportOverlay.results.height)

        Rectangle {
            id: exportOverlayHeader
            objectName: "exportOverlayHeader"
            width: parent.width
            height: exportOverlay.headerHeight
            color: Theme.surfacePanel
            radius: 8
            RowLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16
                Text {
                    text: qsTr("Network analyzer")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: 26
                }
                Text {
                    text: qsTr("Connection diagnostic")
                    color: Theme.textMuted
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: Theme.fontSizeSubtitle
                }
                Item { Layout.fillWidth: true }
                Image {
                    source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
                    fillMode: Image.PreserveAspectFit
                    Layout.preferredWidth: 136
                    Layout.preferredHeight: 32
                }
            }
        }
        ShaderEffectSource {
            id: exportOverlaySource
            objectName: "exportOverlaySource"
            sourceItem: exportOverlay.shown ? exportOverlay.results : null
            y: exportOverlay.resultsTop
            // As the results are, not stretched to the whole pixel.
            width: exportOverlay.results.width
            height: exportOverlay.results.height
        }
        Rectangle {
            id: exportMaskedLastResult
            objectName: "exportMaskedLastResult"
            y: exportOverlay.resultsTop
            width: parent.width
            height: 136
            color: Theme.surfacePanel
            radius: 8
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 15
                Row {
                    spacing: 16
                    Text {
                        objectName: "exportMaskedTitle"
                        text: exportOverlay.resultIndex === 0 ? qsTr("Last result") : qsTr("Result from history")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeBodyLarge
                    }
                    Rectangle {
                        width: 1
                        height: parent.height
                        color: Theme.surfaceHover
                    }
                    Text {
                        objectName: "exportMaskedDate"
                        text: exportOverlay.selectedHistory && exportOverlay.selectedHistory.timestamp
                              ? Scripts.formatTimestampWithLocale(exportOverlay.selectedHistory.timestamp,
                                                                  AppController.applicationLanguage, true)
                              : Scripts.getCurrentDateTime()
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.weight: 400
                        font.pixelSize: Theme.fontSizeBody
                    }
                }
                RowLayout {
                    spacing: 16
                    Layout.fillWidth: true
                    LastResultInfos {
                        title: qsTr("Internet Interface")
                        value: "********"
                        Layout.fillWidth: true
                    }
                    LastResultInfos {
                        title: qsTr("Internet Provider")
                        value: "****"
                    }
                    Item { Layout.fillWidth: true }
                    LastResultInfos {
                        title: qsTr("IP address")
                        value: "***.*.***.*"
                    }
                    Item { Layout.fillWidth: true }
                    LastResultInfos {
                        title: qsTr("User location")
                        value: "********** - ******"
                    }
                }
            }
        }
    }
    // Half the picture high in its bottom-right corner, over the last cards: faint, so that
    // the figures under it still read.
    Image {
        id: watermark
        objectName: "watermark"
        source: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/watermark-scanner.png"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height / 2
        width: sourceSize.height > 0 ? height * sourceSize.width / sourceSize.height : 0
        fillMode: Image.PreserveAspectFit
        opacity: 0.35
    }
}
