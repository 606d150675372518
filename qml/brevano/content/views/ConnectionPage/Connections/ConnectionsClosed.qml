import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The table of the live connections of the boosted games: a fixed header and a two-level tree,
// one row per game (its one connection, or one that stands for its several: their protocols and
// figures, their number in its badge) with a row for each of its connections below it while
// expanded. A click opens the details of a connection, or expands and collapses a game with
// several connections (its details glyph opens the details of them all). Wide and narrow
// column sets follow the window's scale.
Rectangle {
    id: root
    objectName: "connectionsClosed"

    readonly property var columnComponents: [col0Component, col1Component, iconTextComponent, iconTextComponent,
        dataComponent, dataComponent, iconTextComponent, col7Component, col8Component]
    readonly property var columnWidthsLarge: [211, 211, 211, 120, 140, 140, 120, 68, 24]
    // The narrow set gives the name and server columns room for two lines of their texts and
    // the game server's address (the name beside its icon and its connections' badge); the
    // figures' columns need less than the even split gave them.
    readonly property var columnWidthsSmall: [178, 134, 165, 70, 104, 104, 60, 68, 24]

    property var headers: [qsTr("Application"), qsTr("Brevano server"), qsTr("Game server"), qsTr("Protocol"),
        qsTr("Sent"), qsTr("Received"), qsTr("Ping"), qsTr("Details"), ""]
    // What each column needs for its header, which wraps between words only: its longest word
    // and a gap to the next header. The details header may run on over the arrows' column, which
    // has none. It reads the metrics' font, so that it is measured again once that is set: the
    // header row asks for it before the metrics below are complete.
    // Wide enough that two headers read apart: at 8 px "Протокол Отправлено" read as one.
    readonly property int headerGap: 16
    readonly property var headerNeeds: headerMetrics.font && headers.map((header, column) => headerGap - (column === 7 ? columnWidthsSmall[8] : 0)
        + Math.max(0, ...header.split(/\s+/).map(word => Math.ceil(headerMetrics.advanceWidth(word)))))
    // What each header needs on one line: given where the table can, so that a header of two
    // short words ("Giao thức") does not make the header row taller than in other languages.
    readonly property var headerLineNeeds: headerMetrics.font && headers.map((header, column) => headerGap
        - (column === 7 ? columnWidthsSmall[8] : 0) + Math.ceil(headerMetrics.advanceWidth(header)))

    // A column's width: the set of the scale, with what the table has beyond the set's sum going
    // first to the figures' columns whose headers need more (each in proportion to what it
    // lacks), the rest shared by the name and server columns. Where the table has too little, the
    // Brevano server's column, whose names wrap on two lines, gives up to a quarter of its room;
    // the game's name and the game server's address keep theirs. A header still too long is cut
    // and shown whole on hover.
    function columnWidth(column, available) {
        const widths = ShellWindow.resizeAspectRatio >= 1 ? columnWidthsLarge : columnWidthsSmall
        const spare = available - widths.reduce((sum, w) => sum + w, 0)
        const lacksOf = needs => widths.map((width, index) => index > 2 ? Math.max(0, needs[index] - width) : 0)
        const sum = values => values.reduce((total, value) => total + value, 0)
        const lineLacks = lacksOf(headerLineNeeds)
        const lacks = sum(lineLacks) <= Math.max(0, spare) + widths[1] / 4 ? lineLacks : lacksOf(headerNeeds)
        const lacking = sum(lacks)
        const given = Math.min(widths[1] / 4, Math.max(0, lacking - Math.max(0, spare)))
        const granted = Math.min(Math.max(0, spare) + given, lacking)
        if (column > 2)
            return widths[column] + (lacking > 0 ? lacks[column] * granted / lacking : 0)
        const shared = Math.max(0, spare - granted) / 3
        return widths[column] + shared - (column === 1 ? given : 0)
    }
    onHeaderNeedsChanged: relayout.restart()
    onHeaderLineNeedsChanged: relayout.restart()

    FontMetrics {
        id: headerMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.bold: true
    }
    // The table view lays its columns out from the left whatever the direction: in a mirrored
    // window the header and the tree are drawn turned about their middle, so that the first
    // column stands rightmost, and each cell is turned back within its place.
    readonly property Scale mirroring: Scale {
        origin.x: columnLayout.width / 2
        xScale: root.LayoutMirroring.enabled ? -1 : 1
    }
    readonly property string iconBase: "qrc:/qt/qml/brevano/content/assets/images/icons/"

    radius: 4
    color: Theme.surfacePanel
    implicitHeight: columnLayout.implicitHeight + 50

    ColumnLayout {
        id: columnLayout
        objectName: "connectionsColumnLayout"
        spacing: 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 31
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        implicitHeight: horizontalHeader.height + borderBottom.implicitHeight + treeView.implicitHeight

        ConnectionsHeaderView {
            id: horizontalHeader
            objectName: "horizontalHeader"
            transform: [root.mirroring]
            headers: root.headers
            headerNeeds: root.headerNeeds
            headerGap: root.headerGap
            syncView: treeView
            visible: treeView.visible
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
        }

        Rectangle {
            id: borderBottom
            objectName: "borderBottom"
            implicitHeight: 1
            color: Theme.surfaceHighlight
            Layout.topMargin: 12
            Layout.preferredWidth: columnLayout.width
        }

        ConnectionsTreeView {
            id: treeView
            objectName: "connectionsTreeView"

            columnComponents: root.columnComponents
            transform: [root.mirroring]

            model: ConnectionsModel
            visible: true
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            implicitHeight: Math.min(contentHeight, 400)
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columnWidthProvider: column => root.columnWidth(column, treeView.width)
            // After the width settles: laying out within its change loops through the heights.
            onWidthChanged: relayout.restart()

            Timer {
                id: relayout
                interval: 0
                onTriggered: treeView.forceLayout()
            }

            // A row's details replace the page, and the table leaves the window: only once the
            // click is over, as the tree's own tap handler still has the click to take, and Qt warns
            // of a handler whose item went from the window under it.
            property var detailsAsked: null
            function openDetails(connection) {
                detailsAsked = connection
                detailsLater.restart()
            }
            Timer {
                id: detailsLater
                interval: 0
                onTriggered: ShellWindow.pagesLoader.navigate("views/ConnectionPage/Connections/ConnectionsDetails/ConnectionDetails.qml",
                                                              "ConnectionDetails", treeView.detailsAsked)
            }

            ScrollBar.vertical: CustomScrollBar {
                id: verticalScrollBar
                objectName: "verticalScrollBar"
                // Placed as in a left-to-right table: the turned tree draws it on the left.
                LayoutMirroring.enabled: false
                policy: treeView.contentHeight > treeView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            HoverHandler {
                onHoveredChanged: {
                    if (!hovered)
                        treeView.hoveredRow = -1
                }
            }

            delegate: TreeViewDelegate {
                id: treeViewDelegate
                objectName: "connectionCell_" + row + "_" + column

                required property int column
                readonly property ConnectionsTreeView table: treeView as ConnectionsTreeView
                property bool details: false
                readonly property var cellContext: ({
                    col: column,
                    isRoot: depth === 0,
                    isLarge: ShellWindow.resizeAspectRatio >= 1,
                    display: model.display,
                    appIcon: model.appIcon,
                    countryCode: model.countryCode,
                    connections: model.connections ?? 0,
                    multiInternet: model.usesMultiInternet ?? false,
                    multiInternetActive: (model.networkInterfaces ?? 0) >= 2,
                    hasChildren: hasChildren,
                    expanded: expanded,
                    setDetails: value => { treeViewDelegate.details = value }
                })

                implicitHeight: 78
                // Turned back within its own place, so that its content reads as laid out.
                transform: Scale {
                    origin.x: treeViewDelegate.width / 2
                    xScale: treeViewDelegate.LayoutMirroring.enabled ? -1 : 1
                }
                hoverEnabled: true
                indicator: null
                contentItem: null

                onHoveredChanged: {
                    if (hovered && table)
                        table.hoveredRow = row
                }
                onClicked: {
                    // A game's row stands for all its connections, and so do its details.
                    if (!hasChildren || details)
                        treeView.openDetails({ connectionId: model.id, gameName: model.gameName, gameIcon: model.appIcon,
                                               wholeApp: depth === 0 })
                    else
                        treeView.toggleExpanded(row)
                }
                TableView.onReused: details = false

                background: Rectangle {
                    objectName: "rowBackground"
                    color: treeViewDelegate.table && treeViewDelegate.row === treeViewDelegate.table.hoveredRow ? Theme.surfaceHighlight
                                                                        : (treeViewDelegate.depth > 0 ? Theme.background : Theme.surfacePanel)
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    ConnectionsClosedCellHost {
                        cellData: treeViewDelegate.cellContext
                        anchors.fill: parent
                        anchors.rightMargin: 12
                        clip: true
                        sourceComponent: treeViewDelegate.table ? treeViewDelegate.table.columnComponents[treeViewDelegate.column] : null
                    }
                }
            }
        }
    }

    Component {
        id: col0Component
        RowLayout {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            spacing: 8
            // The game's icon once it is there, the default one until then (or without one).
            AppIcon {
                objectName: "gameIcon"
                iconSource: (cell.cellData && cell.cellData.appIcon) || ""
                visible: !!cell.cellData && cell.cellData.isRoot
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Layout.leftMargin: 12
                sourceSize.width: 20
                sourceSize.height: 20
                smooth: true
                cache: true
                asynchronous: true
            }
            Text {
                id: nameText
                objectName: "cellText"
                horizontalAlignment: Text.AlignLeft
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                // A reused cell holds another column's record for a moment (the data columns' are
                // lists of figures): only this column's text is taken.
                text: cell.cellData && typeof cell.cellData.display === "string" ? cell.cellData.display : ""
                // A connection's row is as live as its game's: the darker background sets it
                // apart, not a grey that read as ended.
                color: Theme.textLoading
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
                Layout.leftMargin: cell.cellData && !cell.cellData.hasChildren ? 12 : 0
                HoverHandler {
                    id: hoverLabel
                    cursorShape: nameText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                BrevanoToolTip {
                    title: nameText.text
                    visible: hoverLabel.hovered && nameText.truncated
                }
            }
            Rectangle {
                objectName: "connectionsBadge"
                visible: !!cell.cellData && cell.cellData.isRoot && cell.cellData.connections > 0
                Layout.preferredWidth: cell.cellData && cell.cellData.connections > 99 ? 26 : 22
                Layout.preferredHeight: 22
                radius: 6
                color: Theme.surfacePanel
                border.width: 1
                border.color: "#232832"
                Text {
                    objectName: "connectionsBadgeText"
                    anchors.centerIn: parent
                    text: cell.cellData ? cell.cellData.connections : ""
                    color: Theme.textSoft
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 500
                }
            }
        }
    }

    Component {
        id: col1Component
        RowLayout {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            spacing: 8
            Image {
                objectName: "flag"
                // No code names no file: nothing to load.
                source: Scripts.flagSource(cell.cellData ? cell.cellData.countryCode : "")
                visible: !!cell.cellData && cell.cellData.isRoot && cell.cellData.isLarge
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                smooth: true
                cache: true
                asynchronous: true
            }
            Text {
                objectName: "cellText"
                horizontalAlignment: Text.AlignLeft
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                // A reused cell holds another column's record for a moment (the data columns' are
                // lists of figures): only this column's text is taken.
                text: cell.cellData && typeof cell.cellData.display === "string" ? cell.cellData.display : ""
                color: Theme.textLoading
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
            }
        }
    }

    Component {
        id: iconTextComponent
        RowLayout {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            readonly property int col: cell.cellData ? cell.cellData.col : -1
            spacing: 8
            Text {
                objectName: "columnGlyph"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                visible: !!cell.cellData && cell.cellData.isLarge
                color: Theme.textMuted
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                text: cell.col === 2 ? IconGlyphs.glyph("\uf233")
                                     : cell.col === 3 ? IconGlyphs.glyph("\uf6ff")
                                                      : cell.col === 6 ? IconGlyphs.glyph("\uf201") : ""
            }
            FontMetrics {
                id: cellMetrics
                font: iconCellText.font
            }
            Text {
                id: iconCellText
                objectName: "cellText"
                readonly property string wholeText: {
                    if (!cell.cellData || cell.cellData.display === undefined || cell.cellData.display === null)
                        return ""
                    if (cell.col === 6 && cell.cellData.display !== "?")
                        return Units.ms(cell.cellData.display)
                    return String(cell.cellData.display)
                }
                // The game server's address is cut in its middle where its line is short (an
                // IPv6 one): cut at the right, it lost its port.
                readonly property bool cutShort: text !== wholeText
                horizontalAlignment: Text.AlignLeft
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: {
                    const lines = wholeText.split("\n")
                    if (cell.col !== 2 || lines.length !== 2 || width <= 0)
                        return wholeText
                    return lines[0] + "\n" + cellMetrics.elidedText(lines[1], Qt.ElideMiddle, width)
                }
                color: Theme.textLoading
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                elide: Text.ElideRight
                // The game server's label and address: two lines, whole on hover when cut.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
                HoverHandler {
                    id: iconCellHover
                    cursorShape: iconCellText.truncated || iconCellText.cutShort ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                BrevanoToolTip {
                    objectName: "cellToolTip"
                    title: iconCellText.wholeText
                    visible: iconCellHover.hovered && (iconCellText.truncated || iconCellText.cutShort)
                }
            }
        }
    }

    Component {
        id: dataComponent
        RowLayout {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            readonly property bool multiInternet: !!cell.cellData && cell.cellData.multiInternet
            readonly property bool multiInternetActive: !!cell.cellData && cell.cellData.multiInternetActive
            spacing: 8
            Image {
                objectName: "dataIcon"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                sourceSize.width: 20
                sourceSize.height: 20
                smooth: true
                cache: true
                asynchronous: true
                source: {
                    if (!cell.cellData || (cell.cellData.col !== 4 && cell.cellData.col !== 5))
                        return ""
                    const direction = cell.cellData.col === 4 ? "up" : "down"
                    if (!cell.multiInternet)
                        return root.iconBase + "arrow-" + direction + ".svg"
                    return root.iconBase + "solid-globe-circle-arrow-" + direction + "-"
                            + (cell.multiInternetActive ? "active" : "inactive") + ".svg"
                }
                HoverHandler {
                    id: dataHover
                    enabled: cell.multiInternet
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    objectName: "multiInternetTooltip"
                    visible: dataHover.hovered && cell.multiInternet
                    title: cell.multiInternetActive ? qsTr("Multi internet enabled") : qsTr("Multi internet inactive")
                    description: cell.multiInternetActive
                                 ? qsTr("We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.")
                                 : qsTr("Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.")
                }
            }
            Text {
                id: iconCellText
                objectName: "cellText"
                horizontalAlignment: Text.AlignLeft
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: {
                    const value = cell.cellData ? cell.cellData.display : undefined
                    if (!value || value.length === undefined || value.length < 2)
                        return ""
                    return Units.bytesAndRate(value[0], value[1], false)
                }
                color: Theme.textLoading
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                elide: Text.ElideRight
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
    }

    Component {
        id: col7Component
        Item {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            Text {
                id: detailsGlyph
                objectName: "detailsGlyph"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: IconGlyphs.glyph("\uf06e")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: detailsMouseArea.containsMouse ? "#ED585B" : Theme.textPrimary
                // Hover only: the click goes on to the row, which reads the flag this sets.
                HoverHandler {
                    id: detailsMouseArea
                    objectName: "detailsMouseArea"
                    readonly property bool containsMouse: hovered
                    cursorShape: Qt.PointingHandCursor
                    onHoveredChanged: {
                        if (cell.cellData)
                            cell.cellData.setDetails(hovered)
                    }
                }
                BrevanoToolTip {
                    title: qsTr("Connection details")
                    visible: detailsMouseArea.containsMouse
                }
            }
        }
    }

    Component {
        id: col8Component
        Item {
            id: cell
            readonly property var cellData: (parent as ConnectionsClosedCellHost)?.cellData ?? null
            Text {
                objectName: "expandArrow"
                anchors.centerIn: parent
                visible: !!cell.cellData && cell.cellData.hasChildren
                rotation: cell.cellData && cell.cellData.expanded ? 180 : 0
                text: IconGlyphs.glyph("\uf078")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                color: arrowMouseArea.containsMouse ? "#ED585B" : Theme.textPrimary
                MouseArea {
                    id: arrowMouseArea
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }
}
