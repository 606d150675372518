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

    readonly property real halfWidth: width / 2 - spacing / 2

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

    // A label of a card that shows its whole text in a tooltip while it is cut.
    component TruncatedLabel: Text {
        id: label
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        MouseArea {
            id: labelArea
            objectName: label.objectName + "MA"
            anchors.fill: parent
            hoverEnabled: true
            enabled: label.truncated
            cursorShape: label.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        BrevanoToolTip {
            title: label.text
            visible: labelArea.containsMouse && label.truncated
        }
    }

    component ColumnHeader: TruncatedLabel {
        color: "#878D97"
        font.family: "Ubuntu"
        font.pixelSize: 14
        clip: true
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: 48
        Layout.fillWidth: true
    }
    component HeaderSeparator: Rectangle {
        color: "#313741"
        Layout.preferredHeight: 1
        Layout.fillWidth: true
    }
    // A pass or fail mark of the activity card; the card rates and colours it.
    component StatusCell: Text {
        required property string statusText
        text: statusText
        font.family: IconFonts.fontAwesome
        // The icon font's solid face, the one with every glyph.
        font.weight: Font.Black
        font.pixelSize: 16
        opacity: 0.9
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: 40
        Layout.fillWidth: true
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
            color: "#313741"
            font.family: IconFonts.fontAwesome
            font.pixelSize: 18
            font.weight: Font.Black
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            TruncatedLabel {
                objectName: latencyRow.labelId
                text: latencyRow.label
                color: "#878d97"
                font.family: "Ubuntu"
                font.pixelSize: 12
                font.weight: 400
                Layout.fillWidth: true
            }
            Text {
                objectName: latencyRow.labelId + "Value"
                readonly property var bufferbloat: rootItem.speedTestJsonData
                                                   ? rootItem.speedTestJsonData.bufferbloat : undefined
                text: bufferbloat ? qsTr("%1 ms").arg(bufferbloat[latencyRow.rttKey]) : ""
                color: "#ebeced"
                font.family: "Ubuntu"
                font.pixelSize: 12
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
                            color: "#EBECED"
                            font.family: "Ubuntu"
                            font.pixelSize: 16
                            font.weight: 700
                        }
                        Rectangle {
                            width: 1
                            height: parent.height
                            color: "#242933"
                        }
                        Text {
                            objectName: "lastResultDate"
                            text: rootItem.selectedHistory && rootItem.selectedHistory.timestamp
                                  ? Scripts.formatTimestampWithLocale(rootItem.selectedHistory.timestamp,
                                                                      AppController.applicationLanguage, true)
                                  : Scripts.getCurrentDateTime()
                            color: "#878d97"
                            font.family: "Ubuntu"
                            font.pixelSize: 14
                            font.weight: 400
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
        gaugeColor: Qt.rgba(235 / 255, 34 / 255, 155 / 255, 1)
    }

    // How the line suits five activities, with idle and with loaded latency.
    Rectangle {
        id: activityPerformance
        objectName: "activityPerformance"
        readonly property bool resultsLoaded: rootItem.speedTestResultsLoaded && !rootItem.scannerRunning
        width: rootItem.halfWidth
        height: 336
        radius: 8
        visible: rootItem.speedTest
        gradient: ResultsLoadingAnimation {
            enabled: !activityPerformance.resultsLoaded || rootItem.scannerRunning
        }

        Loader {
            id: activityPerformanceLoader
            objectName: "activityPerformanceLoader"
            anchors.fill: parent
            active: activityPerformance.resultsLoaded
            sourceComponent: Item {
                id: activityPerformanceItem
                objectName: "activityPerformanceItem"

                // The content width inside the card's margins, shared by the three columns.
                readonly property real tableWidth: activityPerformance.width - 48
                readonly property var activityRows: [
                    { key: "Web browsing", label: qsTr("Web browsing") },
                    { key: "Audio calls", label: qsTr("Audio calls") },
                    { key: "4k video streaming", label: qsTr("4k video streaming") },
                    { key: "Video conferencing", label: qsTr("Video conferencing") },
                    { key: "Low latency gaming", label: qsTr("Low latency gaming") }
                ]
                // Limits per activity, in Mb/s and ms; a missing limit is not tested.
                readonly property var criteria: ({
                    "Web browsing": { download: 2, upload: 0.1, latency: 500 },
                    "Audio calls": { download: 0.1, upload: 0.1, latency: 400 },
                    "4k video streaming": { download: 25 },
                    "Video conferencing": { download: 10, upload: 5, latency: 400 },
                    "Low latency gaming": { download: 10, upload: 3, latency: 40 }
                })

                function getIcon(activity, underLoad) {
                    const result = rootItem.speedTestJsonData
                    if (!result || !result.bufferbloat)
                        return undefined
                    if (!Object.prototype.hasOwnProperty.call(criteria, activity))
                        return undefined
                    const limits = criteria[activity]
                    const latency = underLoad ? result.bufferbloat.downloadRtt : result.bufferbloat.noloadRtt
                    if (limits.download !== undefined && !(result.downloadSpeed > limits.download))
                        return "!"
                    if (limits.upload !== undefined && !(result.uploadSpeed > limits.upload))
                        return "!"
                    if (limits.latency !== undefined && !(latency < limits.latency))
                        return "!"
                    return "\uf00c"
                }

                function getActivityStatusColor(statusText) {
                    return statusText === "\uf00c" ? "#22EBA3" : "#EB8322"
                }

                readonly property string metricsText: {
                    const blocks = [
                        [qsTr("Web browsing"), qsTr("Download: > 2 Mb/s | Upload: > 100 Kb/s | Latency: &lt; 500 ms")],
                        [qsTr("Audio calls"), qsTr("Download: > 100 Kb/s | Upload: > 100 Kb/s | Latency (95th percentile): &lt; 400 ms")],
                        [qsTr("4K video streaming"), qsTr("Download: > 25 Mb/s | Latency (95th percentile): &lt; 400 ms")],
                        [qsTr("Video conferencing"), qsTr("Download: > 10 Mb/s | Upload: > 5 Mb/s | Latency (95th percentile): &lt; 400 ms")],
                        [qsTr("Low latency gaming"), qsTr("Download: > 10 Mb/s | Upload: > 3 Mb/s | Latency (95th percentile): &lt; 40 ms")]
                    ]
                    return "<i style='font-weight: 400;'>" + qsTr("Metrics:") + "</i><br><br>"
                            + blocks.map(b => "<span style='font-weight: 700;'>" + b[0] + "</span>: " + b[1])
                                    .join("<br><br>")
                }

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 0

                    CardTitleBar {
                        cardCategory: qsTr("Performance")
                        cardTitle: qsTr("Activity")
                        tooltipTitle: qsTr("Activity")
                        tooltipInfoText: qsTr("Shows how your connection performs across various activities even during heavy network usage.")
                        tooltipExtraText: activityPerformanceItem.metricsText
                    }
                    RowLayout {
                        id: activityTable
                        spacing: 0
                        Layout.topMargin: 16
                        Layout.bottomMargin: 8
                        Layout.fillWidth: true

                        ColumnLayout {
                            spacing: 0
                            Layout.alignment: Qt.AlignTop
                            // Its cells fill it; the column itself keeps its share of the card.
                            Layout.fillWidth: false
                            Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.36
                            Layout.maximumWidth: Layout.preferredWidth
                            ColumnHeader {
                                objectName: "activityHeader"
                                text: qsTr("Activity")
                            }
                            HeaderSeparator {}
                            Repeater {
                                model: activityPerformanceItem.activityRows
                                TruncatedLabel {
                                    required property var modelData
                                    objectName: "activityRowText"
                                    text: modelData.label
                                    color: "#EBECED"
                                    font.family: "Ubuntu"
                                    font.pixelSize: 14
                                    clip: true
                                    horizontalAlignment: Text.AlignLeft
                                    verticalAlignment: Text.AlignVCenter
                                    Layout.preferredHeight: 40
                                    Layout.fillWidth: true
                                }
                            }
                        }
                        ColumnLayout {
                            spacing: 0
                            Layout.alignment: Qt.AlignTop
                            // Its cells fill it; the column itself keeps its share of the card.
                            Layout.fillWidth: false
                            Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.32
                            Layout.maximumWidth: Layout.preferredWidth
                            ColumnHeader {
                                objectName: "underIdealHeader"
                                text: qsTr("Under ideal conditions")
                            }
                            HeaderSeparator {}
                            Repeater {
                                model: activityPerformanceItem.activityRows
                                StatusCell {
                                    required property var modelData
                                    required property int index
                                    objectName: "idealStatus" + index
                                    statusText: activityPerformanceItem.getIcon(modelData.key, false) || ""
                                    color: activityPerformanceItem.getActivityStatusColor(statusText)
                                }
                            }
                        }
                        ColumnLayout {
                            spacing: 0
                            Layout.alignment: Qt.AlignTop
                            // Its cells fill it; the column itself keeps its share of the card.
                            Layout.fillWidth: false
                            Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.32
                            Layout.maximumWidth: Layout.preferredWidth
                            ColumnHeader {
                                objectName: "underLoadHeader"
                                text: qsTr("Under load conditions")
                            }
                            HeaderSeparator {}
                            Repeater {
                                model: activityPerformanceItem.activityRows
                                StatusCell {
                                    required property var modelData
                                    required property int index
                                    objectName: "loadStatus" + index
                                    statusText: activityPerformanceItem.getIcon(modelData.key, true) || ""
                                    color: activityPerformanceItem.getActivityStatusColor(statusText)
                                }
                            }
                        }
                    }
                }
            }
        }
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
