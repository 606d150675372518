pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Qt.labs.qmlmodels
import brevano
import Brevano.LayeringSystem
import "../../../Scripts.js" as Scripts

// The MTR card of the tools tab: an empty state, a busy state while the first hops are awaited,
// or the hop table under a head row that saves the results as a text file. Every hop list the tab
// hands in is normalised into display records and brought into the table model in place (rows
// replaced, appended or removed at the end), so the table never rebuilds. The panel only reads its
// inputs and asks for a run through `startRequested`.
//
Rectangle {
    id: root
    objectName: "mtrTool"

    property var model: []
    property bool isRunning: false
    property bool canStart: true
    property string interfaceName: "Intel Dual Band 1.7GbE"
    property string providerName: "Telecom XYZ"
    property int rowsEpoc: 0

    readonly property var latencyLevel: ({ Low: 0, Medium: 1, High: 2, Unresponsive: 3 })
    readonly property bool hasResult: mtrModel.rowCount > 0
    readonly property bool hasRows: mtrModel.rowCount > 0
    readonly property bool isLoading: !hasResult && isRunning
    readonly property string emptyActionText: canStart ? qsTr("Ready? <a href='start'>Start test</a>")
                                                       : qsTr("Ready? Start test")
    readonly property var columnFiles: ["MtrHostCell.qml", "MtrLatencyCell.qml", "MtrNumericCell.qml", "MtrNumericCell.qml",
        "MtrNumericCell.qml", "MtrNumericCell.qml", "MtrNumericCell.qml", "MtrNumericCell.qml", "MtrNumericCell.qml"]
    readonly property var columnWidthsLarge: [320, 140, 110, 110, 120, 120, 160, 100, 100]
    readonly property var columnWidthsSmall: [220, 130, 100, 100, 130, 110, 140, 90, 90]

    // The table model, for tests and the table's cells.
    readonly property alias mtrModel: mtrModel

    // The table view lays its columns out from the left whatever the direction: in a mirrored
    // window the header and the table are drawn turned about their middle, so that the host stands
    // rightmost, and each cell is turned back within its place.
    readonly property Scale mirroring: Scale {
        origin.x: tableLayout.width / 2
        xScale: root.LayoutMirroring.enabled ? -1 : 1
    }

    signal startRequested()

    radius: 12
    color: Theme.surfacePanel
    clip: true
    implicitHeight: mtrModel.rowCount > 0 ? tableLayout.implicitHeight + 48 : 0

    onModelChanged: applyRows(model)
    Component.onCompleted: applyRows(model)

    function applyRows(sourceModel) {
        const rows = normalizeRows(sourceModel)
        const n = rows.length
        const cur = mtrModel.rowCount
        for (let i = 0; i < Math.min(n, cur); ++i)
            mtrModel.setRow(i, rows[i])
        for (let i = cur; i < n; ++i)
            mtrModel.appendRow(rows[i])
        for (let i = cur - 1; i >= n; --i)
            mtrModel.removeRow(i)
        rowsEpoc += 1
    }

    function normalizeRows(sourceModel) {
        const hops = Array.isArray(sourceModel) ? sourceModel : []
        const present = v => v !== undefined && v !== null
        const pick = (h, first, second) => Number(present(h[first]) ? h[first] : present(h[second]) ? h[second] : 0)
        const result = []
        for (let i = 0; i < hops.length; ++i) {
            const h = hops[i] || {}
            const sent = Number(present(h.sent) ? h.sent : 0)
            const received = pick(h, "recv", "received")
            const average = pick(h, "rtt", "average")
            const best = pick(h, "minRtt", "best")
            const worst = pick(h, "maxRtt", "worst")
            const last = pick(h, "lastRtt", "last")
            const ip = h.ip ? String(h.ip) : ""
            const hostName = h.host ? String(h.host) : ""
            const anyNumber = [sent, received, average, best, worst, last].some(v => v > 0)
            if (hostName === "" && ip === "" && !anyNumber)
                continue
            const loss = sent > 0 ? Math.max(0, 100 - received * 100 / sent) : 0
            const unresponsive = received === 0 && sent > 0
            const level = unresponsive ? latencyLevel.Unresponsive
                        : average >= 120 ? latencyLevel.High
                        : average >= 50 ? latencyLevel.Medium
                        : average >= 0 ? latencyLevel.Low : -1
            const host = hostName !== "" ? hostName : ip !== "" ? ip
                       : unresponsive ? qsTr("No response from host") : "-"
            result.push({
                host: host,
                latency: level,
                latencyText: latencyLevelToString(level),
                loss: loss.toFixed(2) + "%",
                sent: sent,
                received: received,
                best: best,
                average: average,
                worst: worst,
                last: last
            })
        }
        return result
    }

    function latencyLevelToString(level) {
        if (level === latencyLevel.High)
            return qsTr("High")
        if (level === latencyLevel.Medium)
            return qsTr("Medium")
        if (level === latencyLevel.Low)
            return qsTr("Low")
        if (level === latencyLevel.Unresponsive)
            return qsTr("Unresponsive")
        return "-"
    }

    // The saved file's fixed layout: every column right-aligned, 102 characters a rule line; the
    // loss column holds "100.00%".
    function buildMtrTxt() {
        const textOf = v => (v === null || v === undefined) ? "" : String(v)
        const right = (v, width) => {
            const s = textOf(v)
            return s.length >= width ? s : " ".repeat(width - s.length) + s
        }
        const centre = (v, width) => {
            const s = textOf(v)
            if (s.length >= width)
                return s
            const d = width - s.length
            return " ".repeat(Math.floor(d / 2)) + s + " ".repeat(d - Math.floor(d / 2))
        }
        const rule = c => "|" + c.repeat(100) + "|"
        const line = (host, loss, rest) => {
            let s = "| " + right(host, 46) + " - " + right(loss, 7)
            for (const v of rest)
                s += " | " + right(v, 4)
            return s + " |"
        }
        const lines = ["Brevano MTR statistics tool", "Interface: " + interfaceName, "Provider: " + providerName, "",
            rule("-"), "| " + centre("Brevano MTR statistics", 98) + " |",
            line("Host", "%", ["Sent", "Recv", "Best", "Avrg", "Wrst", "Last"]), rule("-")]
        for (let i = 0; i < mtrModel.rowCount; ++i) {
            const r = mtrModel.getRow(i)
            lines.push(line(r.host ? r.host : "", present(r.loss) ? r.loss : 0,
                [r.sent, r.received, r.best, r.average, r.worst, r.last]))
        }
        lines.push(rule("_"))
        lines.push("   Brevano Diagnostics - MTR export")
        return lines.join("\n") + "\n"

        function present(v) { return v !== null && v !== undefined }
    }

    // The table's headings, in column order.
    readonly property var headings: [qsTr("Host"), qsTr("Latency"), qsTr("Loss (%)"), qsTr("Sent"), qsTr("Received"),
        qsTr("Best (ms)"), qsTr("Average (ms)"), qsTr("Worst (ms)"), qsTr("Last (ms)")]
    FontMetrics {
        id: headingMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 700
    }
    // What a column needs for its heading on one line (the cell's margins 12 and 8 included).
    function headingWidth(column) {
        return Math.ceil(headingMetrics.advanceWidth(headings[column])) + 20
    }

    // The width of a column: the nominal one, or its heading's on one line where that is wider,
    // while they all fit. Else the columns give up the room their headings leave, in proportion
    // to it, so that every heading stays whole (the host names have the most to give); where even
    // that is too wide, every column shrinks in proportion, to no less than 60 pixels.
    function columnWidth(column, available) {
        const nominal = ShellWindow.resizeAspectRatio >= 1 ? columnWidthsLarge : columnWidthsSmall
        return Scripts.fitColumns(nominal, nominal.map((w, c) => headingWidth(c)), available, 60)[column]
    }

    function saveTo(filePath) {
        if (AppController.exportTextFile(filePath, buildMtrTxt())) {
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_RESULTS_COPY)
            fileSavedEntry.savedFileFolderPath = filePath.substring(0, Math.max(0, filePath.lastIndexOf("/")))
            fileSavedEntry.open()
        } else {
            console.warn("Failed to export MTR results to:", filePath)
            Snackbar.show("mtr-file-not-saved", Snackbar.warning, qsTr("File not saved"),
                          qsTr("The results could not be written there. Choose another folder and try again."))
        }
    }

    TableModel {
        id: mtrModel
        TableModelColumn { display: "host" }
        TableModelColumn { display: "latency" }
        TableModelColumn { display: "loss" }
        TableModelColumn { display: "sent" }
        TableModelColumn { display: "received" }
        TableModelColumn { display: "best" }
        TableModelColumn { display: "average" }
        TableModelColumn { display: "worst" }
        TableModelColumn { display: "last" }
    }

    FileDialog {
        id: exportTxtDialog
        objectName: "exportTxtDialog"
        title: qsTr("Save MTR results")
        fileMode: FileDialog.SaveFile
        nameFilters: ["Text file (*.txt)"]
        defaultSuffix: "txt"
        onAccepted: root.saveTo(String(selectedFile))
    }

    BVSnackbarEntry {
        id: fileSavedEntry
        objectName: "mtrFileSavedEntry"
        property string savedFileFolderPath: ""
        name: "mtr-file-saved"
        title: qsTr("File saved successfully.")
        ctaText: qsTr("Open")
        progressBarVisible: false
        type: BVSnackbarEntry.Type.Success
        function ctaClickHandler() {
            AppController.openUrl(savedFileFolderPath)
            close()
        }
    }

    Loader {
        id: emptyStateLoader
        objectName: "emptyStateLoader"
        anchors.fill: parent
        active: mtrModel.rowCount === 0
        visible: active
        // By its file, with what it shows: a loader's own component could only reach it unnamed.
        Component.onCompleted: setSource(Qt.resolvedUrl("MtrEmptyState.qml"), { tool: root })
    }

    ColumnLayout {
        id: tableLayout
        objectName: "tableLayout"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 0
        visible: mtrModel.rowCount > 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            spacing: 16

            RowLayout {
                spacing: 12
                Text {
                    objectName: "mtrTitle"
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("MTR statistics")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeSubtitle
                    font.weight: 700
                }
                Text {
                    id: mtrHelpIcon
                    objectName: "mtrHelpIcon"
                    Layout.alignment: Qt.AlignVCenter
                    text: "\uf059"
                    color: mtrHelpHover.hovered ? Theme.textSecondary : Theme.border
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    HoverHandler { id: mtrHelpHover; cursorShape: Qt.PointingHandCursor }
                    BrevanoToolTip {
                        objectName: "mtrHelpTooltip"
                        parent: mtrHelpIcon
                        title: ""
                        description: qsTr("Breaks down your connection path step by step, helping you see where ping spikes, packet loss, or instability may be affecting your game.")
                        visible: mtrHelpHover.hovered
                        x: (mtrHelpIcon.width - width) / 2
                        y: mtrHelpIcon.height + 8
                    }
                }
                Rectangle {
                    objectName: "divider"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.leftMargin: 4
                    Layout.rightMargin: 4
                    implicitWidth: 1
                    implicitHeight: 22
                    color: Theme.surfaceHover
                }
                Text {
                    objectName: "mtrInterfaceName"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 4
                    text: root.interfaceName
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                }
                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Provider:")
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }
                Text {
                    objectName: "mtrProviderName"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.leftMargin: -4
                    text: root.providerName
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 500
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: copyButton
                objectName: "copyButton"
                Layout.preferredHeight: 44
                Layout.minimumHeight: 44
                Layout.maximumHeight: 44
                leftPadding: 16
                rightPadding: 16
                topPadding: 0
                bottomPadding: 0
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                enabled: !root.isRunning
                background: Rectangle {
                    radius: 4
                    border.width: 1
                    border.color: Theme.borderStrong
                    color: copyButton.hovered ? Theme.surfaceSunkenHover : "#0F1318"
                    Behavior on color { ColorAnimation { duration: 120 } }
                }
                // The paddings are the row's 16-pixel side margins.
                contentItem: RowLayout {
                    spacing: 10
                    Text {
                        Layout.alignment: Qt.AlignVCenter
                        text: "\uf0c5"
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBody
                        color: Theme.textHint
                    }
                    Text {
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Copy results")
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                        color: Theme.textHint
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: exportTxtDialog.open()
            }
        }

        // The hop table: exactly as tall as its rows, its columns shrunk in proportion (down to 60)
        // when the view is narrower than their nominal sum.
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: 1
            color: Theme.surfaceHighlight
            opacity: 0.65
        }
        HorizontalHeaderView {
            id: horizontalHeader
            objectName: "horizontalHeader"
            Layout.fillWidth: true
            Layout.topMargin: 10
            syncView: tableView
            transform: [root.mirroring]
            boundsBehavior: Flickable.StopAtBounds
            model: root.headings
            delegate: Item {
                id: headerCell
                required property var modelData
                implicitHeight: 40
                transform: Scale {
                    origin.x: headerCell.width / 2
                    xScale: headerCell.LayoutMirroring.enabled ? -1 : 1
                }
                Text {
                    id: headerText
                    objectName: "headerText"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 8
                    text: headerCell.modelData
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 700
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    // One line, as the row's figures: a heading too long for its column is cut
                    // at the right and shows whole in its tooltip.
                    elide: Text.ElideRight
                    clip: true
                    MouseArea {
                        id: headerTextMA
                        objectName: "headerTextMA"
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: headerText.truncated
                        cursorShape: headerText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                    BrevanoToolTip {
                        title: headerText.text
                        visible: headerTextMA.containsMouse && headerText.truncated
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 10
            implicitHeight: 1
            color: Theme.surfaceHighlight
            opacity: 0.65
        }
        TableView {
            id: tableView
            objectName: "tableView"
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.preferredHeight: mtrModel.rowCount * 52
            model: mtrModel
            transform: [root.mirroring]
            rowSpacing: 0
            columnSpacing: 0
            clip: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOff }
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOff }
            rowHeightProvider: () => 52
            columnWidthProvider: column => root.columnWidth(column, tableView.width)
            onWidthChanged: forceLayout()
            delegate: Rectangle {
                id: cellRoot
                required property int row
                required property int column
                readonly property var rowData: {
                    void root.rowsEpoc
                    return row < mtrModel.rowCount ? mtrModel.getRow(row) : null
                }
                readonly property var cellContext: rowData
                implicitWidth: 100
                implicitHeight: 52
                color: "transparent"
                transform: Scale {
                    origin.x: cellRoot.width / 2
                    xScale: cellRoot.LayoutMirroring.enabled ? -1 : 1
                }

                Rectangle {
                    objectName: "rowSeparator"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.surfaceHighlight
                    opacity: 0.35
                    visible: cellRoot.row < tableView.rows - 1
                }
                Loader {
                    anchors.fill: parent
                    anchors.rightMargin: 12
                    source: root.columnFiles[cellRoot.column]
                    // A recycled cell keeps its file, so its field follows its column.
                    onLoaded: {
                        item.cellData = Qt.binding(() => cellRoot.cellContext)
                        if (cellRoot.column === 1)
                            item.latencyLevel = root.latencyLevel
                        if (cellRoot.column >= 2)
                            item.roleIndex = Qt.binding(() => Math.max(0, cellRoot.column - 2))
                    }
                }
            }
        }
    }
}
