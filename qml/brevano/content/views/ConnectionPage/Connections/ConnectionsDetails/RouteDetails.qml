pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ConnectionDetailsModel
import brevano
import "../../../../Scripts.js" as Scripts

// The table of one connection's routes: relay server and protocol, state, interface, duration,
// bytes each way and the ping figures. Hidden columns have a width of 0; the interface column
// shows only for multi-internet connections.
Rectangle {
    id: routeDetails
    objectName: "routeDetails"

    // The connection whose routes are listed.
    required property ConnectionDetailsModel details

    // A cell's text, whole in a tooltip when cut short.
    component CellLabel: Text {
        id: label
        font.family: Theme.fontBody
        elide: Text.ElideRight
        maximumLineCount: 2
        color: Theme.textPrimary
        font.pixelSize: Theme.fontSizeBody
        HoverHandler {
            id: labelHover
            cursorShape: hovered && label.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        BrevanoToolTip {
            title: label.text
            visible: labelHover.hovered && label.truncated
        }
    }

    property var headerModel: [qsTr("Brevano server"), "", "", qsTr("Network interface"), qsTr("Duration"), qsTr("Sent"),
        qsTr("Received"), qsTr("Jitter"), qsTr("Average ping"), qsTr("Lowest ping"), qsTr("Highest ping"),
        qsTr("Last ping"), qsTr("Packet loss")]
    property bool enableMultiInternet: details.usesMultiInternet
    property var columnRatios: buildColumnRatios()

    function buildColumnRatios() {
        const ratios = [0.16, 0, 0, 0, 0.09, 0.1, 0.1, 0.08, 0.09, 0.09, 0.09, 0.09, 0.09]
        if (!enableMultiInternet)
            return ratios
        const narrower = ratios.map(r => r !== 0 ? r - 0.01 : 0)
        narrower[3] = 0.1
        return narrower
    }

    FontMetrics {
        id: headingMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.bold: true
    }
    // The widest figure each column has drawn while the table shows, by column: a column never
    // narrows under a figure it showed.
    property var figureWidths: ({})
    function noteFigure(column, width) {
        if (figureWidths[column] >= width)
            return
        figureWidths[column] = width
        refit.restart()
    }
    // What a column needs: its heading on one line, and a figure column its widest figure (the
    // server's column wraps its names), with the cells' margins.
    function columnNeed(column) {
        if (columnRatios[column] === 0)
            return 0
        const heading = headingMetrics.advanceWidth(headerModel[column]) + (column === 0 ? 4 : 16)
        return Math.ceil(column === 0 ? heading : Math.max(heading, (figureWidths[column] || 0) + 16))
    }
    // The columns' shares of the table, each widened to what it needs while the others have room
    // to give: cut headings ("Averag…", "Highes…") stood beside a server column with room to spare.
    function columnWidth(column, available) {
        const nominal = columnRatios.map(r => Math.floor(available * r))
        return Scripts.fitColumns(nominal, nominal.map((w, c) => columnNeed(c)), available, 0)[column]
    }

    function cellText(column, text, row) {
        // An unknown figure reads as in the cards above the table.
        if (text === "?")
            return "-"
        if (column === 0)
            return text + qsTr(" (%1)").arg(tableView.getDataFromColumn(row, 2))
        if (column === 5 || column === 6)
            return Units.bytesAndRate(text)
        if (column >= 7 && column <= 11)
            return Units.ms(text)
        return text
    }

    radius: 4
    color: Theme.surfacePanel
    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitHeight: 320

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        clip: true

        HorizontalHeaderView {
            id: control
            objectName: "routeHeaderView"
            Layout.topMargin: 20
            Layout.preferredHeight: 44
            Layout.fillWidth: true
            model: routeDetails.headerModel
            syncView: tableView
            boundsBehavior: Flickable.StopAtBounds
            columnWidthProvider: column => routeDetails.columnWidth(column, tableView.width)
            delegate: Rectangle {
                id: headerCell
                required property int index
                required property var modelData
                color: "transparent"
                implicitHeight: 44
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.surfaceHighlight
                    anchors.bottom: parent.bottom
                }
                Label {
                    id: text
                    objectName: "headerLabel" + headerCell.index
                    text: headerCell.modelData
                    anchors.left: parent.left
                    anchors.leftMargin: headerCell.index === 0 ? 0 : 12
                    // One line each, cut where the column is short and whole under the pointer: two
                    // lines for some beside one for the others read as two sets of headings.
                    width: parent.width - anchors.leftMargin - 4
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.bold: true
                    HoverHandler {
                        id: textHeaderHoverHandler
                        cursorShape: hovered && text.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                    BrevanoToolTip {
                        objectName: "headerToolTip"
                        title: text.text
                        visible: textHeaderHoverHandler.hovered && text.truncated
                    }
                }
            }
        }

        TableView {
            id: tableView
            objectName: "routesTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            pointerNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: routeDetails.details.routes
            columnWidthProvider: column => routeDetails.columnWidth(column, width)
            // A wider figure: the columns are fitted again, once the cells are made (laying out
            // while they are made would remake them).
            Timer {
                id: refit
                interval: 0
                onTriggered: tableView.forceLayout()
            }

            function getDataFromColumn(row, column) {
                return model.data(model.index(row, column), Qt.DisplayRole)
            }

            ScrollBar.vertical: CustomScrollBar {
                policy: ScrollBar.AlwaysOn
                visible: size < 1
            }

            // Every cell takes the same delegate.
            delegate: ItemDelegate {
                id: itemDelegateTableView
                required property int row
                required property int column
                required property var model
                readonly property bool established: !!model.established
                enabled: false
                implicitWidth: parent ? parent.width : 0
                leftPadding: 4
                rightPadding: 4
                text: model.display === undefined ? "" : model.display
                contentItem: RowLayout {
                    spacing: 8
                    Rectangle {
                        objectName: "statusIndicator"
                        visible: itemDelegateTableView.column === 0
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.topMargin: 2
                        Layout.leftMargin: -12
                        radius: width / 2
                        color: itemDelegateTableView.established ? Theme.successTint : "#1A878D97"
                        Text {
                            objectName: "statusIndicatorIcon"
                            anchors.centerIn: parent
                            text: itemDelegateTableView.established ? IconGlyphs.glyph("\uf8dd") : IconGlyphs.glyph("\ue250")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeCaption
                            color: itemDelegateTableView.established ? Theme.success : Theme.textSecondary
                        }
                    }
                    CellLabel {
                        objectName: "tableItemLabel"
                        text: routeDetails.cellText(itemDelegateTableView.column, itemDelegateTableView.text,
                            itemDelegateTableView.row)
                        // The server and its route on two lines; figures on one.
                        wrapMode: itemDelegateTableView.column === 0 ? Text.Wrap : Text.NoWrap
                        onImplicitWidthChanged: {
                            if (itemDelegateTableView.column !== 0)
                                routeDetails.noteFigure(itemDelegateTableView.column, implicitWidth)
                        }
                        Layout.fillWidth: true
                        Layout.leftMargin: itemDelegateTableView.column === 0 ? 0 : 8
                    }
                }
            }
        }
    }
}
