pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The bandwidth drawer's results page: the measurement card (status, the download and upload
// gauges, the failure block with Retry, the network details) and under it the manual entry. It
// holds the figures the user types, which the footer applies; it is made afresh each time the
// drawer enters it, so they start empty. It reads the drawer's state from its loader.
ColumnLayout {
    id: page1Item
    objectName: "page1Item"

    readonly property BandwidthDrawerPageHost host: parent as BandwidthDrawerPageHost
    readonly property bool isTestFinished: host ? host.isTestFinished : false
    readonly property bool testFailed: host ? host.testFailed : false

    property alias manualDownload: inaccurateDataSection.manualDownload
    property alias manualUpload: inaccurateDataSection.manualUpload

    readonly property var gauges: [
        { id: "downloadSpeedCurrent", fillText: qsTr("Download"), gradStart: "#2D1E42", gradEnd: "#591F83" },
        { id: "uploadSpeedCurrent", fillText: qsTr("Upload"), gradStart: "#341E2B", gradEnd: "#83205C" }
    ]
    // Row 0 of the drawer's figures; its roles are read through this so every change shows.
    readonly property var figures: host ? host.figures : null

    spacing: 24

    component DetailSeparator: Rectangle {
        color: Theme.surfaceHover
        Layout.preferredWidth: 1
        Layout.preferredHeight: parent ? parent.height : 0
    }

    // A detail that may be cut short: the whole text on hover then.
    component ElidedDetail: Label {
        id: detail
        font.family: Theme.fontBody
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSizeBody
        elide: Text.ElideRight
        Layout.maximumWidth: 130

        HoverHandler {
            id: detailHover
            enabled: detail.truncated
            cursorShape: Qt.PointingHandCursor
        }
        BrevanoToolTip {
            title: detail.text
            visible: detail.truncated && detailHover.hovered
        }
    }

    Rectangle {
        objectName: "resultsCard"
        color: "transparent"
        radius: 8
        border.width: 1
        border.color: Theme.surfaceHover
        Layout.preferredWidth: page1Item.width
        Layout.alignment: Qt.AlignTop
        implicitHeight: contentCol.implicitHeight + 48

        ColumnLayout {
            id: contentCol
            objectName: "contentCol"
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            RowLayout {
                objectName: "statusRow"
                spacing: 10
                visible: !page1Item.testFailed
                Layout.preferredHeight: 30
                Layout.fillWidth: true

                Label {
                    objectName: "statusTitle"
                    font.family: Theme.fontBody
                    text: page1Item.isTestFinished ? qsTr("Test completed") : qsTr("Testing your connection...")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    Layout.alignment: Qt.AlignVCenter
                }

                Image {
                    id: loadingSpinner
                    objectName: "loadingSpinner"
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    Layout.alignment: Qt.AlignVCenter
                    source: "qrc:/qt/qml/brevano/content/assets/images/loaders/mini-red-loading.png"
                    smooth: true
                    fillMode: Image.PreserveAspectFit
                    visible: !page1Item.isTestFinished

                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                        running: loadingSpinner.visible
                    }
                }

                Item {
                    id: iconWrapper
                    objectName: "iconWrapper"
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    Layout.alignment: Qt.AlignVCenter
                    visible: page1Item.isTestFinished && !page1Item.testFailed

                    Rectangle {
                        id: checkCircle
                        width: 26
                        height: 26
                        radius: width / 2
                        anchors.centerIn: parent
                        opacity: 0.1
                        border.color: Theme.success
                    }
                    Text {
                        objectName: "checkIcon"
                        anchors.centerIn: checkCircle
                        text: IconGlyphs.glyph("\uf058")
                        color: Theme.success
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBody
                    }
                }

                Item { Layout.fillWidth: true }
            }

            Label {
                objectName: "explanatoryLine"
                font.family: Theme.fontBody
                visible: !page1Item.testFailed
                Layout.fillWidth: true
                text: page1Item.isTestFinished ? qsTr("This is the detected bandwidth for your connection.")
                    : qsTr("Please wait while we measure the maximum bandwidth of your connection.")
                color: Theme.textTertiary
                font.pixelSize: Theme.fontSizeBody
                wrapMode: Text.WordWrap
            }

            RowLayout {
                objectName: "gaugeRow"
                spacing: 32
                visible: !page1Item.testFailed
                Layout.fillWidth: true

                Repeater {
                    model: page1Item.gauges

                    GaugeChart {
                        id: gaugeChartDelegate
                        required property var modelData
                        objectName: "gauge_" + modelData.id
                        Layout.preferredHeight: 230
                        Layout.fillWidth: true
                        currentValue: page1Item.figures ? page1Item.figures[modelData.id] : 0
                        gaugeText: modelData.fillText
                        gradStartColor: modelData.gradStart
                        gradEndColor: modelData.gradEnd
                        isTestFinished: page1Item.isTestFinished
                    }
                }
            }

            Loader {
                id: errorLoader
                objectName: "errorLoader"
                active: page1Item.testFailed
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true

                source: Qt.resolvedUrl("BandwidthDrawerFailure.qml")
            }
            Connections {
                target: errorLoader.item as BandwidthDrawerFailure
                function onRetryClicked() {
                    if (page1Item.host)
                        page1Item.host.retryRequested()
                }
            }

            RowLayout {
                id: networkInfos
                objectName: "networkInfos"
                // Nothing known yet (a test refused before it began): no row of bare dashes.
                visible: primaryTagShown || !!page1Item.figures
                         && [page1Item.figures.isp, page1Item.figures.ip, page1Item.figures.interfaceName]
                             .some(detail => String(detail).trim() !== "-")
                spacing: 12
                Layout.preferredHeight: 22
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter

                readonly property bool primaryTagShown: !!page1Item.host && page1Item.host.isBandwidthDataSet
                    && page1Item.host.isMultiInternetEnabled

                Rectangle {
                    objectName: "primaryNetworkTag"
                    visible: networkInfos.primaryTagShown
                    implicitWidth: 107
                    implicitHeight: networkInfos.height
                    radius: 4
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.border

                    Text {
                        font.family: Theme.fontBody
                        anchors.centerIn: parent
                        text: qsTr("Primary network")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBody
                    }
                }
                DetailSeparator { objectName: "primaryNetworkSeparator"; visible: networkInfos.primaryTagShown }
                ElidedDetail {
                    objectName: "ispDetail"
                    text: page1Item.figures ? page1Item.figures.isp : " - "
                }
                DetailSeparator {}
                Label {
                    objectName: "ipDetail"
                    font.family: Theme.fontBody
                    text: page1Item.figures ? page1Item.figures.ip : " - "
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontSizeBody
                }
                DetailSeparator {}
                ElidedDetail {
                    objectName: "interfaceNameDetail"
                    text: page1Item.figures ? page1Item.figures.interfaceName : " - "
                }
            }
        }
    }

    BandwidthDrawerManualEntry {
        id: inaccurateDataSection
        shown: page1Item.isTestFinished && !(page1Item.host && page1Item.host.isScanerMode)
        testFailed: page1Item.testFailed
        Layout.preferredWidth: page1Item.width
    }
}
