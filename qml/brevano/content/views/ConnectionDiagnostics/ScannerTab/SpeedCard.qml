import QtQuick
import brevano

// One of the results page's two speed cards: a gauge of the phase's speed, its data, ping and
// jitter. The page binds the result it shows and whether a scan is running, and sizes and shows it.
Rectangle {
    id: card
    required property string title
    required property string infoText
    required property string speedKey
    required property string volumeKey
    required property string rttKey
    required property string jitterKey
    required property color gaugeColor
    property var result: undefined
    property bool resultLoaded: false
    property bool scannerRunning: false
    readonly property bool resultsLoaded: card.result !== undefined && !card.scannerRunning
    readonly property var bufferbloat: card.result ? card.result.bufferbloat : undefined

    // The card's three figures are short enough to stand side by side uncut: the volume in MB to
    // one decimal, or in GB to two from 1000 MB on; ping and jitter in whole ms, as on the latency
    // card. Nothing when the value is not a number.
    function formatVolume(value) {
        const number = Number(value)
        if (!Number.isFinite(number))
            return ""
        return number >= 1000 ? Units.gigabytes((number / 1000).toFixed(2))
                              : Units.megabytes(Math.round(number * 10) / 10)
    }
    function formatMs(value) {
        const number = Number(value)
        return Number.isFinite(number) ? Units.ms(Math.round(number)) : ""
    }

    height: 330
    radius: 8
    gradient: ResultsLoadingAnimation {
        enabled: !card.resultLoaded || card.scannerRunning
        host: card
    }

    Loader {
        objectName: card.objectName + "Loader"
        anchors.fill: parent
        active: card.resultsLoaded
        // By its file, with the card it shows.
        Component.onCompleted: setSource(Qt.resolvedUrl("SpeedCardContent.qml"), { card: card })
    }
}
