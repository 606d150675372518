import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The DNS optimizer's header bar: the title with its help, when the ranking was last updated,
// and the refresh and reset buttons. After a failed test refresh widens into "Run test again"
// and reset goes, as there is no ranking to leave. The tab runs the test; refresh only asks.
Rectangle {
    id: dnsHeaderBar

    property bool testing: false
    property bool testFailed: false
    property string legend
    signal refreshRequested()

    color: Theme.surfacePanel
    radius: 8

    RowLayout {
        id: headerRow
        anchors.fill: parent
        anchors.margins: 24
        spacing: 8

        Text {
            text: qsTr("Rank DNS servers")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 700
        }
        BVHelpTooltip {
            objectName: "dnsHelp"
            tooltip: qsTr("DNS response time")
            description: qsTr("An efficient DNS speeds up address resolution, leading to faster and more stable connections.")
            extraInfo: dnsHeaderBar.legend
            hoverColor: Theme.textMuted
            font.pixelSize: Theme.fontSizeBodyLarge
        }
        Rectangle {
            color: Theme.surfaceSunken
            Layout.preferredWidth: 1
            Layout.preferredHeight: 22
            Layout.leftMargin: 8
        }
        Text {
            objectName: "lastTestLabel"
            text: DnsOptimizer.testTimestamp > 0 /* Qt 6.4 qmllint has no type uint */ // qmllint disable type
                ? qsTr("Updated at %1").arg(Scripts.formatTimestampWithLocale(DnsOptimizer.testTimestamp,
                                                                             AppController.applicationLanguage))
                : "-"
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            id: resetGroup
            spacing: 16

            Button {
                id: refreshButton
                objectName: "refreshButton"
                enabled: !dnsHeaderBar.testing
                Layout.preferredHeight: 44
                Layout.preferredWidth: dnsHeaderBar.testFailed
                    ? refreshIcon.implicitWidth + runAgainText.implicitWidth + 48 : 52
                background: Rectangle {
                    radius: 4
                    border.width: 1
                    border.color: Theme.border
                    color: refreshHH.hovered ? Theme.surfaceCard : "transparent"
                }
                contentItem: Item {}
                // A child of the control rather than of its content item, so that it can be named.
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        id: refreshIcon
                        text: IconGlyphs.glyph("\uf021")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBody
                        color: refreshButton.enabled ? Theme.textPrimary : Theme.border
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Layout.alignment: Qt.AlignHCenter
                        Layout.leftMargin: dnsHeaderBar.testFailed ? 6 : 0
                    }
                    Text {
                        id: runAgainText
                        objectName: "runAgainText"
                        text: qsTr("Run test again")
                        visible: dnsHeaderBar.testFailed
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                        color: refreshButton.enabled ? Theme.textPrimary : Theme.border
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Layout.alignment: Qt.AlignHCenter
                    }
                }
                HoverHandler {
                    id: refreshHH
                    enabled: refreshButton.enabled
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    title: qsTr("Update DNS analyses")
                    visible: refreshHH.hovered
                }
                onClicked: dnsHeaderBar.refreshRequested()
            }
            Button {
                id: resetButton
                objectName: "resetButton"
                visible: !dnsHeaderBar.testFailed
                enabled: !dnsHeaderBar.testing && DnsOptimizer.optimizedServerInUse
                Layout.preferredHeight: 44
                Layout.preferredWidth: Math.min(resetText.implicitWidth + 28, 240)
                background: Rectangle {
                    radius: 4
                    border.width: 1
                    border.color: Theme.border
                    color: resetHH.hovered ? Theme.surfaceCard : "transparent"
                }
                contentItem: Item {}
                // A child of the control rather than of its content item, so that it can be named.
                Text {
                    id: resetText
                    objectName: "resetText"
                    anchors.centerIn: parent
                    width: resetButton.width - 28
                    text: qsTr("Reset Windows default")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                    color: resetButton.enabled ? Theme.textPrimary : Theme.border
                    HoverHandler {
                        id: resetTextHoverHandler
                        enabled: resetText.truncated
                        cursorShape: Qt.PointingHandCursor
                    }
                    BrevanoToolTip {
                        title: resetText.text
                        visible: resetTextHoverHandler.hovered && resetText.truncated
                    }
                }
                HoverHandler {
                    id: resetHH
                    enabled: resetButton.enabled
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: DnsOptimizer.resetWindowsDefault()
            }
        }
    }
}
