pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The stored scan results, newest first: date, provider and a view button per row. A view button
// asks the host to show that result; the list is read once, since the host makes a new popup for
// every opening. It slides in from the page's right edge over the navigation bar.
Popup {
    id: root
    objectName: "scannerHistoryPanel"

    property var historyData: ScannerController.getSpeedtestHistory().slice().reverse()
    readonly property real scale_: ShellWindow.resizeAspectRatio
    // The slide's length; tests shorten it.
    property int slideDuration: 100

    signal requestLoadHistory(int index)

    // A stored entry can be viewed when it holds a result (the controller keeps only finished
    // speed tests; an entry the store garbled has none).
    function isViewable(entry) {
        return entry !== null && entry !== undefined && typeof entry.result === "object" && entry.result !== null
    }

    // What a past scan measured, for its row: both speeds in whole Mbps and the bufferbloat grade;
    // a figure the entry lacks is left out.
    function summaryText(entry) {
        const result = entry && entry.result ? entry.result : null
        if (!result)
            return ""
        const parts = []
        const speed = (value, template) => {
            const number = Number(value)
            if (value !== null && value !== undefined && value !== "" && Number.isFinite(number))
                parts.push(template.arg(Math.round(number)))
        }
        speed(result.downloadSpeed, "\u2193 " + Units.mbps("%1"))
        speed(result.uploadSpeed, "\u2191 " + Units.mbps("%1"))
        const grade = result.bufferbloat && result.bufferbloat.grade ? String(result.bufferbloat.grade) : ""
        if (grade !== "")
            parts.push(qsTr("Grade %1").arg(grade))
        return parts.join("   ")
    }

    width: 609 * scale_
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0
    padding: 0

    enter: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width : 0
            to: root.parent ? root.parent.width - root.width : 0
            duration: root.slideDuration
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width - root.width : 0
            to: root.parent ? root.parent.width : 0
            duration: root.slideDuration
            easing.type: Easing.InOutQuad
        }
    }

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 20 * root.scale_
    }

    // The content, in the popup's own content item.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24 * root.scale_
        spacing: 27 * root.scale_

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 36 * root.scale_
            spacing: 16 * root.scale_

            Text {
                objectName: "historyTitle"
                text: qsTr("History")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 500
                font.pixelSize: Theme.fontSizeSubtitle * root.scale_
                Layout.alignment: Qt.AlignVCenter
            }
            Text {
                objectName: "historySubtitle"
                text: qsTr("Past scanner results")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.fillWidth: true }
            Item {
                objectName: "historyCloseButton"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                Layout.alignment: Qt.AlignVCenter
                Text {
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\ue59b")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: Theme.textPrimary
                }
                MouseArea {
                    objectName: "historyCloseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.close()
                }
            }
        }

        Rectangle {
            id: historyArea
            objectName: "historyArea"
            Layout.fillWidth: true
            Layout.preferredHeight: 702 * root.scale_ - 24 * root.scale_
            color: "transparent"
            border.width: 1
            border.color: Theme.surfaceHover
            radius: 6
            clip: true

            ListView {
                id: historyListView
                objectName: "historyListView"
                readonly property real margin: 24 * root.scale_
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: margin
                // Capped by the room inside the area's margins, never running into the bottom one.
                height: contentHeight >= historyArea.height - 2 * margin
                        ? historyArea.height - 2 * margin : contentHeight
                clip: true
                spacing: 20 * root.scale_
                model: root.historyData

                delegate: RowLayout {
                    id: delegateRow
                    required property var modelData
                    required property int index
                    readonly property bool viewable: root.isViewable(modelData)
                    objectName: "historyRow" + index
                    width: historyListView.width
                    height: 48 * root.scale_
                    spacing: 8

                    Text {
                        objectName: "historyDate"
                        font.family: Theme.fontBody
                        text: Scripts.formatTimestampWithLocale(delegateRow.modelData ? delegateRow.modelData.timestamp
                                                                                      : undefined,
                                                                AppController.applicationLanguage)
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBody * root.scale_
                    }
                    Rectangle {
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 22
                        color: Theme.surfaceHover
                    }
                    // The provider over what the scan measured: each keeps the whole width.
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        Text {
                            id: ispText
                            objectName: "ispText"
                            font.family: Theme.fontBody
                            text: delegateRow.modelData && delegateRow.modelData.isp ? String(delegateRow.modelData.isp) : ""
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            color: Theme.textPrimary
                            font.pixelSize: Theme.fontSizeBody * root.scale_
                            Layout.fillWidth: true
                            HoverHandler {
                                id: ispHoverHandler
                                cursorShape: ispText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                            }
                            BrevanoToolTip {
                                title: ispText.text
                                visible: ispText.truncated && ispHoverHandler.hovered
                            }
                        }
                        Text {
                            objectName: "historySummary"
                            font.family: Theme.fontBody
                            text: root.summaryText(delegateRow.modelData)
                            visible: text !== ""
                            color: Theme.textSecondary
                            font.pixelSize: 13 * root.scale_
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                    }
                    Item {
                        objectName: "historyViewButton"
                        Layout.preferredWidth: 30
                        Layout.minimumWidth: 30
                        Layout.preferredHeight: 24
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        Text {
                            objectName: "historyViewIcon"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: IconGlyphs.glyph("\uf06e")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBodyLarge
                            color: !delegateRow.viewable ? Theme.border
                                                             : (mouseAreaIcon.containsMouse ? Theme.accent : Theme.textPrimary)
                        }
                        MouseArea {
                            id: mouseAreaIcon
                            objectName: "mouseAreaIcon"
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: delegateRow.viewable
                            cursorShape: delegateRow.viewable ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: {
                                root.requestLoadHistory(delegateRow.index)
                                ShellWindow.overlay = false
                                root.close()
                            }
                        }
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }

    onClosed: ShellWindow.overlay = false
}
