import QtQuick
import brevano

// The scanner's results: which result is shown and over which connection, the download and upload
// gauges, how well the line suits five activities, and latency under load with the bufferbloat
// grade. The page shows one speed-test result: the one that just finished, or one of the stored
// history (newest first, the same order as the scanner tab's). Every card shimmers while its data
// is missing and builds its content only once the data may be shown.
//
// The host binds `resultIndex`, `scannerRunning`, `speedTest` and `speedTestJsonData`; the page's
// own functions later assign `speedTest` and `speedTestJsonData`, which then follow the page alone.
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
            host: lastResult
        }

        Loader {
            id: lastResultLoader
            objectName: "lastResultLoader"
            anchors.fill: parent
            active: lastResult.resultsLoaded
            // By its file, with what it shows: a loader's own component could only reach it unnamed.
            Component.onCompleted: setSource(Qt.resolvedUrl("ResultsHeaderContent.qml"), { page: rootItem })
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
                    host: networkLatency
                }

                Loader {
                    id: networkLatencyLoader
                    objectName: "networkLatencyLoader"
                    anchors.fill: parent
                    active: networkLatency.resultsLoaded
                    // By its file, with what it shows: a loader's own component could only reach it unnamed.
                    Component.onCompleted: setSource(Qt.resolvedUrl("LatencyCardContent.qml"), { page: rootItem })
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
                    host: bufferBloatGrade
                }

                Loader {
                    id: bufferBloatGradeLoader
                    objectName: "bufferBloatGradeLoader"
                    anchors.fill: parent
                    active: bufferBloatGrade.resultsLoaded
                    // By its file, with what it shows: a loader's own component could only reach it unnamed.
                    Component.onCompleted: setSource(Qt.resolvedUrl("BufferbloatCardContent.qml"), { page: rootItem })
                }
            }
        }
    }

    // The cards show the entry the header names, whether the tab loads it before or after this.
    Component.onCompleted: {
        if (!scannerRunning && historyData.length > 0 && !speedTestJsonData)
            loadHistoryByIndex(resultIndex)
    }
}
