// The rows of the connection details view's three summary cards, built from the details object.
// A missing value (an empty text or 0) reads "-"; jitter always shows; packet loss shows "-" only
// while it is not measured (negative); the duration of a connection that has closed says so.

function _ms(value) {
    return value ? Units.ms(value) : "-"
}

function _bytes(total, perSecond) {
    return total ? Units.bytesAndRate(total, perSecond, true) : "-"
}

function general(d) {
    return [
        { text: qsTr("Brevano server"), auxText: d.brevanoServer },
        { text: qsTr("Game server"), auxText: d.gameServer },
        { text: qsTr("Duration"), auxText: !d.duration ? "-" : d.ended ? qsTr("%1 (ended)").arg(d.duration) : d.duration },
        { text: qsTr("Protocol / Port"), auxText: d.protocol && d.port ? d.protocol + " / " + d.port : "-" },
    ]
}

function ping(d) {
    return [
        { text: qsTr("Last ping"), auxText: _ms(d.lastPing) },
        { text: qsTr("Average ping"), auxText: _ms(d.avgPing) },
        { text: qsTr("Highest ping"), auxText: _ms(d.maxPing) },
        { text: qsTr("Lowest ping"), auxText: _ms(d.minPing) },
    ]
}

function data(d) {
    return [
        { text: qsTr("Bytes sent"), auxText: _bytes(d.bytesSent, d.bytesSentPerSecond) },
        { text: qsTr("Bytes received"), auxText: _bytes(d.bytesReceived, d.bytesReceivedPerSecond) },
        { text: qsTr("Jitter"), auxText: Units.ms(d.jitter) },
        { text: qsTr("Packet loss"), auxText: d.packetLoss < 0 ? "-" : d.packetLoss + " %" },
    ]
}
