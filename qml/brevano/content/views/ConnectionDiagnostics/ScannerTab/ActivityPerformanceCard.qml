import QtQuick
import brevano

// The scanner result's activity card: how the line suits five activities, with idle and with
// loaded latency, each rated against its limits; the title's tooltip lists the limits.
Rectangle {
    id: activityPerformance
    // The speed test's result (speeds in Mb/s, `bufferbloat` latencies in ms), whether it is in
    // and whether a scan runs; the card shimmers until the result is in.
    property var result: null
    property bool loaded: false
    property bool running: false

    objectName: "activityPerformance"
    height: 336
    radius: 8
    gradient: ResultsLoadingAnimation {
        enabled: !activityPerformance.loaded || activityPerformance.running
        host: activityPerformance
    }

    Loader {
        id: activityPerformanceLoader
        objectName: "activityPerformanceLoader"
        anchors.fill: parent
        active: activityPerformance.loaded
        // By its file, with what it shows: a loader's own component could only reach it unnamed.
        Component.onCompleted: setSource(Qt.resolvedUrl("ActivityPerformanceContent.qml"), { card: activityPerformance })
    }
}
