import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The bandwidth drawer's results page: the measurement card (status, the download and upload
// gauges, the failure block with Retry, the network details) and under it the manual entry. It
// holds the figures the user types, which the footer applies; it is made afresh each time the
// drawer enters it, so they start empty.
//
// "popup" and "bandwidthData" are the drawer's ids, "main" the main window, from the context.
// qmllint disable unqualified deferred-property-id
ColumnLayout {
    id: page1Item
    objectName: "page1Item"

    property string manualDownload: ""
    property string manualUpload: ""

    readonly property var gauges: [
        { id: "downloadSpeedCurrent", fillText: qsTr("Download"), gradStart: "#2D1E42", gradEnd: "#591F83" },
        { id: "uploadSpeedCurrent", fillText: qsTr("Upload"), gradStart: "#341E2B", gradEnd: "#83205C" }
    ]
    // The highest figure of each gauge while the test runs, by the gauge's id: both dials read on
    // the scale that holds the highest of them, and once it has ended on the one that holds the
    // higher figure.
    property var gaugePeaks: ({})
    readonly property int scaleHolds: popup.isTestFinished
        ? Math.max(0, ...gauges.map(gauge => figures ? Number(figures[gauge.id]) || 0 : 0))
        : Math.max(0, ...Object.values(gaugePeaks))
    // Row 0 of the drawer's figures; its roles are read through this so every change shows.
    readonly property var figures: bandwidthData.count > 0 ? bandwidthData.get(0) : null

    function notePeak(id, value) {
        const peaks = Object.assign({}, gaugePeaks)
        peaks[id] = value
        gaugePeaks = peaks
    }

    function retry() {
        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SPEEDTEST_RETRY_CLICKED)
        popup.startMeasurement()
    }

    spacing: 24

    component DetailSeparator: Rectangle {
        color: Theme.surfaceHover
        Layout.preferredWidth: 1
        Layout.preferredHeight: networkInfos.height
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
                visible: !popup.testFailed
                Layout.preferredHeight: 30
                Layout.fillWidth: true

                Label {
                    objectName: "statusTitle"
                    font.family: Theme.fontBody
                    text: popup.isTestFinished ? qsTr("Test completed") : qsTr("Testing your connection...")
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
                    visible: !popup.isTestFinished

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
                    visible: popup.isTestFinished && !popup.testFailed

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
                visible: !popup.testFailed
                Layout.fillWidth: true
                text: popup.isTestFinished ? qsTr("This is the detected bandwidth for your connection.")
                    : qsTr("Please wait while we measure the maximum bandwidth of your connection.")
                color: Theme.textTertiary
                font.pixelSize: Theme.fontSizeBody
                wrapMode: Text.WordWrap
            }

            RowLayout {
                objectName: "gaugeRow"
                spacing: 32
                visible: !popup.testFailed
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
                        isTestFinished: popup.isTestFinished
                        scaleHolds: page1Item.scaleHolds
                        onHighestValueChanged: page1Item.notePeak(modelData.id, highestValue)
                        Component.onCompleted: page1Item.notePeak(modelData.id, highestValue)
                    }
                }
            }

            Loader {
                id: errorLoader
                objectName: "errorLoader"
                active: popup.testFailed
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true

                sourceComponent: ColumnLayout {
                    spacing: 8

                    Rectangle {
                        Layout.preferredWidth: 60
                        Layout.preferredHeight: 60
                        Layout.alignment: Qt.AlignHCenter
                        radius: 30
                        color: "transparent"
                        border.color: Theme.surfaceHighlight

                        Text {
                            objectName: "failedIcon"
                            anchors.centerIn: parent
                            text: IconGlyphs.glyph("\ue36a")
                            color: Theme.textSecondary
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: 26
                        }
                    }

                    Text {
                        objectName: "failedTitle"
                        font.family: Theme.fontBody
                        text: qsTr("Test failed")
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeSubtitle
                        font.weight: Font.DemiBold
                        Layout.topMargin: 16
                        Layout.alignment: Qt.AlignHCenter
                    }

                    Text {
                        objectName: "failedText"
                        font.family: Theme.fontBody
                        text: qsTr("It could be a network issue or a temporary error.")
                        color: Theme.textTertiary
                        font.pixelSize: Theme.fontSizeBody
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        Layout.bottomMargin: 16
                        Layout.alignment: Qt.AlignHCenter
                    }

                    Button {
                        id: retryButton
                        objectName: "retryButton"
                        implicitWidth: retryButtonText.implicitWidth + 28
                        implicitHeight: 40
                        Layout.bottomMargin: 16
                        Layout.alignment: Qt.AlignHCenter
                        background: Rectangle {
                            radius: 6
                            border.width: 1
                            border.color: Theme.border
                            color: retryButton.hovered ? Theme.accent : "transparent"
                        }
                        contentItem: Text {
                            id: retryButtonText
                            font.family: Theme.fontBody
                            text: qsTr("Retry")
                            color: Theme.textPrimary
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: Font.Medium
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onClicked: page1Item.retry()
                    }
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

                readonly property bool primaryTagShown: popup.isBandwidthDataSet && popup.isMultiInternetEnabled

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
    }
}
