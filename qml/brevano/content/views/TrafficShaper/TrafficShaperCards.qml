pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The traffic-shaper page's top row: the bandwidth monitor (what all programs use now of the
// measured bandwidth, for download and upload, with when and how that bandwidth was set and the
// button that measures it again) and the connection health (stable, or unstable while the shaper
// sees ping spikes). Everything follows the controller; the only action asks the page for the
// bandwidth drawer.
RowLayout {
    id: cards
    objectName: "trafficShaperCards"

    // The page's state, for its unit conversion.
    required property TrafficShaperPageState pageState
    // Shaping is on and can run with this packet driver.
    property bool trafficShaperEnabled: false

    signal speedTestRequested()

    spacing: 24

    // The controller's 64-bit figures, each read once here: Qt 6.4's qmllint has no type for them.
    QtObject {
        id: figures
        readonly property real limitsSetTimestamp: TrafficShaperController.limitsSetTimestamp /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
        readonly property real downloadSpeed: TrafficShaperController.model.totDownloadSpeed /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
        readonly property real uploadSpeed: TrafficShaperController.model.totUploadSpeed /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
        readonly property real downloadBandwidth: TrafficShaperController.downloadBandwidth /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
        readonly property real uploadBandwidth: TrafficShaperController.uploadBandwidth /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
    }

    // A bar's fill: the share of the bandwidth in use, held within the track (nothing measured
    // and nothing used draws an empty bar).
    component UsageBar: ProgressBar {
        id: bar
        property real currentUsage: 0
        property real totalBandwidth: 0
        property color startColor
        property color endColor
        property string trackName
        property string fillName

        from: 0
        to: totalBandwidth
        value: currentUsage
        Layout.preferredWidth: 342
        Layout.preferredHeight: 24
        Layout.fillWidth: true
        contentItem: Item {
            implicitHeight: 24
            Rectangle {
                objectName: bar.trackName
                anchors.fill: parent
                radius: 4
                color: Theme.surfaceCard
            }
            Rectangle {
                objectName: bar.fillName
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                radius: 4
                width: bar.totalBandwidth > 0
                    ? parent.width * Math.min(Math.max(bar.currentUsage / bar.totalBandwidth, 0), 1) : 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: bar.startColor }
                    GradientStop { position: 1; color: bar.endColor }
                }
                Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
            }
        }
    }

    component RateColumn: Column {
        property real rate: 0
        property real bandwidth: 0
        property string rateName
        property string bandwidthName
        spacing: 6
        Layout.preferredWidth: 80
        Text {
            objectName: parent.rateName
            font.family: Theme.fontBody
            text: Units.mbps(cards.pageState.kbpsToMbps(parent.rate))
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            font.weight: 600
        }
        Text {
            objectName: parent.bandwidthName
            font.family: Theme.fontBody
            text: Units.mbps(cards.pageState.kbpsToMbps(parent.bandwidth))
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSizeCaption
        }
    }

    component ArrowIcon: Text {
        color: Theme.textMuted
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody
    }

    Rectangle {
        id: bandwidthCard
        objectName: "bandwidthCard"
        radius: 8
        color: Theme.surfacePanel
        clip: true
        Layout.minimumWidth: 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: bandwidthColumn.implicitHeight + 48

        ColumnLayout {
            id: bandwidthColumn
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            RowLayout {
                objectName: "bandwidthHeaderRow"
                spacing: 16
                Layout.preferredHeight: 60
                Layout.fillWidth: true

                Text {
                    objectName: "bandwidthTitle"
                    font.family: Theme.fontBody
                    text: qsTr("Bandwidth monitor")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                }
                BVHelpTooltip {
                    objectName: "basedOnHelp"
                    Layout.alignment: Qt.AlignVCenter
                    font.pixelSize: Theme.fontSizeBodyLarge
                    visible: ShellWindow.resizeAspectRatio < 1
                    tooltip: textBasedOn.text
                }
                Rectangle {
                    objectName: "basedOnSeparator"
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 18
                    color: Theme.surfaceHover
                    visible: ShellWindow.resizeAspectRatio === 1
                }
                Text {
                    id: textBasedOn
                    objectName: "textBasedOn"
                    font.family: Theme.fontBody
                    readonly property string setOn: Qt.formatDateTime(
                        new Date(figures.limitsSetTimestamp * 1000), "dd/MM/yy - hh:mm")
                    text: TrafficShaperController.limitsFromSpeedtest ? qsTr("Based on speed test on %1").arg(setOn)
                                                                      : qsTr("Manually set on %1").arg(setOn)
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontSizeBody
                    visible: figures.limitsSetTimestamp > 0 && ShellWindow.resizeAspectRatio === 1
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    id: buttonRunSpeedTest
                    objectName: "buttonRunSpeedTest"
                    Layout.alignment: Qt.AlignRight
                    visible: cards.trafficShaperEnabled
                    padding: 0
                    hoverEnabled: true
                    background: Rectangle {
                        objectName: "rectangleRunSpeedTest"
                        radius: 4
                        border.width: 1
                        border.color: Theme.border
                        implicitHeight: 44
                        implicitWidth: runSpeedTestText.implicitWidth + 48
                        color: buttonRunSpeedTest.hovered ? Theme.surfaceCard : "transparent"
                        Behavior on color { ColorAnimation { duration: 100 } }
                    }
                    // Over the background; the label sizes it.
                    RowLayout {
                        objectName: "refreshButtonRowLayout"
                        anchors.fill: parent
                        spacing: 8
                        Text {
                            objectName: "refreshButtonIcon"
                            Layout.leftMargin: 12
                            Layout.alignment: Qt.AlignCenter
                            text: IconGlyphs.glyph("\ue630")
                            color: Theme.textPrimary
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBodyLarge
                        }
                        Text {
                            id: runSpeedTestText
                            objectName: "runSpeedTestText"
                            padding: 6
                            text: qsTr("Run speed test")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 500
                        }
                    }
                    contentItem: Item {}
                    HoverHandler {
                        objectName: "buttonRunSpeedTestHandler"
                        cursorShape: Qt.PointingHandCursor
                    }
                    onClicked: cards.speedTestRequested()
                }
            }

            RowLayout {
                objectName: "bandwidthValuesRow"
                spacing: 12
                Layout.fillWidth: true

                ArrowIcon {
                    objectName: "iconDownload"
                    text: IconGlyphs.glyph("\uf063")
                }
                RateColumn {
                    objectName: "currentDownloadColumn"
                    rate: figures.downloadSpeed
                    bandwidth: figures.downloadBandwidth
                    rateName: "currentDownloadText"
                    bandwidthName: "downloadBandwidthText"
                }
                UsageBar {
                    objectName: "downloadProgressHeader"
                    currentUsage: figures.downloadSpeed
                    totalBandwidth: figures.downloadBandwidth
                    startColor: Theme.downloadGradientStart
                    endColor: Theme.downloadGradientEnd
                    trackName: "grayBgDownload"
                    fillName: "usedBandwidthDownload"
                }
                Item {
                    Layout.fillWidth: true
                }
                ArrowIcon {
                    objectName: "iconUpload"
                    text: IconGlyphs.glyph("\uf062")
                }
                RateColumn {
                    objectName: "currentUploadColumn"
                    Layout.rightMargin: -10
                    rate: figures.uploadSpeed
                    bandwidth: figures.uploadBandwidth
                    rateName: "currentUploadText"
                    bandwidthName: "uploadBandwidthText"
                }
                UsageBar {
                    objectName: "uploadProgressHeader"
                    currentUsage: figures.uploadSpeed
                    totalBandwidth: figures.uploadBandwidth
                    startColor: Theme.uploadGradientStart
                    endColor: Theme.uploadGradientEnd
                    trackName: "grayBgUpload"
                    fillName: "usedBandwidthUpload"
                }
            }
        }
    }

    Rectangle {
        id: healtMonitoring
        objectName: "healtMonitoring"

        readonly property bool pingSpikes: TrafficShaperController.hasPingSpikes ?? false
        readonly property string health: pingSpikes ? "unstable" : "stable"

        radius: 8
        color: Theme.surfacePanel
        Layout.preferredWidth: 304 * ShellWindow.resizeAspectRatio
        Layout.preferredHeight: 144
        Layout.fillHeight: true

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 16

            RowLayout {
                id: contentHealthLyt
                objectName: "contentHealthLyt"
                spacing: 8
                Layout.alignment: Qt.AlignVCenter

                Text {
                    id: healthTitle
                    objectName: "healthTitle"
                    font.family: Theme.fontBody
                    text: qsTr("Connection health")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    wrapMode: Text.WordWrap
                    // One line where it fits over the status pill, beside its help mark, else
                    // wrapped: measured apart, as the wrapped text's own width would move with the
                    // row it sizes and the layout would never settle.
                    Layout.preferredWidth: Math.min(Math.ceil(healthTitleMetrics.advanceWidth),
                                                    healthPill.Layout.preferredWidth - questionMarkIcon.Layout.preferredWidth
                                                    - contentHealthLyt.spacing)
                    TextMetrics {
                        id: healthTitleMetrics
                        font: healthTitle.font
                        text: healthTitle.text
                    }
                }
                BVHelpTooltip {
                    id: questionMarkIcon
                    objectName: "questionMarkIcon"
                    Layout.preferredWidth: 24
                    font.pixelSize: Theme.fontSizeBody
                    tooltip: qsTr("Connection health status")
                    description: qsTr("1. Stable – Good connection with minor variations\n2. Unstable – Noticeable fluctuations, may affect gameplay\n")
                }
            }
            BVHealthStatus {
                id: healthPill
                objectName: "healthPill"
                Layout.preferredWidth: 256 * ShellWindow.resizeAspectRatio
                Layout.preferredHeight: 36
                healthState: getStatusValueFromString(healtMonitoring.health)
            }
        }
    }
}
