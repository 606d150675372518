import QtQuick
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The scanner's results: which result is shown and over which connection, the download and upload
// gauges, how well the line suits five activities, and latency under load with the bufferbloat
// grade. The page shows one speed-test result: the one that just finished, or one of the stored
// history (newest first, the same order as the scanner tab's). Every card shimmers while its data
// is missing and builds its content only once the data may be shown.
//
// The host binds `resultIndex`, `scannerRunning`, `speedTest` and `speedTestJsonData`; the page's
// own functions later assign `speedTest` and `speedTestJsonData`, which then follow the page alone.
// `scannerTabState` and the main window's names come from the enclosing contexts.
// qmllint disable unqualified
Flow {
    id: rootItem
    objectName: "resultsPage"

    property var historyData: ScannerController.getSpeedtestHistory().slice().reverse()
    readonly property var lastHistoryData: historyData.length > 0 ? historyData[0] : null
    readonly property bool resultsLoaded: lastHistoryData !== null
    property int resultIndex: 0
    readonly property var selectedHistory: historyData[resultIndex]
    property bool scannerRunning: false
    property bool speedTest: false
    property var speedTestJsonData: undefined
    property bool speedTestResultsLoaded: false
    readonly property int highestSpeed: {
        const data = speedTestJsonData
        const speeds = data ? [Number(data.downloadSpeed), Number(data.uploadSpeed)].filter(Number.isFinite) : []
        return Math.round(Math.max(0, ...speeds))
    }

    readonly property real halfWidth: width / 2 - spacing / 2

    // A result from the history is shown: the user asks for the newest again.
    signal lastResultAsked()

    function clearResults() {
        speedTest = false
        speedTestJsonData = undefined
        speedTestResultsLoaded = false
    }

    function loadHistoryByIndex(index) {
        clearResults()
        if (index < 0 || index >= historyData.length)
            return
        const entry = historyData[index]
        speedTestJsonData = entry ? entry.result : undefined
        speedTestResultsLoaded = speedTestJsonData !== undefined
        speedTest = speedTestResultsLoaded
    }

    function updateHistory() {
        historyData = ScannerController.getSpeedtestHistory().slice().reverse()
    }

    function getHistoryInterfaceName(historyEntry) {
        if (!historyEntry || !historyEntry.networkInterface)
            return ""
        const iface = historyEntry.networkInterface
        if (iface.name)
            return iface.name
        if (iface.device)
            return iface.device
        return ""
    }

    function summaryField(name) {
        const entry = selectedHistory
        return entry && entry[name] ? String(entry[name]) : "-"
    }

    spacing: 24
    width: parent ? parent.width : 0

    Connections {
        target: ScannerController
        function onErrorOccurred(test, error) {
            if (test === ScannerController.Speedtest)
                rootItem.clearResults()
        }
        function onFinished(test, report) {
            if (test !== ScannerController.Speedtest)
                return
            const result = report ? report.result : undefined
            if (!result || Object.keys(result).length === 0) {
                rootItem.clearResults()
                return
            }
            rootItem.speedTestJsonData = result
            rootItem.speedTestResultsLoaded = true
            rootItem.speedTest = true
            rootItem.updateHistory()
        }
    }



    component LatencyRow: RowLayout {
        id: latencyRow
        required property string icon
        required property string label
        required property string labelId
        required property string rttKey
        required property int valueWeight
        spacing: 6
        Text {
            text: IconGlyphs.glyph(latencyRow.icon)
            color: Theme.border
            font.family: IconFonts.fontAwesome
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: Font.Black
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            TruncatedLabel {
                objectName: latencyRow.labelId
                text: latencyRow.label
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: 400
                Layout.fillWidth: true
            }
            Text {
                objectName: latencyRow.labelId + "Value"
                readonly property var bufferbloat: rootItem.speedTestJsonData
                                                   ? rootItem.speedTestJsonData.bufferbloat : undefined
                text: bufferbloat ? qsTr("%1 ms").arg(bufferbloat[latencyRow.rttKey]) : ""
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: latencyRow.valueWeight
                elide: Text.ElideRight
            }
        }
    }

    // The header card: which result, when, and over which connection.
    Rectangle {
        id: lastResult
        objectName: "lastResult"
        readonly property bool resultsLoaded: rootItem.speedTest && rootItem.speedTestResultsLoaded
                                              && !rootItem.scannerRunning
        width: rootItem.width
        height: 136
        radius: 8
        gradient: ResultsLoadingAnimation {
            enabled: !lastResult.resultsLoaded || rootItem.scannerRunning
        }

        Loader {
            id: lastResultLoader
            objectName: "lastResultLoader"
            anchors.fill: parent
            active: lastResult.resultsLoaded
            sourceComponent: Item {
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 15

                    Row {
                        spacing: 16
                        Text {
                            id: lastResultTitle
                            objectName: "lastResultTitle"
                            text: rootItem.resultIndex === 0 ? qsTr("Last result") : qsTr("Result from history")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 700
                        }
                        Rectangle {
                            width: 1
                            height: parent.height
                            color: Theme.surfaceHover
                        }
                        Text {
                            objectName: "lastResultDate"
                            text: rootItem.selectedHistory && rootItem.selectedHistory.timestamp
                                  ? Scripts.formatTimestampWithLocale(rootItem.selectedHistory.timestamp,
                                                                      AppController.applicationLanguage, true)
                                  : Scripts.getCurrentDateTime()
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 400
                        }
                        // The way back from a past result.
                        Text {
                            objectName: "showLastResult"
                            visible: rootItem.resultIndex !== 0
                            text: qsTr("Show the last result")
                            color: showLastResultHover.hovered ? Theme.accent : Theme.textBright
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.underline: true
                            HoverHandler {
                                id: showLastResultHover
                                cursorShape: Qt.PointingHandCursor
                            }
                            TapHandler { onTapped: rootItem.lastResultAsked() }
                        }
                    }
                    RowLayout {
                        spacing: 16
                        Layout.fillWidth: true

                        LastResultInfos {
                            objectName: "interfaceInfo"
                            title: qsTr("Internet Interface")
                            value: rootItem.getHistoryInterfaceName(rootItem.selectedHistory)
                            Layout.fillWidth: true
                        }
                        LastResultInfos {
                            objectName: "providerInfo"
                            title: qsTr("Internet Provider")
                            value: rootItem.summaryField("isp")
                        }
                        Item { Layout.fillWidth: true }
                        LastResultInfos {
                            objectName: "ipInfo"
                            title: qsTr("IP address")
                            value: rootItem.summaryField("ip")
                        }
                        Item { Layout.fillWidth: true }
                        LastResultInfos {
                            objectName: "locationInfo"
                            title: qsTr("User location")
                            value: rootItem.summaryField("country")
                        }
                    }
                }
            }
        }
    }

    SpeedCard {
        id: download
        objectName: "download"
        result: rootItem.speedTestJsonData
        resultLoaded: rootItem.speedTestResultsLoaded
        scannerRunning: rootItem.scannerRunning
        width: rootItem.halfWidth
        visible: rootItem.speedTest
        title: qsTr("Download")
        infoText: qsTr("The speed at which you receive data from the internet, like when downloading files or streaming videos. The higher the speed, the faster you can access online content.")
        speedKey: "downloadSpeed"
        volumeKey: "downloadVolume"
        rttKey: "downloadRtt"
        jitterKey: "downloadJitter"
        scaleHolds: rootItem.highestSpeed
        gaugeColor: Qt.rgba(159 / 255, 34 / 255, 235 / 255, 1)
    }
    SpeedCard {
        id: upload
        objectName: "upload"
        result: rootItem.speedTestJsonData
        resultLoaded: rootItem.speedTestResultsLoaded
        scannerRunning: rootItem.scannerRunning
        width: rootItem.halfWidth
        visible: rootItem.speedTest
        title: qsTr("Upload")
        infoText: qsTr("The speed at which you send data to the internet, such as uploading files or streaming live videos. A higher upload speed means faster uploads.")
        speedKey: "uploadSpeed"
        volumeKey: "uploadVolume"
        rttKey: "uploadRtt"
        jitterKey: "uploadJitter"
        scaleHolds: rootItem.highestSpeed
        gaugeColor: Qt.rgba(235 / 255, 34 / 255, 155 / 255, 1)
    }

    // How the line suits five activities, with idle and with loaded latency.
    ActivityPerformanceCard {
        id: activityPerformance
        result: rootItem.speedTestJsonData
        loaded: rootItem.speedTestResultsLoaded && !rootItem.scannerRunning
        running: rootItem.scannerRunning
        width: rootItem.halfWidth
        visible: rootItem.speedTest
    }

    // Latency idle and under load, and the bufferbloat grade.
    Item {
        id: networkBufferbloatContainer
        objectName: "networkBufferbloatContainer"
        width: rootItem.halfWidth
        height: 336
        visible: rootItem.speedTest

        Row {
            id: bufferbloatRow
            spacing: 18
            width: parent.width
            height: parent.height

            Rectangle {
                id: networkLatency
                objectName: "networkLatency"
                readonly property bool resultsLoaded: rootItem.speedTestJsonData !== undefined
                width: bufferbloatRow.width * 0.5 - 9
                height: bufferbloatRow.height
                radius: 8
                visible: rootItem.speedTest
                gradient: ResultsLoadingAnimation {
                    enabled: !rootItem.speedTestResultsLoaded
                }

                Loader {
                    id: networkLatencyLoader
                    objectName: "networkLatencyLoader"
                    anchors.fill: parent
                    active: networkLatency.resultsLoaded
                    sourceComponent: Item {
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 24
                            spacing: 43.3
                            clip: true

                            CardTitleBar {
                                cardCategory: qsTr("Performance")
                                cardTitle: qsTr("Latency")
                                tooltipTitle: qsTr("Latency")
                                tooltipInfoText: qsTr("Shows how long it takes for data to travel between your device and the server. The lower the latency, the faster your connection responds.")
                            }
                            LatencyRow {
                                icon: "\uf476"
                                label: qsTr("No load")
                                labelId: "noLoadLabel"
                                rttKey: "noloadRtt"
                                valueWeight: 500
                            }
                            LatencyRow {
                                icon: "\uf475"
                                label: qsTr("Under load (Download)")
                                labelId: "underLoadDownloadLabel"
                                rttKey: "downloadRtt"
                                valueWeight: 700
                            }
                            LatencyRow {
                                icon: "\uf475"
                                label: qsTr("Under load (Upload)")
                                labelId: "underLoadUploadLabel"
                                rttKey: "uploadRtt"
                                valueWeight: 700
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: bufferBloatGrade
                objectName: "bufferBloatGrade"
                readonly property bool resultsLoaded: rootItem.speedTestJsonData !== undefined && !rootItem.scannerRunning
                width: bufferbloatRow.width * 0.5 - 9
                height: bufferbloatRow.height
                radius: 8
                visible: rootItem.speedTest
                gradient: ResultsLoadingAnimation {
                    enabled: !rootItem.speedTestResultsLoaded || rootItem.scannerRunning
                }

                Loader {
                    id: bufferBloatGradeLoader
                    objectName: "bufferBloatGradeLoader"
                    anchors.fill: parent
                    active: bufferBloatGrade.resultsLoaded
                    sourceComponent: Item {
                        ColumnLayout {
                            id: bufferBloatGradeResults
                            objectName: "bufferBloatGradeResults"
                            anchors.fill: parent
                            anchors.margins: 24
                            spacing: 55
                            clip: true

                            ListModel {
                                id: bufferBloatGrades
                                objectName: "bufferBloatGrades"
                                // -1 for a missing or unknown grade, which shows the neutral picture.
                                property int gradeIndex: {
                                    const result = rootItem.speedTestJsonData
                                    if (!result || !result.bufferbloat)
                                        return -1
                                    return ["A+", "A", "B", "C", "D", "F"].indexOf(result.bufferbloat.grade)
                                }
                                readonly property string noGradeImage: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeNone.svg"
                                ListElement { grade: "A+"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeAplus.svg" }
                                ListElement { grade: "A"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeA.svg" }
                                ListElement { grade: "B"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeB.svg" }
                                ListElement { grade: "C"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeC.svg" }
                                ListElement { grade: "D"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeD.svg" }
                                ListElement { grade: "F"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeF.svg" }
                            }

                            CardTitleBar {
                                cardCategory: qsTr("Performance")
                                cardTitle: qsTr("Bufferbloat")
                                tooltipTitle: qsTr("Bufferbloat")
                                tooltipInfoText: qsTr("Shows how your connection handles heavy traffic. Lower latency increases indicate better stability.")
                                tooltipExtraText: {
                                    const grades = [
                                        [qsTr("A+"), qsTr("Latency increase &lt; 5 ms")],
                                        [qsTr("A"), qsTr("Latency increase &lt; 30 ms")],
                                        [qsTr("B"), qsTr("Latency increase &lt; 60 ms")],
                                        [qsTr("C"), qsTr("Latency increase &lt; 200 ms")],
                                        [qsTr("D"), qsTr("Latency increase &lt; 400 ms")],
                                        [qsTr("F"), qsTr("Latency increase >= 400 ms")]
                                    ]
                                    return "<i style='font-weight: 400;'>" + qsTr("Metrics:") + "</i><br><br>"
                                            + grades.map(g => "<b style='font-weight: 700;'>" + g[0] + "</b>: " + g[1])
                                                    .join("<br><br>")
                                }
                            }
                            Image {
                                objectName: "bufferBloatGradeImage"
                                source: bufferBloatGrades.gradeIndex >= 0 ? bufferBloatGrades.get(bufferBloatGrades.gradeIndex).image
                                                                          : bufferBloatGrades.noGradeImage
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                sourceSize.width: 160
                                sourceSize.height: 160
                                Layout.fillWidth: true
                            }
                            Item { Layout.fillHeight: true }
                        }
                    }
                }
            }
        }
    }

    // The cards show the entry the header names, whether the tab loads it before or after this.
    Component.onCompleted: {
        if (!scannerRunning && historyData.length > 0 && !speedTestJsonData)
            loadHistoryByIndex(resultIndex)
    }
    Component.onDestruction: scannerTabState = "initialPage"
}
