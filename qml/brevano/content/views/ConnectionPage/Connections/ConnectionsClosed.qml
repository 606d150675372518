import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The table of the live connections of the boosted games: a fixed header and a two-level tree,
// one row per game showing its current connection, with the game's further connections below it
// while expanded. A click opens the details of a connection, or expands and collapses a game with
// further connections (its details glyph still opens its current connection). Wide and narrow
// column sets follow the window's scale.
// qmllint disable unqualified
Rectangle {
    id: root
    objectName: "connectionsClosed"

    readonly property var columnComponents: [col0Component, col1Component, iconTextComponent, iconTextComponent,
        dataComponent, dataComponent, iconTextComponent, col7Component, col8Component]
    readonly property var columnWidthsLarge: [211, 211, 211, 120, 140, 140, 120, 68, 24]
    // The narrow set gives the name and server columns room for two lines of their texts and
    // the game server's address; the figures' columns need less than the even split gave them.
    readonly property var columnWidthsSmall: [166, 146, 165, 70, 104, 104, 60, 68, 24]

    // A column's width: the set of the scale, with what the table has beyond the set's sum shared
    // by the name and server columns.
    function columnWidth(column, available) {
        const widths = ShellWindow.resizeAspectRatio >= 1 ? columnWidthsLarge : columnWidthsSmall
        if (column > 2)
            return widths[column]
        const spare = available - widths.reduce((sum, w) => sum + w, 0)
        return widths[column] + Math.max(0, spare) / 3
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

        HorizontalHeaderView {
            id: horizontalHeader
            objectName: "horizontalHeader"
            syncView: treeView
            visible: treeView.visible
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            model: [qsTr("Application"), qsTr("Brevano server"), qsTr("Game server"), qsTr("Protocol"),
                qsTr("Sent"), qsTr("Received"), qsTr("Ping"), qsTr("Details"), ""]
            // A heading wider than its column (one long word of a translation) is set smaller
            // until it fits, and keeps a gap to the next one, instead of running into it.
            delegate: Text {
                required property var modelData
                text: modelData
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 700
                font.bold: true
                wrapMode: Text.WordWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                // The gap at the heading's end, the left one in a right-to-left language.
                leftPadding: LayoutMirroring.enabled ? 6 : 0
                rightPadding: LayoutMirroring.enabled ? 0 : 6
            }
        }

        Rectangle {
            id: borderBottom
            objectName: "borderBottom"
            implicitHeight: 1
            color: Theme.surfaceHighlight
            Layout.topMargin: 12
            Layout.preferredWidth: columnLayout.width
        }

        TreeView {
            id: treeView
            objectName: "connectionsTreeView"

            property int hoveredRow: -1

            model: connectionsModel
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

            ScrollBar.vertical: CustomScrollBar {
                id: verticalScrollBar
                objectName: "verticalScrollBar"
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
                hoverEnabled: true
                indicator: null
                contentItem: null

                onHoveredChanged: {
                    if (hovered)
                        treeView.hoveredRow = row
                }
                onClicked: {
                    if (!hasChildren || details)
                        ShellWindow.pagesLoader.navigate("views/ConnectionPage/Connections/ConnectionsDetails/ConnectionDetails.qml",
                                             "ConnectionDetails",
                                             { connectionId: model.id, gameName: model.gameName, gameIcon: model.appIcon })
                    else
                        treeView.toggleExpanded(row)
                }
                TableView.onReused: details = false

                background: Rectangle {
                    objectName: "rowBackground"
                    color: treeViewDelegate.row === treeView.hoveredRow ? Theme.surfaceHighlight
                                                                        : (treeViewDelegate.depth > 0 ? Theme.background : Theme.surfacePanel)
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    Loader {
                        property var cellData: treeViewDelegate.cellContext
                        anchors.fill: parent
                        anchors.rightMargin: 12
                        clip: true
                        sourceComponent: root.columnComponents[treeViewDelegate.column]
                    }
                }
            }
        }
    }

    Component {
        id: col0Component
        RowLayout {
            id: cell
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
            spacing: 8
            Image {
                objectName: "gameIcon"
                source: (cell.cellData && cell.cellData.appIcon) || ""
                // An icon the provider cannot give: the default game icon instead.
                onStatusChanged: {
                    if (status === Image.Error)
                        source = "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
                }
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
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: (cell.cellData && cell.cellData.display != null) ? cell.cellData.display : ""
                color: cell.cellData && cell.cellData.isRoot ? Theme.textLoading : Theme.textMuted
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
                Layout.rightMargin: 12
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
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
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
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: (cell.cellData && cell.cellData.display != null) ? cell.cellData.display : ""
                color: cell.cellData && cell.cellData.isRoot ? Theme.textLoading : Theme.textMuted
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
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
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
            Text {
                objectName: "cellText"
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: {
                    if (!cell.cellData || cell.cellData.display === undefined || cell.cellData.display === null)
                        return ""
                    if (cell.col === 6 && cell.cellData.display !== "?")
                        return qsTr("%1 ms").arg(cell.cellData.display)
                    return String(cell.cellData.display)
                }
                color: cell.cellData && cell.cellData.isRoot ? Theme.textLoading : Theme.textMuted
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                elide: Text.ElideRight
                // The game server's label and address: two lines, each cut at the column's edge.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
            }
        }
    }

    Component {
        id: dataComponent
        RowLayout {
            id: cell
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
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
                objectName: "cellText"
                // Names and addresses from the service and the games: never markup.
                textFormat: Text.PlainText
                text: {
                    const value = cell.cellData ? cell.cellData.display : undefined
                    if (!value || value.length === undefined || value.length < 2)
                        return ""
                    return Scripts.formatBytesWithSpeed(value[0], value[1], false)
                }
                color: cell.cellData && cell.cellData.isRoot ? Theme.textLoading : Theme.textMuted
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
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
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
            // The loader's record, which tooling cannot see on an Item.
            // qmllint disable type
            readonly property var cellData: parent ? parent.cellData : null
            // qmllint enable type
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
// qmllint enable unqualified
