import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The RAM cleaner's status card: memory in use as a bar with its legend, the "Needs cleaning"
// badge, the last cleanup, and Clean (Cancel while a cleanup runs, whoever started it). It keeps
// no state: everything follows RamOptimizer, so several cards show the same thing.
Rectangle {
    id: ramStatusCard
    objectName: "ramStatusCard"

    readonly property bool isCleaning: RamOptimizer.optimizationRunning
    property alias lastCleanupTextVisible: lastCleanupTextItem.visible

    // The figures as the home page's memory card has them: one decimal, adding up to the total.
    readonly property var memoryParts: Units.memoryParts(RamOptimizer.ramUsed, RamOptimizer.ramTotal)

    function startOptimization() {
        if (isCleaning)
            return
        TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_CLEANING_USED)
        RamOptimizer.optimizeRam()
    }
    // An instance may replace this; the Cancel button calls it through the root.
    function abortOptimization() {
        if (!isCleaning)
            return
        RamOptimizer.abortOptimization()
    }

    radius: 8
    color: Theme.surfacePanel

    // With no figures yet the quotient is not a number and the bar keeps its width.
    function updateBar() {
        const share = RamOptimizer.ramUsed / RamOptimizer.ramTotal
        if (isFinite(share))
            progressBar.width = track.width * share
    }
    Component.onCompleted: updateBar()
    Connections {
        target: RamOptimizer
        function onRamUsedChanged() { ramStatusCard.updateBar() }
        function onRamTotalChanged() { ramStatusCard.updateBar() }
    }

    ColumnLayout {
        id: ramStatusColumn
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                text: qsTr("RAM cleaner")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 700
                font.bold: true
            }
            BVHelpTooltip {
                tooltip: qsTr("Boost system performance by clearing unnecessary memory.<br>Useful after extended use or when multiple apps are running.")
                hoverColor: Theme.textMuted
                font.pixelSize: Theme.fontSizeBodyLarge
            }
            Rectangle {
                objectName: "needsCleaningBadge"
                visible: RamOptimizer.ramOptimizationNeeded
                radius: 4
                color: "#1AEDD80D"
                Layout.preferredWidth: statusRow.width + 16
                Layout.preferredHeight: 24
                Layout.leftMargin: 8
                RowLayout {
                    id: statusRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        text: IconGlyphs.glyph("\uf06a")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeCaption
                        color: "#EDD80D"
                    }
                    Text {
                        id: statusText
                        text: qsTr("Needs cleaning")
                        color: "#EDD80D"
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                    }
                }
            }
            Rectangle {
                objectName: "lastCleanupDivider"
                visible: lastCleanupTextItem.visible
                color: Theme.surfaceHover
                Layout.preferredWidth: 1
                Layout.preferredHeight: 22
                Layout.alignment: Qt.AlignVCenter
            }
            Text {
                id: lastCleanupTextItem
                objectName: "lastCleanupText"
                visible: false
                text: qsTr("Last cleanup on %1").arg(
                    Scripts.formatTimestampWithLocale(RamOptimizer.lastRunTstamp, AppController.applicationLanguage)) /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                Layout.preferredWidth: implicitWidth
            }
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                visible: ramStatusCard.isCleaning
                Layout.preferredWidth: implicitContentWidth + 28
                Layout.preferredHeight: 44
                background: Rectangle {
                    radius: 4
                    border.width: 1
                    border.color: Theme.border
                    color: cancelButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
                }
                contentItem: Text {
                    text: qsTr("Cancel")
                    color: Theme.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 500
                }
                HoverHandler {
                    id: cancelButtonHoverHandler
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: ramStatusCard.abortOptimization()
            }
            Button {
                id: cleanButton
                objectName: "cleanButton"
                enabled: !ramStatusCard.isCleaning
                Layout.preferredWidth: cleanButtonContent.implicitWidth + 28
                Layout.preferredHeight: 44
                Layout.leftMargin: 8
                background: Rectangle {
                    objectName: "cleanButtonBackground"
                    radius: 4
                    color: ramStatusCard.isCleaning ? Theme.surfaceHover
                                                    : cleanButtonHoverHandler.hovered ? Theme.accent : Theme.brand
                }
                contentItem: Item {
                    implicitWidth: cleanButtonContent.implicitWidth
                }
                // A child of the control rather than of its content item, so that it can be named.
                RowLayout {
                    id: cleanButtonContent
                    anchors.centerIn: parent
                    spacing: 8
                    Image {
                        source: "qrc:/qt/qml/brevano/content/assets/images/icons/broom-wide-circle-bolt.svg"
                        sourceSize.width: 24
                        sourceSize.height: 24
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.leftMargin: 4
                        opacity: ramStatusCard.isCleaning ? 0.5 : 1
                    }
                    Text {
                        text: qsTr("Clean")
                        color: ramStatusCard.isCleaning ? Theme.textSecondary : Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 700
                        font.bold: true
                    }
                }
                HoverHandler {
                    id: cleanButtonHoverHandler
                    enabled: !ramStatusCard.isCleaning
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: ramStatusCard.startOptimization()
            }
        }

        Rectangle {
            id: track
            objectName: "memoryTrack"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            radius: 4
            color: Theme.surfaceCard
            onWidthChanged: ramStatusCard.updateBar()

            Rectangle {
                id: progressBar
                objectName: "progressBar"
                height: track.height
                radius: 4
                clip: true
                width: 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(0x40 / 255, 0x83 / 255, 1, 0.25) }
                    GradientStop { position: 1; color: Qt.rgba(0x40 / 255, 0x83 / 255, 1, 0.5) }
                }
                Behavior on width {
                    NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
                }

                Rectangle {
                    id: highlight
                    objectName: "cleaningHighlight"
                    visible: ramStatusCard.isCleaning
                    height: progressBar.height
                    width: progressBar.width / 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 0.5; color: Qt.rgba(0x40 / 255, 0x83 / 255, 1, 0.5) }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    NumberAnimation on x {
                        running: ramStatusCard.isCleaning
                        loops: Animation.Infinite
                        duration: 1000
                        from: progressBar.width
                        to: -progressBar.width / 3
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            component Swatch: Rectangle {
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Layout.leftMargin: 5
                Layout.rightMargin: 5
                radius: 4
            }
            component Label_: Text {
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 700
                font.bold: true
                Layout.leftMargin: 4
            }
            component Figure: Text {
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                Layout.leftMargin: 4
            }

            Swatch { color: Theme.info }
            Label_ { text: qsTr("Used") }
            Figure {
                objectName: "usedFigure"
                text: Units.gigabytes(ramStatusCard.memoryParts.used)
            }
            Item { Layout.preferredWidth: 16 }
            Swatch { color: Theme.surfaceCard; border.width: 1; border.color: Theme.border }
            Label_ { text: qsTr("Free") }
            Figure {
                objectName: "freeFigure"
                text: Units.gigabytes(ramStatusCard.memoryParts.available)
            }
            Item { Layout.fillWidth: true }
            Figure {
                objectName: "totalFigure"
                text: qsTr("%1 GB total").arg(ramStatusCard.memoryParts.total)
                Layout.leftMargin: 0
            }
        }
    }
}
